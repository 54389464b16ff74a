#!/usr/bin/env bash
# zp_keys_test.sh ZELVARA
# The default key of .zp files: runs started side by side share one key, and no new key is made
# while a copy of a damaged settings file may hold the old one.
set -u
zelvara=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=dumb CI=true
export HOME="$work/home"
mkdir -p "$HOME/.config/zelvara"
check() { # description, condition result
  if [ "$2" = 0 ]; then echo "ok   $1"; else echo "FAIL $1"; fails=$((fails + 1)); fi
}

# Twelve runs on a settings file without a key, each writing its own .zp file.
mkdir -p "$work/src" "$work/zp"
for i in $(seq 12); do printf 'disp(%d)\n' "$((i * 11))" > "$work/src/f$i.m"; done
cd "$work/zp"
for i in $(seq 12); do timeout 60 "$zelvara" -r "zpcode('$work/src/f$i.m')" > /dev/null 2>&1 & done
wait
command=""
for i in $(seq 12); do command="$command f$i;"; done
out=$(timeout 60 "$zelvara" -r "$command" 2>&1 < /dev/null | grep -v '^[[:space:]]*$' | sed 's/^ *//' | paste -sd' ')
check "every .zp file written side by side reads back" \
  $([ "$out" = "11 22 33 44 55 66 77 88 99 110 121 132" ]; echo $?)

# The settings file is cut inside the key: the key is lost, and zpcode refuses to make a new one.
settings="$HOME/.config/zelvara/common_settings.json"
printf '{"zpfile":{"default_key":"0123' > "$settings"
rm -f f1.zp
out=$(timeout 60 "$zelvara" -r "zpcode('$work/src/f1.m')" 2>&1 < /dev/null)
check "zpcode refuses, naming the copy" $(grep -F "$settings.bak" <<< "$out" | grep -qF "不会生成新值"; echo $?)
check "no key is made" $(! grep -qE '"default_key":"[0-9a-f]{64}"' "$settings"; echo $?)
check "no .zp file is written" $([ ! -e f1.zp ]; echo $?)
# Without the copy the user has chosen a new key.
rm -f "$settings".bak*
timeout 60 "$zelvara" -r "zpcode('$work/src/f1.m')" > /dev/null 2>&1
out=$(timeout 60 "$zelvara" -r "f1" 2>&1 < /dev/null | grep -v '^[[:space:]]*$' | sed 's/^ *//')
check "a new key once the copies are gone" $([ "$out" = 11 ]; echo $?)

echo "$fails failed"
[ "$fails" = 0 ]
