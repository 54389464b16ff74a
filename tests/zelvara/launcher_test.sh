#!/usr/bin/env bash
# launcher_test.sh ZELVARA FAKE_MAIN_SO NO_ENTRY_SO
set -u
zelvara=$1 fake=$2 noentry=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
check() { # description, condition result
  if [ "$2" = 0 ]; then echo "ok   $1"; else echo "FAIL $1"; fails=$((fails + 1)); fi
}
tree() { # name, library -> installation root with bin/zelvara and lib/libzv_main.so
  mkdir -p "$work/$1/bin" "$work/$1/lib"
  cp "$zelvara" "$work/$1/bin/zelvara"
  [ -n "$2" ] && cp "$2" "$work/$1/lib/libzv_main.so"
  echo "$work/$1"
}

root=$(tree good "$fake")
export FAKE_LOG="$work/log"

# Restarts: three requests, then a normal end; exactly one -noopenfile on every restart.
rm -f "$FAKE_LOG"*
FAKE_RESTARTS=3 "$root/bin/zelvara" a b; status=$?
check "restart loop ends with the last child's status" $([ $status = 0 ]; echo $?)
expected="args: a b | ZELV_PATH=$root
args: a b -noopenfile | ZELV_PATH=$root
args: a b -noopenfile | ZELV_PATH=$root
args: a b -noopenfile | ZELV_PATH=$root"
check "arguments of each start" $([ "$(cat "$FAKE_LOG")" = "$expected" ]; echo $?)

# The main-process role keeps an existing ZELV_PATH, even an empty one.
rm -f "$FAKE_LOG"*
ZELV_PATH= "$root/bin/zelvara" -nolauncher x y
check "existing ZELV_PATH kept" $([ "$(cat "$FAKE_LOG")" = "args: x y | ZELV_PATH=" ]; echo $?)

# -nolauncher anywhere but first, or in another case, selects the launcher role.
rm -f "$FAKE_LOG"*
"$root/bin/zelvara" x -NoLauncher
check "-nolauncher only as the first word" $([ "$(cat "$FAKE_LOG")" = "args: x -NoLauncher | ZELV_PATH=$root" ]; echo $?)

# A failing child's status reaches the shell; a child killed by a signal is not restarted.
rm -f "$FAKE_LOG"*
FAKE_STATUS=3 "$root/bin/zelvara"; status=$?
check "failure status passed through" $([ $status = 3 ]; echo $?)

# Started through a symbolic link elsewhere, the installation root is the resolved one.
ln -s "$root/bin/zelvara" "$work/link"
rm -f "$FAKE_LOG"*
"$work/link"
check "root from the resolved program" $([ "$(cat "$FAKE_LOG")" = "args: | ZELV_PATH=$root" ]; echo $?)

# SIGTERM to the launcher reaches the child, which may finish; no restart follows.
rm -f "$FAKE_LOG"*
FAKE_WAIT=1 FAKE_RESTARTS=0 "$root/bin/zelvara" & launcher=$!
for _ in $(seq 200); do [ -s "$FAKE_LOG.ready" ] && break; sleep 0.05; done
kill -TERM $launcher
wait $launcher; status=$?
check "SIGTERM reaches the child" $(grep -q "got SIGTERM" "$FAKE_LOG"; echo $?)
check "child's status after SIGTERM" $([ $status = 7 ]; echo $?)
check "no restart after SIGTERM" $([ "$(grep -c '^args' "$FAKE_LOG")" = 1 ]; echo $?)

# SIGINT sent to the launcher alone is passed on to the child, and neither ends.
rm -f "$FAKE_LOG"*
FAKE_WAIT=1 "$root/bin/zelvara" & launcher=$!
for _ in $(seq 200); do [ -s "$FAKE_LOG.ready" ] && break; sleep 0.05; done
kill -INT $launcher
# Wait for the child's report (a busy machine may take a while), then a little for a second one.
for _ in $(seq 200); do grep -q "got SIGINT" "$FAKE_LOG" 2>/dev/null && break; sleep 0.05; done
sleep 0.3
check "SIGINT to the launcher alone keeps it running" $(kill -0 $launcher 2>/dev/null; echo $?)
check "SIGINT to the launcher reaches the child once" $([ "$(grep -c "got SIGINT" "$FAKE_LOG")" = 1 ]; echo $?)
kill -TERM $launcher; wait $launcher

