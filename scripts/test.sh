#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
bash scripts/install-deps.sh
bash scripts/build.sh
built=$(date +%s)
echo "Build wall time: $((built - start)) s"
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600
echo "Build and test wall time: $(( $(date +%s) - start )) s"
