#!/usr/bin/env bash
# Each library binds its own data to itself when it is linked. Two ways that would split one
# variable into several, each fatal to whoever reads the other copy:
#   - a program holding a load-time copy of a library's variable (a copy relocation);
#   - writable data of ours defined by two libraries (an inline variable, a static data member of
#     a template or a static variable of an inline function, each library then keeping its own).
# The standard and Boost libraries' own objects of that kind are compared by name or number, not
# by address, and are left out. The lock of a named OpenMP critical section is such data: two
# libraries' sections of one name would each take their own.
#   shared_data_once_test.sh <build dir>
set -euo pipefail
build=$1
shopt -s nullglob

libs=("$build"/lib/*.so)
[ ${#libs[@]} -gt 0 ] || { echo "no libraries in $build/lib"; exit 1; }

# "<library> <symbol>" for every writable variable a library defines.
writable_data() {
    local lib=$1
    readelf -SW "$lib" | awk '
        match($0, /\[ *[0-9]+\]/) {
            idx = substr($0, RSTART + 1, RLENGTH - 2) + 0
            rest = substr($0, RSTART + RLENGTH)
            split(rest, f, " ")
            if (f[1] == ".data" || f[1] == ".bss" || f[1] == ".tdata" || f[1] == ".tbss") print idx
        }' > "$work/sections"
    readelf --dyn-syms -W "$lib" | awk -v lib="$(basename "$lib")" -v list="$work/sections" '
        BEGIN { while ((getline s < list) > 0) w[s] = 1 }
        ($4 == "OBJECT" || $4 == "TLS") && ($7 in w) { sub(/@.*/, "", $8); print lib, $8 }'
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

: > "$work/data"
: > "$work/defined"
for lib in "${libs[@]}"; do
    writable_data "$lib" >> "$work/data"
    readelf --dyn-syms -W "$lib" | awk '$7 != "UND" && $8 != "" { sub(/@.*/, "", $8); print $8 }' >> "$work/defined"
done
sort -u -o "$work/defined" "$work/defined"

status=0

# Ours: mangled in the zelv namespace (variables, static variables of its functions) or unmangled.
twice=$(awk '{ print $2 }' "$work/data" | sort | uniq -d |
        grep -E '^(_ZN4zelv|_ZZN4zelv|_ZZNK4zelv|_ZTHN4zelv|[^_])' || true)
if [ -n "$twice" ]; then
    echo "writable data defined by more than one library:"
    while read -r sym; do
        printf '  %s:' "$(echo "$sym" | c++filt)"
        awk -v s="$sym" '$2 == s { printf " %s", $1 }' "$work/data"
        echo
    done <<< "$twice"
    status=1
fi

for program in "$build"/bin/* "$build"/tests/bin/* "$build"/fuzz/* "$build"/bench/*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    head -c 4 "$program" | grep -q $'\x7fELF' || continue
    readelf -rW "$program" | awk '$3 == "R_X86_64_COPY" { sub(/@.*/, "", $5); print $5 }' | sort -u > "$work/copies"
    copied=$(comm -12 "$work/copies" "$work/defined")
    if [ -n "$copied" ]; then
        echo "$(basename "$program") holds a copy of library data: $(echo "$copied" | c++filt | tr '\n' ' ')"
        status=1
    fi
done

exit $status
