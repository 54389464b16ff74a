// Writing MAT files: one layout walk serves both the element sizes and the bytes, so they agree.
#include "writer.hpp"

#include <sys/uio.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>
#include <cstdio>
#include <ctime>
#include <memory>

#include <zelvara/zv_core/file_replacement.hpp>

#include "compression.hpp"
#include "mcos.hpp"
#include "text_units.hpp"

namespace matstore {

void flush_output()
{
    // The interpreter's output goes first, so that the two streams read in order.
    zxPrintf("%s", "");
    std::fflush(stdout);
}

namespace {

// The largest byte count that the 32-bit size field of an element can hold. Anything beyond it
// raises TooLarge while measuring, and packed streams are checked against it again after
// compression.
constexpr std::uint64_t kMax32 = 0xFFFFFFFFu;

// Byte sinks: counting (the size pass), a file, memory, or a zlib stream into another sink.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void write(const void* p, std::size_t n) = 0;
    // count values of size elem taken every stride bytes from base.
    virtual void gather(const char* base, std::size_t count, std::size_t elem, std::size_t stride)
    {
        // Scattered values are collected into a 64 KiB buffer, so the sink sees large writes
        // instead of one per value; with elem 8 that is 8192 values a round. The sink is asked
        // whether it is full once per round, so a head sample ends early in a long array.
        char buf[1 << 16];
        const std::size_t per = sizeof buf / elem;
        for (std::size_t k = 0; k < count && !full();) {
            const std::size_t m = std::min(per, count - k);
            for (std::size_t j = 0; j < m; ++j) std::memcpy(buf + j * elem, base + (k + j) * stride, elem);
            write(buf, m * elem);
            k += m;
        }
    }
    // Pieces written one after another, as one write each would.
    virtual void write_parts(const iovec* parts, std::size_t count)
    {
        for (std::size_t k = 0; k < count; ++k) write(parts[k].iov_base, parts[k].iov_len);
    }
    // True marks the counting pass. put_matrix then records sizes and casts the sink to CountSink,
    // and put_object collects objects, so a sink that answers true has to be a CountSink.
    virtual bool measuring() const { return false; }
    // Whether the sink takes no more bytes: the walk over a value may stop.
    virtual bool full() const { return false; }
};

class CountSink : public Sink {
public:
    // The pointer is not read, which lets put_matrix count its tag with a null one.
    void write(const void*, std::size_t n) override { count += n; }
    // Counts the values without visiting them, so measuring a large complex array costs no pass
    // over its data.
    void gather(const char*, std::size_t c, std::size_t elem, std::size_t) override { count += c * elem; }
    bool measuring() const override { return true; }
    std::uint64_t count = 0;
};

class FileSink : public Sink {
public:
    explicit FileSink(std::FILE* f) : f_(f) {}
    void write(const void* p, std::size_t n) override
    {
        if (n && std::fwrite(p, 1, n, f_) != n) throw std::runtime_error("Failed to write file data");
    }
    // Large pieces go to the file at the stream's position without a pass through its buffer.
    void write_parts(const iovec* parts, std::size_t count) override
    {
        // pwritev goes to the descriptor and knows nothing of the stream's buffer, so buffered
        // bytes must reach the file first; otherwise they would land later, over or after the
        // pieces written here.
        if (std::fflush(f_) != 0) throw std::runtime_error("Failed to write file data");
        off_t at = ftello(f_);
        if (at < 0) throw std::runtime_error("Failed to write file data");
        // A copy, because a partial write moves the start and length of the entries it has
        // consumed.
        std::vector<iovec> left(parts, parts + count);
        std::size_t first = 0;
        while (first < left.size()) {
            // Empty pieces are stepped over here: a batch made of nothing else would return 0,
            // which counts as a failure below.
            if (left[first].iov_len == 0) {
                ++first;
                continue;
            }
            const int batch = static_cast<int>(std::min<std::size_t>(left.size() - first, IOV_MAX));
            const ssize_t got = pwritev(fileno(f_), left.data() + first, batch, at);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) throw std::runtime_error("Failed to write file data");
            at += got;
            // Takes the written bytes off the front of the list. With pieces of 5 and 100 bytes
            // and 45 written, the first is used up and the second keeps its last 60 bytes for the
            // next round.
            for (std::size_t rest = static_cast<std::size_t>(got); rest;) {
                const std::size_t take = std::min(rest, left[first].iov_len);
                left[first].iov_base = static_cast<char*>(left[first].iov_base) + take;
                left[first].iov_len -= take;
                rest -= take;
                if (left[first].iov_len == 0) ++first;
            }
        }
        // pwritev leaves the file position where it was, so the stream is moved past the new
        // bytes; the next buffered write would otherwise overwrite them.
        seek(static_cast<std::uint64_t>(at));
    }
    std::uint64_t tell() const { return static_cast<std::uint64_t>(ftello(f_)); }
    void seek(std::uint64_t pos)
    {
        if (fseeko(f_, static_cast<off_t>(pos), SEEK_SET) != 0) throw std::runtime_error("Failed to seek in file");
    }
    // Drops everything from pos on.
    void cut(std::uint64_t pos)
    {
        // The flush comes before the truncation, or bytes still in the buffer could be written
        // back past the cut. Truncating does not move the stream, hence the seek after it.
        if (std::fflush(f_) != 0 || ftruncate(fileno(f_), static_cast<off_t>(pos)) != 0)
            throw std::runtime_error("Failed to write file data");
        seek(pos);
    }

private:
    std::FILE* f_;
};

class MemorySink : public Sink {
public:
    void write(const void* p, std::size_t n) override
    {
        bytes.insert(bytes.end(), static_cast<const char*>(p), static_cast<const char*>(p) + n);
    }
    std::vector<char> bytes;
};

// The first bytes of an element, up to a limit.
class HeadSink : public Sink {
public:
    explicit HeadSink(std::size_t limit) : limit_(limit) {}
    void write(const void* p, std::size_t n) override
    {
        // Bytes past the limit are dropped without an error, since the walk may still finish the
        // piece it is in after full() turns true. bytes cannot outgrow limit_, so the subtraction
        // does not wrap.
        const std::size_t take = std::min(n, limit_ - bytes.size());
        bytes.insert(bytes.end(), static_cast<const char*>(p), static_cast<const char*>(p) + take);
    }
    bool full() const override { return bytes.size() == limit_; }
    std::vector<char> bytes;

private:
    std::size_t limit_;
};

// An element of a known size in one buffer.
class BufferSink : public Sink {
public:
    explicit BufferSink(std::size_t size) : bytes_(new char[size]), size_(size) {}
    void write(const void* p, std::size_t n) override
    {
        // Compared with the room left rather than as used_ + n, which could wrap. It trips when
        // the writing walk makes more bytes than the counting walk measured, before anything is
        // copied past the buffer.
        if (n > size_ - used_) throw std::runtime_error("Element larger than its measured size");
        if (n) std::memcpy(bytes_.get() + used_, p, n);
        used_ += n;
    }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return used_; }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_, used_ = 0;
};

