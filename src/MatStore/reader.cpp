// Reading MAT files: header, top-level elements (inflated when compressed) and the arrays they hold.
#include "reader.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <omp.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "compression.hpp"
#include "convert.hpp"
#include "mcos.hpp"
#include "text_units.hpp"
#include "writer.hpp"

namespace matstore {

namespace {

// Maps a MAT file into memory, walks its top-level elements in file order, and either builds
// arrays into a map or, without values, collects descriptions. An element reaches the map by one
// of two routes: a compressed plain numeric array may be inflated straight into its final storage,
// while the rest passes through top() and the recursive parse(), which picks a builder by class
// code. Object references cannot be built where they stand, so they wait in pending_ with the path
// leading to them until the subsystem element is reached. The calls must run in order: open()
// first, then readAll(), which reads the mapping that the destructor removes.
[[noreturn]] void broken(const char* what) { throw MatIOFormatException(what); }

// Nesting beyond the limit: reported as it is by every level it passes.
class TooDeep : public MatIOFormatException {
public:
    using MatIOFormatException::MatIOFormatException;
};

// The text of a failure inside a nested element, with one prefix however deep it arose.
std::string nested_failure(const char* prefix, const char* what)
{
    // Both prefixes are tested whichever one is being added, so a failure that crossed a cell
    // inside an object keeps the prefix nearest its origin instead of collecting one per level.
    static const char* const prefixes[] = {"Error processing cell element: ", "Error processing object property: "};
    for (const char* p : prefixes)
        if (std::strncmp(what, p, std::strlen(p)) == 0) return what;
    return std::string(prefix) + what;
}

// Product of the dimensions, refused when it overflows.
std::uint64_t element_count(const std::vector<std::uint64_t>& dims)
{
    // Starting from 1 lets a zero dimension turn the count into 0. The check runs at each step, so
    // 65536 x 65536 x 65536 x 65536 (2^64) is refused, even if a zero dimension were to follow.
    std::uint64_t n = 1;
    for (std::uint64_t d : dims)
        if (__builtin_mul_overflow(n, d, &n)) broken("Dimension product would overflow");
    return n;
}

// Covers just the ten numeric classes. Logical, char and sparse codes throw here, so callers must
// deal with them before asking.
int zx_class_of(int code)
{
    switch (code) {
    case mxDOUBLE: return zxDOUBLE_CLASS;
    case mxSINGLE: return zxSINGLE_CLASS;
    case mxINT8: return zxINT8_CLASS;
    case mxUINT8: return zxUINT8_CLASS;
    case mxINT16: return zxINT16_CLASS;
    case mxUINT16: return zxUINT16_CLASS;
    case mxINT32: return zxINT32_CLASS;
    case mxUINT32: return zxUINT32_CLASS;
    case mxINT64: return zxINT64_CLASS;
    case mxUINT64: return zxUINT64_CLASS;
    default: throw MatIOException("Unsupported numerical class type");
    }
}

// Destroys an array being built unless it was handed over.
struct Owned {
    // Null means nothing is owned. Builders keep their array here because the conversion steps
    // that follow may throw, and the array would leak otherwise.
    zxArray* a = nullptr;
    ~Owned() { if (a) zxDestroyArray(a); }
    // Clearing the pointer first is what keeps the destructor from freeing an array the caller now
    // owns.
    zxArray* release() { zxArray* r = a; a = nullptr; return r; }
};

// The creators differ in the integer type of their dimension list: numeric and logical arrays take
// this one, while char, cell and struct arrays take signed_dims().
std::vector<std::size_t> size_dims(const std::vector<std::uint64_t>& dims)
{
    return {dims.begin(), dims.end()};
}
std::vector<std::int64_t> signed_dims(const std::vector<std::uint64_t>& dims)
{
    return {dims.begin(), dims.end()};
}

// The n values of a data part converted into T at dst; the part must hold them all.
template <class T> void take_values(const Element& part, std::uint64_t n, T* dst)
{
    // A size of zero marks a type that holds no convertible numbers. It must be refused before the
    // division below.
    const std::size_t size = type_size(part.type);
    if (!size) throw MatIOException("Unsupported source data type");
    // Dividing the bytes instead of multiplying n avoids overflow with a huge n. For 20 bytes of
    // an 8-byte type, 20 / 8 = 2, so n = 3 is refused; surplus bytes are ignored.
    if (part.data.n / size < n) broken("Variable data is shorter than its dimensions");
    convert_into<T>(part.data.p, static_cast<std::size_t>(n), part.type, dst);
}

// Storage of a dense numeric array created by zxCreateNumericArray.
void* storage_of(zxArray* a, int zxclass, bool complex)
{
    // The complex flag matters for double and single alone. Integer classes ignore it, which holds
    // because numeric() turns complex integers into double before it gets here.
    switch (zxclass) {
    case zxDOUBLE_CLASS: return complex ? static_cast<void*>(zxGetComplexDoubles(a)) : zxGetDoubles(a);
    case zxSINGLE_CLASS: return complex ? static_cast<void*>(zxGetComplexSingles(a)) : zxGetSingles(a);
    case zxINT8_CLASS: return zxGetInt8s(a);
    case zxUINT8_CLASS: return zxGetUInt8s(a);
    case zxINT16_CLASS: return zxGetInt16s(a);
    case zxUINT16_CLASS: return zxGetUInt16s(a);
    case zxINT32_CLASS: return zxGetInt32s(a);
    case zxUINT32_CLASS: return zxGetUInt32s(a);
    case zxINT64_CLASS: return zxGetInt64s(a);
    case zxUINT64_CLASS: return zxGetUInt64s(a);
    default: return nullptr;
    }
}

// Fills storage that already has room for n values, or 2n when an imaginary part is given. The
// file keeps the two parts apart while the array interleaves them, so both are converted into
// temporaries first: re {1, 2} and im {3, 4} become 1, 3, 2, 4.
template <class T> void fill_dense(void* storage, const Element& re, const Element* im, std::uint64_t n)
{
    T* dst = static_cast<T*>(storage);
    if (!im) return take_values<T>(re, n, dst);
    std::vector<T> r(static_cast<std::size_t>(n)), i(static_cast<std::size_t>(n));
    take_values<T>(re, n, r.data());
    take_values<T>(*im, n, i.data());
    for (std::size_t k = 0; k < n; ++k) {
        dst[2 * k] = r[k];
        dst[2 * k + 1] = i[k];
    }
}

}  // namespace

// With values false the reader only describes: the builders stop once the description is filled
// and return null, and no object reference is queued.
MatReader::MatReader(const std::string& path, bool values) : path_(path), values_(values) {}

// Pages of the mapping that are done with leave memory at once (they are read again if needed).
void MatReader::release_pages(Span s)
{
    // The range is rounded inwards to whole pages, since the first and last page may also hold
    // bytes of neighbouring elements. With 4096-byte pages, a span from 5000 to 15000 releases
    // 8192 to 12288, and a span that covers no whole page releases nothing.
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(s.p) + page - 1) / page * page;
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(s.p) + s.n) / page * page;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

