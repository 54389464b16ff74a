"""The peer of schema_bench's checks: Line2D.set(color='r', linewidth=2) 1e5 times; prints the
median milliseconds over RUNS rounds (after one not counted)."""
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
from matplotlib.lines import Line2D  # noqa: E402

runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
line = Line2D([0, 1], [0, 1])
times = []
for i in range(runs + 1):
    t0 = time.perf_counter()
    for _ in range(100000):
        line.set(color="r", linewidth=2)
    t1 = time.perf_counter()
    if i:
        times.append(t1 - t0)
print("Line2D.set(color, linewidth) x1e5: %.1f ms" % (1e3 * statistics.median(times)))
