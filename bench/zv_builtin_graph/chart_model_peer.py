"""The peer of chart_model_bench: a 1000-by-1000 image with a colour bar drawn by imshow and
saved with Agg, and the colour mapping alone (ScalarMappable.to_rgba). Prints the median
milliseconds over RUNS rounds."""
import io
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from peer_timing import median_ms  # noqa: E402


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    k = np.arange(1000 * 1000)
    data = ((k * 7919) % 1000 / 10.0).reshape(1000, 1000, order="F")

    def export():
        fig, ax = plt.subplots(figsize=(8, 6.9), dpi=100)
        image = ax.imshow(data, aspect="auto")
        fig.colorbar(image, ax=ax)
        buf = io.BytesIO()
        fig.savefig(buf, format="png")
        plt.close(fig)

    mapper = plt.cm.ScalarMappable(cmap="viridis")
    mapper.set_clim(data.min(), data.max())
    print(f"ImshowColorbarSavefig {median_ms(export, runs):.3f} ms")
    print(f"ToRgba1000x1000 {median_ms(lambda: mapper.to_rgba(data), runs):.3f} ms")


if __name__ == "__main__":
    main()
