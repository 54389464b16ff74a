"""The peer of scatter_bench: Matplotlib's scatter(x, y, s, c) of 1e5 points with per-point sizes
and colours on a 640x480 figure saved to PNG with Agg. Prints milliseconds."""
import io
import time

import numpy as np
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

rng = np.random.default_rng(3)
n = 100000
x, y = rng.random(n), rng.random(n)
s, c = 1 + 40 * rng.random(n), rng.random(n)
best = []
for _ in range(5):
    t = time.perf_counter()
    fig = plt.figure(figsize=(6.4, 4.8), dpi=100)
    ax = fig.add_subplot()
    ax.scatter(x, y, s, c)
    buf = io.BytesIO()
    fig.savefig(buf, format="png")
    plt.close(fig)
    best.append((time.perf_counter() - t) * 1000)
print("Scatter1e5RecordDrawPng", f"{sum(best) / len(best):.1f}", "ms")
