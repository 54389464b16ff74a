"""The peer of tick_bench: MaxNLocator(10).tick_values with ScalarFormatter labels for 1e5 limit
pairs from 1e-300 to 1e300, and LogLocator major and minor ticks for 1e5 positive pairs; the same
pairs as tick_bench.cpp. Prints the median milliseconds over RUNS rounds (after one not counted)."""
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
from matplotlib.ticker import LogLocator, MaxNLocator, ScalarFormatter  # noqa: E402

N = 100000


def linear_pairs():
    out = []
    for k in range(N):
        m = 10.0 ** (-300 + 600 * k / (N - 1))
        lo = m * ((k * 7919 % 1000) / 1000.0 - 0.5)
        out.append((lo, lo + m * (1 + (k * 104729 % 997) / 100.0)))
    return out


def log_pairs():
    out = []
    for k in range(N):
        lo = 10.0 ** (-300 + 580 * k / (N - 1)) * (1 + (k * 7919 % 1000) / 100.0)
        out.append((lo, lo * 10.0 ** (0.5 + (k * 104729 % 997) / 50.0)))
    return out


def linear(pairs):
    locator = MaxNLocator(10)
    formatter = ScalarFormatter()
    formatter.create_dummy_axis()
    n = 0
    for lo, hi in pairs:
        ticks = locator.tick_values(lo, hi)
        formatter.axis.set_view_interval(lo, hi)
        n += len(formatter.format_ticks(ticks))
    return n


def logarithmic(pairs):
    major = LogLocator(base=10)
    minor = LogLocator(base=10, subs="auto")
    n = 0
    for lo, hi in pairs:
        n += len(major.tick_values(lo, hi)) + len(minor.tick_values(lo, hi))
    return n


runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
for name, work, pairs in (("MaxNLocator+ScalarFormatter", linear, linear_pairs()),
                          ("LogLocator major+minor", logarithmic, log_pairs())):
    times = []
    for i in range(runs + 1):
        t0 = time.perf_counter()
        count = work(pairs)
        t1 = time.perf_counter()
        if i:
            times.append(t1 - t0)
    print("%s x1e5: %.1f ms (%d ticks)" % (name, 1e3 * statistics.median(times), count))
