#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
bash scripts/install-deps.sh
bash scripts/build.sh
built=$(date +%s)
echo "Build wall time: $((built - start)) s"
# Tests run with a scratch home folder, so settings and logs never touch the real one.
test_home=$(mktemp -d)
trap 'rm -rf "$test_home"' EXIT
HOME="$test_home" ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600
echo "Build and test wall time: $(( $(date +%s) - start )) s"
