#!/bin/sh
# Builds every fuzz target as a libFuzzer program with clang (in its own build folder) and
# fuzzes each for FUZZ_TIME seconds (default 60) in a fresh folder, starting from a copy of
# its corpus. A fault leaves the input that caused it in that folder and fails the run.
# Usage: run_fuzzers.sh [build folder] [target stem ...]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build-fuzz}
[ $# -gt 0 ] && shift
time=${FUZZ_TIME:-60}
jobs=${JOBS:-4}
if [ ! -f "$out/build.ninja" ]; then
  CC=${CLANG:-clang} CXX=${CLANGXX:-clang++} cmake -S "$root" -B "$out" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVATH_FUZZ=ON
fi
cmake --build "$out" -j "$jobs" --target korvath-fuzzers
stems=${*:-$(cd "$root/tests/fuzz" && ls ./*_fuzz.cpp | sed 's|^\./||; s|\.cpp$||')}
run="$out/runs/$(date +%Y%m%d-%H%M%S)"
failed=""
for stem in $stems; do
  dir="$run/$stem"
  mkdir -p "$dir/corpus"
  cp "$root/tests/fuzz/corpus/$stem/"* "$dir/corpus/"
  # The installed DejaVu Sans gives the font target one whole font to start from.
  [ "$stem" = font_file_fuzz ] && cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$dir/corpus/"
  max_len=16384
  [ "$stem" = font_file_fuzz ] && max_len=1048576
  echo "== $stem: $time s in $dir"
  if ! (cd "$dir" && "$out/bin/fuzz-$stem" -max_total_time="$time" -max_len=$max_len -timeout=30 \
          -rss_limit_mb=3072 -print_final_stats=1 -artifact_prefix="$dir/" corpus > log.txt 2>&1); then
    failed="$failed $stem"
    tail -n 40 "$dir/log.txt"
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$dir/log.txt" | tr '\n' ' '; echo
  fi
done
if [ -n "$failed" ]; then
  echo "fuzzing found faults in:$failed (inputs and logs under $run)"
  exit 1
fi
echo "no faults (runs under $run)"
