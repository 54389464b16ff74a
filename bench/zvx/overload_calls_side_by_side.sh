#!/usr/bin/env bash
# Cost of plug-in overloads that decline: 1e5 calls of upper on a text that the two test
# plug-ins (Alpha, Beta) both decline before the builtin runs, beside the same calls with no
# plug-in loaded, and beside /usr/bin/python3 calling str.upper 1e5 times; each run is one whole
# process, in turn, without the OpenBLAS tuning variables. The plug-ins and the loader module
# are the test ones of the build tree.
#   bash bench/zvx/overload_calls_side_by_side.sh [path/to/zelvara] [calls]
set -euo pipefail

zelvara=$(realpath "${1:-build/bin/zelvara}")
calls=${2:-100000}
cases=$(dirname "$zelvara")/../tests/zvx/probe_case
source "$(dirname "$0")/../paired_runs.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$cases/overloads.files/zvx_plugins.zvxa64" "$work/"
cd "$work"
printf '%s\n' "zvx_plugins('Alpha'); zvx_plugins('Beta');" "for k = 1:$calls, y = upper('neither'); end" > overloaded.m
printf '%s\n' "for k = 1:$calls, y = upper('neither'); end" > direct.m
printf '%s\n' "for k in range($calls):" "    y = 'neither'.upper()" > upper.py
run_overloaded() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE ZELV_PLUGIN_PATH="$cases/plugin_root" "$zelvara" -m "$work/overloaded.m"; }
run_direct() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$zelvara" -m "$work/direct.m"; }
run_python() { env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 "$work/upper.py"; }

printf '%-34s %10s %10s %8s\n' pair 'A s' 'B s' 'A/B'
read -r a b r < <(paired_wall 5 run_overloaded run_direct)
printf '%-34s %10s %10s %8s\n' "two declines / builtin alone" "$a" "$b" "$r"
read -r a b r < <(paired_wall 5 run_direct run_python)
printf '%-34s %10s %10s %8s\n' "builtin alone / python3" "$a" "$b" "$r"
