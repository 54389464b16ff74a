# The peer of tex_text_bench: the same 1e4 tick labels, each laid out, measured and rasterised by
# MathTextParser('agg').parse at 13 pixels (size 13 at 72 dpi). That call is what the Agg canvas
# runs both to measure a math tick label and to draw it (it composites the returned bitmap), so
# it is the layout and rasterisation without figure or PNG work; math_to_image would add both.
import sys
import time

from matplotlib.font_manager import FontProperties
from matplotlib.mathtext import MathTextParser

COUNT = 10000


def tick_labels(rnd):
    """The labels of one round, as tex_text_bench.cpp makes them, each in math mode."""
    labels = []
    fifth = COUNT // 5
    for k in range(COUNT):
        n = k // 5 + rnd * fifth
        kind = k % 5
        if kind == 0:
            labels.append('$10^{%d}$' % (k // 5 - 1000 - rnd * fifth))
        elif kind == 1:
            labels.append('$x_{%d}^{2}$' % n)
        elif kind == 2:
            labels.append('$\\alpha_{%d}$' % n)
        elif kind == 3:
            labels.append('$1.5\\times10^{%d}$' % n)
        else:
            labels.append('$%.2f$' % (0.25 * (k + rnd * COUNT)))
    return labels


rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 1
parser = MathTextParser('agg')
prop = FontProperties(family='DejaVu Sans', size=13)
for rnd in range(rounds):
    labels = tick_labels(rnd)
    pixels = 0
    t = time.perf_counter()
    for label in labels:
        pixels += int(parser.parse(label, dpi=72, prop=prop).width)
    elapsed = (time.perf_counter() - t) * 1e3
    print('TickLabelScripts %.1f ms (%.1f us per label)' % (elapsed, elapsed * 1e3 / COUNT))
