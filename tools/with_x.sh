#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, which the programs that it
# starts draw on (the Windows ones under Wine, the arm64 ones under
# qemu-aarch64); the display ends with the command:
#   tools/with_x.sh ctest --preset windows
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/session.sh"
start_x_display
"$@"
