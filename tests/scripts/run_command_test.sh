#!/usr/bin/env bash
# run_command_test.sh PROGRAM TEXT STATUS FIRST_LINE
# Runs TEXT through PROGRAM -r in a scratch home and checks the exit status and the first line
# that a user sees (standard output and error together).
set -u
program=$1 text=$2 want_status=$3 want_first=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
cd "$work"

HOME="$work/home" LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=dumb CI=true \
  timeout 60 "$program" -r "$text" > "$work/actual" 2>&1 < /dev/null
status=$?

failed=0
first=$(head -n 1 "$work/actual")
if [ "$first" != "$want_first" ]; then
  echo "first line: '$first', expected '$want_first'"
  cat "$work/actual"
  failed=1
fi
if [ "$status" != "$want_status" ]; then
  echo "exit status $status, expected $want_status"
  failed=1
fi
exit $failed