MatReader::~MatReader()
{
    if (map_) munmap(const_cast<char*>(map_), size_);
}

// Returns false when the path cannot be opened, is not a regular file, or cannot be mapped. An
// empty file cannot be mapped at all, yet it counts as opened, and readAll() then refuses it for
// its size.
bool MatReader::open()
{
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    size_ = ok ? static_cast<std::uint64_t>(st.st_size) : 0;
    if (ok && size_) {
        // The mapping outlives the descriptor, which is why the descriptor can be closed below on
        // success and failure alike.
        void* m = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (m != MAP_FAILED) {
            madvise(m, size_, MADV_SEQUENTIAL);
            map_ = static_cast<const char*>(m);
        }
    }
    ::close(fd);
    return ok && (map_ || size_ == 0);
}

namespace {
void warn_unresolved(const std::string& name, bool nested);

// A later variable of the same name replaces the earlier one.
void store(MatVariableMap& map, const std::string& name, zxArray* a)
{
    // The map owns its arrays, so the replaced one has to be destroyed here or nobody would free
    // it.
    auto it = map.find(name);
    if (it != map.end()) {
        zxDestroyArray(it->second);
        it->second = a;
    } else {
        map.emplace(name, a);
    }
}
}

// Takes the elements strictly in file order, which lets a later variable replace an earlier one of
// the same name and lets references queue up before the subsystem element that resolves them.
// Throws on a malformed file; variables stored before that point remain in the map.
void MatReader::readAll(MatVariableMap& map, std::vector<MatIOContainer>& desc)
{
    // A file without the whole header, or without the byte order mark at its end, is something else.
    const std::string not_mat = "文件 '" + path_ + "' 不是 MAT 文件。";
    if (size_ < kHeaderSize) broken(not_mat.c_str());
    const char* header = map_;
    // The header fields are copied out with memcpy because offset 116 is not a multiple of 8, so
    // reading through a cast pointer could be misaligned.
    std::int64_t subsys;
    std::memcpy(&subsys, header + 116, 8);
    std::uint16_t version;
    std::memcpy(&version, header + 124, 2);
    if (version == 0x0200 || version == 0x0049)
        zxErrMsgTxt("Warning: VEZADO v7.3 (HDF5) MAT-files are currently not supported. ");
    if (header[126] == 'M' && header[127] == 'I') broken("Big-endian MAT files are not supported");
    if (header[126] != 'I' || header[127] != 'M') broken(not_mat.c_str());
    std::uint64_t pos = kHeaderSize;
    // Every byte after the header belongs to an element: a cut tag or cut data is a cut file.
    while (pos < size_) {
        // The differences are taken from size_ rather than by adding to pos, so a large length in
        // the file cannot wrap the comparison.
        if (size_ - pos < 8) broken("Failed to read entry tag");
        const char* tag = map_ + pos;
        const std::uint32_t w = load_u32(tag);
        // A tag whose upper half is not zero is the short form, with the length above and the type
        // below: 0x00040005 means type 5 with 4 bytes. Otherwise the length is the second word.
        const std::uint32_t type = (w >> 16) ? (w & 0xffff) : w;
        const std::uint64_t len = (w >> 16) ? (w >> 16) : load_u32(tag + 4);
        if (len > size_ - pos - 8) broken("Failed to read variable data");
        // The subsystem element is known by its position alone, the header's offset matching pos.
        // It is never treated as a variable, even when nothing is waiting for it.
        const bool subsystem = subsys > 0 && static_cast<std::uint64_t>(subsys) == pos;
        std::uint64_t next = pos + 8 + len;
        // Lengths of arrays and compressed elements are taken as they stand; the other types are
        // followed by padding that the length leaves out.
        if (type != miMATRIX && type != miCOMPRESSED) next += pad8(len);
        if (subsystem && len && values_ && !pending_.empty()) {
            const Span body{map_ + pos + 8, static_cast<std::size_t>(len)};
            if (type == miCOMPRESSED) {
                const Inflated inner = inflate_element(body.p, body.n);
                resolve_objects({inner.bytes.get(), inner.size}, map);
            } else {
                // resolve_objects() expects a whole element, so the span starts at the tag and is
                // 8 bytes longer than the body. Inflated data already begins with such a tag.
                resolve_objects({tag, static_cast<std::size_t>(len + 8)}, map);
            }
        } else if (!subsystem && len) {
            const Span body{map_ + pos + 8, static_cast<std::size_t>(len)};
            Direct plan;
            // The order of these tests matters: build_direct() needs the plan that direct_plan()
            // fills, and when either returns false the map is untouched and the ordinary route
            // below takes the same variable.
            if (type == miCOMPRESSED && direct_plan(body, plan) && build_direct(plan, map)) {
                release_pages(body);
            } else if (type == miCOMPRESSED) {
                const Inflated inner = inflated_at(pos, body, subsys);
                // The inflated bytes are owned by inner, and e points into them, so inner has to
                // live until top() has copied what it needs.
                const Element e = read_element({inner.bytes.get(), inner.size}, 0);
                if (e.type != miMATRIX) broken("Compressed element does not hold an array");
                top(e.data, map, desc);
            } else {
                top(body, map, desc);
                release_pages(body);
            }
        }
        // Padding after the last element may be absent from the file, so the position is held to
        // size_ to end the loop.
        pos = std::min(next, size_);
    }
    // Whatever still waits here had no subsystem element to resolve it. After a successful visit
    // to resolve_objects() the list is already empty.
    for (const Pending& p : pending_) warn_unresolved(p.name, !p.path.empty());
    pending_.clear();
}