# SIGHUP and SIGQUIT reach the child as they are; the launcher ends with the child.
for sig in HUP QUIT; do
  rm -f "$FAKE_LOG"*
  FAKE_WAIT=1 "$root/bin/zelvara" & launcher=$!
  for _ in $(seq 200); do [ -s "$FAKE_LOG.ready" ] && break; sleep 0.05; done
  kill -$sig $launcher
  wait $launcher; status=$?
  check "SIG$sig reaches the child" $(grep -q "got SIG$sig" "$FAKE_LOG"; echo $?)
  check "child's status after SIG$sig" $([ $status = 7 ]; echo $?)
  kill -KILL "$(cat "$FAKE_LOG.ready")" 2>/dev/null
done

# A launcher that dies, even by SIGKILL, takes its child with it.
for sig in KILL USR1; do
  rm -f "$FAKE_LOG"*
  FAKE_WAIT=1 "$root/bin/zelvara" & launcher=$!
  for _ in $(seq 200); do [ -s "$FAKE_LOG.ready" ] && break; sleep 0.05; done
  child=$(cat "$FAKE_LOG.ready")
  kill -$sig $launcher; wait $launcher 2>/dev/null
  for _ in $(seq 100); do kill -0 "$child" 2>/dev/null || break; sleep 0.05; done
  check "the child ends with a launcher killed by SIG$sig" $(! kill -0 "$child" 2>/dev/null; echo $?)
  kill -KILL "$child" 2>/dev/null
done

# A child killed from outside is not asking for a restart.
rm -f "$FAKE_LOG"*
FAKE_WAIT=1 "$root/bin/zelvara" & launcher=$!
for _ in $(seq 200); do [ -s "$FAKE_LOG.ready" ] && break; sleep 0.05; done
kill -KILL "$(cat "$FAKE_LOG.ready")"
wait $launcher; status=$?
check "killed child ends the launcher with 128+9" $([ $status = 137 ]; echo $?)
check "killed child not restarted" $([ "$(grep -c '^args' "$FAKE_LOG")" = 1 ]; echo $?)

# How idle threads of the team wait, as the main process hands it to the runtime: by default a
# short spin (a positive count of spin steps, far below the runtime's own default of 300000) and
# no wait policy, or on a busy machine the passive policy alone (which of the two depends on the
# machine's load: either is accepted); a user's own wait policy or spin count is kept as given,
# and nothing is added.
# given environment | OMP_WAIT_POLICY seen | GOMP_SPINCOUNT seen ('short': the default spin,
# 'default': the default spin or the passive policy)
waits=(
  "|-|default"
  "OMP_WAIT_POLICY=passive|passive|-"
  "OMP_WAIT_POLICY=active|active|-"
  "GOMP_SPINCOUNT=0|-|0"
  "GOMP_SPINCOUNT=infinite|-|infinite"
  "OMP_WAIT_POLICY=passive GOMP_SPINCOUNT=7|passive|7"
)
for row in "${waits[@]}"; do
  IFS='|' read -r given policy spin <<< "$row"
  read -r -a assignments <<< "$given"
  for role in launcher -nolauncher; do
    rm -f "$FAKE_LOG"* "$work/team"
    words=()
    [ $role = -nolauncher ] && words=(-nolauncher)
    env -u OMP_WAIT_POLICY -u GOMP_SPINCOUNT "${assignments[@]}" FAKE_TEAM_LOG="$work/team" "$root/bin/zelvara" "${words[@]}"
    read -r seen_policy seen_spin < "$work/team"
    ok=0
    if [ "$spin" = default ] && [ "$seen_policy $seen_spin" = "passive -" ]; then
      :
    elif [ "$spin" = default ]; then
      { [ "$seen_policy" = - ] && [[ "$seen_spin" =~ ^[0-9]+$ ]] && [ "$seen_spin" -gt 0 ] &&
        [ "$seen_spin" -le 100000 ]; } || ok=1
    else
      { [ "$seen_policy" = "$policy" ] && [ "$seen_spin" = "$spin" ]; } || ok=1
    fi
    check "team wait settings ($role) with '${given:-nothing}' given: $seen_policy $seen_spin" $ok
  done
done

# Missing library and missing entry: messages on standard output, status 1.
root=$(tree nolib "")
out=$("$root/bin/zelvara" 2>/dev/null); status=$?
check "missing library status" $([ $status = 1 ]; echo $?)
check "missing library message" $(printf '%s\n' "$out" | tail -n1 | grep -qx "Zelvara main library open failure."; echo $?)
check "missing library loader text" $(printf '%s\n' "$out" | head -n1 | grep -q "^dlerror(): "; echo $?)
root=$(tree noentry "$noentry")
out=$("$root/bin/zelvara" 2>/dev/null); status=$?
check "missing entry status" $([ $status = 1 ]; echo $?)
check "missing entry message" $([ "$out" = "Cannot find main in libzv_main.so" ]; echo $?)

echo "$fails failed"
[ $fails = 0 ]
