"""The peer of surface_draw_bench, with Matplotlib (Agg) at 640x480: plot_surface of a 1000x1000
grid with rstride=cstride=1 and black edges plus savefig to PNG; a canvas draw after a 5 degree
turn of the view; a PolyCollection of 1e5 triangles drawn on a 2-D axes. Prints milliseconds."""
import io
import sys
import time

import numpy as np
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.collections import PolyCollection  # noqa: E402


def surface():
    x = np.linspace(-3, 3, 1000)
    X, Y = np.meshgrid(x, x)
    Z = np.sin(X) * np.cos(Y)
    t = time.perf_counter()
    fig = plt.figure(figsize=(6.4, 4.8), dpi=100)
    ax = fig.add_subplot(projection="3d")
    ax.plot_surface(X, Y, Z, rstride=1, cstride=1, cmap="viridis", edgecolor="k", linewidth=0.5)
    ax.view_init(elev=30, azim=30)
    buf = io.BytesIO()
    fig.savefig(buf, format="png")
    print("SurfDrawExportPng", f"{(time.perf_counter() - t) * 1000:.1f}", "ms")
    t = time.perf_counter()
    ax.view_init(elev=30, azim=35)
    fig.canvas.draw()
    print("SurfRepaintAfterRotation", f"{(time.perf_counter() - t) * 1000:.1f}", "ms")
    plt.close(fig)


def patch():
    f = np.arange(100000)
    x = -3 + 6.0 * (f % 400) / 400
    y = -3 + 6.0 * (f // 400) / 250
    tris = np.stack([np.stack([x, y], 1), np.stack([x + 0.015, y], 1), np.stack([x, y + 0.024], 1)], 1)
    colours = plt.get_cmap("viridis")((np.sin(x) * np.cos(y) + 1) / 2)
    fig, ax = plt.subplots(figsize=(6.4, 4.8), dpi=100)
    ax.set_xlim(-3, 3)
    ax.set_ylim(-3, 3)
    fig.canvas.draw()
    times = []
    for _ in range(3):
        for c in list(ax.collections):
            c.remove()
        t = time.perf_counter()
        ax.add_collection(PolyCollection(tris, facecolors=colours, edgecolors="k", linewidths=0.5))
        fig.canvas.draw()
        times.append((time.perf_counter() - t) * 1000)
    print("Patch1e5Faces", f"{sorted(times)[1]:.1f}", "ms")
    plt.close(fig)


if "surface" in sys.argv[1:] or len(sys.argv) == 1:
    surface()
if "patch" in sys.argv[1:] or len(sys.argv) == 1:
    patch()
