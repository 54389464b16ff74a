"""The peer of view_gesture_bench: one wheel-zoom step on plot(1:1e6) (the axes' limits zoomed by
1.12 about the centre, in and out in turn, and the Agg redraw), and one pan step on plot(1:1e5).
Prints the median milliseconds of a step over 30 steps."""
import statistics
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402


def steps(n, step):
    fig = plt.figure(figsize=(8, 6.36), dpi=100)
    ax = fig.add_subplot()
    ax.plot(np.arange(1, n + 1, dtype=float))
    fig.canvas.draw()
    times = []
    for k in range(30):
        t = time.perf_counter()
        step(ax, k)
        fig.canvas.draw()
        times.append((time.perf_counter() - t) * 1000)
    plt.close(fig)
    return statistics.median(times)


def zoom(ax, k):
    f = 1.12 if k % 2 == 0 else 1 / 1.12
    for get, put in ((ax.get_xlim, ax.set_xlim), (ax.get_ylim, ax.set_ylim)):
        lo, hi = get()
        c = (lo + hi) / 2
        put((lo - c) / f + c, (hi - c) / f + c)


def pan(ax, k):
    lo, hi = ax.get_xlim()
    d = (hi - lo) / 60 * (1 if k % 2 == 0 else -1)
    ax.set_xlim(lo - d, hi - d)


print(f"WheelZoomStep {steps(1000000, zoom):.3f} ms")
print(f"PanDragStep {steps(100000, pan):.3f} ms")
