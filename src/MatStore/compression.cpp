#include "compression.hpp"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "format.hpp"

namespace matstore {

// libdeflate's levels below 3 lose much of what zlib's keep on values with long runs.
Deflater::Deflater(int level) : level_(level), c_(libdeflate_alloc_compressor(std::max(level, 3)))
{
    if (!c_) throw std::bad_alloc();
}

Deflater::~Deflater() { libdeflate_free_compressor(c_); }

std::size_t Deflater::bound(std::size_t n) const { return libdeflate_zlib_compress_bound(c_, n); }

std::size_t Deflater::compress(const void* p, std::size_t n, void* out, std::size_t room) const
{
    const std::size_t got = libdeflate_zlib_compress(c_, p, n, out, room);
    if (!got) throw std::runtime_error("Deflate error: output does not fit");
    zlib_header(level_, static_cast<unsigned char*>(out));
    return got;
}

Packing Deflater::choose(const void* p, std::size_t n) const
{
    const std::size_t room = bound(n);
    std::unique_ptr<char[]> out(new char[room]);
    const std::size_t got = compress(p, n, out.get(), room);
    if (got * 100 > n * 92) return Packing::stored;
    return level_ <= 3 && got * 16 < n ? Packing::stream : Packing::buffer;
}

void zlib_header(int level, unsigned char out[2])
{
    // Deflate with a 32 KiB window; the level group as zlib records it.
    const unsigned group = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    out[0] = 0x78;
    const unsigned flags = group << 6;
    out[1] = static_cast<unsigned char>(flags + (31 - (0x78 * 256u + flags) % 31) % 31);
}

std::uint32_t adler32_of(std::uint32_t adler, const void* p, std::size_t n) { return libdeflate_adler32(adler, p, n); }

namespace {

// Inflates the first 8 bytes of a stream (the inner tag) into head; the reason when they cannot be.
const char* inflate_head(const char* src, std::size_t n, char head[8])
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return "Failed to initialize zlib decompression";
    struct end_guard {
        z_stream* z;
        ~end_guard() { inflateEnd(z); }
    } guard{&z};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(src));
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(n, UINT32_MAX));
    z.next_out = reinterpret_cast<Bytef*>(head);
    z.avail_out = 8;
    while (z.avail_out)
        if (inflate(&z, Z_NO_FLUSH) != Z_OK) return "Failed to decompress variable header";
    return nullptr;
}

std::uint64_t room_for(const char head[8], std::size_t n)
{
    const std::uint32_t w = load_u32(head);
    const std::uint64_t inner = (w >> 16) ? 0 : load_u32(head + 4);
    // The element's byte count is a 32-bit field: a stream that inflates past it is refused.
    const std::uint64_t limit = 8 + inner + 8;
    // Deflate expands at most about 1032 times; a claimed size beyond that is never reserved.
    return std::min<std::uint64_t>(limit, 8 + static_cast<std::uint64_t>(n) * 1032 + 1024);
}

}  // namespace

bool inflated_room(const char* src, std::size_t n, std::uint64_t& room)
{
    char head[8];
    if (inflate_head(src, n, head)) return false;
    room = room_for(head, n);
    return true;
}

bool StoredStream::read(const char* src, std::size_t n)
{
    blocks_.clear();
    size_ = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(src);
    // Deflate with a window of at most 32 KiB, no preset dictionary, a sound check value.
    if (n < 2 || (p[0] & 0x0F) != 8 || (p[0] >> 4) > 7 || (p[1] & 0x20) || (p[0] * 256u + p[1]) % 31) return false;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        // Byte-aligned block heads: type 0 (stored) in bits 1-2, the last block in bit 0.
        if (n - at < 5 || (p[at] & 0x06)) return false;
        last = p[at] & 1;
        const std::size_t len = p[at + 1] | p[at + 2] << 8;
        if ((len ^ (p[at + 3] | p[at + 4] << 8)) != 0xFFFF || n - at - 5 < len) return false;
        // Full blocks but the last, as the writer makes them: the list stays short.
        if (!last && len != kStoredBlock) return false;
        blocks_.push_back({src + at + 5, len});
        size_ += len;
        at += 5 + len;
    }
    if (n - at < 4) return false;
    adler_ = static_cast<std::uint32_t>(p[at]) << 24 | p[at + 1] << 16 | p[at + 2] << 8 | p[at + 3];
    return true;
}

bool StoredStream::copy(std::uint64_t off, std::size_t n, char* dst, bool check) const
{
    std::uint32_t adler = 1;
    std::uint64_t start = 0;
    for (const Span& b : blocks_) {
        if (!n && !check) break;
        if (check) adler = adler32_of(adler, b.p, b.n);
        if (n && off < start + b.n) {
            const std::size_t from = static_cast<std::size_t>(off - start);
            const std::size_t take = std::min(n, b.n - from);
            std::memcpy(dst, b.p + from, take);
            dst += take;
            off += take;
            n -= take;
        }
        start += b.n;
    }
    return !check || adler == adler_;
}

Inflated inflate_element(const char* src, std::size_t n)
{
    // zlib reads the inner tag, which sizes the buffer; libdeflate inflates the whole stream.
    char head[8];
    if (const char* why = inflate_head(src, n, head)) throw MatIOException(why);
    const std::size_t room = static_cast<std::size_t>(room_for(head, n));
    Inflated out{std::unique_ptr<char[]>(new char[room]), 0};
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> d(libdeflate_alloc_decompressor(),
                                                                                  libdeflate_free_decompressor);
    if (!d) throw std::bad_alloc();
    if (libdeflate_zlib_decompress(d.get(), src, n, out.bytes.get(), room, &out.size) != LIBDEFLATE_SUCCESS)
        throw MatIOException("Failed to decompress variable data");
    return out;
}

}  // namespace matstore
