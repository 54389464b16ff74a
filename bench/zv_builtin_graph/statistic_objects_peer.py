"""The peer of statistic_objects_bench: the colours of a 1000-by-1000 array of bin counts through
cmap(norm(values)). Prints the median milliseconds over RUNS rounds (after one not counted)."""
import sys

import numpy as np
import matplotlib

matplotlib.use("Agg")
from matplotlib import colormaps, colors  # noqa: E402
from peer_timing import median_ms  # noqa: E402


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    k = np.arange(10**6, dtype=np.int64)
    values = ((k * 7919) % 1000).astype(float).reshape(1000, 1000)
    cmap = colormaps["viridis"]
    print("CmapNormOfAMillionBins", f"{median_ms(lambda: cmap(colors.Normalize(values.min(), values.max())(values)), runs):.3f}", "ms")


main()
