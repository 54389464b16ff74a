#!/usr/bin/env bash
# run_with_python_fixtures.sh PROGRAM SCRIPT.m EXPECTED.out [MARK]
# In one scratch folder: NAME.make.py (if present) writes the fixtures with Debian's python3
# (openpyxl and xlwt for workbooks, h5py for HDF5 files), SCRIPT.m runs through PROGRAM -m, then
# NAME.check.py (if present) reads what the script wrote. The script's output, "-- MARK"
# ("python" by default) and the checker's output are compared with EXPECTED.out.
set -u
program=$1 script=$2 expected=$3 mark=${4:-python}
stem=${script%.m}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
cp "$script" "$work/"
cd "$work"

status=0
if [ -f "$stem.make.py" ]; then
  timeout 120 /usr/bin/python3 "$stem.make.py" > "$work/actual" 2>&1 || status=$?
fi
HOME="$work/home" LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC TERM=dumb CI=true \
  timeout "${ZV_SCRIPT_TIMEOUT:-120}" "$program" -m "$(basename "$script")" >> "$work/actual" 2>&1 < /dev/null \
  || status=$?
if [ -f "$stem.check.py" ]; then
  echo "-- $mark" >> "$work/actual"
  timeout 60 /usr/bin/python3 "$stem.check.py" >> "$work/actual" 2>&1 || status=$?
fi
sed -i "s|$work|<dir>|g" "$work/actual"

failed=0
if ! diff -u --label expected --label actual "$expected" "$work/actual"; then failed=1; fi
if [ "$status" != 0 ]; then echo "exit status $status"; failed=1; fi
exit $failed