// A zlib stream of stored blocks: the bytes as they are, framed and checksummed.
class StoredSink : public Sink {
public:
    StoredSink(Sink& target, int level) : target_(target), pending_(new char[kStoredBlock])
    {
        // The two header bytes go out on construction and count towards the size that finish
        // returns. The level is used for them alone; the data is not compressed.
        unsigned char head[2];
        zlib_header(level, head);
        emit(head, 2);
    }
    void write(const void* p, std::size_t n) override
    {
        const char* s = static_cast<const char*>(p);
        // The checksum covers the source bytes without the block framing, so it is taken here and
        // not in emit.
        adler_ = adler32_of(adler_, s, n);
        while (n) {
            // Whole blocks go out straight from the source, many to a write; the rest waits for
            // more bytes.
            if (used_ == 0 && n >= kStoredBlock) {
                // Capped at kBatch so that the heads and the piece list fit their arrays. Each
                // block gives two pieces, its head and its data; both are used in place, so they
                // must stay alive until write_parts returns.
                const std::size_t count = std::min(n / kStoredBlock, kBatch);
                unsigned char heads[kBatch][5];
                iovec parts[2 * kBatch];
                for (std::size_t k = 0; k < count; ++k) {
                    block_head(heads[k], kStoredBlock, false);
                    parts[2 * k] = {heads[k], 5};
                    parts[2 * k + 1] = {const_cast<char*>(s + k * kStoredBlock), kStoredBlock};
                }
                target_.write_parts(parts, 2 * count);
                produced_ += count * (5 + kStoredBlock);
                s += count * kStoredBlock;
                n -= count * kStoredBlock;
                continue;
            }
            // The rest is gathered in pending_, and a block goes out as soon as it is full.
            // Between calls used_ is therefore below kStoredBlock.
            const std::size_t take = std::min(n, kStoredBlock - used_);
            std::memcpy(pending_.get() + used_, s, take);
            used_ += take;
            s += take;
            n -= take;
            if (used_ == kStoredBlock) {
                block(pending_.get(), kStoredBlock, false);
                used_ = 0;
            }
        }
    }
    std::uint64_t finish()
    {
        // A last block is written even when nothing is pending, because a deflate stream ends with
        // a block marked final; with used_ at 0 it is just the five-byte head. Call this once,
        // after the last write.
        block(pending_.get(), used_, true);
        // zlib stores its Adler-32 most significant byte first, unlike the block lengths.
        const unsigned char sum[4] = {static_cast<unsigned char>(adler_ >> 24), static_cast<unsigned char>(adler_ >> 16),
                                      static_cast<unsigned char>(adler_ >> 8), static_cast<unsigned char>(adler_)};
        emit(sum, 4);
        return produced_;
    }

private:
    void emit(const void* p, std::size_t n)
    {
        target_.write(p, n);
        produced_ += n;
    }
    // The head of a deflate stored block: the final bit, then the length and its complement, low
    // byte first. For a last block of 100 bytes it is 01 64 00 9B FF. n has to fit 16 bits.
    static void block_head(unsigned char head[5], std::size_t n, bool last)
    {
        const std::uint16_t len = static_cast<std::uint16_t>(n);
        const std::uint16_t nlen = static_cast<std::uint16_t>(~len);
        head[0] = static_cast<unsigned char>(last ? 1 : 0);
        head[1] = static_cast<unsigned char>(len);
        head[2] = static_cast<unsigned char>(len >> 8);
        head[3] = static_cast<unsigned char>(nlen);
        head[4] = static_cast<unsigned char>(nlen >> 8);
    }
    void block(const char* p, std::size_t n, bool last)
    {
        unsigned char head[5];
        block_head(head, n, last);
        emit(head, 5);
        emit(p, n);
    }
    // Whole blocks handed to the target at once: 4 MiB.
    static constexpr std::size_t kBatch = 64;
    Sink& target_;
    std::unique_ptr<char[]> pending_;
    std::size_t used_ = 0;
    // Adler-32 starts from 1, not 0.
    std::uint32_t adler_ = 1;
    std::uint64_t produced_ = 0;
};

// A zlib stream made as it goes, for elements too large to compress as one buffer.
class DeflateSink : public Sink {
public:
    DeflateSink(Sink& target, int level) : target_(target)
    {
        if (deflateInit(&z_, level) != Z_OK) throw std::runtime_error("Failed to initialize zlib");
    }
    ~DeflateSink() override { deflateEnd(&z_); }
    void write(const void* p, std::size_t n) override
    {
        const char* s = static_cast<const char*>(p);
        while (n) {
            // avail_in is a 32-bit count, so large pieces go in steps of at most 1 GiB; 2.5 GiB
            // takes three rounds.
            const std::size_t step = std::min<std::size_t>(n, 1 << 30);
            z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(s));
            z_.avail_in = static_cast<uInt>(step);
            pump(Z_NO_FLUSH);
            s += step;
            n -= step;
        }
    }
    std::uint64_t finish()
    {
        // No input is left at this point, since each write pumps until zlib has taken it all;
        // Z_FINISH then drains what zlib still holds and ends the stream. No write may follow.
        z_.avail_in = 0;
        pump(Z_FINISH);
        return produced_;
    }

private:
    void pump(int mode)
    {
        for (;;) {
            z_.next_out = out_;
            z_.avail_out = sizeof out_;
            const int rc = deflate(&z_, mode);
            // Z_BUF_ERROR means that no progress was possible in this round, which zlib treats as
            // recoverable, so it is not an error here; the test at the end of the loop decides
            // whether to go on.
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
                throw std::runtime_error("Deflate error: " + std::to_string(rc));
            const std::size_t got = sizeof out_ - z_.avail_out;
            target_.write(out_, got);
            produced_ += got;
            // Finishing ends with the stream itself. Otherwise the input must be used up and the
            // output buffer left partly empty, because a full buffer may mean that zlib has more
            // bytes waiting.
            if (mode == Z_FINISH ? rc == Z_STREAM_END : (z_.avail_in == 0 && z_.avail_out != 0)) return;
        }
    }
    Sink& target_;
    z_stream z_{};
    Bytef out_[1 << 16];
    std::uint64_t produced_ = 0;
};

// A variable that the format's 32-bit fields cannot describe.
class TooLarge : public std::runtime_error {
public:
    TooLarge() : std::runtime_error("too large") {}
};

void put_u32(Sink& s, std::uint32_t v) { s.write(&v, 4); }

void put_zeros(Sink& s, std::size_t n)
{
    // n may be at most 8, the length of this array. Callers pass a fill up to the next 8-byte
    // boundary, or the 8 bytes of the empty offset field in the header.
    static const char zeros[8] = {};
    s.write(zeros, n);
}

