#!/usr/bin/env bash
# codec_vs_python.sh BUILD_DIR: the 10 MB GBK conversion of the codec bench beside Debian's python3
# decoding the same text, in one run.
set -eu
build=${1:-build-bench}
env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$build/bench/bench_ZxViewBase_codec_bench" \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true | grep -E "median"
env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 - <<'PY'
import os, tempfile, time
line = bytes.fromhex("d6d0cec4d7a2cacda3babcc6cbe3bed8d5f3b5c4bacda1a3") + b" x = x + 1;\n"
data = line * (10 * 1024 * 1024 // len(line) + 1)
path = os.path.join(tempfile.mkdtemp(), "gbk.m")
open(path, "wb").write(data)
runs = []
for _ in range(5):
    t = time.perf_counter()
    with open(path, "rb") as f:
        f.read().decode("gbk").encode("utf-8")
    runs.append(time.perf_counter() - t)
runs.sort()
print("python3 read + decode('gbk') + encode('utf-8'): median %.1f ms" % (runs[2] * 1000))
PY
