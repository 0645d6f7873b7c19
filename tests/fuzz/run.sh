#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 60),
# one after the other. Optional further arguments name the targets to run.
#   tests/fuzz/run.sh              CI: 60 s per target
#   tests/fuzz/run.sh 3600         long run: an hour per target
#   tests/fuzz/run.sh 600 fuzz_solve
# New inputs go to build-fuzz/corpus/<target> (kept between runs); the seed
# folders are only read. A crash leaves build-fuzz/crash-* and ends the script
# with a failure.
set -euo pipefail
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_problemtext fuzz_problemfile fuzz_solve)
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$top/build-fuzz
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELV_FUZZ=ON -DKELV_GUI=OFF -DKELV_TESTS=OFF -DKELV_BENCH=OFF > /dev/null
cmake --build "$build" --target "${targets[@]}"
status=0
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  seeds=("$top/tests/fuzz/seeds/${target#fuzz_}")
  # Problem files are read whole, so the sample files are seeds as they are.
  [ "$target" = fuzz_problemfile ] && seeds+=("$top/samples" "$top/tests/data")
  echo "== $target for ${seconds}s"
  # The first folder receives new inputs; the others are read only.
  set +e
  (cd "$build" && "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus" "${seeds[@]}") > "$build/$target.log" 2>&1
  rc=$?
  set -e
  tail -n 60 "$build/$target.log"
  [ $rc -ne 0 ] && status=$rc
done
exit $status
