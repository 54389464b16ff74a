"""Timing shared by the peer scripts of this folder (they import it from their own folder)."""
import statistics
import time


def median_ms(f, runs):
    """Median milliseconds of f over runs calls, after one call not counted."""
    f()
    times = []
    for _ in range(runs):
        t = time.perf_counter()
        f()
        times.append((time.perf_counter() - t) * 1000)
    return statistics.median(times)
