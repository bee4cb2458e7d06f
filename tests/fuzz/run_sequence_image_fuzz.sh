#!/bin/sh
# Builds the stored sequence-image reader's libFuzzer target with clang in its own folder
# and fuzzes it for FUZZ_TIME seconds (default 60). Usage: run_sequence_image_fuzz.sh [dir]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build-fuzz}
mkdir -p "$out/corpus"
${CLANGXX:-clang++} -std=c++20 -g -O1 -Wall -Wextra -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -I"$root" \
  "$root/tests/fuzz/sequence_image_fuzz.cpp" \
  "$root/textfx/common/sequence/sequence_image_reader.cpp" "$root/textfx/common/sequence/sequence_image_writer.cpp" \
  -o "$out/sequence_image_fuzz"
n=0
grep -v '^#' "$root/tests/fuzz/sequence_image_seeds.txt" | while read -r hex; do
  n=$((n + 1))
  printf '%s' "$hex" | xxd -r -p > "$out/corpus/seed-$n"
done
"$out/sequence_image_fuzz" -max_total_time="${FUZZ_TIME:-60}" -max_len=4096 "$out/corpus"
