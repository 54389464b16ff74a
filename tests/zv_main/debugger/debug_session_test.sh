#!/usr/bin/env bash
# debug_session_test.sh ZELVARA
# A debug session of the real program's terminal front-end under tmux: stop at a breakpoint,
# step line by line (Enter repeats the step), inspect variables in the stopped frame, list the
# call stack and the source, continue to the end; then quit a second stop with dbquit.
set -u
zelvara=$1
tmux_scrollback=400
source "$(dirname "$0")/../../harness/tmux_session.sh"

cat > "$work/steps.m" <<'EOF'
function s = steps(n)
  s = 0;
  for k = 1:n
    s = s + k;
  end
  s = s * 10;
end
EOF
cat > "$work/outer.m" <<'EOF'
function r = outer(n)
  a = n + 1;
  r = inner(a);
  r = r + 100;
end
EOF
cat > "$work/inner.m" <<'EOF'
function b = inner(x)
  b = x * 2;
  b = b + 1;
end
EOF
mkdir -p "$work/home"
tmux -L "$sock" new-session -d -s t -x 150 -y 60 \
  "cd '$work'; HOME='$work/home' TERM=xterm '$zelvara' -nodesktop; echo ZELVARA-EXITED; sleep 30"
path=$(cd "$work" && pwd -P)/steps.m
outer=$(cd "$work" && pwd -P)/outer.m
inner=$(cd "$work" && pwd -P)/inner.m

wait_for "Input ["
type_line "dbstop('steps', 2)"
wait_for "添加断点：$path:2"
type_line "dbon"
type_line "total = steps(3)"
wait_for "[$path:2]"
wait_for "[Debug]=>"
type_line "dbstep"
wait_for "[$path:3]"
type_line "dbstep"
wait_for "[$path:4]"
type_line "k"
wait_for "k ="
type_line "dbstack"
wait_for "0: $path[steps]:4"
type_line "dblist"
wait_for "=>       s = s + k;"
wait_for "7    end"
type_line "dbstep"
wait_for "[$path:5]"
# Enter alone repeats the last command at the debug prompt.
keys Enter
wait_count "[$path:4]" 2
type_line "s"
wait_count "s =" 1
# Lines that do not parse are reported; the stop stays.
type_line "[a; b] = size(1)"
wait_for "多个左侧赋值必须用逗号或空格分隔。"
type_line "x = = 1"
wait_for "语法错误"
type_line "dbcont"
wait_for "total ="
wait_for "60"
wait_for "Input ["

type_line "total = steps(1)"
wait_count "[$path:2]" 2
type_line "dbquit"
wait_for "退出调试状态回到交互模式。"
type_line "dbbreaks"
wait_count "$path:2" 4
type_line "disp(total)"
wait_count "60" 2
# Two frames: step in and out, move between the frames, run commands in the selected one.
type_line "dbclear"
type_line "dbstop('outer', 3)"
wait_for "添加断点：$outer:3"
# dbquit left debug mode
type_line "dbon"
type_line "total = outer(1)"
wait_for "[$outer:3]"
type_line "dbstep in"
wait_for "[$inner:2]"
type_line "dbstack"
wait_for "1: $outer[outer]:3"
type_line "dbup"
wait_for "0: 已经在顶层调用栈了"
type_line "dbdown"
wait_for "=>     r = inner(a);"
type_line "a"
wait_for "a ="
type_line "dbframe(5)"
wait_for "[5] 是无效的调用栈，调整为 [1]。"
type_line "dbframe 0"
wait_for "0: 顶层调用栈"
type_line "x"
wait_for "x ="
type_line "dbstep out"
wait_for "[$outer:4]"
type_line "dbcont"
wait_for "105"
# A conditional breakpoint stops only when its condition holds; debug_off runs on to the end.
type_line "dbcond('inner', 3, 'b > 10')"
wait_for "添加断点：$inner:3"
type_line "total = outer(1)"
wait_count "[$outer:3]" 2
type_line "dbcont"
wait_count "105" 2
type_line "total = outer(10)"
wait_count "[$outer:3]" 3
type_line "dbcont"
wait_for "[$inner:3]"
type_line "b"
wait_for "22"
type_line "debug_off"
wait_for "123"
type_line "total = outer(1)"
wait_count "105" 3

# dbnext runs the call on the line through; listing around a given line; the stopped tree.
type_line "dbon"
type_line "total = outer(2)"
wait_count "[$outer:3]" 4
type_line "dbnext"
wait_count "[$outer:4]" 2
type_line "dbtype 1"
wait_for "=>   function r = outer(n)"
type_line "dbast"
wait_for "inner(a)"
type_line "dbcont"
wait_for "107"

# An interrupt while a command typed at the stop runs ends the debugged command; debug mode
# stays on but nothing is stopped any more.
type_line "total = outer(3)"
wait_count "[$outer:3]" 5
type_line "k = 0; while k >= 0, k = k + 1; end"
sleep 1
keys C-c
wait_for "执行被中断，回到交互模式。"
type_line "dbstack"
wait_for "此函数应在交互调试模式下使用。"
type_line "debug_off"

# End of input on an empty line ends the program; repeated until the line editor has it.
for _ in $(seq 20); do
  screen | grep -qF ZELVARA-EXITED && break
  keys C-u C-d
  sleep 0.5
done
wait_for "ZELVARA-EXITED"
echo "$fails failed"
[ "$fails" = 0 ]
