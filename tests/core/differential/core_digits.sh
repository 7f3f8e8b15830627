#!/usr/bin/env bash
# The core of the Windows build computes digit for digit as the native one:
# the differential test (the core on long double, the x87 format with MinGW
# too, against the software type) runs in both builds on the same cases, must
# pass in both, and each function's digest of inputs and x87 results must be
# the same.
# Usage: core_digits.sh NATIVE_TEST -- RUNNER... WINDOWS_TEST.exe
set -euo pipefail
native=$1
shift
[[ $1 == -- ]] || { echo "usage: core_digits.sh NATIVE_TEST -- RUNNER... WINDOWS_TEST.exe" >&2; exit 2; }
shift

source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"
[[ -x $native ]] || fail "no native build of the differential test at $native (tools/test.sh ci builds it)"

"$native" >"$scratch/native.log" 2>&1 || { cat "$scratch/native.log"; fail "the native differential test failed"; }
"$@" >"$scratch/windows.log" 2>&1 || { cat "$scratch/windows.log"; fail "the differential test failed under Wine"; }
grep -a '^\[ digest' "$scratch/native.log" >"$scratch/native.digests"
grep -a '^\[ digest' "$scratch/windows.log" | tr -d '\r' >"$scratch/windows.digests"
[[ -s $scratch/native.digests ]] || fail "the native test printed no digest"
diff -u "$scratch/native.digests" "$scratch/windows.digests" || fail "the Windows core's digits differ from the native core's"
echo "the Windows core agrees with the native one on $(wc -l <"$scratch/native.digests") functions:"
grep -a '^\[ compared' "$scratch/windows.log" | tr -d '\r'
