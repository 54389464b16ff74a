#!/usr/bin/env bash
# The launcher is linked with the C library alone and opens the C++ runtime into the program's
# list of libraries before anything else, as linking it would have: every symbol the runtime
# defines binds to the runtime, from every library (ours, the system's, the runtime itself),
# never to a copy another library happens to export. The program itself comes first in every list
# either way, so what it defines wins (a checked build's replacements of the allocation functions).
# Checked in the main process, through the launcher and without it, over a run that starts the
# interpreter and writes a file.
#   cxx_runtime_bindings_test.sh <build dir>
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

runtime=$(ldd "$build/lib/libzv_main.so" | awk '$1 ~ /^libstdc\+\+/ && $3 ~ /^\// { print $3; exit }')
[ -n "$runtime" ] || { echo "no C++ runtime among the interpreter library's dependencies"; exit 1; }
runtime_name=$(basename "$runtime")
nm -D --defined-only "$runtime" | awk '{ sub(/@.*/, "", $3); print $3 }' | sort -u > "$work/defined"

printf '%s\n' "f = fopen('out.txt', 'w'); fprintf(f, '%d\n', 42); fclose(f);" "disp(sum(1:10))" > "$work/run.m"
status=0
for mode in launcher nolauncher; do
    args=(-m "$work/run.m")
    [ $mode = nolauncher ] && args=(-nolauncher "${args[@]}")
    mkdir -p "$work/home_$mode"
    (cd "$work" && HOME="$work/home_$mode" LD_DEBUG=bindings LD_DEBUG_OUTPUT="$work/bind_$mode" \
        "$build/bin/zelvara" "${args[@]}" > "$work/out_$mode")
    grep -qE "^ *55$" "$work/out_$mode" || { echo "$mode: the run failed:"; cat "$work/out_$mode"; status=1; }
    # "object symbol target" of every binding of our program's processes (not of helpers a checked
    # build starts), file names only.
    for f in "$work"/bind_"$mode".*; do
        if grep -q "binding file $build/bin/zelvara \[" "$f"; then cat "$f"; fi
    done |
        sed -nE "s/.*binding file ([^ ]+) \[[0-9]+\] to ([^ ]+) \[[0-9]+\]: (normal|weak) symbol \`([^']+)'.*/\1 \4 \2/p" |
        awk '{ n = split($1, a, "/"); m = split($3, b, "/"); print a[n], $2, b[m] }' | sort -u > "$work/bindings_$mode"
    [ -s "$work/bindings_$mode" ] || { echo "$mode: no bindings seen"; status=1; }
    # Bindings of the runtime's symbols elsewhere; an object binding its own definition is not one.
    awk -v rt="$runtime_name" 'NR == FNR { defined[$1] = 1; next }
        ($2 in defined) && $3 != rt && $3 != $1 && $3 != "zelvara" { print }' "$work/defined" "$work/bindings_$mode" > "$work/astray_$mode"
    if [ -s "$work/astray_$mode" ]; then
        echo "$mode: symbols of $runtime_name bound elsewhere (object symbol target):"
        head -20 "$work/astray_$mode"
        status=1
    fi
done
[ $status = 0 ] && echo "every binding of a $runtime_name symbol goes to it"
exit $status
