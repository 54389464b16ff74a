#!/usr/bin/env bash
# zip, tar.gz and gzip of 10,000 small files and of one 200 MB file beside bsdtar and the gzip
# command line, and audioread of a 10-minute WAV beside Debian's /usr/bin/python3 (wave with
# NumPy): median wall seconds of RUNS paired runs (default 3), and the median ratio ours/peer.
#   bash bench/zv_builtin_fs/archives_bench.sh [path/to/zelvara] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/paired_runs.sh"
zelvara=$(realpath "${1:-build/bin/zelvara}")
runs=${2:-3}
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export -n OPENBLAS_CORETYPE OPENBLAS_L2_SIZE 2>/dev/null || true
unset OPENBLAS_CORETYPE OPENBLAS_L2_SIZE

"$python" - <<'PY'
import os, random, wave
import numpy as np
os.makedirs('small')
for k in range(10000):
    with open('small/f%05d.txt' % k, 'w') as f:
        f.write(('line %d of file %d\n' % (k % 97, k)) * (1 + k % 20))
os.makedirs('big')
rng = np.random.default_rng(1)
# Half text-like, half noise: neither trivially compressible nor incompressible.
block = np.frombuffer(b''.join(b'value %08d\n' % v for v in range(100000)), dtype=np.uint8)
chunks = []
size = 0
while size < 200 * 1024 * 1024:
    chunks.append(block.tobytes()); chunks.append(rng.integers(0, 256, block.size, dtype=np.uint8).tobytes())
    size += 2 * block.size
with open('big/data.bin', 'wb') as f:
    f.write(b''.join(chunks)[:200 * 1024 * 1024])
w = wave.open('long.wav', 'wb'); w.setnchannels(2); w.setsampwidth(2); w.setframerate(44100)
w.writeframes(rng.integers(-32768, 32767, 2 * 44100 * 600, dtype=np.int16).tobytes()); w.close()
PY

ours() { "$zelvara" -r "$1" > /dev/null; }
z_small_zip() { rm -f o.zip; ours "zip('o.zip', 'small');"; }
p_small_zip() { rm -f p.zip; bsdtar --format zip -cf p.zip small; }
z_small_tgz() { rm -f o.tar.gz; ours "tar('o.tar.gz', 'small');"; }
p_small_tgz() { rm -f p.tar.gz; bsdtar -czf p.tar.gz small; }
z_big_zip() { rm -f o.zip; ours "zip('o.zip', 'big');"; }
p_big_zip() { rm -f p.zip; bsdtar --format zip -cf p.zip big; }
z_big_tgz() { rm -f o.tar.gz; ours "tar('o.tar.gz', 'big');"; }
p_big_tgz() { rm -f p.tar.gz; bsdtar -czf p.tar.gz big; }
z_gzip() { ours "gzip('big/data.bin', 'zout');"; }
p_gzip() { gzip -c big/data.bin > p.gz; }
z_audio() { ours "[y, Fs] = audioread('long.wav');"; }
p_audio() { "$python" -c "
import wave, numpy as np
w = wave.open('long.wav'); n = w.getnframes(); k = w.getnchannels(); fs = w.getframerate()
y = np.frombuffer(w.readframes(n), dtype='<i2').reshape(n, k) / 32768.0"; }

printf '%-28s %10s %10s %8s\n' case ours peer ratio
for c in small_zip small_tgz big_zip big_tgz gzip audio; do
  read -r a b r < <(paired_wall "$runs" "z_$c" "p_$c")
  printf '%-28s %10s %10s %8s\n' "$c" "$a" "$b" "$r"
done