// Compressed variables that follow one another, from pos on, within kInflateAhead bytes of
// inflated data; none when there is only one or only one thread.
void MatReader::plan_ahead(std::uint64_t pos, std::int64_t subsys)
{
    ahead_.clear();
    next_ahead_ = 0;
    // The list is cleared before this test, so with one thread inflated_at() finds nothing planned
    // and inflates the variable alone.
    if (omp_get_max_threads() < 2) return;
    std::uint64_t total = 0;
    while (pos < size_ && size_ - pos >= 8) {
        const std::uint32_t w = load_u32(map_ + pos);
        const std::uint64_t len = load_u32(map_ + pos + 4);
        // The run ends at the first tag that is not a usable compressed one. Nothing is reported
        // here, because readAll() meets the same tag later and judges it then.
        if ((w >> 16) || w != miCOMPRESSED || len == 0 || len > size_ - pos - 8) break;
        if (subsys > 0 && static_cast<std::uint64_t>(subsys) == pos) break;
        const Span body{map_ + pos + 8, static_cast<std::size_t>(len)};
        Direct plan;
        // A variable that can be inflated straight into its array never asks for inflated_at(), so
        // planning it would do the work twice and leave an entry that is never collected.
        if (direct_plan(body, plan)) break;
        // A stream whose head cannot be read fails at once when inflated.
        std::uint64_t room = 0;
        inflated_room(body.p, body.n, room);
        // The first variable is admitted whatever its size, as it is needed now. Later ones must
        // fit in the remaining room, which bounds the memory held by results waiting for their
        // turn.
        if (!ahead_.empty() && total + room > kInflateAhead) break;
        total += room;
        ahead_.push_back({pos, body, {}, nullptr});
        pos += 8 + len;
    }
    if (ahead_.size() < 2) ahead_.clear();
}

// The inflated element of the compressed variable whose tag is at pos: inflated with the ones
// after it on the team's threads, or alone.
Inflated MatReader::inflated_at(std::uint64_t pos, Span body, std::int64_t subsys)
{
    // A new plan is made only once the previous one is used up or does not match this position.
    // Entries are consumed in file order, so normally each call just takes the next one.
    if (next_ahead_ == ahead_.size() || ahead_[next_ahead_].pos != pos) {
        plan_ahead(pos, subsys);
        const std::int64_t n = static_cast<std::int64_t>(ahead_.size());
        if (n > 1) {
#pragma omp parallel for num_threads(static_cast<int>(std::min<std::int64_t>(n, omp_get_max_threads()))) schedule(dynamic, 1)
            // Each iteration touches only its own entry of ahead_, and the vector does not change
            // size during the loop, so no locking is needed. Dynamic scheduling with a chunk of
            // one suits streams of very different sizes.
            for (std::int64_t k = 0; k < n; ++k) {
                Ahead& a = ahead_[static_cast<std::size_t>(k)];
                try {
                    a.inner = inflate_element(a.body.p, a.body.n);
                    release_pages(a.body);
                } catch (...) {
                    // An exception must not leave an OpenMP region, so it is kept with its entry.
                    a.error = std::current_exception();
                }
            }
        }
    }
    if (next_ahead_ < ahead_.size()) {
        Ahead& a = ahead_[next_ahead_++];
        // Rethrown only when this variable's turn comes, so the variables before it are stored
        // first, just as they would be when inflating one at a time.
        if (a.error) std::rethrow_exception(a.error);
        // Moving hands the buffer to the caller, so it is freed when that variable is done and not
        // when the whole batch is.
        return std::move(a.inner);
    }
    // Reached when the plan is empty: a single thread, or no second variable to pair with this
    // one.
    Inflated inner = inflate_element(body.p, body.n);
    release_pages(body);
    return inner;
}

namespace {

// The stored type of each numeric class's own values.
std::uint32_t own_type(int code)
{
    // The table is indexed by distance from mxDOUBLE, so its order must follow the class codes up
    // to mxUINT64. Zero stands for a class that is not numeric.
    static const std::uint32_t types[] = {miDOUBLE, miSINGLE, miINT8,  miUINT8, miINT16,
                                          miUINT16, miINT32,  miUINT32, miINT64, miUINT64};
    return code >= mxDOUBLE && code <= mxUINT64 ? types[code - mxDOUBLE] : 0;
}

// The tag at off of the n bytes at p when it and its data lie inside them: type, data and the
// bytes it takes.
bool tag_inside(const char* p, std::size_t n, std::size_t off, Element& e)
{
    // Testing off first keeps the unsigned subtraction from wrapping when an earlier element ended
    // beyond the bytes at hand.
    if (off > n || n - off < 8) return false;
    const std::uint32_t w = load_u32(p + off);
    if (w >> 16) {
        // In the short form the data sits in the second half of the 8-byte tag, which is why the
        // element takes 8 bytes in total and cannot hold more than 4.
        e = {w & 0xffff, {p + off + 4, w >> 16}, 8};
        return (w >> 16) <= 4;
    }
    const std::uint64_t len = load_u32(p + off + 4);
    if (len + pad8(len) > n - off - 8) return false;
    e = {w, {p + off + 8, static_cast<std::size_t>(len)}, static_cast<std::size_t>(8 + len + pad8(len))};
    return true;
}

}  // namespace

