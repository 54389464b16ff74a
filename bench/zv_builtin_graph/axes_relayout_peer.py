"""The peer of axes_relayout_bench: a 4x4 grid of subplots whose canvas changes size, then
fig.tight_layout(). Prints the median milliseconds over RUNS rounds of 20 (after one not counted)."""
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    fig, _ = plt.subplots(4, 4, figsize=(8, 7.06), dpi=100)
    fig.canvas.draw()
    sizes = [(9, 7.6), (8, 7.06)]

    def round_of(count):
        for k in range(count):
            fig.set_size_inches(*sizes[k % 2])
            fig.tight_layout()

    round_of(2)
    times = []
    for _ in range(runs):
        t = time.perf_counter()
        round_of(20)
        times.append((time.perf_counter() - t) * 1000 / 20)
    print(f"Relayout4x4 {statistics.median(times):.3f} ms")


main()
