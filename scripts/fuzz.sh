#!/usr/bin/env bash
# Builds the fuzz preset (clang, address + undefined-behaviour sanitizers) and
# runs every libFuzzer target under fuzz/ for a while, then the soak bot.
#   scripts/fuzz.sh [--seconds N] [--soak-frames N] [--only TARGET] [--build DIR] [--jobs N]
#     --seconds N      time per fuzz target (default 4; the long run uses 3600)
#     --soak-frames N  frames the soak bot plays on each map (default 200; 0 skips it)
#     --only TARGET    one of: tiled_map scene replay driver sound_recipe score soak
#     --build DIR      build folder (default build/fuzz, the fuzz preset's)
#     --jobs N         fuzz processes per target (libFuzzer -fork=N; default 1)
# Each target starts from its seeds (the shipped files it reads) and the
# crafted cases in fuzz/corpus/TARGET; new inputs it finds go to
# BUILD/corpus/TARGET, a crash or fault to BUILD/findings/. Exit code 1 when
# anything was found. Without clang it says so and exits 0.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds=4
soakFrames=200
only=""
build="$root/build/fuzz"
jobs=1
while (($#)); do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --soak-frames) soakFrames="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    --build) build="$(realpath -m "$2")"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) echo "usage: scripts/fuzz.sh [--seconds N] [--soak-frames N] [--only TARGET] [--build DIR] [--jobs N]" >&2; exit 2 ;;
  esac
done

probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
if ! command -v clang++ >/dev/null 2>&1 ||
   ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer,address,undefined - -o "$probe/probe" >/dev/null 2>&1; then
  echo "henloop: clang++ with libFuzzer is not installed: the fuzzers and the sanitizer soak are skipped"
  exit 0
fi

cd "$root"
if [[ "$build" == "$root/build/fuzz" ]]; then
  cmake --preset fuzz >/dev/null
else
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DHENLOOP_FUZZ=ON -DHENLOOP_BUILD_TESTS=OFF -DHENLOOP_BUILD_BENCH=OFF -DHENLOOP_WERROR=ON >/dev/null
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target henloop_fuzz

# The shipped files each reader reads are its seeds.
seeds() {
  case "$1" in
    tiled_map) ls assets/maps/*.tmj ;;
    scene) ls assets/scenes/*.json assets/prefabs/*.json ;;
    replay) find tests -name '*.replay' ;;
    driver) ls fuzz/seeds/driver/* ;;
    sound_recipe) ls assets/audio/*.sfx ;;
    score) ls assets/audio/*.score ;;
  esac
}
maxLen() {
  case "$1" in
    tiled_map|scene) echo 65536 ;;
    *) echo 16384 ;;
  esac
}

found=0
mkdir -p "$build/findings"
for target in tiled_map scene replay driver sound_recipe score; do
  [[ -n "$only" && "$only" != "$target" ]] && continue
  corpus="$build/corpus/$target"
  seedDir="$build/seeds/$target"
  rm -rf "$seedDir"
  mkdir -p "$corpus" "$seedDir"
  seeds "$target" | while read -r f; do cp "$f" "$seedDir/"; done
  cp fuzz/corpus/"$target"/* "$seedDir/"
  log="$build/findings/$target.log"
  fork=()
  ((jobs > 1)) && fork=(-fork="$jobs" -ignore_crashes=0)
  set +e
  "$build/fuzz/fuzz_$target" "${fork[@]}" -max_total_time="$seconds" -max_len="$(maxLen "$target")" -timeout=30 \
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "$corpus" "$seedDir" \
    >"$log" 2>&1
  rc=$?
  set -e
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)"
  cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1)"
  if ((rc != 0)); then
    found=1
    echo "henloop fuzz: $target FOUND A FAULT (exit $rc); see $log and $build/findings/"
    grep -m5 -E 'ERROR|runtime error|SUMMARY' "$log" || tail -20 "$log"
  else
    echo "henloop fuzz: $target: ${runs:-?} runs in ${seconds} s, ${cov:-cov ?}, nothing found"
  fi
done

if [[ ( -z "$only" || "$only" == "soak" ) && "$soakFrames" -gt 0 ]]; then
  set +e
  "$build/fuzz/henloop_soak" --frames "$soakFrames" --seed 1 >"$build/findings/soak.log" 2>&1
  rc=$?
  set -e
  if ((rc != 0)); then
    found=1
    echo "henloop soak: FOUND A FAULT (exit $rc); see $build/findings/soak.log"
    grep -m5 -E 'ERROR|runtime error|SUMMARY|soak:' "$build/findings/soak.log" || tail -20 "$build/findings/soak.log"
  else
    echo "henloop $(tail -1 "$build/findings/soak.log")"
  fi
fi
exit "$found"
