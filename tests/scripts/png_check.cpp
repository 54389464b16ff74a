// png_check FILE [--size W H] [--share R G B MINIMUM [TOLERANCE]] [--bbox X Y W H R G B]
//           [--colour-box R G B X Y W H SLACK] [--crop X Y W H] [--same OTHER]
// Checks a written image: its size; the share of its pixels within TOLERANCE (default 8) of a
// colour in every channel; the bounding box of the pixels that differ from a background colour by
// more than 8 in some channel; the bounding box of the pixels within 48 of a colour, each edge
// within SLACK pixels of the given box. --crop makes the checks after it look at that rectangle
// only. --same compares the image with OTHER pixel for pixel. Prints what differs and exits 1;
// exits 2 when unreadable.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QImage>

namespace {

bool near(QRgb p, int r, int g, int b, int tolerance) {
    return std::abs(qRed(p) - r) <= tolerance && std::abs(qGreen(p) - g) <= tolerance &&
           std::abs(qBlue(p) - b) <= tolerance;
}

int number(char** argv, int i) { return std::atoi(argv[i]); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: png_check FILE [--size W H] [--share R G B MIN [TOL]] [--bbox X Y W H R G B]\n");
        return 2;
    }
    QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::printf("%s: not a readable image\n", argv[1]);
        return 2;
    }
    int failures = 0;
    for (int i = 2; i < argc;) {
        const std::string option = argv[i];
        if (option == "--size" && i + 2 < argc) {
            const int w = number(argv, i + 1), h = number(argv, i + 2);
            if (image.width() != w || image.height() != h) {
                std::printf("size %dx%d, expected %dx%d\n", image.width(), image.height(), w, h);
                ++failures;
            }
            i += 3;
        } else if (option == "--share" && i + 4 < argc) {
            const int r = number(argv, i + 1), g = number(argv, i + 2), b = number(argv, i + 3);
            const double minimum = std::atof(argv[i + 4]);
            i += 5;
            int tolerance = 8;
            if (i < argc && argv[i][0] != '-') tolerance = number(argv, i++);
            long hits = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) hits += near(image.pixel(x, y), r, g, b, tolerance);
            const double share = double(hits) / (double(image.width()) * image.height());
            if (share < minimum) {
                std::printf("share of (%d, %d, %d) %.4f, expected at least %.4f\n", r, g, b, share, minimum);
                ++failures;
            }
        } else if (option == "--bbox" && i + 7 < argc) {
            const int x0 = number(argv, i + 1), y0 = number(argv, i + 2), w = number(argv, i + 3), h = number(argv, i + 4);
            const int r = number(argv, i + 5), g = number(argv, i + 6), b = number(argv, i + 7);
            i += 8;
            int left = image.width(), top = image.height(), right = -1, bottom = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (!near(image.pixel(x, y), r, g, b, 8)) {
                        left = std::min(left, x);
                        top = std::min(top, y);
                        right = std::max(right, x);
                        bottom = std::max(bottom, y);
                    }
            const int bw = right < 0 ? 0 : right - left + 1, bh = bottom < 0 ? 0 : bottom - top + 1;
            if (right < 0) left = top = 0;
            if (left != x0 || top != y0 || bw != w || bh != h) {
                std::printf("bounding box %d %d %d %d, expected %d %d %d %d\n", left, top, bw, bh, x0, y0, w, h);
                ++failures;
            }
        } else if (option == "--same" && i + 1 < argc) {
            // Pixel for pixel the image and OTHER; put before any --crop.
            const QImage other(QString::fromLocal8Bit(argv[i + 1]));
            i += 2;
            const QImage a = image.convertToFormat(QImage::Format_ARGB32);
            const QImage b = other.convertToFormat(QImage::Format_ARGB32);
            long differing = a.size() == b.size() ? 0 : -1;
            for (int y = 0; differing >= 0 && y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
            if (differing != 0) {
                std::printf("%s differs from %s (%ld pixels)\n", argv[1], argv[i - 1], differing);
                ++failures;
            }
        } else if (option == "--crop" && i + 4 < argc) {
            const QRect rect(number(argv, i + 1), number(argv, i + 2), number(argv, i + 3), number(argv, i + 4));
            i += 5;
            if (rect.isEmpty() || !image.rect().contains(rect)) {
                std::printf("crop %d %d %d %d outside the image\n", rect.x(), rect.y(), rect.width(), rect.height());
                return 2;
            }
            image = image.copy(rect);
        } else if (option == "--colour-box" && i + 8 < argc) {
            const int r = number(argv, i + 1), g = number(argv, i + 2), b = number(argv, i + 3);
            const int x0 = number(argv, i + 4), y0 = number(argv, i + 5), w = number(argv, i + 6), h = number(argv, i + 7);
            const int slack = number(argv, i + 8);
            i += 9;
            int left = image.width(), top = image.height(), right = -1, bottom = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (near(image.pixel(x, y), r, g, b, 48)) {
                        left = std::min(left, x);
                        top = std::min(top, y);
                        right = std::max(right, x);
                        bottom = std::max(bottom, y);
                    }
            const auto off = [slack](int a, int e) { return std::abs(a - e) > slack; };
            if (right < 0 || off(left, x0) || off(top, y0) || off(right, x0 + w - 1) || off(bottom, y0 + h - 1)) {
                std::printf("colour box %d %d %d %d, expected %d %d %d %d within %d\n", left, top, right - left + 1,
                            bottom - top + 1, x0, y0, w, h, slack);
                ++failures;
            }
        } else {
            std::printf("unknown or incomplete option %s\n", option.c_str());
            return 2;
        }
    }
    return failures ? 1 : 0;
}
