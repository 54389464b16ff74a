#!/usr/bin/env bash
# save and load with the default options, timed in process, against Debian's python3 with SciPy
# (savemat/loadmat with their defaults, and savemat with do_compression=True for reference):
#   bash bench/MatStore/mat_compression_side_by_side.sh run DIR [PAIRS] [path/to/zelvara]
#   bash bench/MatStore/mat_compression_side_by_side.sh zv|py DIR [path/to/zelvara]
# Shapes: dbl (1e7 random doubles), several (8 variables of 1e6 rounded doubles), struct (a
# 1x20000 struct array of small arrays), image (a 4000x4000 int8 array that compresses well),
# text (a 1x13.9e6 char row of numbers). Each process makes the data, then saves and loads each
# shape REPS times (after one warm-up) and prints the median seconds and the file size; "run"
# starts PAIRS process pairs in turn (ours, then the peer's) and prints the medians of each side
# and of the pairs' ratios.
set -euo pipefail
side=$1 dir=$2
here=$(cd "$(dirname "$0")" && pwd)
reps=${REPS:-5}
py=(env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3)
zv=(env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE)

zv_script() {
  cat <<M
reps = $reps; d = '$dir';
dbl = rand(1e7, 1);
for k = 1:8, several.(sprintf('v%d', k)) = round(100 * rand(1e6, 1)); end
st = struct('a', num2cell(1:20000), 'b', 'name', 'c', {[1 2 3; 4 5 6]});
image = int8(mod(floor((0:3999)' / 16) + floor((0:3999) / 16), 100));
text = [strjoin(compose('%d', 1:2e6), ',') ','];
shapes = {'dbl', 'several', 'st', 'image', 'text'};
for k = 1:numel(shapes)
  f = [d '/zv_' shapes{k} '.mat'];
  ts = zeros(1, reps + 1); tl = ts;
  for r = 1:reps + 1
    if strcmp(shapes{k}, 'several')
      tic; save(f, '-struct', 'several'); ts(r) = toc;
    else
      tic; save(f, shapes{k}); ts(r) = toc;
    end
    tic; S = load(f); tl(r) = toc; clear S
  end
  info = dir(f);
  fprintf('%s save %.4f load %.4f bytes %d\n', shapes{k}, median(ts(2:end)), median(tl(2:end)), info.bytes);
end
M
}

py_script() {
  cat <<P
import os, time, statistics, numpy as np, scipy.io as sio
reps, d = $reps, '$dir'
rng = np.random.default_rng()
several = {'v%d' % k: np.round(100 * rng.random((1000000, 1))) for k in range(1, 9)}
st = np.empty((1, 20000), dtype=[('a', 'O'), ('b', 'O'), ('c', 'O')])
for k in range(20000): st[0, k] = (float(k + 1), 'name', np.array([[1., 2, 3], [4, 5, 6]]))
i = np.arange(4000) // 16
shapes = {'dbl': {'dbl': rng.random((10000000, 1))}, 'several': several, 'st': {'st': st},
          'image': {'image': ((i[:, None] + i[None, :]) % 100).astype(np.int8)},
          'text': {'text': ''.join('%d,' % k for k in range(1, 2000001))}}
for name, data in shapes.items():
    for packed in (False, True):
        f = '%s/py_%s%s.mat' % (d, name, '_z' if packed else '')
        ts, tl = [], []
        for r in range(reps + 1):
            t = time.perf_counter(); sio.savemat(f, data, do_compression=packed); ts.append(time.perf_counter() - t)
            t = time.perf_counter(); S = sio.loadmat(f); tl.append(time.perf_counter() - t); del S
        print('%s%s save %.4f load %.4f bytes %d' % (name, '_z' if packed else '', statistics.median(ts[1:]),
                                                     statistics.median(tl[1:]), os.path.getsize(f)))
P
}

case $side in
zv) z=$(realpath "${3:-build/bin/zelvara}"); mkdir -p "$dir"; "${zv[@]}" "$z" -r "$(zv_script)" ;;
py) mkdir -p "$dir"; "${py[@]}" -c "$(py_script)" ;;
run)
  pairs=${3:-3}
  z=$(realpath "${4:-build/bin/zelvara}")
  out=$(mktemp -d)
  for ((p = 0; p < pairs; p++)); do
    bash "$here/mat_compression_side_by_side.sh" zv "$dir" "$z" >> "$out/zv"
    bash "$here/mat_compression_side_by_side.sh" py "$dir" >> "$out/py"
  done
  # Medians over the pairs: ours, the peer's defaults and our ratio to them, and the peer's
  # compressed save for reference.
  awk '
    function med(a, n,   i, j, t) {
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    FNR == 1 { side = FILENAME ~ /zv$/ ? "zv" : "py" }
    { key = side SUBSEP $1; c = ++n[key]; s[key, c] = $3; l[key, c] = $5; b[key] = $7; order[$1] = 1 }
    END {
      printf "%-10s %9s %9s %9s %9s %9s %9s %12s %12s %12s\n", "shape", "zv save", "py save", "ratio", "zv load", "py load", "ratio", "zv bytes", "py bytes", "py -z bytes"
      split("dbl several st image text", names, " ")
      for (i = 1; i <= 5; i++) {
        k = names[i]; zk = "zv" SUBSEP k; pk = "py" SUBSEP k; qk = "py" SUBSEP k "_z"
        m = n[zk] < n[pk] ? n[zk] : n[pk]
        for (c = 1; c <= m; c++) { rs[c] = s[zk, c] / s[pk, c]; rl[c] = l[zk, c] / l[pk, c] }
        for (c = 1; c <= n[zk]; c++) { zs[c] = s[zk, c]; zl[c] = l[zk, c] }
        for (c = 1; c <= n[pk]; c++) { ps[c] = s[pk, c]; pl[c] = l[pk, c] }
        for (c = 1; c <= n[qk]; c++) { qs[c] = s[qk, c]; ql[c] = l[qk, c] }
        printf "%-10s %9.4f %9.4f %9.2f %9.4f %9.4f %9.2f %12d %12d %12d\n", k, med(zs, n[zk]), med(ps, n[pk]), med(rs, m),
               med(zl, n[zk]), med(pl, n[pk]), med(rl, m), b[zk], b[pk], b[qk]
        printf "%-10s %9s %9.4f %9s %9s %9.4f   (the peer with do_compression=True)\n", k "_z", "", med(qs, n[qk]), "", "", med(ql, n[qk])
      }
    }' "$out/zv" "$out/py"
  rm -rf "$out"
  ;;
esac
