// Dense arrays: storage blocks and shared shapes for all 18 element types, and the arrays of
// class elements (the members are in matrix_impl.hpp).
#include <zelvara/zv_core/matrix.hpp>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/compact_value.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/plain_values.hpp>
#include <zelvara/zv_core/repeated_texts.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "heap_advice.hpp"
#include "matrix_impl.hpp"
#include "value_chunk.hpp"
#include "value_release.hpp"

#include <omp.h>
#include <sys/mman.h>
#include <unistd.h>

namespace zelv {

using internal::advise_heap_growth;

// In a chunk of the pool: a large cell of them is let go by a team (destroy_elements) without
// the threads contending for the heap.
std::shared_ptr<za_obj> new_empty_double() { return make_compact_value<double>(nullptr, 0, 0); }

// Normal form: no negative sizes, at least two dims, no trailing 1s beyond the second.
// Returns the element count; counts and strides that do not fit 64 bits throw.
long normalized(std::vector<long>& dims, internal::stride_list& strides) {
    for (long& d : dims)
        if (d < 0) d = 0;
    while (dims.size() < 2) dims.push_back(1);
    while (dims.size() > 2 && dims.back() == 1) dims.pop_back();
    strides.resize(dims.size());
    long p = 1;
    for (std::size_t i = 0; i < dims.size(); ++i) {
        strides[i] = p;
        if (__builtin_mul_overflow(p, dims[i], &p)) throw internal::oversized_request();
    }
    return p;
}

long checked_mul(long a, long b) {
    long p;
    if (__builtin_mul_overflow(a, b, &p)) throw internal::oversized_request();
    return p;
}

// ---- shared shapes ----

namespace internal {

namespace {

constexpr long k_shared_count = 4 * k_shared_extent + k_shared_side * k_shared_side;

// Rows {0 or 1, n} (index rows * k_shared_extent + n), columns {n, 0 or 1} (index
// (2 + cols) * k_shared_extent + n), n below k_shared_extent, then the grid below k_shared_side
// (index 4 * k_shared_extent + rows * k_shared_side + cols).
struct shared_shapes {
    std::vector<long> at[k_shared_count];
};

// The shapes, each filled on its first use; made once and kept to the end of the process (arrays
// destroyed at exit may still read theirs).
struct shape_store {
    shared_shapes shapes;
    std::atomic<bool> ready[k_shared_count]{};
    std::mutex filling;
};

// The store once it is made: every lookup of a filled shape reads it without a call.
constinit std::atomic<shape_store*> made_store{nullptr};

shape_store& store() {
    static shape_store* const s = [] {
        auto* made = new shape_store();
        made_store.store(made, std::memory_order_release);
        return made;
    }();
    return *s;
}

// The shape at index with {rows, cols}, filled on its first use.
[[gnu::noinline]] const std::vector<long>* fill_shape(long index, long rows, long cols) noexcept {
    shape_store& s = store();
    std::vector<long>& entry = s.shapes.at[index];
    if (!s.ready[index].load(std::memory_order_acquire)) {
        const std::lock_guard<std::mutex> lock(s.filling);
        if (!s.ready[index].load(std::memory_order_relaxed)) {
            entry = {rows, cols};
            s.ready[index].store(true, std::memory_order_release);
        }
    }
    return &entry;
}

}  // namespace

const std::vector<long>* shared_shape(long rows, long cols) noexcept {
    long index;
    if (rows < 0 || cols < 0) return nullptr;
    if (rows <= 1 && cols < k_shared_extent)
        index = rows * k_shared_extent + cols;
    else if (cols <= 1 && rows < k_shared_extent)
        index = (2 + cols) * k_shared_extent + rows;
    else if (rows < k_shared_side && cols < k_shared_side)
        index = 4 * k_shared_extent + rows * k_shared_side + cols;
    else
        return nullptr;
    shape_store* const s = made_store.load(std::memory_order_acquire);
    if (s && s->ready[index].load(std::memory_order_acquire)) return &s->shapes.at[index];
    return fill_shape(index, rows, cols);
}

const std::vector<long>* shared_shape(const std::vector<long>& dims) noexcept {
    return dims.size() == 2 ? shared_shape(dims[0], dims[1]) : nullptr;
}

bool is_shared_shape(const std::vector<long>* shape) noexcept {
    // No shape is shared before the store is made.
    const shape_store* const s = made_store.load(std::memory_order_acquire);
    if (!s) return false;
    const auto at = reinterpret_cast<std::uintptr_t>(shape);
    const auto first = reinterpret_cast<std::uintptr_t>(&s->shapes);
    return at >= first && at < first + sizeof(shared_shapes);
}

// A shape of an array's own (not shared) goes with the array.
void drop_shape(const std::vector<long>* shape) noexcept {
    if (shape && !is_shared_shape(shape)) delete shape;
}

const std::vector<long>* own_or_shared(const std::vector<long>* shape) {
    return is_shared_shape(shape) ? shape : new std::vector<long>(*shape);
}

void reuse_or_set(const std::vector<long>*& shape, std::vector<long>&& dims) {
    if (const std::vector<long>* shared = shared_shape(dims)) {
        drop_shape(shape);
        shape = shared;
    } else if (shape && !is_shared_shape(shape)) {
        // An own shape is this array's alone: it takes the new dims.
        const_cast<std::vector<long>*>(shape)->swap(dims);
    } else {
        shape = new std::vector<long>(std::move(dims));
    }
}

}  // namespace internal

// ---- matrix_base ----

void matrix_base::resize(long rows, long cols) { resize(std::vector<long>{rows, cols}); }
void matrix_base::conservative_resize(long rows, long cols) { conservative_resize(std::vector<long>{rows, cols}); }
matrix_base::~matrix_base() = default;

// ---- storage block ----

namespace {

// Elements of up to k_trailing_bytes that do not fit inside the block come in the block's own
// allocation, right behind it: one allocation for a cell of a few values or a short row.
constexpr std::size_t k_trailing_bytes = 1024;
// In single_[0] of a block whose elements are not inside it: behind it, or apart.
constexpr unsigned char k_elements_behind = 1;
constexpr unsigned char k_elements_apart = 0;

// Set where a block is placed in front of its elements, taken by the block constructor that runs
// next on this thread.
// Read for every block made: reached without a call (the library is loaded with the program).
thread_local unsigned char* pending_trailing __attribute__((tls_model("initial-exec"))) = nullptr;

// Where a block's memory came from (za_container::where_): its own allocation, one it shares
// with the elements behind it, or else the block's offset in a value chunk.
constexpr unsigned k_block_apart = 0;
constexpr unsigned k_block_trailing = 1;
static_assert(internal::value_chunk::k_head_bytes > k_block_trailing);

template <class T> bool fits_inside(std::size_t count) {
    return count * sizeof(T) <= sizeof(za_container<T>::single_) && alignof(T) <= alignof(long);
}

// The block placed at offset at of a chunk whose part it is; when its construction fails, that
// part is released.
template <class T>
[[gnu::always_inline]] inline internal::block_ref<T> chunk_block(unsigned char* chunk, unsigned at, std::size_t count,
                                                                 bool fill_defaults) {
    za_container<T>* p = nullptr;
    try {
        p = ::new (static_cast<void*>(chunk + at)) za_container<T>(count, fill_defaults);
    } catch (...) {
        internal::value_chunk::release_part(chunk);
        throw;
    }
    p->where_ = at;
    return internal::block_ref<T>(p);
}

template <class T> internal::block_ref<T> new_block(std::size_t count, bool fill_defaults) {
    if constexpr (matrix_elem_traits<T>::kind == storage_kind::plain) {
        // The block of an array being built in a value chunk goes into that chunk.
        namespace vc = internal::value_chunk;
        vc::building& b = vc::under_way();
        if (b.block_room != 0 && count <= b.block_room / sizeof(T)) {
            b.block_room = 0;
            // A lone array's chunk has no room behind its block: its elements go inside.
            if (b.lone) return chunk_block<T>(b.chunk, vc::k_lone_block_at, count, fill_defaults);
            if (!fits_inside<T>(count)) pending_trailing = b.chunk + vc::k_elements_at;
            return chunk_block<T>(b.chunk, vc::k_block_at, count, fill_defaults);
        }
    }
    if constexpr (is_value_elem<T>) {
        // The handles of a cell row being built in a chunk go into that chunk.
        namespace vc = internal::value_chunk;
        vc::building& b = vc::under_way();
        if (b.handle_room != 0 && count <= b.handle_room) {
            b.handle_room = 0;
            if (!fits_inside<T>(count)) pending_trailing = b.chunk + vc::k_cell_handles_at;
            return chunk_block<T>(b.chunk, vc::k_cell_block_at, count, fill_defaults);
        }
    }
    advise_heap_growth();
    if (!fits_inside<T>(count) && count <= k_trailing_bytes / sizeof(T)) {
        // The block and its elements in one allocation, the elements 64 bytes in.
        constexpr std::size_t head = 64;
        static_assert(sizeof(za_container<T>) <= head);
        auto* mem = static_cast<unsigned char*>(::operator new(head + count * sizeof(T)));
        pending_trailing = mem + head;
        za_container<T>* p = nullptr;
        try {
            p = ::new (static_cast<void*>(mem)) za_container<T>(count, fill_defaults);
        } catch (...) {
            ::operator delete(static_cast<void*>(mem));
            throw;
        }
        p->where_ = k_block_trailing;
        return internal::block_ref<T>(p);
    }
    return internal::block_ref<T>(new za_container<T>(count, fill_defaults));
}

template <class T> bool elements_in_place(const za_container<T>& b) noexcept {
    return b.elems_ == reinterpret_cast<const T*>(b.single_) || b.single_[0] == k_elements_behind;
}

// Texts from this many on are built, copied and let go by the whole team of threads. Below it,
// waking the team costs more than it saves on a busy machine: 32768 short texts are built and let
// go in 0.16 ms on one thread and 0.56 ms by the team, 131072 in about 0.8 ms either way, a
// million in 8-9 ms against 4.
constexpr std::size_t k_parallel_texts = std::size_t(1) << 17;

int text_team(std::size_t n) noexcept { return n < k_parallel_texts ? 1 : omp_get_max_threads(); }

// A block of handles of this many bytes or more has its pages filled in by a few threads before
// its handles are made: one thread clearing fresh pages is most of the cost of a long cell.
constexpr std::size_t k_filled_handle_bytes = std::size_t(8) << 20;
constexpr int k_fill_team = 4;

// Has the system fill in the pages of the block at p (clear and map them, as first writes would;
// pages already there are kept), its huge pages shared among the threads of a small team.
void fill_in_pages(void* p, std::size_t bytes) noexcept {
    constexpr std::size_t huge = internal::large_block_bytes;
    const auto first = reinterpret_cast<std::uintptr_t>(p) & ~(std::uintptr_t(huge) - 1);
    const std::size_t pages = (reinterpret_cast<std::uintptr_t>(p) + bytes - first + huge - 1) / huge;
    const int team = std::min<int>(k_fill_team, omp_get_max_threads());
    if (team <= 1) return;
#pragma omp parallel num_threads(team)
    {
        const std::size_t t = static_cast<std::size_t>(omp_get_num_threads());
        const std::size_t k = static_cast<std::size_t>(omp_get_thread_num());
        const std::size_t from = pages * k / t, to = pages * (k + 1) / t;
        if (to > from) madvise(reinterpret_cast<void*>(first + from * huge), (to - from) * huge, MADV_POPULATE_WRITE);
    }
}

// body(share, first, last) over contiguous shares of 0..n-1, one per thread of at most team;
// body must not throw.
template <class Body> void over_text_shares(std::size_t n, int team, const Body& body) noexcept {
    if (team <= 1) {
        body(std::size_t(0), std::size_t(0), n);
        return;
    }
#pragma omp parallel num_threads(team)
    {
        const std::size_t t = static_cast<std::size_t>(omp_get_num_threads());
        const std::size_t k = static_cast<std::size_t>(omp_get_thread_num());
        const std::size_t q = n / t, r = n % t;
        const std::size_t first = k < r ? k * (q + 1) : r + k * q;
        body(k, first, first + (k < r ? q + 1 : q));
    }
}

// Set by repeated_texts and by the copy of a text array for the text block made next on this
// thread: element k is copied from texts[k mod period] instead of being built empty.
struct text_source {
    const std::string* texts = nullptr;
    std::size_t period = 0;
};
thread_local text_source pending_texts __attribute__((tls_model("initial-exec")));

// A text's characters as a forward range that is not a pointer range: a string built from it copies
// a short text character by character in line instead of calling memcpy, a fifth less time per
// element when a million short texts are copied.
struct text_chars {
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;
    const char* at;
    reference operator*() const { return *at; }
    text_chars& operator++() {
        ++at;
        return *this;
    }
    text_chars operator++(int) { return {at++}; }
    bool operator==(const text_chars& other) const { return at == other.at; }
};

// Builds the n texts at out, each a copy of its source or empty. On a failure the texts built
// are destroyed and the failure is rethrown.
void build_texts(std::string* out, std::size_t n, text_source from) {
    const int team = text_team(n);
    std::vector<std::size_t> firsts(static_cast<std::size_t>(team)), built(static_cast<std::size_t>(team));
    std::exception_ptr failure;
    over_text_shares(n, team, [&](std::size_t k, std::size_t first, std::size_t last) {
        std::size_t i = first;
        try {
            if (!from.texts) {
                for (; i < last; ++i) new (out + i) std::string();
            } else {
                for (std::size_t q = first % from.period; i < last; ++i) {
                    const std::string& text = from.texts[q];
                    new (out + i) std::string(text_chars{text.data()}, text_chars{text.data() + text.size()});
                    if (++q == from.period) q = 0;
                }
            }
        } catch (...) {
#pragma omp critical(zv_text_build_failure)
            if (!failure) failure = std::current_exception();
        }
        firsts[k] = first;
        built[k] = i;
    });
    if (!failure) return;
    for (std::size_t k = 0; k < firsts.size(); ++k) std::destroy(out + firsts[k], out + built[k]);
    std::rethrow_exception(failure);
}

}  // namespace

texts_from::texts_from(const std::string* texts, std::size_t period) noexcept { pending_texts = {texts, period}; }
texts_from::~texts_from() { pending_texts = text_source{}; }

namespace {

// Value handles from this many on are let go by a team of at most k_release_team threads, those
// holding plain data (whose going runs no code and touches nothing shared) that no other handle
// shares as each thread comes to them, and shared plain leaves but a value met many times; the
// others are left to the calling thread, in their usual order (a value held by many handles
// would have the team's threads contend for its count).
constexpr std::size_t k_parallel_handles = std::size_t(1) << 16;
constexpr int k_release_team = 8;
// Levels of cells and structs inside a handle that the check goes down.
constexpr int k_plain_depth = 32;

// Releases the handles of b that hold plain data on a team, leaving them null; whether the team
// ran and left none.
bool released_by_team(za_container<std::shared_ptr<za_obj>>& b) noexcept {
    const std::size_t n = b.count_;
    if (n < k_parallel_handles || omp_in_parallel()) return false;
    const int team = std::min(omp_get_max_threads(), k_release_team);
    if (team <= 1) return false;
    std::atomic<bool> left{false};
    std::shared_ptr<za_obj>* const elems = b.elems_;
#pragma omp parallel num_threads(team)
    {
        const std::size_t t = static_cast<std::size_t>(omp_get_num_threads());
        const std::size_t k = static_cast<std::size_t>(omp_get_thread_num());
        const std::size_t q = n / t, r = n % t;
        const std::size_t first = k < r ? k * (q + 1) : r + k * q, last = first + (k < r ? q + 1 : q);
        internal::value_chunk::put_off_unmaps(true);
        if (internal::release_plain_handles_here(elems + first, elems + last, k_plain_depth))
            left.store(true, std::memory_order_relaxed);
        internal::value_chunk::hand_back_held();
        internal::value_chunk::put_off_unmaps(false);
    }
    internal::value_chunk::unmap_put_off();
    return !left.load(std::memory_order_relaxed);
}

// Handles from the last to the first. Letting one go writes its value's count, a miss when the
// values lie far apart (a large cell of shared names), so the values a few handles on are
// fetched early; a hint only, order and lifetimes as by the plain loop.
void release_handles_backwards(std::shared_ptr<za_obj>* elems, std::size_t n) noexcept {
    constexpr std::size_t ahead = 16;
    for (std::size_t i = n; i-- > 0;) {
        if (i >= ahead) internal::touch_count_of(elems[i - ahead].get());
        elems[i].~shared_ptr();
    }
}

// Elements that are not plain bytes, from the last to the first (texts, and handles released by
// a team, in any order); those apart live in an array block of their own.
template <class T> void destroy_elements(za_container<T>& b) noexcept {
    if constexpr (std::is_same_v<T, std::string>) {
        over_text_shares(b.count_, text_team(b.count_), [&](std::size_t, std::size_t first, std::size_t last) {
            std::destroy(b.elems_ + first, b.elems_ + last);
        });
    } else if constexpr (is_value_elem<T>) {
        // Every handle the team released is null; none left, none needs its destructor.
        if (!released_by_team(b)) release_handles_backwards(b.elems_, b.count_);
    } else {
        for (std::size_t i = b.count_; i-- > 0;) b.elems_[i].~T();
    }
    if (!elements_in_place(b)) internal::release_block(b.elems_, b.count_ * sizeof(T));
}

}  // namespace

// A block of a short text, counts included, and an array in 40 and 56 bytes: a value of a short
// text fits a chunk of 160 (value_chunk.hpp).
static_assert(sizeof(za_container<char>) <= 40);
static_assert(sizeof(internal::stride_list) == 2 * sizeof(long));
static_assert(sizeof(matrix<char>) <= 56);

template <class T> za_container<T>::za_container(std::size_t count, bool fill_defaults) : count_(count) {
    unsigned char* const behind = pending_trailing;
    pending_trailing = nullptr;
    [[maybe_unused]] text_source texts;
    if constexpr (std::is_same_v<T, std::string>) texts = std::exchange(pending_texts, text_source{});
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw internal::oversized_request();
    const bool inside = fits_inside<T>(count);
    if (!inside) single_[0] = behind ? k_elements_behind : k_elements_apart;
    if constexpr (matrix_elem_traits<T>::kind == storage_kind::plain) {
        if (inside) {
            std::memset(single_, 0, sizeof single_);
            elems_ = reinterpret_cast<T*>(single_);
            return;
        }
        // Zero, except in blocks whose every element the caller writes: a copy's (no fill_defaults)
        // and those made for overwrite.
        const bool zeroed = fill_defaults && !internal::blocks_for_overwrite::active();
        if (behind) {
            elems_ = reinterpret_cast<T*>(behind);
            if (zeroed) std::memset(behind, 0, count * sizeof(T));
            return;
        }
        elems_ = static_cast<T*>(internal::allocate_block(count * sizeof(T), zeroed));
        if (!elems_) throw internal::insufficient_memory(static_cast<std::uint64_t>(count) * sizeof(T));
    } else {
        const std::uint64_t bytes = static_cast<std::uint64_t>(count) * sizeof(T);
        if (inside || behind) {
            // A single value handle (a 1x1 cell) lives inside the block, a few behind it.
            elems_ = reinterpret_cast<T*>(inside ? single_ : behind);
        } else {
            // Every element is constructed at once, so more than the machine's memory cannot
            // succeed (and would thrash on the way to failing).
            if (internal::beyond_physical_memory(bytes)) throw internal::insufficient_memory(bytes);
            // Array block memory: a long list of texts or handles lies in huge pages.
            elems_ = static_cast<T*>(internal::allocate_block(count * sizeof(T), false));
            if (!elems_) throw internal::insufficient_memory(bytes);
            if constexpr (is_value_elem<T>)
                if (bytes >= k_filled_handle_bytes) fill_in_pages(elems_, bytes);
        }
        if constexpr (std::is_same_v<T, std::string>) {
            try {
                build_texts(elems_, count, texts);
            } catch (...) {
                if (!elements_in_place(*this)) internal::release_block(elems_, count * sizeof(T));
                throw internal::insufficient_memory(bytes);
            }
        } else {
            std::uninitialized_value_construct_n(elems_, count);
        }
        if constexpr (is_value_elem<T>) {
            if (fill_defaults) {
                try {
                    for (std::size_t i = 0; i < count; ++i) elems_[i] = new_empty_double();
                } catch (...) {
                    destroy_elements(*this);
                    throw internal::insufficient_memory(bytes);
                }
            }
        }
    }
    (void)fill_defaults;
}

template <class T> za_container<T>::~za_container() {
    if constexpr (matrix_elem_traits<T>::kind == storage_kind::plain) {
        if (!elements_in_place(*this)) internal::release_block(elems_, count_ * sizeof(T));
    } else {
        destroy_elements(*this);
    }
}

// ---- storage helpers ----

template <class T> void za_container<T>::dispose() noexcept {
    const unsigned where = where_;
    if (where == k_block_apart) {
        delete this;
        return;
    }
    this->~za_container();
    if (where == k_block_trailing) ::operator delete(static_cast<void*>(this));
    else internal::value_chunk::release_part(reinterpret_cast<unsigned char*>(this) - where);
}

template <class T> internal::block_ref<T> matrix<T>::make_block(long count, bool fill_defaults) const {
    if (count < 1) return nullptr;
    return new_block<T>(static_cast<std::size_t>(count), fill_defaults);
}

template <class T>
internal::block_ref<T> matrix<T>::make_block_filled(long count, const T& value) const {
    if (count < 1) return nullptr;
    auto b = new_block<T>(static_cast<std::size_t>(count), false);
    for (long i = 0; i < count; ++i) set_filled(b->elems_[i], value);
    return b;
}


// ---- texts ----

matrix<std::string> repeated_texts(long rows, long cols, const std::vector<std::string>& texts) {
    if (texts.empty()) return matrix<std::string>(rows, cols);
    const texts_from source(texts.data(), texts.size());
    return matrix<std::string>(rows, cols);
}

// ---- instantiations ----

// The storage block of the numeric, text and logical arrays, whose other members
// are instantiated in matrix_numbers.cpp and matrix_integers.cpp, which see no
// block maker.
#define ZV_MATRIX_BLOCK(T) \
    template struct za_container<T>; \
    template internal::block_ref<T> matrix<T>::make_block(long, bool) const; \
    template internal::block_ref<T> matrix<T>::make_block_filled(long, const T&) const;
ZV_MATRIX_BLOCK(double)
ZV_MATRIX_BLOCK(float)
ZV_MATRIX_BLOCK(std::complex<double>)
ZV_MATRIX_BLOCK(std::complex<float>)
ZV_MATRIX_BLOCK(signed char)
ZV_MATRIX_BLOCK(short)
ZV_MATRIX_BLOCK(int)
ZV_MATRIX_BLOCK(long)
ZV_MATRIX_BLOCK(unsigned char)
ZV_MATRIX_BLOCK(unsigned short)
ZV_MATRIX_BLOCK(unsigned int)
ZV_MATRIX_BLOCK(unsigned long)
ZV_MATRIX_BLOCK(char)
ZV_MATRIX_BLOCK(bool)
#undef ZV_MATRIX_BLOCK

// The class-element arrays are instantiated whole here, block makers included.
#define ZV_MATRIX_WHOLE(T) \
    template struct za_container<T>; \
    template class matrix<T>;
ZV_MATRIX_WHOLE(za_calendar_duration_elem)
ZV_MATRIX_WHOLE(std::string)
ZV_MATRIX_WHOLE(std::shared_ptr<za_obj>)
ZV_MATRIX_WHOLE(std::shared_ptr<prop_data>)
#undef ZV_MATRIX_WHOLE

}  // namespace zelv
