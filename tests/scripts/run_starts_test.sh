#!/usr/bin/env bash
# Starts each program through scripts/run a few times on a complete build. Every start must
# reach the program (the script says "<program> starts in <folder>" just before it hands over),
# never stop on the way, and must neither look at nor install packages nor configure the build
# again, itself or through Ninja: on a complete build those have nothing to do and only make
# each start wait (and the suite must never install anything). Each started program is stopped
# again at once.
#   run_starts_test.sh <build folder> <starts of each program>
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1 starts=$2
# Vektrum starts in a fresh copy of its example each time: the copies go to a folder of ours.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
log=$scratch/log calls=$scratch/calls

# Stand-ins, first on the path, for the package tools and for CMake: each call is written down
# and fails; a build through CMake ("cmake --build") goes on to the real one.
stand_ins=$scratch/bin
mkdir "$stand_ins"
real_cmake=$(command -v cmake)
for tool in dpkg-query apt-get sudo cmake; do
  {
    echo '#!/bin/sh'
    [ "$tool" = cmake ] && echo "[ \"\$1\" = --build ] && exec '$real_cmake' \"\$@\""
    echo "echo \"$tool \$*\" >>'$calls'"
    echo 'exit 1'
  } >"$stand_ins/$tool"
  chmod +x "$stand_ins/$tool"
done
export PATH=$stand_ins:$PATH

# Ninja runs CMake again by the absolute path it recorded, past the stand-in: a configure shows
# in the files it rewrites (the build file, the cache, the check stamp), so their times are
# compared around each start.
configure_stamps() {
  stat -c '%n %y' "$build/build.ninja" "$build/CMakeCache.txt" \
    "$build/CMakeFiles/cmake.check_cache" 2>&1
}

# Reads what the start says until the hand-over; false when it ended (or said nothing for
# five minutes, a guard against a hang) before that.
reaches_the_program() {
  local program=$1 line
  while IFS= read -r -t 300 line <&"$said"; do
    echo "$line" >>"$log"
    [[ $line == "$program starts in "* ]] && return 0
  done
  return 1
}

mkfifo "$scratch/said"
for ((n = 0; n < 3 * starts; n++)); do
  programs=(residra vektrum tessara)
  program=${programs[n % 3]} i=$((n / 3 + 1))
  : >"$log"
  stamps_before=$(configure_stamps)
  BUILD_DIR=$build QT_QPA_PLATFORM=offscreen "$root/scripts/run" "$program" \
    >/dev/null 2>"$scratch/said" &
  pid=$!
  exec {said}<"$scratch/said"
  reaches_the_program "$program"
  reached=$?
  kill "$pid" 2>/dev/null
  wait "$pid"
  status=$?
  exec {said}<&-
  if [ "$reached" -ne 0 ]; then
    echo "start $i of $program ended with status $status before the program started:" >&2
    cat "$log" >&2
  fi
  if [ -s "$calls" ]; then
    echo "start $i of $program on a complete build ran:" >&2
    cat "$calls" >&2
  fi
  stamps_after=$(configure_stamps)
  configured=0
  if [ "$stamps_after" != "$stamps_before" ]; then
    configured=1
    echo "start $i of $program on a complete build configured it again (Ninja ran CMake):" >&2
    diff <(echo "$stamps_before") <(echo "$stamps_after") >&2
  fi
  [ "$reached" -eq 0 ] && [ ! -s "$calls" ] && [ "$configured" -eq 0 ] || exit 1
done
echo "$starts starts of each program all reached the program"
