"""The peer of histogram_bins_bench: numpy.histogram of 1e7 normal values with 100 bins, with the
same 1000 uneven edges, and with 10 bins (hist's count). Prints the median milliseconds over RUNS
rounds (after one not counted)."""
import sys

import numpy as np
from peer_timing import median_ms  # noqa: E402


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    x = np.random.default_rng(1).standard_normal(10**7)
    t = np.arange(1001) / 1000
    uneven = -4 + 8 * t * t
    print("NumpyHundredBins", f"{median_ms(lambda: np.histogram(x, 100), runs):.3f}", "ms")
    print("NumpyUnevenEdges", f"{median_ms(lambda: np.histogram(x, uneven), runs):.3f}", "ms")
    print("NumpyTenBins", f"{median_ms(lambda: np.histogram(x, 10), runs):.3f}", "ms")


main()
