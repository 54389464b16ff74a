#!/usr/bin/env bash
# thread_team_test.sh PROGRAM
# OMP_NUM_THREADS bounds every kernel that runs in parallel: each row runs its statement on inputs
# large enough for a team, in a process of its own started with OMP_NUM_THREADS=T, and the
# process may then have at most T - 1 threads more than it had just before the statement (the
# threads that run the program itself are counted in both). A kernel that sizes its team by the
# processors, or starts threads of its own, leaves more. The search path's watcher starts with the
# first look-up once the run's first moments are over: the pause and look-up let it start first.
set -u
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
cd "$work"

# T | kernel | statement (x is a 2000 x 1000 double matrix, words a long text)
rows=(
  "1|cumsum along rows|y = cumsum(x, 2);"
  "1|cumprod down columns|y = cumprod(x);"
  "1|cummax along rows|y = cummax(x, 2);"
  "2|cumsum along rows|y = cumsum(x, 2);"
  "1|sort along rows|y = sort(x, 2);"
  "1|sort of a column|[y, k] = sort(x(:));"
  "2|sort down columns|y = sort(x, 1, 'descend');"
  "1|mantissa and exponent|[f, e] = log2(x);"
  "1|setxor of columns|y = setxor(x(:), x(:) + 0.5);"
  "1|strsplit|y = strsplit(words, ' ');"
  "1|regexp matches|y = regexp(words, '\\w+', 'match');"
  "1|elementwise|y = exp(x) + x;"
  "1|matrix product|y = x' * x(:, 1:500);"
  "1|matrix copy|y = x(:, end:-1:1);"
)
failed=0
for row in "${rows[@]}"; do
  IFS='|' read -r team kernel statement <<< "$row"
  code="x = sin(1:2e6); x = reshape(x, 2000, 1000); words = repmat('ab cd ', 1, 400000);
pause(0.3); exist('thread_team_no_such_name');
before = numel(dir('/proc/self/task'));
$statement
fprintf('%d\n', numel(dir('/proc/self/task')) - before);"
  out=$(HOME="$work/home" OMP_NUM_THREADS=$team LANG=C.UTF-8 LC_ALL=C.UTF-8 timeout 120 "$program" -r "$code" 2>&1)
  added=$(printf '%s\n' "$out" | tail -n 1)
  if ! [[ "$added" =~ ^-?[0-9]+$ ]]; then
    echo "$kernel (OMP_NUM_THREADS=$team): no thread count: $out"
    failed=1
  elif [ "$added" -gt $((team - 1)) ]; then
    echo "$kernel (OMP_NUM_THREADS=$team): $added threads more after the statement, at most $((team - 1)) expected"
    failed=1
  fi
done

exit $failed
