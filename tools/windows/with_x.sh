#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, which the Windows programs
# that it starts under Wine draw on; the display ends with the command:
#   tools/windows/with_x.sh ctest --preset windows
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/session.sh"
start_x_display
"$@"