// Writes one data element in the compact or the long form. One to four bytes share a single 8-byte
// unit with their tag, the count in the upper half of the first word. Longer data gets an 8-byte
// tag and zero fill, so 10 bytes take 8 + 10 + 6 = 24. A null pointer goes with a count of zero
// and leaves the bare tag.
void put_element(Sink& s, std::uint32_t type, const void* data, std::uint64_t bytes)
{
    if (bytes > kMax32) throw TooLarge();
    if (bytes >= 1 && bytes <= 4 && data) {
        put_u32(s, type | static_cast<std::uint32_t>(bytes) << 16);
        char small[4] = {};
        std::memcpy(small, data, static_cast<std::size_t>(bytes));
        s.write(small, 4);
        return;
    }
    put_u32(s, type);
    put_u32(s, static_cast<std::uint32_t>(bytes));
    if (bytes && data) s.write(data, static_cast<std::size_t>(bytes));
    put_zeros(s, static_cast<std::size_t>(pad8(bytes)));
}

// An element whose values are every stride-th run of elem bytes (the real or imaginary halves).
void put_gathered(Sink& s, std::uint32_t type, const char* base, std::uint64_t count, std::size_t elem,
                  std::size_t stride)
{
    // Values that already lie side by side need no gathering.
    if (stride == elem) return put_element(s, type, base, count * elem);
    const std::uint64_t bytes = count * elem;
    if (bytes > kMax32) throw TooLarge();
    // Has to pick the compact form for the same sizes as put_element, so the values are packed
    // together first. Two 2-byte values with a stride of 4 come from offsets 0 and 4 and fill all
    // four bytes.
    if (bytes <= 4 && bytes) {
        char small[4] = {};
        for (std::size_t k = 0; k < count; ++k) std::memcpy(small + k * elem, base + k * stride, elem);
        return put_element(s, type, small, bytes);
    }
    put_u32(s, type);
    put_u32(s, static_cast<std::uint32_t>(bytes));
    s.gather(base, static_cast<std::size_t>(count), elem, stride);
    put_zeros(s, static_cast<std::size_t>(pad8(bytes)));
}

// The array flags element, 16 bytes in all: an 8-byte tag, a word with the class in its lowest
// byte and the flags in the next, then nzmax, which is 0 except for sparse arrays.
void put_flags(Sink& s, int cls, std::uint8_t flags, std::uint32_t nzmax)
{
    put_u32(s, miUINT32);
    put_u32(s, 8);
    const std::uint8_t word[4] = {static_cast<std::uint8_t>(cls), flags, 0, 0};
    s.write(word, 4);
    put_u32(s, nzmax);
}

void put_dims(Sink& s, const std::vector<std::int64_t>& dims)
{
    // Dimensions are stored as 32-bit signed values, so a larger one makes the variable TooLarge
    // even when its data would fit. Fewer than two are filled up with ones: {5} becomes {5, 1}.
    // With two or more the payload is at least 8 bytes, so the long tag written here is the right
    // form.
    std::vector<std::int32_t> d;
    for (std::int64_t v : dims) {
        if (v < 0 || v > INT32_MAX) throw TooLarge();
        d.push_back(static_cast<std::int32_t>(v));
    }
    while (d.size() < 2) d.push_back(1);
    put_u32(s, miINT32);
    put_u32(s, static_cast<std::uint32_t>(4 * d.size()));
    s.write(d.data(), 4 * d.size());
    put_zeros(s, static_cast<std::size_t>(pad8(4 * d.size())));
}

void put_name(Sink& s, const std::string& name)
{
    if (name.empty()) {
        put_u32(s, miINT8);
        put_u32(s, 0);
        return;
    }
    // Short names take the compact form: "x" makes an 8-byte element, "signal" one of 8 + 6 + 2 =
    // 16 bytes.
    put_element(s, miINT8, name.data(), name.size());
}

std::vector<std::int64_t> dims_of(const zxArray* a)
{
    const std::int64_t* d = zxGetDimensions(a);
    return {d, d + zxGetNumberOfDimensions(a)};
}

// The product of the dimensions, 1 for an empty list. The errors thrown here are not among those
// that measure turns into a skipped variable, so they end the whole write.
std::uint64_t count_of(const std::vector<std::int64_t>& dims)
{
    std::uint64_t n = 1;
    for (std::int64_t d : dims) {
        if (d < 0) throw std::runtime_error("Negative dimension encountered");
        if (__builtin_mul_overflow(n, static_cast<std::uint64_t>(d), &n))
            throw std::runtime_error("Dimension product would overflow");
    }
    return n;
}

// How a numeric class is stored: the class in the array flags, the element type of its values, and
// the bytes of one real value. A complex value takes twice that size in memory, split into two
// elements on writing.
struct NumericKind {
    int matClass;
    std::uint32_t type;
    std::size_t size;
};

NumericKind numeric_kind(int zxclass)
{
    switch (zxclass) {
    case zxDOUBLE_CLASS: return {mxDOUBLE, miDOUBLE, 8};
    case zxSINGLE_CLASS: return {mxSINGLE, miSINGLE, 4};
    case zxINT8_CLASS: return {mxINT8, miINT8, 1};
    case zxUINT8_CLASS: return {mxUINT8, miUINT8, 1};
    case zxINT16_CLASS: return {mxINT16, miINT16, 2};
    case zxUINT16_CLASS: return {mxUINT16, miUINT16, 2};
    case zxINT32_CLASS: return {mxINT32, miINT32, 4};
    case zxUINT32_CLASS: return {mxUINT32, miUINT32, 4};
    case zxINT64_CLASS: return {mxINT64, miINT64, 8};
    case zxUINT64_CLASS: return {mxUINT64, miUINT64, 8};
    default: throw std::runtime_error("Numerical array real data is null");
    }
}

// For complex double and single arrays the result points at interleaved real and imaginary values,
// which put_contents separates with put_gathered. Null for a class that is not listed.
const char* dense_data(const zxArray* a, int zxclass, bool complex)
{
    switch (zxclass) {
    case zxDOUBLE_CLASS:
        return complex ? reinterpret_cast<const char*>(zxGetComplexDoublesRO(a))
                       : reinterpret_cast<const char*>(zxGetDoublesRO(a));
    case zxSINGLE_CLASS:
        return complex ? reinterpret_cast<const char*>(zxGetComplexSinglesRO(a))
                       : reinterpret_cast<const char*>(zxGetSinglesRO(a));
    case zxINT8_CLASS: return reinterpret_cast<const char*>(zxGetInt8sRO(a));
    case zxUINT8_CLASS: return reinterpret_cast<const char*>(zxGetUInt8sRO(a));
    case zxINT16_CLASS: return reinterpret_cast<const char*>(zxGetInt16sRO(a));
    case zxUINT16_CLASS: return reinterpret_cast<const char*>(zxGetUInt16sRO(a));
    case zxINT32_CLASS: return reinterpret_cast<const char*>(zxGetInt32sRO(a));
    case zxUINT32_CLASS: return reinterpret_cast<const char*>(zxGetUInt32sRO(a));
    case zxINT64_CLASS: return reinterpret_cast<const char*>(zxGetInt64sRO(a));
    case zxUINT64_CLASS: return reinterpret_cast<const char*>(zxGetUInt64sRO(a));
    default: return nullptr;
    }
}

