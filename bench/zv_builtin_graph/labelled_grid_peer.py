"""The peer of labelled_grid_bench: a 10-by-10 grid of axes, each with a title, x and y labels and
a colour bar, saved as an 800x636 PNG with the Agg back end; prints the median milliseconds of the
build with its save, and of a save of a figure already built, over RUNS figures."""
import os
import statistics
import sys
import tempfile
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.cm as cm  # noqa: E402
import matplotlib.pyplot as plt  # noqa: E402

runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
path = os.path.join(tempfile.mkdtemp(), "grid.png")


def build():
    fig, axes = plt.subplots(10, 10, figsize=(8, 6.36), dpi=100)
    for ax in axes.flat:
        ax.set_title("T")
        ax.set_xlabel("x")
        ax.set_ylabel("y")
        fig.colorbar(cm.ScalarMappable(cmap="jet"), ax=ax)
    return fig


whole, saves = [], []
for i in range(runs + 1):
    t0 = time.perf_counter()
    fig = build()
    fig.savefig(path, format="png")
    t1 = time.perf_counter()
    fig.savefig(path, format="png")
    t2 = time.perf_counter()
    plt.close(fig)
    if i:
        whole.append(t1 - t0)
        saves.append(t2 - t1)
print("build and savefig: %.1f ms" % (1e3 * statistics.median(whole)))
print("savefig of a built figure: %.1f ms" % (1e3 * statistics.median(saves)))
os.remove(path)
