"""The peer of surface_image_bench's image row: the colours of a 4000-by-4000 uniform matrix in
[-1, 1] through a colormap and a colour normalisation, cmap(norm(data)), and their opacities
(constant 1). Prints the median milliseconds over RUNS rounds (after one not counted)."""
import sys

import matplotlib
import numpy as np
from matplotlib import colors
from peer_timing import median_ms  # noqa: E402


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    data = np.random.default_rng(2).uniform(-1, 1, (4000, 4000))
    cmap = matplotlib.colormaps["viridis"]
    norm = colors.Normalize(-1, 1)
    print("ImageTextures", f"{median_ms(lambda: cmap(norm(data)), runs):.1f}", "ms")


main()
