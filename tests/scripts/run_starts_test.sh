#!/usr/bin/env bash
# Starts each program through scripts/run many times on a complete build: every start must
# reach the program (the script says "<program> starts in <folder>" just before it hands over),
# never stop on the way. Each started program is stopped again at once.
#   run_starts_test.sh <build folder> <starts of each program>
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1 starts=$2
# Vektrum starts in a fresh copy of its example each time: the copies go to a folder of ours.
scratch=$(mktemp -d)
log=$scratch/log
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch

for ((n = 0; n < 3 * starts; n++)); do
  programs=(residra vektrum tessara)
  program=${programs[n % 3]} i=$((n / 3 + 1))
  BUILD_DIR=$build QT_QPA_PLATFORM=offscreen "$root/scripts/run" "$program" >/dev/null 2>"$log" &
  pid=$!
  # A start waits for the configuration and a build with nothing to do: generous under load.
  deadline=$((SECONDS + 120))
  until grep -q "^$program starts in " "$log"; do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      echo "start $i of $starts ended with status $? before the program started:" >&2
      cat "$log" >&2
      exit 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      kill "$pid"
      echo "start $i of $starts did not reach the program within 120 s:" >&2
      cat "$log" >&2
      exit 1
    fi
    sleep 0.05
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
done
echo "$starts starts of each program all reached the program"
