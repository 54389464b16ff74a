#!/usr/bin/env bash
# run_figtest_script.sh PROGRAM PNG_CHECK SCRIPT.m EXPECTED.out
# Runs SCRIPT.m line by line through the test front-end (PROGRAM -nodesktop with
# ZELV_FRONTEND=libzv_io_figtest.so) under an X server of its own, in a scratch home and folder, as
# run_script_test.sh runs scripts: fixtures from <name>.files/ and common.files/, the scratch
# folder as <dir>, standard output and error compared with EXPECTED.out, the exit status with
# EXPECTED.status (else 0). Open figures are exported to <dir>/out/figure<N>.png at the end.
# <name>.env adds environment settings (one NAME=value a line; ZELV_FIGTEST_WINDOWLESS=1 runs
# without a GUI and without an X server). <name>.pngcheck lists checks of written images, one a
# line: a file (relative to the scratch folder) and the PNG_CHECK options for it.
set -u
program=$1 checker=$2 script=$3 expected=$4
stem=${expected%.out}
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/out"
cp "$script" "$work/"
[ -d "$(dirname "$script")/common.files" ] && cp -RL "$(dirname "$script")/common.files/." "$work/"
[ -d "$stem.files" ] && cp -R "$stem.files/." "$work/"
cd "$work"

settings=()
if [ -f "$stem.env" ]; then
  while IFS= read -r line; do [ -n "$line" ] && settings+=("$line"); done < "$stem.env"
fi
wrapper=("$here/../support/with_xvfb.sh")
for s in "${settings[@]+"${settings[@]}"}"; do
  [ "$s" = "ZELV_FIGTEST_WINDOWLESS=1" ] && wrapper=()
done

"${wrapper[@]+"${wrapper[@]}"}" env HOME="$work/home" LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC TERM=dumb CI=true \
  ZELV_FRONTEND=libzv_io_figtest.so ZELV_FIGTEST_SCRIPT="$work/$(basename "$script")" ZELV_FIGTEST_OUT="$work/out" \
  "${settings[@]+"${settings[@]}"}" \
  timeout "${ZV_SCRIPT_TIMEOUT:-120}" "$program" -nodesktop > "$work/actual" 2>&1 < /dev/null
status=$?
sed -i "s|$work|<dir>|g" "$work/actual"
# The aggregator's warning about the block-diagram library, which this build does not make.
sed -i '/libzv_builtin_simulation\.so/d' "$work/actual"

failed=0
if ! diff -u --label expected --label actual "$expected" "$work/actual"; then
  failed=1
fi
want=0
[ -f "$stem.status" ] && want=$(tr -d '[:space:]' < "$stem.status")
if [ "$status" != "$want" ]; then
  echo "exit status $status, expected $want"
  failed=1
fi
if [ -f "$stem.pngcheck" ]; then
  while read -r file options; do
    [ -z "$file" ] && continue
    # shellcheck disable=SC2086
    if ! "$checker" "$work/$file" $options; then
      echo "image check failed: $file $options"
      failed=1
    fi
  done < "$stem.pngcheck"
fi
exit $failed
