#!/usr/bin/env bash
# run_endings_test.sh ZELVARA
# How a run ends: exit and quit from any depth, in batch runs and at the prompt; output that
# cannot be written; the crash logs that stay; a missing HOME; a crash. Output is compared without its blank lines, joined by '|'.
set -u
zelvara=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=dumb CI=true
export HOME="$work/home"
mkdir -p "$HOME"
check() { # description, condition result
  if [ "$2" = 0 ]; then echo "ok   $1"; else echo "FAIL $1"; fails=$((fails + 1)); fi
}
lines() { grep -v '^[[:space:]]*$' | sed 's/^ *//' | paste -sd'|'; }

# text given with -r | expected status | expected output
batch_cases=(
  "for i=1:3, disp(i); exit; end; disp('after')|0|1"
  "x=1; while x, disp(x); quit; end; disp('after')|0|1"
  "try, exit, catch, disp('caught'), end, disp('after')|0|"
  "try, error('e'), catch, disp('caught'); exit, end, disp('after')|0|caught"
  "eval('disp(2); exit'); disp('after')|0|2"
  "switch 1, case 1, exit, end, disp('after')|0|"
  "for i=1:2, for j=1:2, if j == 2, exit, end, disp(j), end, end|0|1"
  "disp(1); exit; disp(2)|0|1"
  "exit(4)|4|"
  "exit 4|4|"
  "quit(5)|5|"
  "disp(1), quit 6|6|1"
  "exit()|0|"
  "exit(-1)|255|"
  "disp(1); exit(int8(3)); disp(2)|3|1"
  "exit('7')|7|"
  "for i=1:3, if i == 2, exit(i + 10), end, end|12|"
  "try, exit(9), catch, disp('caught'), end|9|"
  "f = @() quit(12); disp(func2str(f)); f(); disp(2)|12|@()exit(12)"
  "exit(42)|42|"
  "exit(2.5)|1|退出状态必须为整数。|位于输入的第 6 列附近"
  "exit(1, 2)|1|您输入的第 1 行第 11 列附近：|输入参数过多。"
)
for case in "${batch_cases[@]}"; do
  IFS='|' read -r text want_status want_out <<< "$case"
  timeout 20 "$zelvara" -r "$text" > "$work/batch" 2>&1 < /dev/null; status=$?
  out=$(lines < "$work/batch")
  check "-r \"$text\" ends with $want_status" $([ "$status" = "$want_status" ]; echo $?)
  check "-r \"$text\" shows '$want_out'" $([ "$out" = "$want_out" ]; echo $?)
done

# At the prompt (lines read from a pipe): exit inside a loop ends the session.
out=$(printf 'for i=1:3, disp(i), exit, end\ndisp(99)\n' | timeout 20 "$zelvara" -nodesktop 2>&1); status=$?
check "exit in a loop at the prompt ends the session" $([ $status = 0 ] && ! grep -q 99 <<< "$out"; echo $?)
out=$(printf 'while true, quit, end\ndisp(99)\n' | timeout 20 "$zelvara" -nodesktop 2>&1); status=$?
check "quit in a while loop at the prompt ends the session" $([ $status = 0 ] && ! grep -q 99 <<< "$out"; echo $?)
out=$(printf 'disp(1)\nexit 5\ndisp(99)\n' | timeout 20 "$zelvara" -nodesktop 2>&1); status=$?
check "exit with a status at the prompt ends the session with it" $([ $status = 5 ] && ! grep -q 99 <<< "$out"; echo $?)

