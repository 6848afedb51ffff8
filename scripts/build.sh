#!/usr/bin/env bash
# Configures and builds one preset (default: "default"); prints the build folder.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-default}
cd "$here"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" >&2
echo "$here/build/$preset"
