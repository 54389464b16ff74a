"""The peer of fonts_bench.m: 100 subplots, each with a line, a title, axis labels and a legend;
then every text's font size times 1.1 and every text's family set. Prints milliseconds."""
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def texts_of(fig):
    found = []
    for ax in fig.axes:
        found += [ax.title, ax.xaxis.label, ax.yaxis.label]
        found += ax.get_xticklabels() + ax.get_yticklabels()
        legend = ax.get_legend()
        if legend is not None:
            found += legend.get_texts()
    return found


def main():
    fig = plt.figure(figsize=(8, 7.06), dpi=100)
    for k in range(1, 101):
        ax = fig.add_subplot(10, 10, k)
        ax.plot([1, 2, 3], label="a")
        ax.set_title("T")
        ax.set_xlabel("x")
        ax.set_ylabel("y")
        ax.legend()
    t = time.perf_counter()
    for text in texts_of(fig):
        text.set_fontsize(text.get_fontsize() * 1.1)
    print(f"FontsizeScale100 {(time.perf_counter() - t) * 1000:.3f} ms")
    t = time.perf_counter()
    for text in texts_of(fig):
        text.set_fontfamily("DejaVu Sans")
    print(f"Fontname100 {(time.perf_counter() - t) * 1000:.3f} ms")


if __name__ == "__main__":
    main()