// Values that a cell element or field value cannot be stored as.
bool substituted(const zxArray* a)
{
    // put_nested writes a text in place of such a value instead of leaving it out, because a cell
    // or struct needs one element for each position its dimensions promise.
    const int id = zxGetClassID(a);
    return zxIsFunctionHandle(a) || id == zxTABLE_CLASS || id == zxTIMETABLE_CLASS || id == zxCATEGORICAL_CLASS;
}

// Pre-order sizes of every miMATRIX element, filled by the counting pass, read by the writing one.
// Object values are collected by the counting pass; their ids (0: not collected) are read back
// in the same order by the writing one.
struct Layout {
    // A parent comes before its children. A 1x2 cell "c" holding two double scalars gives {168,
    // 56, 56}: each scalar has 16 (flags) + 16 (dimensions) + 8 (name) + 16 (data) bytes, and the
    // cell has 40 of its own plus two children of 56 + 8. The whole variable is then 8 +
    // sizes.front() = 176 bytes.
    std::vector<std::uint64_t> sizes;
    // The entry of sizes that the writing pass takes next. pack_variable rewinds it together with
    // idCursor when it walks a variable a second time.
    std::size_t cursor = 0;
    // Set by measure for the counting pass. Without it put_object records id 0.
    FileWrapper* objects = nullptr;
    std::vector<std::uint32_t> ids;
    std::size_t idCursor = 0;
};

// Cells and structs nested beyond what the reader takes back.
class TooDeep : public std::runtime_error {
public:
    TooDeep() : std::runtime_error("too deep") {}
};

// A top-level object value whose data could not be collected.
class NotCollected : public std::runtime_error {
public:
    NotCollected() : std::runtime_error("not collected") {}
};

void put_matrix(Sink& s, const std::string& name, const zxArray* a, Layout& L, int depth);
void put_contents(Sink& s, const std::string& name, const zxArray* a, Layout& L, int depth);

void put_nested(Sink& s, const zxArray* a, Layout& L, int depth)
{
    // A cell or field without a value is written as a 0x0 double, so that the elements after it
    // keep their places. The guard destroys the temporary even when the walk throws, and both
    // passes build the same one, so the measured size holds.
    if (!a) {
        zxArray* empty = zxCreateDoubleMatrix(0, 0, 0);
        std::unique_ptr<zxArray, void (*)(zxArray*)> guard(empty, zxDestroyArray);
        return put_matrix(s, "", empty, L, depth + 1);
    }
    if (substituted(a)) {
        zxArray* text = zxCreateString("Element failed to save.");
        std::unique_ptr<zxArray, void (*)(zxArray*)> guard(text, zxDestroyArray);
        return put_matrix(s, "", text, L, depth + 1);
    }
    put_matrix(s, "", a, L, depth + 1);
}

void put_chars(Sink& s, const zxArray* a, const std::vector<std::int64_t>& dims, std::uint64_t n)
{
    const char* p = zxGetCharsRO(a);
    // With plain ASCII one byte is one character, so the array's own dimensions and column-major
    // bytes can go out unchanged.
    const bool ascii = std::all_of(p, p + n, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        put_dims(s, dims);
        return put_element(s, miUTF8, p, n);
    }
    // Non-ASCII rows go out as UTF-16, the dimensions counted in characters.
    const std::size_t rows = dims.empty() ? 0 : static_cast<std::size_t>(dims[0]);
    // Dimensions after the first are folded into the columns: a 2x3x2 array is written as 2x6. The
    // caller handles empty arrays, so n is not zero here.
    const std::size_t cols = rows ? static_cast<std::size_t>(n / rows) : 0;
    std::vector<std::vector<std::uint16_t>> lines(rows);
    std::size_t width = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        std::string row(cols, ' ');
        // Characters lie column by column, so a row is picked out with a step of rows. Decoding
        // needs whole rows, since the bytes of one character lie along a row.
        for (std::size_t j = 0; j < cols; ++j) row[j] = p[i + j * rows];
        lines[i] = utf8_to_utf16(row.data(), row.size());
        width = std::max(width, lines[i].size());
    }
    // Rows can differ in length once decoded, so the matrix is as wide as the longest and shorter
    // rows end in spaces. For the rows "é" and "ab", two bytes each, the first shrinks to one unit
    // and gets one space, and the result is 2x2.
    std::vector<std::uint16_t> units(rows * width, ' ');
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < lines[i].size(); ++j) units[i + j * rows] = lines[i][j];
    put_dims(s, {static_cast<std::int64_t>(rows), static_cast<std::int64_t>(width)});
    put_element(s, miUTF16, units.data(), 2 * units.size());
}

void put_sparse(Sink& s, const zxArray* a, const std::string& name, int zxclass)
{
    const bool complex = zxIsComplex(a);
    const std::int64_t rows = static_cast<std::int64_t>(zxGetM(a)), cols = static_cast<std::int64_t>(zxGetN(a));
    const std::int64_t* ir = zxGetIrRO(a);
    const std::int64_t* jc = zxGetJcRO(a);
    // The last column start is the number of stored values, which may be less than the capacity
    // allocated. With entries at (0,0) and (2,1) of a 3x2 matrix, ir is {0, 2} and jc is {0, 1,
    // 2}, so nnz is 2.
    const std::int64_t nnz = jc[cols];
    if (nnz > INT32_MAX) throw TooLarge();
    const bool logical = zxclass == zxLOGICAL_CLASS;
    std::uint8_t flags = complex ? kFlagComplex : 0;
    if (logical) flags |= 0x12;
    put_flags(s, mxSPARSE, flags, static_cast<std::uint32_t>(nnz));
    put_dims(s, {rows, cols});
    put_name(s, name);
    // Narrowing to 32 bits loses nothing: put_dims has already refused larger dimensions, and the
    // column starts do not exceed nnz, checked above. Keep both checks ahead of this line.
    std::vector<std::int32_t> rows32(ir, ir + nnz), starts32(jc, jc + cols + 1);
    put_element(s, miINT32, rows32.data(), 4 * rows32.size());
    put_element(s, miINT32, starts32.data(), 4 * starts32.size());
    if (logical) return put_element(s, miUINT8, zxGetSparseLogicalsRO(a), static_cast<std::uint64_t>(nnz));
    const bool single = zxclass == zxSINGLE_CLASS;
    const std::size_t size = single ? 4 : 8;
    const char* v = single ? (complex ? reinterpret_cast<const char*>(zxGetSparseComplexSinglesRO(a))
                                      : reinterpret_cast<const char*>(zxGetSparseSinglesRO(a)))
                           : (complex ? reinterpret_cast<const char*>(zxGetSparseComplexDoublesRO(a))
                                      : reinterpret_cast<const char*>(zxGetSparseDoublesRO(a)));
    const std::uint32_t type = single ? miSINGLE : miDOUBLE;
    // Complex values are interleaved, so each half takes every second value. For double the real
    // parts start at v and the imaginary ones at v + 8, both with a stride of 16.
    const std::size_t stride = complex ? 2 * size : size;
    put_gathered(s, type, v, static_cast<std::uint64_t>(nnz), size, stride);
    if (complex) put_gathered(s, type, v + size, static_cast<std::uint64_t>(nnz), size, stride);
}

