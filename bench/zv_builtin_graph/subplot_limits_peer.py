"""The peer of subplot_limits_bench.m: fig.add_subplot(10, 10, k) with set_xlim on each of the 100
axes, then 100 axes sharing x, set_xlim on the first and the mean of 50 more. Prints
milliseconds."""
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main():
    fig = plt.figure(figsize=(8, 7.06), dpi=100)
    t = time.perf_counter()
    axes = []
    for k in range(1, 101):
        ax = fig.add_subplot(10, 10, k)
        ax.set_xlim(0, k)
        axes.append(ax)
    print(f"Subplot10x10Xlim {(time.perf_counter() - t) * 1000:.3f} ms")
    t = time.perf_counter()
    for ax in axes[1:]:
        ax.sharex(axes[0])
    print(f"Linkaxes100 {(time.perf_counter() - t) * 1000:.3f} ms")
    t = time.perf_counter()
    axes[0].set_xlim(2, 3)
    print(f"LinkedXlim100 {(time.perf_counter() - t) * 1000:.3f} ms")
    t = time.perf_counter()
    for r in range(1, 51):
        axes[0].set_xlim(2, 3 + r)
    print(f"LinkedXlim100Mean {(time.perf_counter() - t) * 1000 / 50:.3f} ms")
    axes[0].set_xlim(2, 3)
    lo, hi = axes[-1].get_xlim()
    print(f"LastPartner {lo:g} {hi:g}")


main()
