#pragma once
// The records of a zip container: local and central headers, the end records, with the 64-bit
// extensions where a size, an offset or the entry count does not fit the 32- or 16-bit fields.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace zelv::fs::zip {

inline constexpr std::uint32_t field_limit = 0xFFFFFFFFu;
// Entries at least this large get 64-bit sizes in their local header before they are compressed,
// so a compressed size a little over the input still fits.
inline constexpr std::uint64_t local64_threshold = 0xF0000000u;

struct Entry {
    std::string name;  // folders end in '/'
    std::int64_t mtime = 0;
    std::uint32_t mode = 0;  // file type and permission bits
    bool deflated = false;
    bool local64 = false;  // 64-bit sizes in the local header
    std::uint32_t crc = 0;
    std::uint64_t size = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t offset = 0;  // of the local header
};

inline void put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
inline void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
inline void put64(std::vector<unsigned char>& out, std::uint64_t v) {
    put32(out, static_cast<std::uint32_t>(v));
    put32(out, static_cast<std::uint32_t>(v >> 32));
}
inline std::uint32_t clamp32(std::uint64_t v) { return v >= field_limit ? field_limit : static_cast<std::uint32_t>(v); }

// Date and time in the local zone, two-second steps; before 1980 the earliest date.
inline std::uint32_t dosTime(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm) || tm.tm_year < 80) return (1u << 5 | 1u) << 16;
    if (tm.tm_year > 207) tm.tm_year = 207;
    const std::uint32_t date = static_cast<std::uint32_t>((tm.tm_year - 80) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
    const std::uint32_t time = static_cast<std::uint32_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
    return date << 16 | time;
}

inline bool isAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// The modification time and the owner fields (owner 0), as in both headers.
inline void putCommonExtra(std::vector<unsigned char>& out, const Entry& e) {
    put16(out, 0x5455);
    put16(out, 5);
    out.push_back(1);
    put32(out, static_cast<std::uint32_t>(e.mtime));
    put16(out, 0x7875);
    put16(out, 11);
    out.push_back(1);
    out.push_back(4);
    put32(out, 0);
    out.push_back(4);
    put32(out, 0);
}

inline unsigned flags(const Entry& e) { return isAscii(e.name) ? 0u : 0x800u; }

// Offsets of the local header's CRC and size fields, and of its 64-bit sizes when local64.
inline constexpr std::size_t local_crc_at = 14;
inline std::size_t local64SizesAt(const Entry& e) { return 30 + e.name.size() + 4; }

inline void appendLocalHeader(std::vector<unsigned char>& out, const Entry& e) {
    put32(out, 0x04034b50);
    put16(out, e.local64 ? 45 : 20);
    put16(out, flags(e));
    put16(out, e.deflated ? 8 : 0);
    put32(out, dosTime(e.mtime));
    put32(out, e.crc);
    put32(out, e.local64 ? field_limit : static_cast<std::uint32_t>(e.compressedSize));
    put32(out, e.local64 ? field_limit : static_cast<std::uint32_t>(e.size));
    put16(out, static_cast<unsigned>(e.name.size()));
    put16(out, (e.local64 ? 20u : 0u) + 24u);
    out.insert(out.end(), e.name.begin(), e.name.end());
    if (e.local64) {
        put16(out, 0x0001);
        put16(out, 16);
        put64(out, e.size);
        put64(out, e.compressedSize);
    }
    putCommonExtra(out, e);
}

// The CRC and sizes written over a local header once the data is known: 12 bytes at
// local_crc_at, then for local64 the 16 bytes at local64SizesAt.
inline std::vector<unsigned char> localSizes(const Entry& e) {
    std::vector<unsigned char> out;
    put32(out, e.crc);
    put32(out, e.local64 ? field_limit : static_cast<std::uint32_t>(e.compressedSize));
    put32(out, e.local64 ? field_limit : static_cast<std::uint32_t>(e.size));
    return out;
}
inline std::vector<unsigned char> local64Sizes(const Entry& e) {
    std::vector<unsigned char> out;
    put64(out, e.size);
    put64(out, e.compressedSize);
    return out;
}

inline void appendCentralHeader(std::vector<unsigned char>& out, const Entry& e) {
    const bool bigSize = e.size >= field_limit, bigCompressed = e.compressedSize >= field_limit,
               bigOffset = e.offset >= field_limit;
    const unsigned extra64 = (bigSize ? 8u : 0u) + (bigCompressed ? 8u : 0u) + (bigOffset ? 8u : 0u);
    const bool needs64 = extra64 > 0 || e.local64;
    put32(out, 0x02014b50);
    put16(out, 3u << 8 | (needs64 ? 45u : 20u));  // made on a Unix system
    put16(out, needs64 ? 45 : 20);
    put16(out, flags(e));
    put16(out, e.deflated ? 8 : 0);
    put32(out, dosTime(e.mtime));
    put32(out, e.crc);
    put32(out, clamp32(e.compressedSize));
    put32(out, clamp32(e.size));
    put16(out, static_cast<unsigned>(e.name.size()));
    put16(out, (extra64 ? 4u + extra64 : 0u) + 24u);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    put32(out, e.mode << 16);
    put32(out, clamp32(e.offset));
    out.insert(out.end(), e.name.begin(), e.name.end());
    if (extra64) {
        put16(out, 0x0001);
        put16(out, extra64);
        if (bigSize) put64(out, e.size);
        if (bigCompressed) put64(out, e.compressedSize);
        if (bigOffset) put64(out, e.offset);
    }
    putCommonExtra(out, e);
}

// The end of the archive: the 64-bit end record and its locator when a count, size or offset
// does not fit, then the classic end record.
inline void appendEnd(std::vector<unsigned char>& out, std::uint64_t entries, std::uint64_t directoryOffset,
                      std::uint64_t directorySize) {
    const bool needs64 = entries >= 0xFFFF || directoryOffset >= field_limit || directorySize >= field_limit;
    if (needs64) {
        const std::uint64_t recordAt = directoryOffset + directorySize;
        put32(out, 0x06064b50);
        put64(out, 44);
        put16(out, 3u << 8 | 45u);
        put16(out, 45);
        put32(out, 0);
        put32(out, 0);
        put64(out, entries);
        put64(out, entries);
        put64(out, directorySize);
        put64(out, directoryOffset);
        put32(out, 0x07064b50);
        put32(out, 0);
        put64(out, recordAt);
        put32(out, 1);
    }
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, entries >= 0xFFFF ? 0xFFFFu : static_cast<unsigned>(entries));
    put16(out, entries >= 0xFFFF ? 0xFFFFu : static_cast<unsigned>(entries));
    put32(out, clamp32(directorySize));
    put32(out, clamp32(directoryOffset));
    put16(out, 0);
}

}  // namespace zelv::fs::zip