// An object value: a reference by object id to its cell in the subsystem data.
void put_object(Sink& s, const std::string& name, const zxArray* a, Layout& L, int depth)
{
    // The counting pass adds the object and notes its id, even a 0; the writing pass takes the ids
    // back in the same order and adds nothing. Both walks must therefore meet the objects in the
    // same sequence, also when a variable is packed on a worker thread.
    std::uint32_t id = 0;
    if (s.measuring()) {
        id = L.objects ? L.objects->addObject(a) : 0;
        L.ids.push_back(id);
    } else {
        id = L.ids.at(L.idCursor++);
    }
    // At the top level the variable is given up, which measure reports. Deeper down a text
    // replaces the object; it goes through put_contents, not put_matrix, because the tag and the
    // size entry of this element already exist.
    if (!id) {
        if (depth == 0) throw NotCollected();
        zxArray* text = zxCreateString("Element failed to save.");
        std::unique_ptr<zxArray, void (*)(zxArray*)> guard(text, zxDestroyArray);
        return put_contents(s, name, text, L, depth);
    }
    put_flags(s, mxOPAQUE, 0, 0);
    put_name(s, name);
    put_element(s, miINT8, "MCOS", 4);
    const char* cls = class_name(object_kind(a));
    put_element(s, miINT8, cls, std::strlen(cls));
    put_u32(s, miMATRIX);
    // The fixed size of the reference array below: 16 for flags, 16 for dimensions, 8 for the
    // empty name, and 8 + 24 for six words. It is written by hand and has no entry in Layout, so
    // this number must change along with its contents.
    put_u32(s, 72);
    put_flags(s, mxUINT32, 0, 0);
    put_dims(s, {6, 1});
    put_name(s, "");
    const std::uint32_t words[6] = {0xDD000000u, 2, 1, 1, id, 1};
    put_element(s, miUINT32, words, sizeof words);
}

void put_contents(Sink& s, const std::string& name, const zxArray* a, Layout& L, int depth)
{
    const int zxclass = zxGetClassID(a);
    // Objects are taken out before the class is looked at, since the switch below has no case for
    // them. Sparse arrays also go first, because their class is that of their values and would
    // lead to the dense code.
    if (object_kind(a) != ObjectKind::none) return put_object(s, name, a, L, depth);
    const std::vector<std::int64_t> dims = dims_of(a);
    const std::uint64_t n = count_of(dims);
    if (zxIsSparse(a)) return put_sparse(s, a, name, zxclass);
    switch (zxclass) {
    case zxCHAR_CLASS:
        put_flags(s, mxCHAR, 0, 0);
        // Empty text keeps its dimensions, such as 0x5, and no character pointer is asked for.
        if (n == 0) {
            put_dims(s, dims);
            put_name(s, name);
            return put_element(s, miUTF8, nullptr, 0);
        }
        {
            // The dimensions depend on the text: written into a side buffer first.
            MemorySink body;
            put_chars(body, a, dims, n);
            // Dimensions element first, then the name, then the data element.
            const std::size_t dimsBytes = 8 + load_u32(body.bytes.data() + 4) + pad8(load_u32(body.bytes.data() + 4));
            // dimsBytes takes the payload length from the second word of the dimensions tag: two
            // dimensions give 8 + 8 + 0 = 16 bytes, three give 8 + 12 + 4 = 24. This relies on
            // put_dims using the long tag. The name can then go between the two parts.
            s.write(body.bytes.data(), dimsBytes);
            put_name(s, name);
            s.write(body.bytes.data() + dimsBytes, body.bytes.size() - dimsBytes);
        }
        return;
    case zxLOGICAL_CLASS:
        put_flags(s, mxUINT8, kFlagLogical, 0);
        put_dims(s, dims);
        put_name(s, name);
        return put_element(s, miUINT8, n ? zxGetLogicalsRO(a) : nullptr, n);
    case zxCELL_CLASS:
        put_flags(s, mxCELL, 0, 0);
        put_dims(s, dims);
        put_name(s, name);
        // Stopping at a full sink matters when the head of a large cell is sampled: the remaining
        // elements would be walked for nothing. The counting sink is not full at any point, so
        // measuring covers them all.
        for (std::uint64_t i = 0; i < n && !s.full(); ++i) put_nested(s, zxGetCellRO(a, static_cast<std::int64_t>(i)), L, depth);
        return;
    case zxSTRUCT_CLASS: {
        put_flags(s, mxSTRUCT, 0, 0);
        put_dims(s, dims);
        put_name(s, name);
        const std::vector<std::string> fields = zelv::zxGetFieldNames(a);
        if (fields.empty()) {
            const std::int32_t one = 1;
            put_element(s, miINT32, &one, 4);
            return put_name(s, "");
        }
        // All names share one slot length, the longest plus a terminating zero. For "a" and
        // "value" it is 6, so the names start at offsets 0 and 6 of a 12-byte block whose zero
        // fill terminates them.
        std::size_t len = 0;
        for (const std::string& f : fields) len = std::max(len, f.size() + 1);
        const std::int32_t slot = static_cast<std::int32_t>(len);
        put_element(s, miINT32, &slot, 4);
        std::vector<char> names(len * fields.size(), 0);
        for (std::size_t k = 0; k < fields.size(); ++k) std::memcpy(names.data() + k * len, fields[k].data(), fields[k].size());
        put_u32(s, miINT8);
        put_u32(s, static_cast<std::uint32_t>(names.size()));
        s.write(names.data(), names.size());
        put_zeros(s, static_cast<std::size_t>(pad8(names.size())));
        // All fields of the first struct element come before those of the second, in the order of
        // the name table above; nothing else tells which field a value belongs to.
        for (std::uint64_t i = 0; i < n && !s.full(); ++i)
            for (const std::string& f : fields) put_nested(s, zxGetField(a, static_cast<std::int64_t>(i), f.c_str()), L, depth);
        return;
    }
    default: {
        const NumericKind k = numeric_kind(zxclass);
        const bool complex = zxIsComplex(a);
        put_flags(s, k.matClass, complex ? kFlagComplex : 0, 0);
        put_dims(s, dims);
        put_name(s, name);
        const char* p = n ? dense_data(a, zxclass, complex) : nullptr;
        if (n && !p) throw std::runtime_error("Numerical array real data is null");
        if (!complex) return put_element(s, k.type, p, n * k.size);
        // The real parts form one element and the imaginary parts a second. Three complex doubles
        // are read at offsets 0, 16, 32 and then at 8, 24, 40, giving 24 bytes each.
        put_gathered(s, k.type, p, n, k.size, 2 * k.size);
        put_gathered(s, k.type, p ? p + k.size : nullptr, n, k.size, 2 * k.size);
    }
    }
}

