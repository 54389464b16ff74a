#!/usr/bin/env bash
# Rebuilds fuzz/corpus/<target>/ from the seeds fuzz-seeds.py takes from the tests, together with
# the inputs already kept and the given folders (for example a long run's new inputs, laid out
# as <folder>/<target>/), keeping only the inputs that add coverage. Needs build-sanitize/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/sanitize-env.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
python3 scripts/fuzz-seeds.py "$scratch/seeds"
for exe in "$root"/build-sanitize/fuzz/fuzz_*; do
  name=${exe##*/fuzz_}
  mkdir -p "$scratch/kept/$name" fuzz/corpus/$name
  cp -R fuzz/corpus/$name/. "$scratch/kept/$name/"
  extra=()
  for folder in "$@"; do [ -d "$folder/$name" ] && extra+=("$(realpath "$folder/$name")"); done
  rm -rf fuzz/corpus/$name && mkdir -p fuzz/corpus/$name
  HOME="$scratch" ASAN_OPTIONS=$(fuzz_asan_options "$name") "$exe" -merge=1 -max_len=4096 \
    -timeout=60 "$root/fuzz/corpus/$name" "$scratch/kept/$name" \
    "$scratch/seeds/$name" "${extra[@]}" > "build-sanitize/fuzz-merge-$name.log" 2>&1
  echo "$name: $(ls fuzz/corpus/$name | wc -l) inputs"
done
