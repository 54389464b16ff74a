# Rounds of a bench program or a windowless figure script against its peer, sourced by the
# side-by-side set-ups once here, build, runs and python (Debian's python3) are set. Rows print
# as "zelvara NAME TIME UNIT" and "python ...".

# program_rounds BENCH PATTERN PEER [ARG...]: the bench program bench/BENCH (its rows whose names
# match PATTERN) and then PEER (a script beside the caller, given the ARGs) in turn, ROUNDS times.
program_rounds() {
  local bench=$1 pattern=$2 peer=$3 k
  shift 3
  echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
  for ((k = 0; k < runs; ++k)); do
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bench/$bench" --benchmark_repetitions=1 2>/dev/null |
      awk -v pattern="$pattern" '$1 ~ pattern { sub(/\/.*/, "", $1); print "zelvara", $1, $2, $3 }'
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$here/$peer" "$@" | sed 's/^/python /'
  done
}

# script_rounds SCRIPT PATTERN PEER [ARG...]: the figure script SCRIPT (beside the caller) run by
# the windowless test front-end, its output lines matching PATTERN, and then PEER, in turn.
script_rounds() {
  local script=$1 pattern=$2 peer=$3 k
  shift 3
  echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
  for ((k = 0; k < runs; ++k)); do
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE ZELV_FRONTEND=libzv_io_figtest.so ZELV_FIGTEST_WINDOWLESS=1 \
        ZELV_FIGTEST_SCRIPT="$here/$script" "$build/bin/zelvara" -nodesktop 2>/dev/null < /dev/null |
      grep -E "$pattern" | sed 's/^/zelvara /'
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" "$here/$peer" "$@" | sed 's/^/python /'
  done
}
