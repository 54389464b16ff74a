#!/usr/bin/env bash
# no_desktop_test.sh PROGRAM
# Started without options while no desktop front-end is installed, or no display can be reached
# (the tests run without one), the program says so in one
# line and runs the terminal session; it warns about no missing library and offers no link to
# help pages that are not installed.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
cd "$work"
printf 'disp(2 + 3)\nhelp\nexit\n' |
  HOME="$work/home" LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=dumb timeout 60 "$program" > out 2>&1
status=$?
failed=0
[ "$status" = 0 ] || { echo "exit status $status, expected 0"; failed=1; }
[ "$(grep -c '图形界面尚未提供，启动字符界面。' out)" = 1 ] || { echo "no single notice line"; failed=1; }
grep -q '^   5$' out || { echo "the session did not run"; failed=1; }
! grep -q '无法打开\|cannot open' out || { echo "warnings about missing libraries"; failed=1; }
! grep -q 'homepage.html' out || { echo "a link to help pages that are not installed"; failed=1; }
[ "$failed" = 0 ] || cat out
exit $failed