// Decides whether an inflated stream is nothing but a real numeric array stored in its own type,
// so that its bytes can become the array without conversion. False is not an error: it means the
// variable needs the general route, which also reports real damage. The plan may be partly filled
// in that case and must not be used.
bool MatReader::direct_plan(Span body, Direct& plan) const
{
    if (!values_ || !plan.stream.read(body.p, body.n)) return false;
    // The head: the array tag, flags, dimensions, name and the values' tag.
    char head[512];
    // Only this much is inflated to judge the variable. A name so long that the values' tag falls
    // outside the head makes tag_inside() or the later bounds test fail, and the general route
    // takes over.
    const std::size_t h = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof head, plan.stream.size()));
    plan.stream.copy(0, h, head);
    // The array must fill the stream exactly, its 8-byte tag included.
    if (h < 8 || load_u32(head) != miMATRIX || 8 + std::uint64_t{load_u32(head + 4)} != plan.stream.size()) return false;
    const std::uint64_t inner = load_u32(head + 4);
    Element flags, dims, name;
    if (!tag_inside(head, h, 8, flags) || flags.type != miUINT32 || flags.data.n != 8) return false;
    const int code = static_cast<std::uint8_t>(flags.data.p[0]);
    const std::uint8_t fl = static_cast<std::uint8_t>(flags.data.p[1]);
    // Complex data needs interleaving and logical data needs conversion to bool, so neither can be
    // copied as it is.
    if (!own_type(code) || (fl & (kFlagComplex | kFlagLogical | 0x01))) return false;
    std::size_t off = 8 + flags.total;
    if (!tag_inside(head, h, off, dims) || dims.total == 8 || dims.data.n < 8 || dims.data.n % 4) return false;
    off += dims.total;
    if (!tag_inside(head, h, off, name)) return false;
    off += name.total;
    // The values' tag in full form, their bytes the rest of the element.
    if (off > h || h - off < 8 || load_u32(head + off) != own_type(code)) return false;
    plan.bytes = load_u32(head + off + 4);
    // off counts from the start of the stream and inner from after the array's tag, hence the
    // minus 8; the plus 8 is the values' own tag. For a 1x3 double named x, off is 8 + 16 + 16 + 8
    // = 48, so 48 - 8 + 8 + 24 = 72 must equal inner.
    if (off - 8 + 8 + plan.bytes + pad8(plan.bytes) != inner) return false;
    std::uint64_t n = 1;
    plan.dims.clear();
    for (std::size_t k = 0; k < dims.data.n / 4; ++k) {
        const std::uint32_t d = load_u32(dims.data.p + 4 * k);
        plan.dims.push_back(d);
        if (__builtin_mul_overflow(n, std::uint64_t{d}, &n)) return false;
    }
    // The byte count must match the dimensions exactly. The later copy relies on this, since it
    // writes plan.bytes bytes into an array created from plan.dims.
    if (__builtin_mul_overflow(n, std::uint64_t{type_size(own_type(code))}, &n) || n != plan.bytes) return false;
    plan.name.assign(name.data.p, name.data.n);
    plan.zxclass = zx_class_of(code);
    // Offset of the first value in the inflated stream, just past the values' tag; 56 in the 1x3
    // example.
    plan.at = off + 8;
    return true;
}

bool MatReader::build_direct(const Direct& plan, MatVariableMap& map)
{
    // If the copy fails, Owned destroys the half-filled array, and the map has not been touched
    // yet.
    Owned out;
    out.a = zxCreateNumericArray(plan.dims.size(), plan.dims.data(), plan.zxclass, 0);
    char* values = static_cast<char*>(storage_of(out.a, plan.zxclass, false));
    // A stream that fails its checksum is inflated the usual way, which reports it.
    if (!plan.stream.copy(plan.at, static_cast<std::size_t>(plan.bytes), values, true)) return false;
    store(map, plan.name, out.release());
    return true;
}

namespace {

void warn_unresolved(const std::string& name, bool nested)
{
    flush_output();
    if (nested)
        std::fprintf(stderr, "Warning: an object inside variable '%s' could not be read; its place holds [].\n",
                     name.c_str());
    else
        std::fprintf(stderr, "Warning: the object data of variable '%s' could not be read; it is left out.\n",
                     name.c_str());
}

// The subelements of a miMATRIX element's body, in order.
std::vector<Element> parts(Span element)
{
    const Element m = read_element(element, 0);
    if (m.type != miMATRIX) broken("Expected an array element");
    std::vector<Element> out;
    // Fewer than 8 bytes left over cannot hold a tag and are ignored. The returned elements point
    // into the given span, so its memory must outlive them.
    for (std::size_t off = 0; off + 8 <= m.data.n;) {
        out.push_back(read_element(m.data, off));
        off += out.back().total;
    }
    return out;
}

// The whole of a subelement (tag included) that is itself an array.
Span whole(const Element& e, Span within)
{
    // Steps back over the full 8-byte tag in front of the data. The second test refuses a result
    // that would begin before the enclosing span.
    if (e.type != miMATRIX || e.data.p - 8 < within.p) broken("Expected an array element");
    return {e.data.p - 8, e.data.n + 8};
}

}  // namespace

// Queues the reference at off for resolve_objects() and returns true, or returns false without
// queuing when the layout differs. Only a body of exactly 72 bytes is accepted, which is what
// makes the fixed offsets below stay in bounds.
bool MatReader::object_reference(Span data, std::size_t off, const std::string& name, const std::string& klass)
{
    const Element ref = read_element(data, off);
    if (ref.type != miMATRIX || ref.data.n != 72) return false;
    const char* b = ref.data.p;
    if (load_u32(b + 40) != miUINT32 || load_u32(b + 44) != 24) return false;
    if (load_u32(b + 48) != 0xDD000000u) {
        zxPrintf("Error: Invalid MCOS magic signature. Expected 0xdd000000, got 0x%x\n", load_u32(b + 48));
        return false;
    }
    if (load_u32(b + 52) != 2) {
        zxPrintf("Error: Invalid MCOS version. Expected 2, got %u\n", load_u32(b + 52));
        return false;
    }
    // steps_ is copied as it stands now, so it must already contain the step to this very element.
    // The outermost variable's name is kept, because place() starts its walk from there.
    pending_.push_back({top_name_.empty() ? name : top_name_, steps_, klass, load_u32(b + 64)});
    return true;
}

// Walks the subsystem data down to the object container and gives each waiting variable the
// object its id names.
void MatReader::resolve_objects(Span element, MatVariableMap& map)
{
    std::vector<Span> cells;
    McosMetadata meta;
    // A failure anywhere in this walk empties cells. The loop below then finds no object for any
    // id, so each waiting variable gets a warning and the rest of the file can still be read.
    try {
        const std::vector<Element> top = parts(element);
        // In an array the flags, dimensions and name come first, so index 3 is the data. It holds
        // another array element after its first 8 bytes.
        if (top.size() < 4 || top[3].data.n < 16) broken("No subsystem content");
        const Span content{top[3].data.p + 8, top[3].data.n - 8};
        const std::vector<Element> st = parts(content);
        // This level is a struct: flags, dimensions, name, field name length and field names
        // occupy 0 to 4, which puts the first field's value at 5.
        if (st.size() < 6) broken("No MCOS field");
        const Span wrapperSpan = whole(st[5], content);
        const std::vector<Element> wrapper = parts(wrapperSpan);
        // An opaque element has no dimensions: flags, name, type system and class name take 0 to
        // 3, so its content is at 4.
        if (wrapper.size() < 5) broken("No object container");
        const Span container = whole(wrapper[4], wrapperSpan);
        const std::vector<Element> c = parts(container);
        // The cell's own flags, dimensions and name are passed over. cells[0] is then the
        // metadata.
        for (std::size_t k = 3; k < c.size(); ++k) cells.push_back(whole(c[k], container));
        if (!cells.empty()) {
            const Element m = read_element(cells[0], 0);
            parseMetadataSegment(m.data.p, m.data.n, meta);
        }
    } catch (const std::exception&) {
        cells.clear();
    }
    // The metadata counts the object cells that follow the first two; object ids count from 1.
    const std::uint64_t objects = std::uint64_t{meta.independentCount} + meta.groupedCount;
    for (const Pending& p : pending_) {
        zxArray* a = nullptr;
        // Id 1 is found in cells[2], as two cells precede the objects. With 5 cells and 3 objects,
        // id 3 reads cells[4], while id 4 is refused by both tests.
        if (p.id >= 1 && p.id <= objects && p.id + 1 < cells.size())
            a = object_from_cell(cells[p.id + 1], object_kind(p.className));
        if (a) place(p, a, map);
        else warn_unresolved(p.name, !p.path.empty());
    }
    pending_.clear();
}

