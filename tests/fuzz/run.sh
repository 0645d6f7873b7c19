#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 60).
# Longer run: tests/fuzz/run.sh 3600
set -euo pipefail
seconds=${1:-60}
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$top/build-fuzz
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELV_FUZZ=ON -DKELV_GUI=OFF -DKELV_TESTS=OFF -DKELV_BENCH=OFF > /dev/null
cmake --build "$build" --target fuzz_problemtext fuzz_problemfile fuzz_solve
for target in fuzz_problemtext fuzz_problemfile fuzz_solve; do
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  seeds=()
  for dir in "$top/samples" "$top/tests/data" "$top/tests/fuzz/seeds"; do
    [ -d "$dir" ] && seeds+=("$dir")
  done
  echo "== $target for ${seconds}s"
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus" "${seeds[@]}" 2>&1 | tail -n 60
done
