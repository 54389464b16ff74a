#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test; then the same tests in the checked build
# (sanitizers) and every fuzz target for a bounded time (ZV_FUZZ_SECONDS, default 30).
# Both trees are made with precompiled headers (a clean tree gains most); ZV_PCH=OFF builds without.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
bash scripts/install-deps.sh
bash scripts/build.sh -DZV_PCH="${ZV_PCH:-ON}"
built=$(date +%s)
echo "Build wall time: $((built - start)) s"
# Tests run with a scratch home folder, so settings and logs never touch the real one.
test_home=$(mktemp -d)
trap 'rm -rf "$test_home"' EXIT
HOME="$test_home" ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600
tested=$(date +%s)
echo "Build and test wall time: $((tested - start)) s"
bash scripts/sanitize.sh -DZV_PCH="${ZV_PCH:-ON}"
checked=$(date +%s)
echo "Checked build and test wall time: $((checked - tested)) s"
bash scripts/sanitize.sh thread -DZV_PCH="${ZV_PCH:-ON}"
threads_checked=$(date +%s)
echo "Thread-checked build and test wall time: $((threads_checked - checked)) s"
checked=$threads_checked
# The kept corpus and the regression inputs are replayed by CTest above and fail the run. A new
# input found in this bounded search is reported with its artifact, for the next change to fix:
# random search must not decide whether a change that did not cause the fault lands.
if ! bash scripts/fuzz.sh "${ZV_FUZZ_SECONDS:-30}"; then
  echo "Fuzzing found a new fault: see build-sanitize/fuzz-artifacts/ and the log above."
fi
echo "Fuzzing wall time: $(( $(date +%s) - checked )) s"
echo "Total wall time: $(( $(date +%s) - start )) s"
