#!/usr/bin/env bash
# run_with_peer.sh PROGRAM SCRIPT.m PEER.py EXPECTED.out
# Runs PEER.py in Debian's python3 and SCRIPT.m through PROGRAM -m side by side in one scratch
# folder. The peer chooses its port and writes it into port.txt; the script starts once that
# file is there and reads it. Compares what the script shows, then "-- peer" and what the peer
# printed, with EXPECTED.out; both must end with status 0, each within a bounded time.
set -u
program=$1 script=$2 peer=$3 expected=$4

work=$(mktemp -d)
peer_pid=
trap '[ -n "$peer_pid" ] && kill "$peer_pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/home"
cp "$script" "$work/"
[ -d "$(dirname "$script")/common.files" ] && cp -RL "$(dirname "$script")/common.files/." "$work/"
cd "$work"

timeout 60 /usr/bin/python3 "$peer" > "$work/peer_output" 2>&1 < /dev/null &
peer_pid=$!
for _ in $(seq 400); do
  [ -s port.txt ] && break
  sleep 0.05
done
HOME="$work/home" LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC TERM=dumb CI=true \
  timeout "${ZV_SCRIPT_TIMEOUT:-120}" "$program" -m "$(basename "$script")" > "$work/actual" 2>&1 < /dev/null
status=$?
wait "$peer_pid"
peer_status=$?
peer_pid=
{ echo "-- peer"; cat "$work/peer_output"; } >> "$work/actual"
sed -i "s|$work|<dir>|g" "$work/actual"

failed=0
if ! diff -u --label expected --label actual "$expected" "$work/actual"; then
  failed=1
fi
if [ "$status" != 0 ] || [ "$peer_status" != 0 ]; then
  echo "exit status $status, peer status $peer_status"
  failed=1
fi
exit $failed
