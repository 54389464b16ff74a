"""The peer of object_tree_bench: an axes holding 1e4 Line2D objects; fig.findobj(Line2D),
fig.findobj() (every artist), the removal of every line (Line2D.remove, the only per-object
removal there is) and ax.cla(). Prints the median milliseconds over RUNS rounds (after one not
counted); refilling the axes is not timed."""
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.lines import Line2D  # noqa: E402
from peer_timing import median_ms  # noqa: E402

N = 10000


def fill(ax):
    for k in range(N):
        ax.add_line(Line2D([0, 1], [0, k]))


def median_after_fill(ax, f, runs):
    times = []
    for r in range(runs + 1):
        fill(ax)
        t = time.perf_counter()
        f()
        if r:
            times.append((time.perf_counter() - t) * 1000)
    return statistics.median(times)


def remove_all(ax):
    for line in list(ax.lines):
        line.remove()


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    fig, ax = plt.subplots()
    fill(ax)
    print("FindobjLine2D", f"{median_ms(lambda: fig.findobj(Line2D), runs):.3f}", "ms")
    print("FindobjEveryArtist", f"{median_ms(lambda: fig.findobj(), runs):.3f}", "ms")
    ax.cla()
    print("RemoveEveryLine", f"{median_after_fill(ax, lambda: remove_all(ax), runs):.3f}", "ms")
    print("AxesCla", f"{median_after_fill(ax, ax.cla, runs):.3f}", "ms")


if __name__ == "__main__":
    main()
