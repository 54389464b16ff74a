#include "window/png_writer.hpp"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace zelv::graph {

namespace {

void putU32(QByteArray& out, std::uint32_t v) {
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(bytes, 4);
}

// Length, type, data and the CRC of type and data.
void putChunk(QByteArray& out, const char type[4], const unsigned char* data, std::size_t size) {
    putU32(out, static_cast<std::uint32_t>(size));
    const auto start = out.size();
    out.append(type, 4);
    if (size) out.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(out.constData() + start), static_cast<uInt>(size + 4));
    putU32(out, static_cast<std::uint32_t>(crc));
}

// One row as PNG wants it: the filter byte (1, Sub), then each RGB byte less the one 3 before.
void filterRow(const QImage& image, int y, unsigned char* row) {
    const int w = image.width();
    row[0] = 1;
    unsigned char* rgb = row + 1;
    if (image.format() == QImage::Format_RGB888) {
        std::memcpy(rgb, image.constScanLine(y), static_cast<std::size_t>(w) * 3);
    } else {
        const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            rgb[3 * x] = static_cast<unsigned char>(qRed(px[x]));
            rgb[3 * x + 1] = static_cast<unsigned char>(qGreen(px[x]));
            rgb[3 * x + 2] = static_cast<unsigned char>(qBlue(px[x]));
        }
    }
    for (int k = 3 * w - 1; k >= 3; --k) rgb[k] = static_cast<unsigned char>(rgb[k] - rgb[k - 3]);
}

bool usable(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_RGB888:
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            return true;
        default:
            return false;
    }
}

}  // namespace

QByteArray encodePng(const QImage& image, int top, int height) {
    if (image.isNull() || !usable(image) || top < 0 || height <= 0 || top + height > image.height()) return {};
    const int w = image.width();
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(w) * 3;

    z_stream z{};
    // Run-length matching: filtered rows of a figure are mostly runs of zeros, and it is several
    // times faster than the full search at the same level.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return {};
    std::vector<unsigned char> row(rowBytes);
    std::vector<unsigned char> packed(deflateBound(&z, static_cast<uLong>(rowBytes * static_cast<std::size_t>(height))));
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    bool ok = true;
    for (int y = top; y < top + height && ok; ++y) {
        filterRow(image, y, row.data());
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(rowBytes);
        const bool last = y + 1 == top + height;
        // The output room is deflate's bound for the whole input: the last call ends the stream.
        const int result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        ok = last ? result == Z_STREAM_END : result == Z_OK;
    }
    const std::size_t packedSize = packed.size() - z.avail_out;
    ok = ok && z.avail_in == 0 && z.total_out == packedSize;
    deflateEnd(&z);
    if (!ok) return {};

    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    unsigned char header[13];
    const std::uint32_t dims[2] = {static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(height)};
    for (int k = 0; k < 2; ++k)
        for (int b = 0; b < 4; ++b) header[4 * k + b] = static_cast<unsigned char>(dims[k] >> (24 - 8 * b));
    // 8 bits per sample, colour type 2 (RGB), deflate, adaptive filtering, no interlace.
    const unsigned char rest[5] = {8, 2, 0, 0, 0};
    std::memcpy(header + 8, rest, 5);
    putChunk(out, "IHDR", header, sizeof header);
    putChunk(out, "IDAT", packed.data(), packedSize);
    putChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace zelv::graph
