"""The peer of colour_bench: cm.jet over 1e6 values from 0 to 1, the weighted sum of the three
channels of a 4000-by-4000-by-3 image, and matplotlib.colors.rgb_to_hsv of that image. Prints the
median milliseconds over RUNS rounds (after one not counted)."""
import sys

import numpy as np
import matplotlib

matplotlib.use("Agg")
from matplotlib import cm, colors  # noqa: E402
from peer_timing import median_ms  # noqa: E402

SIDE = 4000


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    values = np.linspace(0, 1, 10**6)
    print("CmJetOfAMillionValues", f"{median_ms(lambda: cm.jet(values), max(runs, 5)):.3f}", "ms")
    k = np.arange(SIDE * SIDE * 3, dtype=np.int64)
    img = ((k * 7919) % 1000 / 999.0).reshape(SIDE, SIDE, 3)
    gray = lambda: 0.298936021293775 * img[..., 0] + 0.587043074451121 * img[..., 1] + 0.114020904255103 * img[..., 2]
    print("NumpyWeightedSum", f"{median_ms(gray, runs):.3f}", "ms")
    print("RgbToHsv", f"{median_ms(lambda: colors.rgb_to_hsv(img), runs):.3f}", "ms")


main()
