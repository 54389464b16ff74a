#!/usr/bin/env bash
# with_xvfb.sh COMMAND [ARG...]: runs COMMAND under an X server of its own (xvfb-run -a), drawn by
# Mesa's software renderer, and stops the server afterwards; the exit status is COMMAND's. A
# server that cannot start because another test took its display at the same moment is started
# again on another one.
set -u
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
for attempt in 1 2 3 4 5; do
  : > "$scratch/xvfb.log"
  # A display number of its own to start from makes two tests that start together unlikely to meet.
  # No session bus: with a display set the bus library would fork a bus launcher out of the
  # threaded test process, and such a child can hang on a lock another thread held at the fork.
  XDG_RUNTIME_DIR="$scratch/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus" xvfb-run -a -n $((200 + RANDOM % 800)) -f "$scratch/auth" \
    -e "$scratch/xvfb.log" -s "-screen 0 1280x1024x24" \
    env LIBGL_ALWAYS_SOFTWARE=1 "$@"
  status=$?
  if [ "$status" -ne 0 ] && grep -q "Server is already active\|Could not create server lock file\|failed to start" "$scratch/xvfb.log" 2>/dev/null; then
    continue
  fi
  exit "$status"
done
echo "with_xvfb.sh: no X server could be started" >&2
exit 1