void put_matrix(Sink& s, const std::string& name, const zxArray* a, Layout& L, int depth)
{
    // Checked in the counting pass before anything is written for the variable, which also bounds
    // the recursion on deep values.
    if (depth > kMaxNesting) throw TooDeep();
    if (!s.measuring()) {
        put_u32(s, miMATRIX);
        // Takes its size before descending, so that the children find theirs next in the list.
        put_u32(s, static_cast<std::uint32_t>(L.sizes.at(L.cursor++)));
        return put_contents(s, name, a, L, depth);
    }
    auto& count = static_cast<CountSink&>(s).count;
    // The place is reserved before the children add theirs, which gives the parent-first order the
    // writing pass expects. It is kept as an index because the vector may move while it grows.
    const std::size_t slot = L.sizes.size();
    L.sizes.push_back(0);
    s.write(nullptr, 8);
    // Taken after the tag was counted, since the size field of an element leaves out its own 8
    // bytes. The parent still sees them in the running count.
    const std::uint64_t start = count;
    put_contents(s, name, a, L, depth);
    const std::uint64_t size = count - start;
    if (size > kMax32) throw TooLarge();
    L.sizes[slot] = size;
}

std::string header_text(const char* note)
{
    const std::time_t now = std::time(nullptr);
    char when[64] = {};
    ctime_r(&now, when);
    std::string text = std::string("VEZADO 5.0 MAT-file, Platform: PCWIN64, Created on: ") + when;
    // ctime_r ends its text with a line break, which has to go before the note is joined on.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (note && *note) text += std::string(": ") + note;
    // The text field is exactly 116 bytes: shorter text is filled with spaces and a long note is
    // cut off.
    text.resize(116, ' ');
    return text;
}

bool writable_class(int id)
{
    return (id >= 1 && id <= 10) || id == zxCHAR_CLASS || id == zxLOGICAL_CLASS || id == zxSTRUCT_CLASS ||
           id == zxCELL_CLASS || id == zxSTRING_CLASS || id == zxDATETIME_CLASS || id == zxDURATION_CLASS ||
           id == zxCALENDARDURATION_CLASS;
}

// Tells the user that a variable was left out, while the write goes on with the others. A null why
// means that the class itself cannot be written, and the message is then chosen from the value.
void report_skipped(const std::string& name, const zxArray* a, const char* why)
{
    zxPrintf("Failed to save variable: %s. \n", name.c_str());
    if (why) {
        zxPrintf("%s", why);
    } else if (zxIsFunctionHandle(a)) {
        zxPrintf("Function Handle variables are currently not supported for writing to MAT files.\n");
    } else {
        const std::string cls = zelv::zxTypeString(a);
        if (cls.empty())
            zxPrintf("Variable type is currently not supported for writing to MAT files.\n");
        else
            zxPrintf("%s variables are currently not supported for writing to MAT files.\n", cls.c_str());
    }
}

// The limit counts bytes. writeMatFile uses the result for measuring and for writing, which it
// must, since the length of the name is part of the measured size.
std::string cut_name(const std::string& name)
{
    if (name.size() <= kMaxNameLength) return name;
    const std::string cut = name.substr(0, kMaxNameLength);
    flush_output();
    std::fprintf(stderr, "Warning: '%s' exceeds Zelvara's maximum name length and will be truncated to '%s'.\n",
                 name.c_str(), cut.c_str());
    return cut;
}

const char* const too_large = "Variables larger than the format's 32-bit sizes cannot be written to MAT files.\n";
const char* const not_collected = "The object data of this variable could not be collected.\n";

// The sizes of a variable's elements, its objects collected into objects; null when it can be
// written, else the reason (its objects are then taken back out).
const char* measure(const std::string& name, const zxArray* a, Layout& L, FileWrapper& objects)
{
    CountSink counter;
    // Objects of a variable that fails halfway are removed down to this count; otherwise the
    // subsystem data would keep objects that no variable in the file refers to.
    const std::size_t before = objects.objectCount();
    L.objects = &objects;
    try {
        put_matrix(counter, name, a, L, 0);
    } catch (const TooLarge&) {
        objects.truncate(before);
        return too_large;
    } catch (const NotCollected&) {
        objects.truncate(before);
        return not_collected;
    } catch (const TooDeep&) {
        // Unlike the other two cases this is not a skipped variable: the exception ends the whole
        // write, before any variable has reached the file.
        throw std::runtime_error(nesting_message(name));
    }
    return nullptr;
}

// The zlib stream of n bytes into out, packed the way their head says; returns its size.
std::uint64_t pack_buffer(Sink& out, const char* p, std::size_t n, const Deflater& z)
{
    // Data no longer than the sample is compressed in one buffer without asking choose. Data over
    // kWholeBufferLimit is streamed, unless its head says stored, so that no buffer of that size
    // is needed.
    const Packing how = n > kSampleBytes ? z.choose(p, kSampleBytes) : Packing::buffer;
    if (how == Packing::stored) {
        StoredSink stored(out, z.level());
        stored.write(p, n);
        return stored.finish();
    }
    if (how == Packing::stream || n > kWholeBufferLimit) {
        DeflateSink stream(out, z.level());
        stream.write(p, n);
        return stream.finish();
    }
    const std::size_t room = z.bound(n);
    std::unique_ptr<char[]> packed(new char[room]);
    const std::size_t got = z.compress(p, n, packed.get(), room);
    out.write(packed.get(), got);
    return got;
}

// The zlib stream of bytes whose total is not known ahead: held until they pass the largest
// buffer compressed at once, then streamed the way their head says.
class PackSink : public Sink {
public:
    PackSink(Sink& out, const Deflater& z) : out_(out), z_(z) {}
    void write(const void* p, std::size_t n) override
    {
        const char* s = static_cast<const char*>(p);
        if (!stored_ && !deflated_) {
            // While the total is within the limit everything is held, and finish hands it to
            // pack_buffer with its size known.
            if (held_.bytes.size() + n <= kWholeBufferLimit) return held_.write(s, n);
            // The head decides, completed from these bytes when less is held.
            const std::size_t top = std::min(n, kSampleBytes - std::min(kSampleBytes, held_.bytes.size()));
            held_.write(s, top);
            s += top;
            n -= top;
            // The limit has been passed here, so one buffer is out of the question and any answer
            // but stored means a zlib stream.
            if (z_.choose(held_.bytes.data(), std::min(held_.bytes.size(), kSampleBytes)) == Packing::stored)
                stored_ = std::make_unique<StoredSink>(out_, z_.level());
            else
                deflated_ = std::make_unique<DeflateSink>(out_, z_.level());
            // Moved out before the replay. As one of the two sinks now exists, the inner write
            // sends the held bytes straight to it, ahead of the rest of this call.
            const std::vector<char> held = std::move(held_.bytes);
            write(held.data(), held.size());
        }
        if (stored_) stored_->write(s, n);
        else deflated_->write(s, n);
    }
    std::uint64_t finish()
    {
        if (stored_) return stored_->finish();
        if (deflated_) return deflated_->finish();
        return pack_buffer(out_, held_.bytes.data(), held_.bytes.size(), z_);
    }

private:
    Sink& out_;
    const Deflater& z_;
    MemorySink held_;
    std::unique_ptr<StoredSink> stored_;
    std::unique_ptr<DeflateSink> deflated_;
};

