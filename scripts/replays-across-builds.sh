#!/usr/bin/env bash
# Every recording under tests/replays/ must end on the same line (frame, scene
# and state hash) in every build of the game: debug, release and the
# sanitizer build, with gcc or clang, run after run.
#
#   scripts/replays-across-builds.sh --build          build the debug, release and asan presets, then compare
#   scripts/replays-across-builds.sh DIR DIR [DIR...]  compare the builds already in these folders
#
# Without --build a folder whose game is missing or out of date is left out
# (with a note), so the ctest that calls this never compares a stale build;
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
  elif [[ -f "$d/build.ninja" ]] && ninja -C "$d" -n henloop 2>/dev/null | grep -qE '(Building|Linking) '; then
    echo "replays across builds: the game in $d is out of date; left out (build it, or pass --build)"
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
  if ! "$1/henloop" --headless --replay "$2" --data-dir "$data" 2>/dev/null | tail -n 1; then
    echo "exit status $?"
  fi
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
