#!/usr/bin/env bash
# Builds the benchmarks (RelWithDebInfo) and runs each figure of docs/performance.md in a process of its
# own, so that one benchmark's memory and caches do not colour the next. Not part of CI.
# Usage: scripts/bench.sh [quick]   ("quick": the 300-enemy frame, the stress region, boot and save only)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$here} CCACHE_NOHASHDIR=1
cmake --preset default >/dev/null
cmake --build --preset default -j 4 --target frame_bench boot_bench save_bench >/dev/null
bin=build/default/bench
run() { "$@" --benchmark_format=console 2>/dev/null | grep -E '^BM_'; }
figures=('BattleFrame/enemies:300/crowd:0/' 'StressRegion')
[[ "${1:-}" == quick ]] || figures+=('BattleFrame/enemies:100/' 'BattleFrame/enemies:300/crowd:1' 'BattleFrame/enemies:1000/'
  'BattleFrame/enemies:3000/crowd:0' 'BattleFrame/enemies:3000/crowd:1')
# The game alone (the library's reference is left out, so it does not evict the game's caches)...
for f in "${figures[@]}"; do IRONCAMP_BENCH_GAME_ONLY=1 run "$bin/frame_bench" --benchmark_filter="$f"; done
# ...and beside the library stepping the same objects, in the same run.
for f in 'BattleFrame/enemies:300/crowd:0/' 'StressRegion'; do run "$bin/frame_bench" --benchmark_filter="$f"; done
run "$bin/frame_bench" --benchmark_filter=HeadlessGameTime
run "$bin/boot_bench"
run "$bin/save_bench" --benchmark_filter='MainThreadSave$|PlainDumpAndWrite|WriterCommit|SerializeOnly'