// The zlib stream of one variable's element into out, packed the way its head says (stored and
// zlib streams go out as the value is walked, without a copy of it); returns the stream's size.
std::uint64_t pack_variable(Sink& out, const std::string& name, const zxArray* a, Layout& L, const Deflater& z)
{
    const std::uint64_t size = 8 + L.sizes.front();
    // The sampling walk below advances both cursors, and a second walk has to begin with the same
    // sizes and object ids.
    const std::size_t cursor = L.cursor, ids = L.idCursor;
    HeadSink head(kSampleBytes);
    put_matrix(head, name, a, L, 0);
    // The sample then holds the complete element, tag included, so it is packed as it is and no
    // second walk is made.
    if (size <= kSampleBytes) return pack_buffer(out, head.bytes.data(), head.bytes.size(), z);
    // The walk starts again from the variable's first element.
    L.cursor = cursor;
    L.idCursor = ids;
    const Packing how = z.choose(head.bytes.data(), head.bytes.size());
    if (how == Packing::stored) {
        StoredSink stored(out, z.level());
        put_matrix(stored, name, a, L, 0);
        return stored.finish();
    }
    if (how == Packing::stream || size > kWholeBufferLimit) {
        DeflateSink stream(out, z.level());
        put_matrix(stream, name, a, L, 0);
        return stream.finish();
    }
    // Sized from the counting pass, so the element is built without growing a buffer; BufferSink
    // throws if the walk yields more.
    BufferSink whole(static_cast<std::size_t>(size));
    put_matrix(whole, name, a, L, 0);
    const std::size_t room = z.bound(whole.size());
    std::unique_ptr<char[]> packed(new char[room]);
    const std::size_t got = z.compress(whole.data(), whole.size(), packed.get(), room);
    out.write(packed.get(), got);
    return got;
}

// Writes one variable at the end of the file; a variable too large for the format is taken
// back out and reported.
void write_variable(FileSink& file, const std::string& name, const zxArray* a, Layout& L, const Deflater* z)
{
    // Without a Deflater the element goes to the file as it is, and its sizes are already known
    // from measuring.
    if (!z) return put_matrix(file, name, a, L, 0);
    const std::uint64_t start = file.tell();
    put_u32(file, miCOMPRESSED);
    // The packed size is not known yet, so a zero holds its place and is filled in at start + 4
    // afterwards.
    put_u32(file, 0);
    const std::uint64_t packed = pack_variable(file, name, a, L, *z);
    // The measured limit applies to the unpacked contents. The framing of stored blocks adds to
    // it, so a variable just below the limit can still end up above it.
    if (packed > kMax32) {
        file.cut(start);
        return report_skipped(name, a, too_large);
    }
    const std::uint64_t end = file.tell();
    file.seek(start + 4);
    put_u32(file, static_cast<std::uint32_t>(packed));
    // Back to the end, or the next variable would overwrite this one.
    file.seek(end);
}

const char* class_word(const zxArray* a)
{
    if (zxIsSparse(a)) return "sparse";
    switch (zxGetClassID(a)) {
    case zxCELL_CLASS: return "cell";
    case zxSTRUCT_CLASS: return "struct";
    case zxCHAR_CLASS: return "char";
    case zxDOUBLE_CLASS: return "double";
    case zxSINGLE_CLASS: return "float";
    case zxINT8_CLASS: return "int8";
    case zxUINT8_CLASS: return "uint8";
    case zxINT16_CLASS: return "int16";
    case zxUINT16_CLASS: return "uint16";
    case zxINT32_CLASS: return "int32";
    case zxUINT32_CLASS: return "uint32";
    case zxINT64_CLASS: return "int64";
    case zxUINT64_CLASS: return "uint64";
    case zxLOGICAL_CLASS: return "logical";
    case zxSTRING_CLASS: return "string";
    case zxDATETIME_CLASS: return "datetime";
    case zxDURATION_CLASS: return "duration";
    case zxCALENDARDURATION_CLASS: return "calendarDuration";
    default: return "unknown";
    }
}

