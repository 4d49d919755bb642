#!/usr/bin/env bash
# The fuzz targets of fuzz/: builds them with clang (libFuzzer, AddressSanitizer
# and UBSan) in build-fuzz/ and runs each for a fixed time over its seeds.
#
#   scripts/fuzz.sh [SECONDS [TARGET...]]   run every target (or those named)
#                                           for SECONDS each (default 300)
#   scripts/fuzz.sh seeds [media.pack]      rewrite the binary seed corpora
#
# FUZZ_JOBS targets run at once (default 4); FUZZ_BUILD is the build folder.
# Inputs that reach new code collect in $FUZZ_BUILD/corpus/<target>, so
# longer runs go on where the last one stopped. A finding (crash, leak,
# undefined behaviour, timeout, running out of memory) is saved under
# fuzz/findings/<target>/ and the script exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD="${FUZZ_BUILD:-build-fuzz}"
JOBS="${FUZZ_JOBS:-4}"
TARGETS=(pack_raw pack_plain xml user_save profile_save model_qem model_obj model_collada font
         image_texture image_photo replay)

./scripts/install-deps.sh clang libclang-rt-14-dev llvm-14
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DBRICKFALL_FUZZ=ON -DBRICKFALL_TESTS=OFF -DBRICKFALL_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target fuzzers fuzz_seeds --parallel "$(nproc)"

if [ "${1:-}" = seeds ]; then
  pack="${2:-}"
  "$BUILD/fuzz/fuzz_seeds" fuzz/corpus ${pack:+"$pack"}
  exit 0
fi

SECONDS_EACH="${1:-300}"
shift || true
[ $# -gt 0 ] && TARGETS=("$@")

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:malloc_context_size=10"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
[ -x /usr/lib/llvm-14/bin/llvm-symbolizer ] && export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
LOGS="$BUILD/fuzz-logs"
mkdir -p "$LOGS"

# One target: its own corpus (seeded from fuzz/corpus), findings kept apart.
run() {
  local t=$1 corpus="$BUILD/corpus/$1" findings="fuzz/findings/$1"
  mkdir -p "$corpus" "$findings"
  local rc=0
  echo failed >"$LOGS/$t.result"
  "$BUILD/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "fuzz/corpus/$t" >"$LOGS/$t.log" 2>&1 || rc=$?
  rmdir "$findings" 2>/dev/null || true
  if [ $rc -ne 0 ]; then
    echo "fuzz_$t: FINDING (exit $rc), input saved under $findings/"
    grep -E "ERROR|runtime error|SUMMARY|fuzz:|Test unit written" "$LOGS/$t.log" | head -8
    return
  fi
  echo passed >"$LOGS/$t.result"
  echo "fuzz_$t: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$LOGS/$t.log" | grep -o '[0-9]*$') runs, nothing found"
}

for t in "${TARGETS[@]}"; do
  [ -x "$BUILD/fuzz/fuzz_$t" ] || { echo "no fuzz target $t"; exit 2; }
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  run "$t" &
done
wait
failed=0
for t in "${TARGETS[@]}"; do
  [ "$(cat "$LOGS/$t.result")" = passed ] || failed=1
done
exit $failed
