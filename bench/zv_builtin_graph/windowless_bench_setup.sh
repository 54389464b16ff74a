# Set-up of the side-by-side scripts that need no display, sourced after `set -euo pipefail` as
#   source "$(dirname "$0")/windowless_bench_setup.sh" DEFAULT_ROUNDS "$@"
# Sets here, build (the script's first argument, default build), runs (ZV_BENCH_RUNS, else
# DEFAULT_ROUNDS), HOME and python (Debian's python3), and loads program_rounds and script_rounds.
default_rounds=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${ZV_BENCH_RUNS:-$default_rounds}
export HOME=${HOME_FOR_BENCH:-$(mktemp -d)}
python=/usr/bin/python3
source "$here/bench_rounds.sh"
