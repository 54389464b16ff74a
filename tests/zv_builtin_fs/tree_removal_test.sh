#!/usr/bin/env bash
# tree_removal_test.sh PROGRAM
# rmdir(..., 's') on the root folder is refused before anything is touched. The calls run in a
# private mount namespace, chrooted into a fresh tmpfs that holds a few throw-away entries and
# read-only binds of the system folders and the build tree: even a removal that went ahead could
# only reach those entries. A removal stopped by missing rights, run as an unprivileged user id
# on a tree of its own, reports what it removed truthfully.
# Exit status 77 (skipped) where namespaces, mounts or a change of user id are not available.
set -u
program=$(readlink -f "$1")
build=$(dirname "$(dirname "$program")")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
failed=0

if [ "$(id -u)" != 0 ] || ! command -v unshare > /dev/null; then
  echo "skipped: needs root and unshare for a private mount namespace"
  exit 77
fi

# --- The root folder, inside a chroot made of a tmpfs and read-only binds. ---
cat > "$work/chrooted.sh" << 'EOF'
set -u
root=$1 build=$2 program=$3
mount -t tmpfs -o size=8m tmpfs "$root" || exit 77
for name in bin sbin lib lib32 lib64 libx32; do
  [ -L "/$name" ] && ln -s "$(readlink "/$name")" "$root/$name"
done
binds=(/usr /etc "$build")
# A checked build's leak scan reads its suppressions file at exit.
IFS=: read -ra lsan_options <<< "${LSAN_OPTIONS:-}"
for option in "${lsan_options[@]}"; do
  supp=${option#suppressions=}
  [ "$supp" != "$option" ] && [ -f "$supp" ] && binds+=("$(dirname "$supp")")
done
for name in bin sbin lib lib32 lib64 libx32; do
  [ -d "/$name" ] && [ ! -L "/$name" ] && binds+=("/$name")
done
for dir in "${binds[@]}"; do
  mkdir -p "$root$dir"
  mount --bind "$dir" "$root$dir" && mount -o remount,bind,ro "$root$dir" || exit 77
  # Nothing runs unless every bind is really read-only.
  if touch "$root$dir/.zv_probe" 2> /dev/null; then
    rm -f "$root$dir/.zv_probe"
    echo "bind of $dir is writable"
    exit 77
  fi
done
mkdir -p "$root/proc" "$root/tmp" "$root/home" "$root/victim/deep" "$root/dev"
mount -t proc -o ro proc "$root/proc" || exit 77
# Devices through a read-only bind; shared memory (the checked build's OpenMP runtime asks for
# it) on a throw-away tmpfs of its own.
mount --bind /dev "$root/dev" && mount -o remount,bind,ro "$root/dev" || exit 77
mount -t tmpfs -o size=1m tmpfs "$root/dev/shm" || exit 77
echo kept > "$root/keep.txt"
echo kept > "$root/victim/deep/f.txt"

# code | text the output must hold | exit status
cases=(
  "[s, m] = rmdir('/', 's'); fprintf('status %d\\n', double(s))|status 0|0"
  "[s, m] = rmdir('/', 's'); disp(m)|/ 是根目录，拒绝递归删除。|0"
  "[s, m] = rmdir('/tmp/..', 's'); disp(m)|/tmp/.. 是根目录，拒绝递归删除。|0"
  "cd('/victim'); [s, m] = rmdir('..', 's'); disp(m)|/victim/.. 是根目录，拒绝递归删除。|0"
  "rmdir('/', 'S')|/ 是根目录，拒绝递归删除。|1"
  "cd('/'); rmdir('.', 's')|/. 是根目录，拒绝递归删除。|1"
)
failed=0
for row in "${cases[@]}"; do
  IFS='|' read -r code want want_status <<< "$row"
  out=$(HOME=/home LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=dumb timeout 60 \
          chroot "$root" "$program" -r "$code" 2>&1 < /dev/null)
  status=$?
  if ! grep -qF -- "$want" <<< "$out" || [ "$status" != "$want_status" ]; then
    echo "$code: exit status $status, expected $want_status, output:"
    echo "$out"
    failed=1
  fi
  for f in keep.txt victim/deep/f.txt; do
    [ -f "$root/$f" ] || { echo "$code: /$f was removed"; failed=1; }
  done
  [ "$failed" = 0 ] || break
done
exit $failed
EOF
mkdir "$work/root"
unshare -m --propagation private bash "$work/chrooted.sh" "$work/root" "$build" "$program"
status=$?
if [ "$status" = 77 ]; then
  echo "skipped: no private mount namespace with a read-only chroot here"
  exit 77
fi
[ "$status" = 0 ] || failed=1

# --- Missing rights: a user id that no account uses, on a tree it owns. ---
if ! command -v setpriv > /dev/null; then
  echo "skipped: needs setpriv to drop privileges"
  exit 77
fi
uid=61000
while getent passwd "$uid" > /dev/null || getent group "$uid" > /dev/null; do uid=$((uid + 1)); done
as_user() {
  (cd "$work/user" && HOME="$work/user/home" LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=dumb \
    timeout 60 setpriv --reuid="$uid" --regid="$uid" --clear-groups "$program" -r "$1" 2>&1 < /dev/null)
}
mkdir -p "$work/user/home"
chown -R "$uid:$uid" "$work/user"
if ! as_user "disp(1)" | grep -q '^   1$'; then
  echo "skipped: the program does not run under user id $uid here"
  exit 77
fi
# One entry per folder, so the order of removal is fixed: g.txt goes, then the read-only sub
# refuses the removal of d.
mkdir -p "$work/user/rotree/sub/d"
echo g > "$work/user/rotree/sub/d/g.txt"
# The tree of the report: top.txt may go first or the read-only sub may stop everything.
mkdir -p "$work/user/either/sub"
echo t > "$work/user/either/top.txt"
echo f > "$work/user/either/sub/f.txt"
chown -R "$uid:$uid" "$work/user/rotree" "$work/user/either"
chmod 555 "$work/user/rotree/sub" "$work/user/either/sub"

out=$(as_user "[s, m] = rmdir('rotree', 's'); fprintf('%d\n', double(s)), disp(m)")
want="已删除部分内容，但无法删除 $work/user/rotree/sub/d：权限被拒绝。"
if ! grep -qxF -- "$want" <<< "$out" || ! grep -qx 0 <<< "$out"; then
  echo "partial removal of rotree: expected status 0 and '$want', got:"
  echo "$out"
  failed=1
fi
[ ! -e "$work/user/rotree/sub/d/g.txt" ] && [ -d "$work/user/rotree/sub/d" ] ||
  { echo "rotree: g.txt should be gone and sub/d kept"; failed=1; }

out=$(as_user "try, rmdir('either', 's'), catch err, disp(err), end")
if [ -e "$work/user/either/top.txt" ]; then
  grep -qxF "未删除任何目录。" <<< "$out" || { echo "either, nothing removed: $out"; failed=1; }
else
  want="已删除部分内容，但无法删除 $work/user/either/sub/f.txt：权限被拒绝。"
  grep -qxF -- "$want" <<< "$out" || { echo "either, top.txt removed: expected '$want', got: $out"; failed=1; }
fi
chmod -R u+w "$work/user"
exit $failed
