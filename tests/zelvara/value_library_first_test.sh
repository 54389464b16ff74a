#!/usr/bin/env bash
# The launcher opens the value library (libzv_core) before the interpreter library, so the loader
# looks up the symbols of the value library and of its dependencies in the value library's own
# list of libraries. Opened through the interpreter library, the list would start with the
# libraries the loader meets before libzv_core there (the interpreter library and the ones it
# names ahead of libzv_core): a symbol the value library or its dependencies use that one of
# those defines would bind to it there and elsewhere here. None may define one.
#   value_library_first_test.sh <build dir>
set -euo pipefail
build=$1
main=$build/lib/libzv_main.so
core=libzv_core.so
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

needed() { readelf -dW "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
# "name path" of every library the loader would open for the given one.
ldd "$main" | awk '$2 == "=>" && $3 ~ /^\// { print $1, $3 }' > "$work/paths"
echo "libzv_main.so $main" >> "$work/paths"
path_of() { awk -v n="$1" '$1 == n { print $2; exit }' "$work/paths"; }

# The interpreter library's list, breadth first, up to the value library.
queue=(libzv_main.so)
seen=" libzv_main.so "
ahead=()
found=0
while [ ${#queue[@]} -gt 0 ] && [ $found = 0 ]; do
    name=${queue[0]}
    queue=("${queue[@]:1}")
    if [ "$name" = "$core" ]; then
        found=1
        break
    fi
    ahead+=("$name")
    for dep in $(needed "$(path_of "$name")"); do
        case "$seen" in *" $dep "*) continue ;; esac
        seen="$seen$dep "
        queue+=("$dep")
    done
done
[ $found = 1 ] || { echo "libzv_main.so does not load $core"; exit 1; }

# The program's own libraries come first in either list.
program_libs=" $(needed "$build/bin/zelvara" | tr '\n' ' ') "
: > "$work/defined"
for name in "${ahead[@]}"; do
    case "$program_libs" in *" $name "*) continue ;; esac
    nm -D --defined-only "$(path_of "$name")" | awk -v lib="$name" '{ sub(/@.*/, "", $3); print $3, lib }' >> "$work/defined"
done
sort -u -o "$work/defined" "$work/defined"

# What the value library and every library it loads take from elsewhere (weak references left out).
core_path=$(path_of "$core")
{
    echo "$core_path"
    ldd "$core_path" | awk '$2 == "=>" && $3 ~ /^\// { print $3 }'
} > "$work/closure"
: > "$work/used"
while read -r lib; do
    nm -D --undefined-only "$lib" | awk '$1 == "U" { sub(/@.*/, "", $2); print $2 }' >> "$work/used"
done < "$work/closure"
sort -u -o "$work/used" "$work/used"

clash=$(join "$work/used" "$work/defined" || true)
if [ -n "$clash" ]; then
    echo "defined ahead of $core in libzv_main.so's list and used by $core or its dependencies:"
    echo "$clash"
    exit 1
fi
echo "ok: ${#ahead[@]} libraries ahead of $core (${ahead[*]}), none defines what it or its dependencies use"