# Standard output that cannot be written ends the run with status 1, at once, without a crash log.
timeout 20 "$zelvara" -r "disp(1)" > /dev/full 2> "$work/err"; status=$?
check "a full device fails the run" $([ $status = 1 ]; echo $?)
check "a full device is said on standard error" $(grep -q "No space left" "$work/err"; echo $?)
start=$(date +%s)
timeout 60 "$zelvara" -r "for i=1:1e7, disp(i), end" 2> "$work/err" | head -n 2 > /dev/null
status=${PIPESTATUS[0]}
check "a closed pipe fails the run" $([ "$status" = 1 ]; echo $?)
check "a closed pipe ends the run at once" $([ $(($(date +%s) - start)) -lt 15 ]; echo $?)
check "a closed pipe needs no message" $([ ! -s "$work/err" ]; echo $?)
timeout 20 "$zelvara" -r "disp(1)" >&- 2> /dev/null; status=$?
check "a closed standard output fails the run" $([ $status = 1 ]; echo $?)
check "no crash log" $([ -z "$(find "$HOME" -name '*crash*' -print -quit)" ]; echo $?)

# Crash logs are kept as the ordinary logs are: 30 days, at most 150 (with room for the next).
logs="$HOME/.cache/zelvara"
mkdir -p "$logs"
now=$(date +%s)
for i in $(seq 100 279); do
  : > "$logs/zelvara_crash_2026_01_01_00_00_00_$i.log"
  age=$((3600 - i)); [ "$i" -lt 110 ] && age=$((40 * 86400))
  touch -d "@$((now - age))" "$logs/zelvara_crash_2026_01_01_00_00_00_$i.log"
done
: > "$logs/zelvara_crash_note.txt"
timeout 20 "$zelvara" -r "disp(1)" > /dev/null 2>&1 < /dev/null
kept=$(ls "$logs" | grep '^zelvara_crash_.*\.log$' | sed 's/.*_\([0-9]*\)\.log/\1/' | sort -n | paste -sd' ')
check "crash logs older than 30 days go, then the oldest beyond 149" \
  $([ "$kept" = "$(seq 131 279 | paste -sd' ')" ]; echo $?)
check "other files stay" $([ -e "$logs/zelvara_crash_note.txt" ]; echo $?)

# Without HOME (or with an empty one) the run goes on with the defaults of an empty home; one
# plain line says that nothing is kept, and nothing of the logging's start shows.
for unset in "env -u HOME" "env HOME="; do
  $unset timeout 20 "$zelvara" -r "disp(7)" > "$work/batch" 2> "$work/err" < /dev/null; status=$?
  out=$(lines < "$work/batch")
  check "a run with $unset" $([ $status = 0 ] && [ "$out" = 7 ]; echo $?)
  check "a run with $unset says so in one line" \
    $([ "$(wc -l < "$work/err")" = 1 ] && grep -q '^zelvara: [^[]*$' "$work/err"; echo $?)
done

# A crash (a fatal signal sent by the program itself, through the shell it starts): what was written
# before reaches standard output, one line on standard error names the crash log, and the run ends
# by that signal, with the launcher as without it.
export HOME="$work/crash_home"
mkdir -p "$HOME"
how_ended() { # program and arguments; the status, or minus the signal that ended it, on descriptor 3
  python3 -c 'import os, subprocess, sys; os.write(3, str(subprocess.run(sys.argv[1:]).returncode).encode())' "$@"
}
ulimit -c 0
for sig in SEGV ABRT BUS FPE ILL; do
  number=$(kill -l "$sig")
  for role in launcher -nolauncher; do
    first=(); [ "$role" = -nolauncher ] && first=(-nolauncher)
    how_ended "$zelvara" "${first[@]}" -r "disp('before'); !kill -$sig \$PPID" \
      > "$work/out" 2> "$work/err" 3> "$work/ended" < /dev/null
    check "SIG$sig ($role) ends the run by the signal" $([ "$(cat "$work/ended")" = "-$number" ]; echo $?)
    check "SIG$sig ($role) keeps the output before it" $([ "$(cat "$work/out")" = before ]; echo $?)
    log=$(sed -n 's/^zelvara: .*：\(\/.*\.log\)$/\1/p' "$work/err")
    check "SIG$sig ($role) names its log in one line" \
      $([ "$(wc -l < "$work/err")" = 1 ] && [ -f "$log" ] && head -n 1 "$log" | grep -q "(SIGNUM = $number)$"; echo $?)
  done
done

echo "$fails failed"
[ "$fails" = 0 ]