// Puts a restored object where its reference stood: the variable itself, or an element of the
// cells and structs inside it.
void MatReader::place(const Pending& p, zxArray* a, MatVariableMap& map)
{
    // Takes ownership of a in every case: it is stored, set into its parent, or destroyed with a
    // warning. An empty path means the variable itself was the reference and is not in the map
    // yet.
    if (p.path.empty()) return store(map, p.name, a);
    auto it = map.find(p.name);
    zxArray* at = it == map.end() ? nullptr : it->second;
    // Stops one step short of the end, leaving at as the parent that receives the object. A step
    // whose container is of the wrong kind gives null, which ends the walk. This can happen when a
    // later variable of the same name replaced the one the path was recorded in.
    for (std::size_t k = 0; at && k + 1 < p.path.size(); ++k) {
        const Step& s = p.path[k];
        if (s.field.empty()) at = zxIsCell(at) ? zxGetCellRW(at, s.index) : nullptr;
        else at = zxIsStruct(at) ? zxGetFieldRW(at, s.index, s.field.c_str()) : nullptr;
    }
    const Step& last = p.path.back();
    const bool fits = at && (last.field.empty() ? zxIsCell(at) : zxIsStruct(at) && zxGetFieldNumber(at, last.field.c_str()) >= 0) &&
                      last.index < static_cast<std::int64_t>(zxGetNumberOfElements(at));
    if (!fits) {
        zxDestroyArray(a);
        return warn_unresolved(p.name, true);
    }
    if (last.field.empty()) zxSetCell(at, last.index, a);
    else zxSetField(at, last.index, last.field.c_str(), a);
}

// Clears the name and path left by the previous variable before parsing, so that references are
// queued under the right one. An array that comes back not valid was either reported as
// unsupported or queued, and is neither stored nor described.
void MatReader::top(Span data, MatVariableMap& map, std::vector<MatIOContainer>& desc)
{
    MatIOContainer d;
    top_name_.clear();
    steps_.clear();
    zxArray* a = parse(data, 0, d);
    if (!d.isValid) return;
    if (values_) {
        store(map, d.name, a);
    } else {
        desc.push_back(std::move(d));
    }
}

// Reads the common head of an array body (its tag already removed) and hands what follows to the
// builder for its class. d.isValid tells a real result from a skipped one; a null return with
// d.isValid set means only a description was asked for. Depth is 0 for a variable and grows by one
// through nested().
zxArray* MatReader::parse(Span data, int depth, MatIOContainer& d)
{
    if (depth > kMaxNesting) throw TooDeep(nesting_message(top_name_));
    const Element flags = read_element(data, 0);
    if (flags.data.n < 8 || flags.data.n > 11) broken("数组标志大小异常");
    const std::uint8_t cls = static_cast<std::uint8_t>(flags.data.p[0]);
    const std::uint8_t fl = static_cast<std::uint8_t>(flags.data.p[1]);
    int code = cls;
    const bool complex = fl & kFlagComplex;
    const bool logical = (cls == mxUINT8 && fl == kFlagLogical) || (fl & 0x01) ||
                         (cls == mxSPARSE && (fl & kFlagLogical));
    if (logical && cls != mxSPARSE) code = mxLOGICAL;
    // For a sparse array the second flag word holds the number of entries there is room for; it
    // has no use in the other classes here.
    const std::uint64_t nzmax = cls == mxSPARSE ? load_u32(flags.data.p + 4) : 0;
    std::size_t off = flags.total;
    // Must be handled before the dimensions are read, because an opaque array has its type system
    // and class names there instead.
    if (cls == mxOPAQUE) {
        const Element name = read_element(data, off);
        const Element system = read_element(data, off + name.total);
        const Element klass = read_element(data, off + name.total + system.total);
        const std::string vname(name.data.p, name.data.n), kname(klass.data.p, klass.data.n);
        const std::string system_name(system.data.p, system.data.n);
        const ObjectKind kind = system_name == "MCOS" ? object_kind(kname) : ObjectKind::none;
        // Later messages and queued references inside this variable use its name, as nested arrays
        // usually have none of their own.
        if (depth == 0) top_name_ = vname;
        d.name = vname;
        d.className = kname;
        if (system_name != "MCOS") {
            // Objects of another type system: only the names are kept, as a 1x2 cell of texts.
            d.classCode = mxOPAQUE;
            d.isValid = true;
            if (!values_) return nullptr;
            Owned out;
            out.a = zxCreateCellMatrix(1, 2);
            zxSetCell(out.a, 0, zxCreateString(system_name.c_str()));
            zxSetCell(out.a, 1, zxCreateString(kname.c_str()));
            return out.release();
        }
        const std::size_t refAt = off + name.total + system.total + klass.total;
        if (kind != ObjectKind::none && !values_) {
            // Described as one element of its class; a reference of another size as an opaque value.
            static const int codes[] = {0, 100, 102, 103, 104};
            const bool sound = refAt + 8 <= data.n && load_u32(data.p + refAt + 4) == 72;
            d.classCode = sound ? codes[static_cast<int>(kind)] : mxOPAQUE;
            d.rows = 1;
            d.columns = 1;
            d.dims = {1};
            d.isValid = true;
            return nullptr;
        }
        // The object arrives with the subsystem data at the end of the file.
        if (values_ && kind != ObjectKind::none && object_reference(data, refAt, vname, kname)) return nullptr;
        if (values_)
            zxPrintf("Failed to load variable '%s': type '%s' is currently not supported.\n",
                     (depth == 0 ? vname : top_name_).c_str(), kname.c_str());
        return nullptr;
    }
    const Element dimsEl = read_element(data, off);
    off += dimsEl.total;
    // Two dimensions of 4 bytes each are the minimum, which is also what makes reading dims[0] and
    // dims[1] below valid.
    if (dimsEl.data.n < 8) {
        char text[96];
        std::snprintf(text, sizeof text, "矩阵必须至少有2个维度，但找到了%zu", dimsEl.data.n / 4);
        broken(text);
    }
    d.dims.resize(dimsEl.data.n / 4);
    for (std::size_t k = 0; k < d.dims.size(); ++k) d.dims[k] = load_u32(dimsEl.data.p + 4 * k);
    const Element nameEl = read_element(data, off);
    off += nameEl.total;
    d.name.assign(nameEl.data.p, nameEl.data.n);
    if (depth == 0) top_name_ = d.name;
    d.classCode = code;
    d.rows = static_cast<std::uint32_t>(d.dims[0]);
    d.columns = static_cast<std::int32_t>(d.dims[1]);
    d.isLogical = logical;
    if (code == mxFUNCTION) {
        if (values_) zxPrintf("Failed to load variable '%s': type 'function handle' is currently not supported.\n",
                              d.name.c_str());
        // d.isValid stays false, so a variable is left out and a nested handle becomes an empty
        // array.
        return nullptr;
    }
    const std::uint64_t n = element_count(d.dims);
    Span rest{data.p + off, data.n - off};
    switch (code) {
    case mxCELL: return cell(rest, n, depth, d);
    case mxSTRUCT: case mxOBJECT: return structure(rest, n, depth, d, code == mxOBJECT);
    case mxCHAR: return chars(rest, n, d);
    case mxSPARSE: return sparse(rest, complex, nzmax, d);
    default:
        // Logical is tested separately because its code was substituted above for the stored
        // integer class.
        if ((code >= mxDOUBLE && code <= mxUINT64) || code == mxLOGICAL) return numeric(rest, n, complex, d);
        zxPrintf("Unsupported variable data type detected.\n");
        return nullptr;
    }
}

