#!/usr/bin/env bash
# fuzz.sh [SECONDS]: runs every fuzz target of build-sanitize/ (made by sanitize.sh) for SECONDS
# (default 30) at once, one core each, starting from its kept corpus and regression inputs. New
# inputs go to a scratch folder; a crash, leak, hang or sanitizer report is written to
# build-sanitize/fuzz-artifacts/<target>/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-30}
source scripts/sanitize-env.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# name and options: the input size caps keep nesting below the depth the evaluator bounds.
targets=(
  "parse -max_len=4096"
  "eval -max_len=1024 -timeout=30 -detect_leaks=0"
  "printf -max_len=512"
  "display -max_len=2048"
  "settings -max_len=4096"
  "index -max_len=512"
)
pids=()
names=()
for entry in "${targets[@]}"; do
  read -r name options <<< "$entry"
  mkdir -p "$scratch/$name" "build-sanitize/fuzz-artifacts/$name"
  # The evaluation target works in its scratch folder: every path it is given is absolute.
  seeds=("$root/fuzz/corpus/$name")
  [ -d fuzz/regressions/$name ] && seeds+=("$root/fuzz/regressions/$name")
  # shellcheck disable=SC2086
  HOME="$scratch" ASAN_OPTIONS=$(fuzz_asan_options "$name") "$root/build-sanitize/fuzz/fuzz_$name" $options -max_total_time="$seconds" -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$root/build-sanitize/fuzz-artifacts/$name/" \
    "$scratch/$name" "${seeds[@]}" > "build-sanitize/fuzz-$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    stats=$(grep -E "^#[0-9]+.*(DONE|INITED)" "build-sanitize/fuzz-${names[$i]}.log" | tail -1)
    echo "fuzz ${names[$i]}: ${stats:-done}"
  else
    echo "fuzz ${names[$i]}: FAILED (build-sanitize/fuzz-${names[$i]}.log)"
    tail -40 "build-sanitize/fuzz-${names[$i]}.log"
    failed=1
  fi
done
exit $failed
