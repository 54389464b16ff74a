#!/usr/bin/env bash
# write_failures_test.sh PROGRAM
# Writes that cannot reach the file are not reported as done: fprintf and fwrite count the bytes
# and elements the file took (fwrite keeps small writes buffered until the close), fclose gives -1, and
# ferror, also after the close, names the reason (28, no space left). The files are a link to /dev/full and a 64 KiB tmpfs mounted in a
# private mount namespace. Exit status 77 (skipped) where neither can be had.
set -u
program=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
ran=0

# code | the exact line it prints
run_cases() {
  local row code want out
  for row in "$@"; do
    IFS='|' read -r code want <<< "$row"
    out=$(cd "$work/disk" && HOME="$work/home" LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=dumb \
            timeout 60 "$program" -r "$code" 2>&1 < /dev/null)
    if [ "$out" != "$want" ]; then
      echo "$code"
      echo "  expected: $want"
      echo "  got:      $out"
      failed=1
    fi
  done
}
mkdir -p "$work/home" "$work/disk"

if [ -c /dev/full ]; then
  ln -s /dev/full "$work/disk/full.txt"
  run_cases \
    "f = fopen('full.txt', 'w'); n = fprintf(f, 'abc'); [~, e] = ferror(f); fprintf('%d %d %d\n', n, e, fclose(f))|0 28 -1" \
    "f = fopen('full.txt', 'w'); n = fwrite(f, 1:5); fprintf('%d %d\n', n, fclose(f))|5 -1" \
    "f = fopen('full.txt', 'w'); n = fwrite(f, zeros(1, 1e5)); [~, e] = ferror(f); fprintf('%d %d %d\n', double(n < 1e5), e, fclose(f))|1 28 -1" \
    "f = fopen('full.txt', 'w'); fprintf(f, 'abc'); fclose(f); [~, e] = ferror(f); fprintf('%d\n', e)|28" \
    "f = fopen('full.txt', 'w'); fclose(f); try, ferror(f), catch err, disp(err), end|参数 1 必须为合法的 fid。"
  ran=1
fi

if [ "$(id -u)" = 0 ] && command -v unshare > /dev/null; then
  cat > "$work/cases.sh" << 'EOF'
run_cases \
  "f = fopen('w.txt', 'w'); n = fprintf(f, '%s', repmat('a', 1, 1e5)); st = fclose(f); d = dir('w.txt'); fprintf('%d %d %d\n', double(n == d.bytes), double(n < 1e5), st)|1 1 -1" \
  "f = fopen('w.txt', 'w'); fwrite(f, zeros(1, 1e5)); [~, e] = ferror(f); fprintf('%d %d\n', e, fclose(f))|28 -1" \
  "f = fopen('w.txt', 'w'); n = fwrite(f, zeros(1, 1e5, 'uint16'), 'uint16'); d = dir('w.txt'); fprintf('%d %d\n', double(2 * n == d.bytes), double(n < 1e5))|1 1" \
  "f = fopen('w.txt', 'w'); n = fwrite(f, 1:100); m = fprintf(f, '%d;%d;', 1, 2); fprintf('%d %d %d\n', n, m, fclose(f))|100 4 0"
EOF
  # The namespace's shell gets run_cases and its settings through files and the environment.
  declare -f run_cases > "$work/functions.sh"
  export program work
  unshare -m --propagation private bash -c \
    'source "$0/functions.sh"; failed=0; set -u; disk=$0/disk
     mount -t tmpfs -o size=64k tmpfs "$disk" || exit 77
     source "$0/cases.sh"; exit $failed' "$work"
  status=$?
  if [ "$status" != 77 ]; then
    ran=1
    [ "$status" = 0 ] || failed=1
  fi
fi

if [ "$ran" = 0 ]; then
  echo "skipped: neither /dev/full nor a private mount namespace for a small tmpfs is available"
  exit 77
fi
exit $failed