zxArray* MatReader::numeric(Span rest, std::uint64_t n, bool complex, MatIOContainer& d)
{
    const Element re = read_element(rest, 0);
    Element im;
    // An imaginary part on a logical array is neither read nor converted.
    const bool has_im = complex && d.classCode != mxLOGICAL;
    if (has_im) im = read_element(rest, re.total);
    d.dataType = re.type;
    d.imagDataType = has_im ? im.type : miDOUBLE;
    d.isComplex = has_im;
    d.isValid = true;
    if (!values_) return nullptr;
    if (!type_size(re.type) || (has_im && !type_size(im.type))) throw MatIOException("Unsupported source data type");
    // Checked before any array is created, so that large dimensions backed by little data fail
    // here and do not cause a huge allocation first.
    if (re.data.n / type_size(re.type) < n || (has_im && im.data.n / type_size(im.type) < n))
        broken("Variable data is shorter than its dimensions");
    const std::vector<std::size_t> dims = size_dims(d.dims);
    Owned out;
    if (d.classCode == mxLOGICAL) {
        out.a = zxCreateLogicalArray(dims.size(), dims.data());
        std::vector<std::uint8_t> v(static_cast<std::size_t>(n));
        take_values<std::uint8_t>(re, n, v.data());
        bool* dst = zxGetLogicals(out.a);
        for (std::size_t k = 0; k < n; ++k) dst[k] = v[k] != 0;
        return out.release();
    }
    int zxclass = zx_class_of(d.classCode);
    // The value model has no complex integers: such arrays become complex double.
    if (has_im && zxclass != zxSINGLE_CLASS) zxclass = zxDOUBLE_CLASS;
    out.a = zxCreateNumericArray(dims.size(), dims.data(), zxclass, has_im ? 1 : 0);
    void* s = storage_of(out.a, zxclass, has_im);
    const Element* imp = has_im ? &im : nullptr;
    switch (zxclass) {
    case zxDOUBLE_CLASS: fill_dense<double>(s, re, imp, n); break;
    case zxSINGLE_CLASS: fill_dense<float>(s, re, imp, n); break;
    // The integer cases pass no imaginary part, since a complex array has already been switched to
    // double above.
    case zxINT8_CLASS: fill_dense<std::int8_t>(s, re, nullptr, n); break;
    case zxUINT8_CLASS: fill_dense<std::uint8_t>(s, re, nullptr, n); break;
    case zxINT16_CLASS: fill_dense<std::int16_t>(s, re, nullptr, n); break;
    case zxUINT16_CLASS: fill_dense<std::uint16_t>(s, re, nullptr, n); break;
    case zxINT32_CLASS: fill_dense<std::int32_t>(s, re, nullptr, n); break;
    case zxUINT32_CLASS: fill_dense<std::uint32_t>(s, re, nullptr, n); break;
    case zxINT64_CLASS: fill_dense<std::int64_t>(s, re, nullptr, n); break;
    case zxUINT64_CLASS: fill_dense<std::uint64_t>(s, re, nullptr, n); break;
    default: break;
    }
    return out.release();
}