// Compressed variables made on worker threads, each in memory, then written in the given order.
// Any failure of a task fails the whole write.
void write_parallel(FileSink& file, const std::vector<std::pair<std::string, const zxArray*>>& vars,
                    std::vector<Layout>& layouts, int level, int threads)
{
    struct Result {
        std::vector<char> bytes;
        bool fits = true;
        std::exception_ptr error;
    };
    std::vector<Result> results(vars.size());
    // Hands each index to one worker. A worker touches just the result and layout of its own
    // index, so these need no lock; print guards the messages.
    std::atomic<std::size_t> next{0};
    std::mutex print;
    auto work = [&] {
        std::unique_ptr<Deflater> z;
        for (std::size_t k; (k = next++) < vars.size();) {
            Result& r = results[k];
            try {
                // Each thread makes its own Deflater with its first variable, inside the try so
                // that a failure there is kept as that variable's error.
                if (!z) z = std::make_unique<Deflater>(level);
                MemorySink mem;
                put_u32(mem, miCOMPRESSED);
                put_u32(mem, 0);
                const std::uint64_t packed = pack_variable(mem, vars[k].first, vars[k].second, layouts[k], *z);
                // Leaves bytes empty; the variable is reported after the threads have joined, in
                // its turn.
                if (!(r.fits = packed <= kMax32)) continue;
                const std::uint32_t n = static_cast<std::uint32_t>(packed);
                std::memcpy(mem.bytes.data() + 4, &n, 4);
                r.bytes = std::move(mem.bytes);
                std::lock_guard<std::mutex> lock(print);
                std::printf("Writing matrix: %s, type: %s, is sparse: %d\n", vars[k].first.c_str(),
                            class_word(vars[k].second), zxIsSparse(vars[k].second) ? 1 : 0);
                std::fflush(stdout);
            } catch (...) {
                // An exception that left the thread function would terminate the process, so it is
                // kept and thrown again by the calling thread.
                r.error = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // No more threads than variables, and none for an empty list. The packed bytes of all
    // variables stay in memory until the last thread has joined.
    for (int t = 0; t < std::min<int>(threads, static_cast<int>(vars.size())); ++t) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
    for (std::size_t k = 0; k < vars.size(); ++k) {
        if (results[k].error) std::rethrow_exception(results[k].error);
        if (!results[k].fits) report_skipped(vars[k].first, vars[k].second, too_large);
        else file.write(results[k].bytes.data(), results[k].bytes.size());
    }
}

// The output goes to a temporary file beside the file the path names, renamed over it once complete.
class TempFile {
public:
    explicit TempFile(const std::string& path) : target_(path), out_(path)
    {
        if (out_.fd() < 0) throw std::runtime_error("Failed to open file for writing: " + path);
        f_ = fdopen(out_.fd(), "wb");
        if (!f_) throw std::runtime_error("Failed to open file for writing: " + path);
        // From here on the stream owns the descriptor, and fclose closes it. This comes after the
        // check of fdopen, since a failed call takes nothing over.
        out_.release();
        // A buffer of our own: without one the library takes the size it likes (a page).
        std::setvbuf(f_, buffer_.get(), _IOFBF, kBuffer);
    }
    ~TempFile()
    {
        if (f_) std::fclose(f_);
    }
    std::FILE* file() { return f_; }
    void commit()
    {
        // A full disk may show up as late as the flush or the close, so both results are checked
        // before the file takes the target's name. The close happens even after a failed flush,
        // and f_ is cleared so that the destructor does not close it twice.
        const bool ok = std::fflush(f_) == 0 && !std::ferror(f_);
        const bool closed = std::fclose(f_) == 0;
        f_ = nullptr;
        if (!ok || !closed) throw std::runtime_error("Failed to write file data");
        if (!out_.commit()) throw std::runtime_error("Failed to open file for writing: " + target_);
    }

private:
    static constexpr std::size_t kBuffer = std::size_t{1} << 20;
    std::string target_;
    zelv::file_replacement out_;
    // Outlives the stream, which is closed in the destructor's body.
    std::unique_ptr<char[]> buffer_{new char[kBuffer]};
    std::FILE* f_ = nullptr;
};

}  // namespace

bool nested_too_deeply(const zxArray* top)
{
    // The walk keeps its own stack: the value may be far deeper than the limit.
    struct Level {
        const zxArray* a;
        std::vector<std::string> fields;
        std::uint64_t next = 0, count = 0;
    };
    std::vector<Level> path;
    auto enter = [&](const zxArray* a) {
        // Only plain cells and structs have children to visit. Null values, objects and all other
        // classes are leaves and are not put on the stack.
        if (!a || object_kind(a) != ObjectKind::none || (!zxIsCell(a) && !zxIsStruct(a))) return;
        Level l{a, {}};
        const std::uint64_t n = zxGetNumberOfElements(a);
        if (zxIsStruct(a)) l.fields = zelv::zxGetFieldNames(a);
        // A struct has one child per element and field. Without fields the count is 0 and the
        // level is dropped at once, so an empty field list further down does mean a cell.
        l.count = zxIsStruct(a) ? n * l.fields.size() : n;
        path.push_back(std::move(l));
    };
    enter(top);
    while (!path.empty()) {
        Level& l = path.back();
        if (l.next == l.count) {
            path.pop_back();
            continue;
        }
        // The next value sits one level below l, where the writer's depth is path.size().
        if (path.size() > static_cast<std::size_t>(kMaxNesting)) return true;
        // For a struct, k runs through the fields of one element before the next: with two fields,
        // k = 5 is field 1 of element 2.
        const std::uint64_t k = l.next++;
        const zxArray* child =
            l.fields.empty() ? zxGetCellRO(l.a, static_cast<std::int64_t>(k))
                             : zxGetField(l.a, static_cast<std::int64_t>(k / l.fields.size()), l.fields[k % l.fields.size()].c_str());
        // May move the vector and leave l dangling, so l is not used after this call.
        enter(child);
    }
    return false;
}

void writeMatFile(const std::string& path, const MatVariableMap& variables, int level, int threads,
                  const char* note)
{
    // The arguments are checked before the temporary file is made, so a bad call touches nothing
    // on disk.
    if (level < 0 || level > 9) throw std::invalid_argument("Deflate level must be between 0 and 9");
    for (const auto& [name, a] : variables)
        if (name.empty() && a) throw std::invalid_argument("Root Array can't have an empty name");
    TempFile out(path);
    FileSink file(out.file());
    const std::string text = header_text(note);
    file.write(text.data(), 116);
    // Holds the place of the subsystem offset, filled in at the end if there are objects. Text,
    // offset, version and byte order mark make 116 + 8 + 2 + 2 = 128 bytes.
    put_zeros(file, 8);
    const std::uint16_t version = 0x0100;
    // Numbers go out as they lie in memory, and "IM" tells readers that this is little-endian
    // order.
    file.write(&version, 2);
    file.write("IM", 2);
    // Every variable is measured in order first: its object values are collected then, so that
    // object ids follow the order of the references in the file.
    FileWrapper objects;
    std::vector<std::pair<std::string, const zxArray*>> chosen;
    std::vector<Layout> layouts;
    for (const auto& [name, a] : variables) {
        if (!a) continue;
        if (!writable_class(zxGetClassID(a)) || zxIsFunctionHandle(a)) {
            report_skipped(name, a, nullptr);
            continue;
        }
        const std::string cut = cut_name(name);
        Layout L;
        if (const char* why = measure(cut, a, L, objects)) {
            report_skipped(name, a, why);
            continue;
        }
        // chosen and layouts grow together: the same index belongs to the same variable in both.
        chosen.emplace_back(cut, a);
        layouts.push_back(std::move(L));
    }
    std::unique_ptr<Deflater> z;
    // Worker threads make their own, so this one serves the sequential path and the object data.
    // At level 0 it stays null, which write_variable takes as uncompressed.
    if (level > 0 && (threads <= 0 || objects.objectCount())) z = std::make_unique<Deflater>(level);
    if (threads > 0 && level > 0)
        write_parallel(file, chosen, layouts, level, threads);
    else
        for (std::size_t k = 0; k < chosen.size(); ++k)
            write_variable(file, chosen[k].first, chosen[k].second, layouts[k], z.get());
    if (objects.objectCount()) {
        // The subsystem data goes last; the header keeps its offset.
        const std::uint64_t at = file.tell();
        if (level == 0) {
            objects.writeSubsystem([&](const char* p, std::size_t n) { file.write(p, n); });
        } else {
            // One compressed element, no fill after it.
            put_u32(file, miCOMPRESSED);
            put_u32(file, 0);
            PackSink packer(file, *z);
            objects.writeSubsystem([&](const char* p, std::size_t n) { packer.write(p, n); });
            const std::uint64_t packed = packer.finish();
            // The variables that refer to these objects are already in the file, so nothing can be
            // skipped at this point and the whole write fails.
            if (packed > kMax32) throw std::runtime_error("Object data beyond the format's 32-bit sizes");
            const std::uint64_t end = file.tell();
            file.seek(at + 4);
            put_u32(file, static_cast<std::uint32_t>(packed));
            file.seek(end);
        }
        // The offset field follows the 116 bytes of text. It receives the position of the
        // element's tag, not of its data.
        file.seek(116);
        file.write(&at, 8);
    }
    // Comes last: an exception anywhere above leaves before the file is renamed over the target.
    out.commit();
}

}  // namespace matstore
