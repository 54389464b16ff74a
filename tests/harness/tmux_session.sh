# Sourced by the tests that drive a terminal program under tmux. Sets work (a scratch folder),
# sock (a private tmux server) and fails, removes both at exit, and gives the helpers below.
# Before sourcing, a test may set tmux_scrollback (lines of history that screen reads, default 0:
# the visible pane only).
work=$(mktemp -d)
sock="zvtmux$$"
trap 'tmux -L "$sock" kill-server 2>/dev/null; rm -rf "$work"' EXIT
fails=0

# capture-pane drops trailing blanks, so prompts are matched without them.
screen() { tmux -L "$sock" capture-pane -p -t t -S "-${tmux_scrollback:-0}"; }
fail_with_screen() {
  echo "FAIL $1"; echo "--- screen:"; screen | grep -v '^$'; echo "---"
  fails=$((fails + 1)); return 1
}
# text: waits up to 10 s for it on the screen
wait_for() {
  for _ in $(seq 200); do
    screen | grep -qF -- "$1" && { echo "ok   $1"; return 0; }
    sleep 0.05
  done
  fail_with_screen "$1"
}
# text count: waits for that many lines holding the text, for texts a session shows repeatedly
wait_count() {
  for _ in $(seq 200); do
    [ "$(screen | grep -cF -- "$1")" -ge "$2" ] && { echo "ok   $1 (x$2)"; return 0; }
    sleep 0.05
  done
  fail_with_screen "$1 (x$2)"
}
# Ends the server and its panes (they see the terminal hang up) and waits until it has exited: a
# session started while the old server is still shutting down fails with "server exited unexpectedly".
end_server() {
  local pid
  pid=$(tmux -L "$sock" display -p '#{pid}' 2>/dev/null)
  tmux -L "$sock" kill-server 2>/dev/null
  [ -n "$pid" ] || return 0
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.05; done
}
keys() { tmux -L "$sock" send-keys -t t "$@"; }
type_text() { tmux -L "$sock" send-keys -t t -l "$1"; }  # literally, never as key names
type_line() { type_text "$1"; keys Enter; }