zxArray* MatReader::chars(Span rest, std::uint64_t n, MatIOContainer& d)
{
    const Element re = read_element(rest, 0);
    d.dataType = re.type;
    d.isValid = true;
    if (!values_) return nullptr;
    const std::size_t unit = re.type == miUTF16 ? 2 : type_size(re.type);
    if (!unit) throw MatIOException("Unsupported source data type");
    const std::uint64_t rows = d.dims[0];
    std::vector<std::uint32_t> units;
    if (re.type == miUTF8) {
        // UTF-8 text is kept as it is: its length in bytes may exceed the character count.
        if (re.data.n < n) broken("Variable data is shorter than its dimensions");
        std::vector<std::int64_t> dims = signed_dims(d.dims);
        // Only a plain 1xN row can grow to its byte length: a 1x2 text stored in 4 bytes becomes
        // 1x4. Other shapes keep their dimensions and take the first n bytes.
        const bool row = rows == 1 && dims.size() == 2;
        const std::size_t bytes = row ? re.data.n : static_cast<std::size_t>(n);
        if (row) dims[1] = static_cast<std::int64_t>(bytes);
        Owned out;
        out.a = zxCreateCharArray(static_cast<std::int64_t>(dims.size()), dims.data());
        if (!out.a) throw MatIOException("Failed to create character array");
        if (bytes) std::memcpy(zxGetChars(out.a), re.data.p, bytes);
        return out.release();
    }
    if (re.data.n / unit < n) broken("Variable data is shorter than its dimensions");
    units.resize(static_cast<std::size_t>(n));
    // Two-byte types are read as unsigned bit patterns, whatever their signedness, so surrogate
    // halves reach utf16_to_utf8() unchanged.
    if (unit == 2) {
        for (std::size_t k = 0; k < n; ++k) {
            std::uint16_t u;
            std::memcpy(&u, re.data.p + 2 * k, 2);
            units[k] = u;
        }
    } else {
        convert_into<std::uint32_t>(re.data.p, static_cast<std::size_t>(n), re.type, units.data());
    }
    Owned out;
    // Also true for no units at all, so an empty text takes this branch and keeps its dimensions.
    // So does ASCII text of more than two dimensions.
    const bool ascii = std::all_of(units.begin(), units.end(), [](std::uint32_t u) { return u < 0x80; });
    if (ascii) {
        const std::vector<std::int64_t> dims = signed_dims(d.dims);
        out.a = zxCreateCharArray(static_cast<std::int64_t>(dims.size()), dims.data());
        if (!out.a) throw MatIOException("Failed to create character array");
        char* dst = zxGetChars(out.a);
        for (std::size_t k = 0; k < n; ++k) dst[k] = static_cast<char>(units[k]);
        return out.release();
    }
    // Non-ASCII text: each row decoded into UTF-8, shorter rows padded with spaces.
    const std::size_t r = static_cast<std::size_t>(rows);
    // Dimensions beyond the second are folded into columns: 2x3x2 has n = 12 and 2 rows, giving 6
    // columns.
    const std::size_t c = r ? static_cast<std::size_t>(n / rows) : 0;
    std::vector<std::string> lines(r);
    std::size_t width = 0;
    for (std::size_t i = 0; i < r; ++i) {
        std::vector<std::uint32_t> row(c);
        // Text is stored column by column, so row i is found at i, i + r, i + 2r and so on. Rows
        // have to be gathered before decoding, because the two halves of a surrogate pair lie r
        // units apart.
        for (std::size_t j = 0; j < c; ++j) row[j] = units[i + j * r];
        lines[i] = unit == 2 ? utf16_to_utf8(row) : codepoints_to_utf8(row);
        // Width counts UTF-8 bytes, not characters, since the result holds bytes.
        width = std::max(width, lines[i].size());
    }
    const std::int64_t dims[2] = {static_cast<std::int64_t>(r), static_cast<std::int64_t>(width)};
    out.a = zxCreateCharArray(2, dims);
    if (!out.a) throw MatIOException("Failed to create character array");
    char* dst = zxGetChars(out.a);
    for (std::size_t i = 0; i < r; ++i)
        for (std::size_t j = 0; j < width; ++j) dst[i + j * r] = j < lines[i].size() ? lines[i][j] : ' ';
    return out.release();
}

// Builds a matrix from row indices, column starts and values. All index data is verified before
// the array is created, so nothing inconsistent is ever copied into it.
zxArray* MatReader::sparse(Span rest, bool complex, std::uint64_t nzmax, MatIOContainer& d)
{
    const Element ir = read_element(rest, 0);
    const Element jc = read_element(rest, ir.total);
    const Element re = read_element(rest, ir.total + jc.total);
    Element im;
    if (complex) im = read_element(rest, ir.total + jc.total + re.total);
    d.nzmax = nzmax;
    d.dataType = re.type;
    d.imagDataType = complex ? im.type : miDOUBLE;
    d.isComplex = complex && !d.isLogical;
    d.isSparse = true;
    d.isValid = true;
    if (!values_) return nullptr;
    if (d.dims.size() != 2) broken("Sparse arrays must have two dimensions");
    const std::uint64_t rows = d.dims[0], cols = d.dims[1];
    // One more start than there are columns is needed, the last being the number of entries.
    // Together with nnz <= nzmax below, the first test keeps the row index reads in bounds.
    if (ir.data.n / 4 < nzmax || jc.data.n / 4 < cols + 1) broken("Sparse index data is shorter than its dimensions");
    std::vector<std::int64_t> starts(static_cast<std::size_t>(cols + 1));
    for (std::size_t k = 0; k <= cols; ++k) starts[k] = load_u32(jc.data.p + 4 * k);
    if (starts[0] != 0) broken("Sparse column starts are not valid");
    // Starts {0, 2, 2, 3} mean two entries in column 0, none in column 1 and one in column 2, so
    // equal neighbours are fine and only a decrease is refused.
    for (std::size_t k = 0; k < cols; ++k)
        if (starts[k + 1] < starts[k]) broken("Sparse column starts are not valid");
    const std::uint64_t nnz = static_cast<std::uint64_t>(starts[cols]);
    if (nnz > nzmax) broken("Sparse column starts are not valid");
    std::vector<std::int64_t> rowsIdx(static_cast<std::size_t>(nnz));
    for (std::size_t k = 0; k < nnz; ++k) {
        const std::uint32_t r = load_u32(ir.data.p + 4 * k);
        if (r >= rows) broken("Sparse row index out of range");
        rowsIdx[k] = r;
    }
    // Strict order is required within a column, so rows 0, 2 pass and 2, 2 fail as a duplicate.
    // Each column starts afresh, since its first entry is not compared with the one before.
    for (std::size_t c = 0; c < cols; ++c)
        for (std::int64_t k = starts[c] + 1; k < starts[c + 1]; ++k)
            if (rowsIdx[k] <= rowsIdx[k - 1]) broken("Sparse row indices are not ascending");
    // A matrix without entries still asks for room for one.
    const std::int64_t cap = std::max<std::int64_t>(static_cast<std::int64_t>(nnz), 1);
    Owned out;
    if (d.isLogical) {
        out.a = zxCreateSparseLogicalMatrix(rows, cols, cap);
        std::vector<std::uint8_t> v(static_cast<std::size_t>(nnz));
        take_values<std::uint8_t>(re, nnz, v.data());
        bool* dst = zxGetSparseLogicals(out.a);
        // Converted to bytes first and then reduced to true or false, so any nonzero byte counts
        // as true.
        for (std::size_t k = 0; k < nnz; ++k) dst[k] = v[k] != 0;
    } else if (re.type == miSINGLE) {
        out.a = zxCreateSparseNumericMatrix(rows, cols, cap, zxSINGLE_CLASS, complex);
        void* s = complex ? static_cast<void*>(zxGetSparseComplexSingles(out.a)) : zxGetSparseSingles(out.a);
        fill_dense<float>(s, re, complex ? &im : nullptr, nnz);
    } else {
        // Every stored type other than single, integers included, is widened to double.
        if (!type_size(re.type)) throw MatIOException("Unsupported sparse matrix data type");
        out.a = zxCreateSparseNumericMatrix(rows, cols, cap, zxDOUBLE_CLASS, complex);
        void* s = complex ? static_cast<void*>(zxGetSparseComplexDoubles(out.a)) : zxGetSparseDoubles(out.a);
        fill_dense<double>(s, re, complex ? &im : nullptr, nnz);
    }
    // The indices are copied in before the array is finalized and handed over.
    std::copy(rowsIdx.begin(), rowsIdx.end(), zxGetIr(out.a));
    std::copy(starts.begin(), starts.end(), zxGetJc(out.a));
    zxSparseFinalize(out.a);
    return out.release();
}

