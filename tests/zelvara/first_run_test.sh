#!/usr/bin/env bash
# first_run_test.sh PROGRAM
# A run with a home folder that holds no settings yet gives what later runs give: start-up state
# does not depend on whether the settings existed. Each mode runs first with a fresh home, then
# again with the settings that run left behind.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
code='x = "abc"; disp(class(x)); disp(class({})); disp(class(int8(1))); disp(pi); format long; disp(pi)'
printf '%s\n' "$code" > probe.m
failed=0
run() { # mode, home -> output
  case $1 in
    -r) HOME=$2 LANG=C.UTF-8 LC_ALL=C.UTF-8 timeout 60 "$program" -r "$code" 2>&1 ;;
    -m) HOME=$2 LANG=C.UTF-8 LC_ALL=C.UTF-8 timeout 60 "$program" -m probe.m 2>&1 ;;
  esac
}
for mode in -r -m; do
  home="$work/home$mode"
  mkdir -p "$home"
  first=$(run "$mode" "$home")
  second=$(run "$mode" "$home")
  [ "$first" = "$second" ] || { echo "$mode: first run differs"; diff <(echo "$first") <(echo "$second"); failed=1; }
  [ "$(echo "$first" | head -3 | tr '\n' ' ')" = "string cell int8 " ] ||
    { echo "$mode: class names: $first"; failed=1; }
done
exit $failed
