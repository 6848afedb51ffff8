#!/usr/bin/env bash
# Sets up, builds and runs the tests. "--asan" runs them under AddressSanitizer + UBSan.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
preset=default
[[ "${1:-}" == "--asan" ]] && preset=asan
"$here/scripts/setup.sh"
"$here/scripts/build.sh" "$preset" >/dev/null
cd "$here"
ctest --preset "$preset" -j "$(nproc)"
