#!/usr/bin/env bash
# Another build's core computes digit for digit as the native one: the
# differential test (the core on long double, the x87 format, against the
# software type) runs in both builds on the same cases, must pass in both, and
# each function's digest of inputs and x87 results must be the same. The
# Windows build runs it under Wine with MinGW's x87 long double; the web build
# under Node, where the software type is the reference in the x87's place.
# Usage: core_digits.sh NAME NATIVE_TEST -- RUNNER... OTHER_TEST
set -euo pipefail
name=$1
native=$2
shift 2
[[ ${1:-} == -- ]] || { echo "usage: core_digits.sh NAME NATIVE_TEST -- RUNNER... OTHER_TEST" >&2; exit 2; }
shift

source "$(dirname "${BASH_SOURCE[0]}")/../../../tools/lib/session.sh"
[[ -x $native ]] || fail "no native build of the differential test at $native (tools/test.sh ci builds it)"

"$native" >"$scratch/native.log" 2>&1 || { cat "$scratch/native.log"; fail "the native differential test failed"; }
"$@" >"$scratch/other.log" 2>&1 || { cat "$scratch/other.log"; fail "the differential test of the $name build failed"; }
grep -a '^\[ digest' "$scratch/native.log" >"$scratch/native.digests"
grep -a '^\[ digest' "$scratch/other.log" | tr -d '\r' >"$scratch/other.digests"
[[ -s $scratch/native.digests ]] || fail "the native test printed no digest"
diff -u "$scratch/native.digests" "$scratch/other.digests" || fail "the $name core's digits differ from the native core's"
echo "the $name core agrees with the native one on $(wc -l <"$scratch/native.digests") functions:"
grep -a '^\[ compared' "$scratch/other.log" | tr -d '\r'