// A nested element: an empty one is a 0x0 double, anything else a whole array.
zxArray* MatReader::nested(Span rest, std::size_t& off, int depth, const char* context)
{
    const Element e = read_element(rest, off);
    off += e.total;
    if (e.data.n == 0) return zxCreateDoubleMatrix(0, 0, 0);
    if (e.type != miMATRIX) throw MatIOException(context);
    MatIOContainer inner;
    zxArray* a = parse(e.data, depth + 1, inner);
    return a ? a : zxCreateDoubleMatrix(0, 0, 0);
}

zxArray* MatReader::cell(Span rest, std::uint64_t n, int depth, MatIOContainer& d)
{
    d.isValid = true;
    if (!values_) return nullptr;
    // Every element takes at least a tag: a count beyond that is refused before allocating.
    if (n > rest.n / 8) broken("Variable data is shorter than its dimensions");
    const std::vector<std::int64_t> dims = signed_dims(d.dims);
    Owned out;
    out.a = zxCreateCellArray(static_cast<std::int64_t>(dims.size()), dims.data());
    if (!out.a) throw MatIOException("Failed to create cell array");
    std::size_t off = 0;
    for (std::uint64_t i = 0; i < n; ++i) {
        try {
            // The step goes on before parsing so that a reference inside records the full path,
            // and comes off afterwards. A failure leaves it there, which does no harm because
            // top() clears the path.
            steps_.push_back({static_cast<std::int64_t>(i), ""});
            zxSetCell(out.a, static_cast<std::int64_t>(i), nested(rest, off, depth, "Unsupported cell element type"));
            steps_.pop_back();
        } catch (const TooDeep&) {
            throw;
        } catch (const MatIOFormatException& e) {
            throw MatIOFormatException(nested_failure("Error processing cell element: ", e.what()));
        } catch (const std::exception& e) {
            throw MatIOException(nested_failure("Error processing cell element: ", e.what()));
        }
    }
    return out.release();
}

// Reads both structs and old-style objects; an object differs in having its class name in front
// and in how failures are worded. Values follow element by element, with all fields of one element
// before the next.
zxArray* MatReader::structure(Span rest, std::uint64_t n, int depth, MatIOContainer& d, bool object)
{
    std::size_t off = 0;
    if (object) {
        const Element klass = read_element(rest, 0);
        d.className.assign(klass.data.p, klass.data.n);
        off = klass.total;
    }
    const Element lenEl = read_element(rest, off);
    off += lenEl.total;
    if (lenEl.data.n < 4) broken("Field name length is missing");
    const std::uint32_t len = load_u32(lenEl.data.p);
    if (len == 0) broken("Field name length of 0");
    const Element namesEl = read_element(rest, off);
    off += namesEl.total;
    // Names sit in slots of equal width: 64 bytes with len = 32 give two names. A name may fill
    // its slot without a terminator, hence the bounded strnlen.
    for (std::size_t k = 0; k + len <= namesEl.data.n; k += len) {
        const char* p = namesEl.data.p + k;
        std::string name(p, strnlen(p, len));
        if (!name.empty()) d.fieldNames.push_back(name);
    }
    d.isValid = true;
    if (!values_) return nullptr;
    const std::uint64_t nf = d.fieldNames.size();
    // Each field of each element takes at least an 8-byte tag. Dividing twice avoids overflowing n
    // * nf: 240 bytes and 3 fields allow at most 10 elements.
    if (nf && n > (rest.n - off) / 8 / nf) broken("Variable data is shorter than its dimensions");
    // Without fields no data backs the elements, so the size of the input cannot bound the count
    // and a fixed ceiling does.
    if (!nf && n > std::uint64_t{1} << 32) broken("Variable data is shorter than its dimensions");
    std::vector<const char*> names;
    // These pointers refer to the strings in d.fieldNames, which must not change until the array
    // has been created.
    for (const std::string& f : d.fieldNames) names.push_back(f.c_str());
    const std::vector<std::int64_t> dims = signed_dims(d.dims);
    Owned out;
    out.a = zxCreateStructArray(static_cast<std::int64_t>(dims.size()), dims.data(), static_cast<int>(nf), names.data());
    if (!out.a) throw MatIOException("Failed to create struct array");
    for (std::uint64_t i = 0; i < n; ++i)
        for (const std::string& f : d.fieldNames) {
            try {
                steps_.push_back({static_cast<std::int64_t>(i), f});
                zxSetField(out.a, static_cast<std::int64_t>(i), f.c_str(),
                           nested(rest, off, depth, "Unsupported object property type"));
                steps_.pop_back();
            } catch (const TooDeep&) {
                throw;
            } catch (const MatIOFormatException& e) {
                // Failures inside a plain struct pass through unchanged; only objects add their
                // prefix.
                if (!object) throw;
                throw MatIOFormatException(nested_failure("Error processing object property: ", e.what()));
            } catch (const std::exception& e) {
                if (!object) throw;
                throw MatIOException(nested_failure("Error processing object property: ", e.what()));
            }
        }
    return out.release();
}

}  // namespace matstore
