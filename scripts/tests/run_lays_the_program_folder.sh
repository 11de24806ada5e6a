#!/bin/sh
# scripts/run lays the program's own files into the user's program folder,
# outside the checkout and the build folder, replacing only those, and starts
# the program from there: the project list, the mirror, the sample and every
# project stay across a rebuild and a removed build folder. A program folder
# inside the checkout or the build folder is refused before anything is built.
#
#   run_lays_the_program_folder.sh SCRIPTS_RUN
set -u
. "$(dirname "$0")/stand_ins.sh"
setup_stand_ins "$1"

failed=0
fail() { echo "$*" >&2; failed=1; }
# run [VARIABLE=VALUE...]: scripts/run with a display; its status in $status
run() {
  rm -f "$work/ran" "$work/started"
  output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QUENDREL_PROGRAM_DIR -u XDG_DATA_HOME DISPLAY=:0 \
    HOME="$work/home" PATH="$work/bin:$PATH" QUENDREL_BUILD_DIR="$work/build" "$@" "$work/top/scripts/run" 2>&1)
  status=$?
}
# started_from FOLDER: the program ran as FOLDER/Quendrel, in FOLDER
started_from() {
  expected="$(realpath -m "$1")/Quendrel $(realpath -m "$1")"
  [ "$(cat "$work/started" 2>/dev/null)" = "$expected" ] ||
    fail "the program was not started from $1: $(cat "$work/started" 2>/dev/null) ($output)"
}

# The folder of the user's data home, and of the home folder without one.
run XDG_DATA_HOME="$work/data"
[ "$status" -eq 0 ] || fail "default folder: status $status: $output"
started_from "$work/data/quendrel/Quendrel"
run
started_from "$work/home/.local/share/quendrel/Quendrel"

# A folder named relative to where scripts/run is started.
mkdir -p "$work/here"
cd "$work/here" || exit 1
run QUENDREL_PROGRAM_DIR=relative/folder
[ "$status" -eq 0 ] || fail "a relative folder: status $status: $output"
started_from "$work/here/relative/folder"
cd / || exit 1

# The user's data stays, the program's files are replaced.
user="$work/mine"
mkdir -p "$user/Handle/Rock/01 - One" "$user/Demo Collection" "$user/Handle/Demo Collection"
printf 'list' > "$user/qdd.dat"
printf 'lyrics\r\n' > "$user/Handle/Rock/01 - One/01 - Song.dat"
printf 'data' > "$user/Demo Collection/dat.qd"
printf 'mine' > "$user/notes.txt"
printf 'old' > "$user/qd.001"
(cd "$user" && find . -type f ! -name 'qd.0*' ! -name '*.qd' ! -name Quendrel -exec md5sum {} + | sort) > "$work/before"
for generation in 1 2; do
  echo "$generation" > "$work/generation"
  [ "$generation" -eq 2 ] && rm -rf "$work/build"
  run QUENDREL_PROGRAM_DIR="$user"
  [ "$status" -eq 0 ] || fail "build $generation: status $status: $output"
  started_from "$user"
  for f in rodud.qd rizodu.qd qd.001 qd.090; do
    [ "$(cat "$user/$f")" = "built $f $generation" ] || fail "build $generation did not lay $f: $(cat "$user/$f")"
  done
  (cd "$user" && find . -type f ! -name 'qd.0*' ! -name '*.qd' ! -name Quendrel -exec md5sum {} + | sort) > "$work/after"
  cmp -s "$work/before" "$work/after" || fail "build $generation changed the user's files: $(diff "$work/before" "$work/after")"
  [ -z "$(find "$user" -maxdepth 1 -name '.*.new-*')" ] || fail "build $generation left a part file"
done

# A folder where a program file goes is not replaced.
mkdir -p "$work/odd/rizodu.qd/inside"
run QUENDREL_PROGRAM_DIR="$work/odd"
[ "$status" -ne 0 ] || fail "a folder at rizodu.qd's place was taken: $output"
[ -d "$work/odd/rizodu.qd/inside" ] || fail "the folder at rizodu.qd's place was touched"
[ ! -e "$work/started" ] || fail "the program started with a folder at rizodu.qd's place"

# Program folders that a rebuild or a fresh clone would take.
for inside in "$work/top" "$work/top/projects" "$work/build/Quendrel" "$work/top/../top/x"; do
  run QUENDREL_PROGRAM_DIR="$inside"
  [ "$status" -ne 0 ] || fail "$inside was taken as the program folder"
  case $output in *QUENDREL_PROGRAM_DIR*) ;; *) fail "$inside: no word of QUENDREL_PROGRAM_DIR: $output" ;; esac
  [ ! -e "$work/ran" ] || fail "$inside: built before refusing"
done
exit "$failed"
