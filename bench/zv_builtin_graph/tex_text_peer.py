# The peer of tex_text_bench: mathtext's parse and Agg rendering of the same 1e4 tick labels.
import sys
import time

from matplotlib.font_manager import FontProperties
from matplotlib.mathtext import MathTextParser

labels = []
for k in range(10000):
    labels.append('$x_{%d}^{2}$' % (k % 10) if k % 2 else '$10^{%d}$' % (k % 10 - 4))
parser = MathTextParser('agg')
prop = FontProperties(family='DejaVu Sans', size=13)
for _ in range(int(sys.argv[1]) if len(sys.argv) > 1 else 1):
    t = time.perf_counter()
    for label in labels:
        # The parse cache would skip the work after the first of each distinct label.
        parser._parse_cached.cache_clear() if hasattr(parser, '_parse_cached') else None
        parser.parse(label, dpi=72, prop=prop)
    print('TexLabels %.1f ms' % ((time.perf_counter() - t) * 1e3))
