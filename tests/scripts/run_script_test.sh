#!/usr/bin/env bash
# run_script_test.sh PROGRAM SCRIPT.m EXPECTED.out
# Runs SCRIPT.m through PROGRAM -m (a SCRIPT.cmd: its text through PROGRAM -r, as a command line
# would give it) in a scratch home and folder, in the UTC zone, compares what a user would see
# (standard output and error, interleaved) with EXPECTED.out, and the exit status with
# EXPECTED.status when that file exists (else 0 is expected). The scratch folder's path
# appears as <dir> in the compared text.
set -u
program=$1 script=$2 expected=$3
status_file=${expected%.out}.status

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
cp "$script" "$work/"
# Files the script needs (function files, data) sit in <name>.files/ beside it; files several
# scripts of one folder share sit in common.files/ there (links followed: a helper may be another folder's).
[ -d "$(dirname "$script")/common.files" ] && cp -RL "$(dirname "$script")/common.files/." "$work/"
[ -d "${expected%.out}.files" ] && cp -R "${expected%.out}.files/." "$work/"
cd "$work"

if [ "${script##*.}" = cmd ]; then
  run=(-r "$(cat "$script")")
else
  run=(-m "$(basename "$script")")
fi
# ZV_SCRIPT_TIMEOUT: seconds a script may run (the checked build runs several times slower).
HOME="$work/home" LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC TERM=dumb CI=true \
  timeout "${ZV_SCRIPT_TIMEOUT:-120}" "$program" "${run[@]}" > "$work/actual" 2>&1 < /dev/null
status=$?
# The scratch folder's name differs from run to run; error locations show it as <dir>.
sed -i "s|$work|<dir>|g" "$work/actual"

failed=0
if ! diff -u --label expected --label actual "$expected" "$work/actual"; then
  failed=1
fi
want=0
[ -f "$status_file" ] && want=$(tr -d '[:space:]' < "$status_file")
if [ "$status" != "$want" ]; then
  echo "exit status $status, expected $want"
  failed=1
fi
exit $failed
