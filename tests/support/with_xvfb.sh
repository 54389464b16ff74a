#!/usr/bin/env bash
# with_xvfb.sh COMMAND [ARG...]: runs COMMAND under an X server of its own (Xvfb), drawn by Mesa's
# software renderer, and stops the server afterwards; the exit status is COMMAND's.
set -u
scratch=$(mktemp -d)
server=
stop() {
  if [ -n "$server" ]; then
    kill "$server" 2> /dev/null
    wait "$server" 2> /dev/null
  fi
  rm -rf "$scratch"
}
trap stop EXIT
mkdir -m 700 "$scratch/runtime"

cookie=$(mcookie)
auth="$scratch/auth"

# A display number of its own, away from the low numbers that libraries probing for GPU servers
# try; one another test took at the same moment is tried again with another.
number=
for attempt in 1 2 3 4 5 6 7 8; do
  : > "$scratch/display"
  : > "$auth"
  try=$((200 + RANDOM % 800))
  xauth -q -f "$auth" add ":$try" . "$cookie"
  # The server writes its number to descriptor 3 once it takes connections.
  Xvfb ":$try" -displayfd 3 -auth "$auth" -nolisten tcp -screen 0 1280x1024x24 \
    3> "$scratch/display" > "$scratch/xvfb.log" 2>&1 &
  server=$!
  for _ in $(seq 200); do
    [ -s "$scratch/display" ] && break
    kill -0 "$server" 2> /dev/null || break
    sleep 0.05
  done
  number=$(tr -dc '0-9' < "$scratch/display")
  [ -n "$number" ] && break
  kill "$server" 2> /dev/null
  wait "$server" 2> /dev/null
  server=
done
if [ -z "$number" ]; then
  echo "with_xvfb.sh: no X server could be started" >&2
  cat "$scratch/xvfb.log" >&2
  exit 1
fi

# No session bus: with a display set the bus library would fork a bus launcher out of the
# threaded test process, and such a child can hang on a lock another thread held at the fork.
DISPLAY=":$number" XAUTHORITY="$auth" XDG_RUNTIME_DIR="$scratch/runtime" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus" LIBGL_ALWAYS_SOFTWARE=1 "$@"
