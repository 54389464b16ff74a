#pragma once
// The kind of a downloaded body ("image", "audio", "binary", "json", "xmldom" or "text") and the
// decoding of image bodies into planes of bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace zelv::fs {

std::string detectContentType(const std::string& bytes);
bool isImageData(const std::string& bytes);
bool isAudioData(const std::string& bytes);
bool hasExecutableMagic(const std::string& bytes);
bool looksBinary(const std::string& bytes, double threshold);
bool isBinaryData(const std::string& bytes);
bool isJsonData(const std::string& bytes);
bool isXmlData(const std::string& bytes);

// Planes in column-major order; true-colour data is red, then green, then blue.
struct decoded_image {
    std::uint64_t rows = 0;
    std::uint64_t cols = 0;
    std::vector<std::uint8_t> data;
    // Indexed images: entries x 3 values in [0, 1], red first.
    std::vector<double> colormap;
    // rows x cols, 255 opaque; empty for an indexed image whose entries are all opaque.
    std::vector<std::uint8_t> alpha;
    bool indexed = false;
};

// Raises the image library's error for bytes it cannot read.
decoded_image decodeImage(const std::string& bytes);

// The raster format the leading bytes announce ("PNG", "JPEG", ...); empty for anything else.
// Only these formats ever reach the image library.
std::string raster_image_format(const std::string& bytes);

// Entries of libzv_fs_image, which links the image library.
struct image_library_entries {
    bool (*can_read)(const std::string& bytes, const std::string& format);
    void (*decode)(const std::string& bytes, const std::string& format, decoded_image& out);
};

}  // namespace zelv::fs
