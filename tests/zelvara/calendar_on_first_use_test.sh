#!/usr/bin/env bash
# A run that makes no date does not load ICU or the calendar library; a date made later loads
# them and reads right.
#   calendar_on_first_use_test.sh <zelvara>
set -euo pipefail
zelvara=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The files the loader opened during one run, by the loader's own account: in the processes that
# run the interpreter (those that load libzv_core), not in helpers a checked build may start.
opened() {
    rm -f "$work"/ld.*
    LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld" TZ=UTC "$zelvara" -r "$1" > "$work/out"
    grep -l 'file=libzv_core' "$work"/ld.* | xargs cat |
        sed -n 's/.*file=\([^ ]*\).*\[0\];  \(needed\|dynamically loaded\) by.*/\1/p' | sort -u
}

fail=0
libs=$(opened "x=1;")
for lib in libicuuc libicui18n libicudata libzv_calendar; do
    if grep -q "$lib" <<< "$libs"; then
        echo "x=1; loaded $lib"
        fail=1
    fi
done
grep -q libzv_core <<< "$libs" || { echo "the loader's account names no libzv_core:"; echo "$libs"; exit 1; }

libs=$(opened "x=1; d = datetime(2024, 3, 5, 14, 7, 9, 'Format', 'yyyy-MM-dd HH:mm:ss');
               disp(char(d)); disp(char(d + days(1)))")
for lib in libicuuc libicui18n libzv_calendar; do
    grep -q "$lib" <<< "$libs" || { echo "a datetime did not load $lib"; fail=1; }
done
printf '2024-03-05 14:07:09\n2024-03-06 14:07:09\n' > "$work/expected"
if ! diff "$work/expected" "$work/out"; then
    echo "wrong datetime texts"
    fail=1
fi
exit $fail
