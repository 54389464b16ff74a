"""The peer of box_binscatter_bench: numpy.histogram2d of 1e7 normal points with the bin counts of
the same normal-reference rule, and numpy.percentile (25, 50, 75) of 1e7 normal values in 10
groups, each group picked by its position. Prints the median milliseconds over RUNS rounds (after
one not counted)."""
import sys

import numpy as np
from peer_timing import median_ms  # noqa: E402


def bins(v):
    h = 3.5 * np.std(v, ddof=1) * len(v) ** -0.25
    return max(1, int(round((v.max() - v.min()) / h)))


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    rng = np.random.default_rng(1)
    x = rng.standard_normal(10**7)
    y = rng.standard_normal(10**7)
    print("NumpyHistogram2d", f"{median_ms(lambda: np.histogram2d(x, y, bins=(bins(x), bins(y))), runs):.3f}", "ms")
    g = np.arange(10**7) % 10 + 1.0
    v = rng.standard_normal(10**7)
    print("NumpyPercentilePerGroup",
          f"{median_ms(lambda: [np.percentile(v[g == k], [25, 50, 75]) for k in range(1, 11)], runs):.3f}", "ms")


main()
