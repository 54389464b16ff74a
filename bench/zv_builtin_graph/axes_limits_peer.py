"""The peer of axes_limits_bench: nanmin and nanmax over the two arrays of 1e6 points, and
ax.set_xlim(0, k) followed by ax.get_xticklabels() for k = 1 ... 1e4. Prints the median
milliseconds over RUNS rounds (after one not counted)."""
import sys

import numpy as np
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from peer_timing import median_ms  # noqa: E402

N = 1000000


def data(scale):
    k = np.arange(N, dtype=float)
    v = scale * np.sin(0.001 * k) + 1e-6 * k
    v[7::1000] = np.nan
    return v


def limits(x, y):
    return np.nanmin(x), np.nanmax(x), np.nanmin(y), np.nanmax(y)


def refresh(ax):
    for k in range(1, 10001):
        ax.set_xlim(0, k)
        ax.get_xticklabels()


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    x, y = data(3), data(5)
    print("NanMinMaxOfAMillionPoints", f"{median_ms(lambda: limits(x, y), max(runs, 5)):.3f}", "ms")
    fig, ax = plt.subplots()
    print("SetXlimAndTickLabels", f"{median_ms(lambda: refresh(ax), runs):.3f}", "ms")


main()
