"""The peer of figure_frame_bench: an 800x636 figure made and drawn, then saved as PNG, with the
Agg back end; prints the median milliseconds of each over RUNS figures (after one not counted)."""
import os
import statistics
import sys
import tempfile
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

runs = int(sys.argv[1]) if len(sys.argv) > 1 else 20
path = os.path.join(tempfile.mkdtemp(), "figure.png")
made, drawn, saved = [], [], []
for i in range(runs + 1):
    t0 = time.perf_counter()
    fig = plt.figure(figsize=(8, 6.36), dpi=100)
    fig.canvas.draw()
    t1 = time.perf_counter()
    fig.savefig(path, format="png")
    t2 = time.perf_counter()
    fig.canvas.draw()
    t3 = time.perf_counter()
    plt.close(fig)
    if i:
        made.append(t1 - t0)
        saved.append(t2 - t1)
        drawn.append(t3 - t2)
print("figure and first draw: %.3f ms" % (1e3 * statistics.median(made)))
print("savefig PNG: %.3f ms" % (1e3 * statistics.median(saved)))
print("draw again: %.3f ms" % (1e3 * statistics.median(drawn)))
os.remove(path)
