"""The peer of figure_cycle_bench.m: 100 plt.figure()/plt.close() cycles, then 1e4 set_xlim and
1e4 get_xlim on one axes. Prints milliseconds for the whole loop."""
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main():
    t = time.perf_counter()
    for _ in range(100):
        f = plt.figure()
        plt.close(f)
    print(f"FigureClose100 {(time.perf_counter() - t) * 1000:.3f} ms")
    ax = plt.figure().add_subplot()
    t = time.perf_counter()
    for k in range(1, 10001):
        ax.set_xlim(0, k)
    print(f"SetXLim1e4 {(time.perf_counter() - t) * 1000:.3f} ms")
    t = time.perf_counter()
    for _ in range(10000):
        v = ax.get_xlim()
    print(f"GetXLim1e4 {(time.perf_counter() - t) * 1000:.3f} ms")
    print(f"LastXLim {v[0]:g} {v[1]:g}")


main()
