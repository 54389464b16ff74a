// Naming the kind of a body from its bytes. Images are read by libzv_fs_image, opened on the
// first body that announces a raster format.
#include "content_kind.hpp"

#include <dlfcn.h>
#include <libxml/parser.h>

#include <cctype>
#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/library_path.hpp>

#include "../format_text.hpp"
#include "../fs_message.hpp"
#include "../structio/structio.hpp"

namespace zelv::fs {

namespace {

// The size test comes first, so memcmp does not read past the end of a short body. The length is
// passed explicitly because some signatures contain null bytes.
bool starts_with(const std::string& bytes, std::size_t at, const char* sig, std::size_t n) {
    return bytes.size() >= at + n && std::memcmp(bytes.data() + at, sig, n) == 0;
}

// Loads the image library on the first call and keeps its entry table. If loading throws, the
// static stays uninitialized and the next call tries again.
const image_library_entries& image_library() {
    static const image_library_entries* const entries = [] {
        // The address of this very function identifies the library it lives in; the image library
        // is looked for beside it.
        const std::string path = path_beside_library(reinterpret_cast<const void*>(&image_library), "libzv_fs_image.so");
        // RTLD_NODELETE keeps the library mapped, so the table pointer stays valid for the life of
        // the process.
        void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
        void* found = handle ? dlsym(handle, "zv_fs_image_entries") : nullptr;
        if (!found) {
            // dlerror may return null, and building a string from null is undefined.
            const char* why = dlerror();
            const std::string what = path + " - " + (why ? why : "");
            throw std::runtime_error(formatText(tr("无法加载 %s"), what.c_str()));
        }
        return static_cast<const image_library_entries*>(found);
    }();
    return *entries;
}

}  // namespace

// Names the format from the leading bytes, or returns an empty string, which both callers below
// take as "not a raster image".
std::string raster_image_format(const std::string& b) {
    struct signature {
        std::size_t at;
        const char* bytes;
        std::size_t size;
        const char* format;
    };
    static const signature table[] = {
        {0, "\x89PNG\r\n\x1a\n", 8, "PNG"}, {0, "\xff\xd8\xff", 3, "JPEG"}, {0, "GIF87a", 6, "GIF"},
        {0, "GIF89a", 6, "GIF"},           {0, "BM", 2, "BMP"},             {0, "II*\0", 4, "TIFF"},
        {0, "MM\0*", 4, "TIFF"},           {0, "\0\0\1\0", 4, "ICO"},
    };
    for (const auto& s : table)
        if (starts_with(b, s.at, s.bytes, s.size)) return s.format;
    // RIFF is a container shared with WAVE audio, so the kind at offset 8 has to match too.
    if (starts_with(b, 0, "RIFF", 4) && starts_with(b, 8, "WEBP", 4)) return "WEBP";
    return {};
}

bool isImageData(const std::string& bytes) {
    const std::string format = raster_image_format(bytes);
    // The signature is tested first, so bodies of other kinds do not load the library. A matching
    // signature alone is not enough; the library must also be able to read the body.
    return !format.empty() && image_library().can_read(bytes, format);
}

decoded_image decodeImage(const std::string& bytes) {
    const std::string format = raster_image_format(bytes);
    if (format.empty()) throw std::runtime_error(tr("无法识别图像数据的格式。"));
    decoded_image out;
    image_library().decode(bytes, format, out);
    return out;
}

bool isAudioData(const std::string& b) {
    // From here on the first 12 bytes exist, which the direct indexing and the substr at offset 8
    // rely on.
    if (b.size() < 12) return false;
    // char may be signed, and a negative value would not compare equal to 0xFF.
    const auto u = [&](std::size_t i) { return static_cast<unsigned char>(b[i]); };
    if (starts_with(b, 0, "ID3", 3)) return true;
    // An MPEG audio frame starts with eleven set bits: 0xFF and the top three bits of the next
    // byte, so 0xFF 0xFB passes.
    if (u(0) == 0xFF && u(1) >= 0xE0) return true;
    if (starts_with(b, 0, "RIFF", 4) && starts_with(b, 8, "WAVE", 4)) return true;
    if (starts_with(b, 0, "FORM", 4) && (starts_with(b, 8, "AIFC", 4) || starts_with(b, 8, "AIFF", 4))) return true;
    if (starts_with(b, 0, ".snd", 4) || starts_with(b, 0, "fLaC", 4) || starts_with(b, 0, "OggS", 4)) return true;
    if (starts_with(b, 4, "ftyp", 4)) {
        // Brands are searched in bytes 8 to 31, which takes in the major brand and the first
        // compatible ones; substr shortens the window for small bodies.
        const std::string window = b.substr(8, 24);
        for (const char* brand : {"M4A ", "M4B ", "mp4a", "isom"})
            if (window.find(brand) != std::string::npos) return true;
    }
    return false;
}

bool hasExecutableMagic(const std::string& b) {
    if (b.size() < 2) return false;
    const bool mz = b[0] == 'M' && b[1] == 'Z';
    // "MZ" is recognized from two bytes, while the other signatures need four.
    if (b.size() < 4) return mz;
    const auto u = [&](std::size_t i) { return static_cast<unsigned char>(b[i]); };
    switch (u(0)) {
    case 0x7f: return starts_with(b, 1, "ELF", 3);
    case 0xfe: return u(1) == 0xed && u(2) == 0xfa && (u(3) == 0xce || u(3) == 0xcf);
    case 0xca: return u(1) == 0xfe && u(2) == 0xba && u(3) == 0xbe;
    default: return mz;
    }
}

bool looksBinary(const std::string& b, double threshold) {
    // Also keeps the division at the end from having a zero divisor.
    if (b.empty()) return false;
    // A single null byte decides the matter, whatever the threshold.
    if (b.find('\0') != std::string::npos) return true;
    std::size_t bad = 0;
    for (std::size_t i = 0; i < b.size();) {
        const int n = internal::byteCount(b[i]);
        if (n == 1) {
            const auto c = static_cast<unsigned char>(b[i]);
            // The POSIX locale's printable and white-space classes.
            if (!((c >= 0x20 && c < 0x7f) || (c >= '\t' && c <= '\r'))) ++bad;
            ++i;
            continue;
        }
        // A multi-byte character counts as good when all its continuation bytes are present; one
        // cut off by the end of the body is bad.
        bool whole = n >= 2 && n <= 4;
        for (int k = 1; whole && k < n; ++k) {
            const std::size_t j = i + static_cast<std::size_t>(k);
            whole = j < b.size() && (static_cast<unsigned char>(b[j]) & 0xC0) == 0x80;
        }
        if (whole) {
            i += static_cast<std::size_t>(n);
        } else {
            ++bad;
            // Moves on by one byte, so the bytes after a broken lead byte are judged on their own:
            // a three-byte lead followed by "ab" adds one bad byte, not three.
            ++i;
        }
    }
    // The comparison is strict: at a threshold of 0.3, 3 bad bytes of 10 still pass as text and 4
    // do not.
    return static_cast<double>(bad) / static_cast<double>(b.size()) > threshold;
}

bool isBinaryData(const std::string& bytes) { return hasExecutableMagic(bytes) || looksBinary(bytes, 0.3); }

bool isJsonData(const std::string& bytes) { return nlohmann::json::accept(bytes); }

// The flags silence libxml2's messages, since a body that is not XML is an ordinary outcome here.
bool isXmlData(const std::string& bytes) { return xml_parses_as_document(bytes, XML_PARSE_NOERROR | XML_PARSE_NOWARNING); }

// The first match wins, so the order matters. Images and audio usually contain null bytes and
// would be called binary if that test came first. A bare number such as 123 is valid JSON and is
// reported as "json", not "text".
std::string detectContentType(const std::string& bytes) {
    if (isImageData(bytes)) return "image";
    if (isAudioData(bytes)) return "audio";
    if (isBinaryData(bytes)) return "binary";
    if (isJsonData(bytes)) return "json";
    if (isXmlData(bytes)) return "xmldom";
    return "text";
}

}  // namespace zelv::fs
