#!/usr/bin/env bash
# Every recording under tests/replays/ must end on the same line (frame, scene
# and state hash) in every build of the game: debug, release and the
# sanitizer build, with gcc or clang, run after run.
#
#   scripts/replays-across-builds.sh --build          build the debug, release and asan presets, then compare
#   scripts/replays-across-builds.sh DIR DIR [DIR...]  compare the builds already in these folders
#
# Without --build a folder whose game is missing, older than the sources or
# built from another checkout is left out (with a note), so the ctest that
# calls this never compares a stale build;
# fewer than two builds left means there is nothing to compare (exit 77,
# which ctest reports as skipped). Exit 1 on any difference.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

dirs=()
if [[ "${1:-}" == "--build" ]]; then
  shift
  for preset in debug release asan; do
    "$root/scripts/setup.sh" "$preset" henloop
    dirs+=("$root/build/$preset")
  done
fi
dirs+=("$@")
if ((${#dirs[@]} == 0)); then
  sed -n '2,12p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
  exit 2
fi

builds=()
seen=" "
for d in "${dirs[@]}"; do
  real="$(realpath -m "$d")"
  if [[ "$seen" == *" $real "* ]]; then continue; fi
  seen+="$real "
  if [[ ! -x "$d/henloop" ]]; then
    echo "replays across builds: no game in $d; left out"
  elif [[ -f "$d/CMakeCache.txt" ]] &&
       [[ "$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$d/CMakeCache.txt")" != "$root" ]]; then
    echo "replays across builds: $d is built from other sources; left out"
  elif [[ -n "$(find "$root/src" "$root/tools" "$root/cmake" "$root/CMakeLists.txt" -newer "$d/henloop" -print -quit)" ]]; then
    # A source newer than the game (or one added since) means it is not what these sources build.
    echo "replays across builds: the game in $d is older than the sources; left out (build it, or pass --build)"
  else
    builds+=("$d")
  fi
done
if ((${#builds[@]} < 2)); then
  echo "replays across builds: fewer than two up-to-date builds; nothing to compare"
  exit 77
fi

# Leaks are the soak's business; here only where each run ends matters.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

endOf() {  # build replay -> the final line of one run in a fresh data folder
  local data
  data="$(mktemp -d "$scratch/data.XXXXXX")"
  local out status=0
  # --dev: a release build plays with the development features a debug build
  # always has (the whole run's recording uses them); builds then differ in
  # nothing the game does.
  out="$("$1/henloop" --headless --dev --replay "$2" --data-dir "$data" 2>/dev/null)" || status=$?
  if ((status != 0)); then echo "exit status $status"; else printf '%s\n' "$out" | tail -n 1; fi
}

failed=0
for replay in "$root"/tests/replays/*.replay; do
  name="$(basename "$replay" .replay)"
  first=""
  for b in "${builds[@]}"; do
    for run in 1 2; do
      line="$(endOf "$b" "$replay")"
      if [[ -z "$first" ]]; then
        first="$line"
        echo "$name: $line"
      elif [[ "$line" != "$first" ]]; then
        echo "$name: DIFFERS in $b (run $run): $line"
        failed=1
      fi
    done
  done
done
if ((failed)); then
  echo "replays across builds: FAILED (${builds[*]})"
  exit 1
fi
echo "replays across builds: ${#builds[@]} builds, every recording twice each, all the same (${builds[*]})"
