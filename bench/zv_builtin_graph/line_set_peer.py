"""The peer of line_set_bench: Line2D.set_data with two pairs of 1e6-point arrays in turn, 100
times. Prints the median milliseconds over RUNS rounds (after one not counted)."""
import statistics
import sys
import time

import numpy as np
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

N = 1000000


def data(scale):
    return scale * np.sin(0.001 * np.arange(N, dtype=float))


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    pairs = [(data(1), data(2)), (data(2), data(3))]
    fig, ax = plt.subplots()
    (line,) = ax.plot([], [])

    def work():
        for k in range(100):
            line.set_data(*pairs[k % 2])

    work()
    times = []
    for _ in range(max(runs, 5)):
        t = time.perf_counter()
        work()
        times.append((time.perf_counter() - t) * 1000)
    print("Line2DSetData100Times", f"{statistics.median(times):.3f}", "ms")


main()
