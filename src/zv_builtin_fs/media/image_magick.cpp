// Image bodies read with the image library (16-bit quantum). Built as libzv_fs_image, opened when
// the first raster body is met, so the image library loads only then. The caller names the
// format from the leading bytes, so the library never guesses one: only raster coders run, never
// one that reads other files or fetches addresses.
#include <Magick++.h>

#include <libintl.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "content_kind.hpp"

namespace zelv::fs {

namespace {

// Folder two levels above the running program: the installation root.
std::string installation_root() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string path(buf, static_cast<std::size_t>(n));
    const auto last = path.find_last_of("/\\");
    if (last == std::string::npos || last == 0) return {};
    const auto second = path.find_last_of("/\\", last - 1);
    if (second == std::string::npos) return {};
    return path.substr(0, second);
}

void set_up_library(std::once_flag& once) {
    std::call_once(once, [] {
        const std::string root = installation_root();
        const std::string coders = (root.empty() ? std::string() : root + "/") + "lib/modules/coders";
        // Coders shipped with the installation win; without them the library's own stay in use
        // (a folder that does not exist would hide every coder).
        if (::access(coders.c_str(), R_OK | X_OK) == 0) ::setenv("MAGICK_CODER_MODULE_PATH", coders.c_str(), 1);
        Magick::InitializeMagick(nullptr);
        // A hostile body can ask for huge canvases or slow decodes: bounded here.
        Magick::ResourceLimits::width(16384);
        Magick::ResourceLimits::height(16384);
        Magick::ResourceLimits::memory(1024ULL << 20);
        Magick::ResourceLimits::map(2048ULL << 20);
        // No pixel cache on disk: past memory and map the read fails.
        Magick::ResourceLimits::disk(0);
        Magick::ResourceLimits::listLength(256);
        MagickCore::SetMagickResourceLimit(MagickCore::TimeResource, 60);
    });
    Magick::InitializeMagick(nullptr);
}

Magick::Image read_image(const std::string& bytes, const std::string& format) {
    Magick::Blob blob(bytes.data(), bytes.size());
    Magick::Image image;
    image.magick(format);
    try {
        image.read(blob);
    } catch (const Magick::Warning&) {
        // A warning still delivers the image; a refused one (past a limit) has no pixels.
        if (image.columns() == 0 || image.rows() == 0) throw;
    }
    if (image.columns() == 0 || image.rows() == 0)
        throw std::runtime_error(dgettext("zelv_builtin", "无法读取图像数据。"));
    return image;
}

std::uint8_t to_byte(unsigned q) { return static_cast<std::uint8_t>((q * 255UL * 2 + 65535UL) / (2 * 65535UL)); }

using rgba = std::array<std::uint8_t, 4>;

rgba pixel_bytes(const MagickCore::PixelPacket& p) {
    return {to_byte(p.red), to_byte(p.green), to_byte(p.blue), to_byte(65535U - p.opacity)};
}

// Calls visit(r, row) for each image row with its pixels as red, green, blue and alpha bytes.
template <class Visit>
void readRgbaRows(Magick::Image& image, Visit&& visit) {
    const std::size_t w = image.columns(), h = image.rows();
    std::vector<rgba> row(w);
    for (std::size_t r = 0; r < h; ++r) {
        const MagickCore::PixelPacket* p = image.getConstPixels(0, static_cast<ssize_t>(r), w, 1);
        if (!p) throw std::runtime_error(dgettext("zelv_builtin", "无法读取图像像素。"));
        for (std::size_t c = 0; c < w; ++c) row[c] = pixel_bytes(p[c]);
        visit(r, row);
    }
}

// Entry bytes of the colour map; true when some entry is not fully opaque.
bool readColorMap(Magick::Image& image, std::vector<rgba>& entries) {
    const MagickCore::Image* im = image.constImage();
    bool translucent = false;
    for (std::size_t i = 0; i < im->colors; ++i) {
        entries.push_back(pixel_bytes(im->colormap[i]));
        translucent = translucent || im->colormap[i].opacity != 0;
    }
    return translucent;
}

std::uint32_t key(const rgba& b) {
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

// The position of each pixel's colour in the map, column-major.
std::vector<std::uint8_t> extractPaletteIndices(Magick::Image& image, const std::vector<rgba>& entries) {
    std::unordered_map<std::uint32_t, std::size_t> first;
    for (std::size_t i = entries.size(); i-- > 0;) first[key(entries[i])] = i;
    const std::size_t h = image.rows();
    std::vector<std::uint8_t> out(h * image.columns());
    readRgbaRows(image, [&](std::size_t r, const std::vector<rgba>& row) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            const auto it = first.find(key(row[c]));
            if (it == first.end() || it->second > 255)
                throw std::invalid_argument(dgettext("zelv_builtin", "图像调色板索引提取失败。"));
            out[c * h + r] = static_cast<std::uint8_t>(it->second);
        }
    });
    return out;
}

std::once_flag test_once, decode_once;

bool can_read(const std::string& bytes, const std::string& format) {
    set_up_library(test_once);
    try {
        read_image(bytes, format);
        return true;
    } catch (...) {
        return false;
    }
}

void decode(const std::string& bytes, const std::string& format, decoded_image& out) {
    set_up_library(decode_once);
    Magick::Image image = read_image(bytes, format);
    const std::size_t h = image.rows(), w = image.columns();
    out.rows = h;
    out.cols = w;
    if (image.type() == Magick::PaletteType) {
        std::vector<rgba> entries;
        const bool translucent = readColorMap(image, entries);
        out.data = extractPaletteIndices(image, entries);
        out.colormap.resize(entries.size() * 3);
        for (std::size_t i = 0; i < entries.size(); ++i)
            for (std::size_t k = 0; k < 3; ++k) out.colormap[k * entries.size() + i] = entries[i][k] / 255.0;
        if (translucent) {
            out.alpha.resize(h * w);
            for (std::size_t i = 0; i < h * w; ++i) out.alpha[i] = entries[out.data[i]][3];
        }
        out.indexed = true;
        return;
    }
    const std::size_t plane = h * w;
    out.data.resize(plane * 3);
    out.alpha.resize(plane);
    readRgbaRows(image, [&](std::size_t r, const std::vector<rgba>& row) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::size_t at = c * h + r;
            for (std::size_t k = 0; k < 3; ++k) out.data[k * plane + at] = row[c][k];
            out.alpha[at] = row[c][3];
        }
    });
    out.indexed = false;
}

}  // namespace

}  // namespace zelv::fs

extern "C" __attribute__((visibility("default"))) const zelv::fs::image_library_entries zv_fs_image_entries{
    zelv::fs::can_read, zelv::fs::decode};
