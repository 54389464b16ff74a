"""The peer of patch_object_bench with Matplotlib (Agg) at 640x480: a PolyCollection of the same
1e5 triangles with an array of values mapped through a colormap, black edges, saved to PNG; and a
canvas redraw with nothing changed. Prints milliseconds (median of three)."""
import io
import time

import numpy as np
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.collections import PolyCollection  # noqa: E402

f = np.arange(100000)
x = -3 + 6.0 * (f % 400) / 400
y = -3 + 6.0 * (f // 400) / 250
tris = np.stack([np.stack([x, y], 1), np.stack([x + 0.015, y], 1), np.stack([x, y + 0.024], 1)], 1)
values = np.sin(tris[:, :, 0]) * np.cos(tris[:, :, 1])

times, redraws = [], []
for _ in range(3):
    t = time.perf_counter()
    fig, ax = plt.subplots(figsize=(6.4, 4.8), dpi=100)
    ax.set_xlim(-3, 3)
    ax.set_ylim(-3, 3)
    pc = PolyCollection(tris, array=values.mean(axis=1), cmap="viridis", edgecolors="k", linewidths=0.5)
    pc.set_clim(-1, 1)
    ax.add_collection(pc)
    buf = io.BytesIO()
    fig.savefig(buf, format="png")
    times.append((time.perf_counter() - t) * 1000)
    t = time.perf_counter()
    fig.canvas.draw()
    redraws.append((time.perf_counter() - t) * 1000)
    plt.close(fig)
print("PatchSetColourExportPng", f"{sorted(times)[1]:.1f}", "ms")
print("PatchRepaintUnchanged", f"{sorted(redraws)[1]:.1f}", "ms")
