#!/usr/bin/env bash
# The subplot and linked-limits benchmark (subplot_limits_bench.m through the test front-end,
# without windows) and its Matplotlib peer in turn, ROUNDS times (ZV_BENCH_RUNS, default 3), on
# Debian's python3.
#   bash bench/zv_builtin_graph/subplot_limits_side_by_side.sh [build folder]   (default build)
set -euo pipefail
source "$(dirname "$0")/windowless_bench_setup.sh" 3 "$@"
script_rounds subplot_limits_bench.m '^(Subplot|Link|LastPartner)' subplot_limits_peer.py
