#pragma once
// The zlib streams of compressed elements: whole-buffer compression, stored streams, inflation.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "format.hpp"

struct libdeflate_compressor;

namespace matstore {

// Bytes of an element's head that decide whether the element is worth compressing.
constexpr std::size_t kSampleBytes = std::size_t{128} << 10;
// Largest element compressed as one buffer; larger ones are streamed, so that saving a huge
// variable does not hold a second copy of it.
constexpr std::uint64_t kWholeBufferLimit = std::uint64_t{64} << 20;
// Most inflated bytes that the reader holds ahead of the variable it is building.
constexpr std::uint64_t kInflateAhead = std::uint64_t{64} << 20;
// Largest data of one stored block.
constexpr std::size_t kStoredBlock = 65535;

// How an element is best compressed, judged by its head: stored blocks when compressing gains
// less than 8% (random doubles shrink by about 6% for ten times the time of a plain write); a
// zlib stream at levels up to 3 when the head shrinks below a sixteenth (zlib's fast levels skip
// through long matches and are there about 1.5 times as fast as libdeflate); else one buffer
// through libdeflate (two to four times as fast as zlib on the rest, at the same size).
enum class Packing { stored, stream, buffer };

// A whole-buffer compressor at one level; one per thread.
class Deflater {
public:
    explicit Deflater(int level);
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    int level() const { return level_; }
    // Room that compressing n bytes may need.
    std::size_t bound(std::size_t n) const;
    // Compresses n bytes at p into a zlib stream at out (its header naming the level); returns
    // its size.
    std::size_t compress(const void* p, std::size_t n, void* out, std::size_t room) const;
    // The packing for an element whose head is the n bytes at p.
    Packing choose(const void* p, std::size_t n) const;

private:
    int level_;
    libdeflate_compressor* c_;
};

// The two bytes that open a zlib stream written at level.
void zlib_header(int level, unsigned char out[2]);
// Running Adler-32 checksum (start with 1).
std::uint32_t adler32_of(std::uint32_t adler, const void* p, std::size_t n);

// Bytes of an inflated element, left uninitialised where nothing was written.
struct Inflated {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
};

// The room an inflated element needs, from the first bytes of its stream; false when they
// cannot be read (inflate_element then gives the reason).
bool inflated_room(const char* src, std::size_t n, std::uint64_t& room);
// Inflates one compressed element; the result holds the inner tag followed by its bytes.
Inflated inflate_element(const char* src, std::size_t n);

// A zlib stream of stored blocks as the writer makes it for data that does not compress (full
// blocks but the last): its inflated bytes are the blocks' data, read in place.
class StoredStream {
public:
    // False for any other stream, or one whose framing is broken (inflating it tells why).
    bool read(const char* src, std::size_t n);
    std::uint64_t size() const { return size_; }
    // Copies n inflated bytes from offset off into dst. With check, every block is summed as well:
    // false when the stream's checksum does not match.
    bool copy(std::uint64_t off, std::size_t n, char* dst, bool check = false) const;

private:
    std::vector<Span> blocks_;
    std::uint64_t size_ = 0;
    std::uint32_t adler_ = 0;
};

}  // namespace matstore
