"""The peer of the in-process rows of histogram2_side_by_side.sh: numpy.histogram2d of 1e7 normal
pairs into 100 x 100 bins, numpy.histogram of 1e7 angles into 100 bins over [0, 2 pi], and
numpy.histogram of 1e7 normal values into 111 bins (what morebins recounts). Prints the best
milliseconds of RUNS rounds."""
import sys
import time

import numpy as np


def best_ms(f, runs):
    best = float("inf")
    for _ in range(runs):
        t = time.perf_counter()
        f()
        best = min(best, time.perf_counter() - t)
    return best * 1000


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    rng = np.random.default_rng(1)
    x, y = rng.standard_normal(10**7), rng.standard_normal(10**7)
    theta = rng.random(10**7) * 2 * np.pi
    print("Histogram2", f"{best_ms(lambda: np.histogram2d(x, y, [100, 100]), runs):.1f}", "ms")
    print("PolarHistogram", f"{best_ms(lambda: np.histogram(theta, 100, range=(0, 2 * np.pi)), runs):.1f}", "ms")
    print("MoreBins", f"{best_ms(lambda: np.histogram(x, 111), runs):.1f}", "ms")


if __name__ == "__main__":
    main()
