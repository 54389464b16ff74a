# Set-up of the graphics side-by-side scripts, sourced after `set -euo pipefail` as
#   source "$(dirname "$0")/display_bench_setup.sh" DEFAULT_ROUNDS "$@"
# Runs the calling script again under an X server of its own when none is set; then sets here,
# build (the script's first argument, default build), runs (ZV_BENCH_RUNS, else DEFAULT_ROUNDS),
# HOME, a scratch folder removed at exit and python (Debian's python3), and loads the paired
# timing helpers.
default_rounds=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${ZV_BENCH_RUNS:-$default_rounds}
if [ -z "${DISPLAY:-}" ]; then
  exec bash "$here/../../tests/support/with_xvfb.sh" bash "$0" "$@"
fi
source "$here/../paired_runs.sh"
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
python=/usr/bin/python3
