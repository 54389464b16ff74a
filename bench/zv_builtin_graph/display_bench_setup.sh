# Set-up of the graphics side-by-side scripts, sourced after `set -euo pipefail` as
#   source "$(dirname "$0")/display_bench_setup.sh" DEFAULT_ROUNDS "$@"
# Runs the calling script again under an X server of its own when none is set; then sets here,
# build (the script's first argument, default build), runs (ZV_BENCH_RUNS, else DEFAULT_ROUNDS),
# HOME, a scratch folder removed at exit and python (Debian's python3), and loads the paired
# timing helpers. Whole-process cases go through bench_case and report_case; benches written as
# programs through program_rounds (bench_rounds.sh).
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

# bench_case NAME OURS THEIRS: the scripts of one case in the scratch folder, each drawing into
# one 800 x 636 figure and exporting it to PNG. THEIRS runs after the lines in peer_prelude
# (Matplotlib set-up on `fig`, empty unless the script sets it).
bench_case() {
  printf '%s\n%%!export 1 %s/ours.png\n' "$2" "$scratch" > "$scratch/$1.m"
  cat > "$scratch/$1.py" <<PY
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np
fig = plt.figure(figsize=(8, 6.36), dpi=100)
${peer_prelude:-}
$3
fig.savefig("$scratch/theirs.png", format="png")
PY
}
ours_case() { ZELV_FRONTEND=libzv_io_figtest.so ZELV_FIGTEST_SCRIPT="$scratch/$case_name.m" \
  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bin/zelvara" -nodesktop; }
theirs_case() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$scratch/$case_name.py"; }
# report_case NAME LABEL: the paired whole-process medians of case NAME after LABEL.
report_case() {
  case_name=$1
  echo "$2 (zelvara s, python s, ratio): $(paired_wall "$runs" ours_case theirs_case)"
}

source "$here/bench_rounds.sh"
