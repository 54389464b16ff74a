#pragma once
// PNG files of 8-bit RGB images, written with zlib directly: each row filtered by its left
// neighbour ("Sub"), which turns the flat areas of a figure into runs of zeros, then packed with
// zlib's default level and run-length matching. Several times faster than a writer that tries
// every filter on every row.
#include <QByteArray>
#include <QImage>

namespace zelv::graph {

// The rows top..top+height-1 of the image (any 32-bit RGB format or RGB888) as a PNG file's
// bytes; empty when the image or the rows are not usable.
QByteArray encodePng(const QImage& image, int top, int height);

}  // namespace zelv::graph
