// Dense arrays: storage blocks, construction, views, resizing and block copy for all 18 element types.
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
#include "value_chunk.hpp"
#include "value_release.hpp"

#include <omp.h>
#include <sys/mman.h>
#include <unistd.h>

namespace zelv {

using internal::advise_heap_growth;

namespace {

template <class T> constexpr bool is_value_elem = std::is_same_v<T, std::shared_ptr<za_obj>>;
template <class T> constexpr bool is_bytewise = matrix_elem_traits<T>::kind != storage_kind::class_element;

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

// Copies n elements between distinct blocks, in the way the copy of an array block copies them.
template <class T> void copy_for_copy(T* dst, const T* src, long n) {
    if constexpr (is_bytewise<T>) {
        if (n > 0) std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), n * sizeof(T));
    } else if constexpr (is_value_elem<T>) {
        // Handles are never shared between two arrays: each copy gets its own.
        for (long i = 0; i < n; ++i) dst[i] = src[i] ? std::make_shared<za_obj>(*src[i]) : new_empty_double();
    } else {
        for (long i = 0; i < n; ++i) dst[i] = src[i];
    }
}

// Moves a run carried over by a conservative resize: value handles travel as they are.
template <class T> void carry_run(T* dst, const T* src, long n) {
    if constexpr (is_bytewise<T>)
        std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), n * sizeof(T));
    else
        for (long i = 0; i < n; ++i) dst[i] = src[i];
}

// Gives every null slot of a new value-element block its own empty double value.
template <class B> void fill_empty_values(const B& b) {
    if (!b) return;
    for (std::size_t i = 0; i < b->count_; ++i)
        if (!b->elems_[i]) b->elems_[i] = new_empty_double();
}

template <class T> void set_filled(T& dst, const T& fill) {
    if constexpr (is_value_elem<T>)
        dst = fill ? std::make_shared<za_obj>(*fill) : new_empty_double();
    else
        dst = fill;
}

const char* const k_not_standard = "matrix<T>::conservative_resize() 仅对标准格式有效。";
const char* const k_not_contiguous_view = "矩阵存储格式不连续，不能调用 view()。请先调用 .contiguous()。";
const char* const k_bad_view_format = "view() 输入格式错误，新的维度和间隔长度必须相同且在 2 以上。";
const char* const k_blt_contiguous = "同类 blt 时假定存储连续。请先调用 .contiguous()。";
const char* const k_reshape_overrun = "matrix<T>::reshape() 的元素个数超出存储块。";

}  // namespace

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

namespace {

bool is_shared_shape(const std::vector<long>* shape) noexcept {
    // No shape is shared before the store is made.
    const shape_store* const s = made_store.load(std::memory_order_acquire);
    if (!s) return false;
    const auto at = reinterpret_cast<std::uintptr_t>(shape);
    const auto first = reinterpret_cast<std::uintptr_t>(&s->shapes);
    return at >= first && at < first + sizeof(shared_shapes);
}

}  // namespace

namespace {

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

}  // namespace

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

// Names the source of the next text block made on this thread, while it lives.
struct texts_from {
    texts_from(const std::string* texts, std::size_t period) noexcept { pending_texts = {texts, period}; }
    ~texts_from() { pending_texts = text_source{}; }
    texts_from(const texts_from&) = delete;
    texts_from& operator=(const texts_from&) = delete;
};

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

// Value handles from this many on are let go by a team of at most k_release_team threads, those
// holding plain data (whose going runs no code and touches nothing shared) that no other handle
// shares as each thread comes to them; the others are left to the calling thread, in their usual
// order (a value held by many handles would have the team's threads contend for its count).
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

// Elements that are not plain bytes, from the last to the first (texts, and handles released by
// a team, in any order); those apart live in an array block of their own.
template <class T> void destroy_elements(za_container<T>& b) noexcept {
    if constexpr (std::is_same_v<T, std::string>) {
        over_text_shares(b.count_, text_team(b.count_), [&](std::size_t, std::size_t first, std::size_t last) {
            std::destroy(b.elems_ + first, b.elems_ + last);
        });
    } else if constexpr (is_value_elem<T>) {
        // Every handle the team released is null; none left, none needs its destructor.
        if (!released_by_team(b))
            for (std::size_t i = b.count_; i-- > 0;) b.elems_[i].~T();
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

// The new block is complete before the old one is let go, so a failure leaves the array as it was.
template <class T> void matrix<T>::attach(block_handle b, long offset) {
    storage_ = std::move(b);
    data_ = storage_ ? storage_->elems_ + offset : nullptr;
}

template <class T> void matrix<T>::release_storage() { storage_.reset(); }

template <class T> long matrix<T>::normalize_dims(std::vector<long> dims) {
    numel_ = normalized(dims, strides_);
    set_dims(std::move(dims));
    return numel_;
}

template <class T> void matrix<T>::set_dims(std::vector<long>&& dims) { internal::reuse_or_set(dims_, std::move(dims)); }

template <class T> const std::vector<long>* matrix<T>::shape_copy() const { return internal::own_or_shared(dims_); }

template <class T> void matrix<T>::set_shape(const std::vector<long>* shape) noexcept {
    if (shape == dims_) return;
    internal::drop_shape(dims_);
    dims_ = shape;
}

// ---- construction ----

template <class T> matrix<T>::matrix() : dims_(internal::shared_shape(0, 0)), strides_{1, 0} {}

template <class T> matrix<T>::matrix(long rows, long cols, int) : strides_{1, std::max(rows, 0L)} {
    rows = std::max(rows, 0L);
    cols = std::max(cols, 0L);
    long n = 0;
    if (__builtin_mul_overflow(rows, cols, &n)) throw internal::oversized_request();
    numel_ = n;
    block_handle b = make_block(n, true);
    // Last, so that nothing is left to free when it throws.
    dims_ = internal::shared_shape(rows, cols);
    if (!dims_) dims_ = new std::vector<long>{rows, cols};
    attach(std::move(b));
}

template <class T> matrix<T>::matrix(const std::vector<long>& dims) : dims_(internal::shared_shape(0, 0)), strides_{1, 0} {
    resize(dims);
}

template <class T>
matrix<T>::matrix(std::initializer_list<long> dims) : dims_(internal::shared_shape(0, 0)), strides_{1, 0} {
    resize(std::vector<long>(dims));
}

template <class T> matrix<T>::matrix(const matrix& other) : dims_(internal::shared_shape(0, 0)), strides_{1, 0} {
    copy_from(other);
}

template <class T> matrix<T>::matrix(matrix&& other) noexcept { move_from(other); }

template <class T> matrix<T>& matrix<T>::operator=(const matrix& other) {
    if (this != &other) copy_from(other);
    return *this;
}

template <class T> matrix<T>& matrix<T>::operator=(matrix&& other) noexcept {
    if (this != &other) move_from(other);
    return *this;
}

template <class T> matrix<T>::~matrix() {
    // The block's one holder disposes of it without a change of its count, which no other holder
    // can be racing for; storage_ is remade empty in place, so that it drops nothing.
    if (za_container<T>* const b = storage_.get(); b && b->holders_.load(std::memory_order_acquire) == 1) {
        ::new (static_cast<void*>(&storage_)) block_handle();
        namespace vc = internal::value_chunk;
        auto* const chunk = reinterpret_cast<unsigned char*>(b) - b->where_;
        if (b->where_ == vc::k_block_at &&
            reinterpret_cast<unsigned char*>(this) == chunk + vc::k_array_at + vc::k_counts_bytes) {
            // This array's own block: its part is released with the array's (vc::part_allocator).
            b->~za_container();
            reinterpret_cast<vc::head*>(chunk)->pool_class |= vc::k_block_folded;
        } else {
            b->dispose();
        }
    } else {
        storage_.reset();
    }
    data_ = nullptr;
    internal::drop_shape(dims_);
}

template <class T> void matrix<T>::copy_from(const matrix& other) {
    internal::stride_list strides = other.strides_;
    block_handle target;
    if (other.capacity() >= 1) {
        const bool reuse = storage_ && storage_ != other.storage_ && storage_.use_count() == 1 &&
                           capacity() == other.capacity();
        if (reuse) {
            target = storage_;
            copy_for_copy(target->elems_, other.storage_->elems_, other.capacity());
        } else if constexpr (std::is_same_v<T, std::string>) {
            const texts_from source(other.storage_->elems_, static_cast<std::size_t>(other.capacity()));
            target = make_block(other.capacity(), false);
        } else {
            target = make_block(other.capacity(), false);
            copy_for_copy(target->elems_, other.storage_->elems_, other.capacity());
        }
    }
    set_shape(other.shape_copy());
    strides_.swap(strides);
    numel_ = other.numel_;
    attach(std::move(target), other.offset());
}

template <class T> void matrix<T>::move_from(matrix& other) noexcept {
    set_shape(other.dims_);
    strides_.swap(other.strides_);
    numel_ = other.numel_;
    storage_ = std::move(other.storage_);
    data_ = other.data_;
    other.dims_ = internal::shared_shape(0, 0);
    other.strides_ = {1, 0};
    other.numel_ = 0;
    other.storage_.reset();
    other.data_ = nullptr;
}

template <class T> matrix<T> matrix<T>::for_overwrite(const std::vector<long>& dims) {
    matrix r;
    // dims may be a shared shape itself (a maker's), taken without a lookup.
    if (const std::vector<long>* shared = internal::is_shared_shape(&dims) ? &dims : internal::shared_shape(dims)) {
        // Two sizes of at least 0: already in normal form, taken without a copy.
        r.numel_ = (*shared)[0] * (*shared)[1];
        r.strides_[1] = (*shared)[0];
        // r's shape is the shared 0x0 one: nothing to let go.
        r.dims_ = shared;
    } else {
        r.normalize_dims(dims);
    }
    r.attach(r.make_block(r.numel_, false));
    return r;
}

template <class T> matrix<T> matrix<T>::dup(bool shallow) const {
    if (!shallow) return matrix(*this);
    matrix r;
    r.set_shape(shape_copy());
    r.strides_ = strides_;
    r.numel_ = numel_;
    r.storage_ = storage_;
    r.data_ = data_;
    return r;
}

// ---- views ----

template <class T> bool matrix<T>::is_contiguous() const {
    long p = 1;
    const std::vector<long>& dims = *dims_;
    for (std::size_t i = 0; i < dims.size(); ++i) {
        if (strides_[i] != p) return false;
        p *= dims[i];
    }
    return true;
}

template <class T> bool matrix<T>::is_standard_format() const {
    return is_contiguous() && offset() == 0 && (!storage_ || storage_.use_count() == 1);
}

template <class T> matrix<T> matrix<T>::view(long rows, long cols, long offset, long ld, long step) const {
    if (!is_contiguous()) throw std::runtime_error(k_not_contiguous_view);
    matrix r;
    r.set_dims(std::vector<long>{rows, cols});
    r.strides_ = {step, ld == -1 ? rows : ld};
    r.numel_ = checked_mul(rows, cols);
    r.storage_ = storage_;
    r.data_ = storage_ ? storage_->elems_ + this->offset() + offset : nullptr;
    return r;
}

template <class T>
matrix<T> matrix<T>::view(const std::vector<long>& dims, const std::vector<long>& strides, long offset) const {
    if (strides.size() < 2 || dims.size() != strides.size() || dims.size() < 2)
        throw std::runtime_error(k_bad_view_format);
    if (!is_contiguous()) throw std::runtime_error(k_not_contiguous_view);
    matrix r;
    r.set_dims(std::vector<long>(dims));
    r.strides_ = strides;
    long n = 1;
    for (long d : dims) n = checked_mul(n, d);
    r.numel_ = n;
    r.storage_ = storage_;
    r.data_ = storage_ ? storage_->elems_ + this->offset() + offset : nullptr;
    return r;
}

template <class T> matrix<T> matrix<T>::diag() const {
    const long n = std::min(rows(), cols());
    return view(n, 1, 0, 0, strides_[1] + 1);
}

template <class T> matrix<T> matrix<T>::contiguous() const {
    if (is_contiguous()) return dup(true);
    matrix r;
    r.normalize_dims(*dims_);
    r.attach(make_block(r.numel_, false));
    long k = 0;
    for (iterator it = begin(), e = end(); it != e; ++it) r.data_[k++] = *it;
    return r;
}

// ---- resize, reshape, clear ----

template <class T> void matrix<T>::resize(long rows, long cols) { resize(std::vector<long>{rows, cols}); }

template <class T> void matrix<T>::resize(const std::vector<long>& dims) {
    std::vector<long> nd(dims);
    internal::stride_list ns;
    const long n = normalized(nd, ns);
    block_handle b;
    if (n == capacity() && storage_ && storage_.use_count() == 1) {
        b = storage_;
        // Spare room beyond the elements may hold null handles (reserve).
        if constexpr (is_value_elem<T>)
            for (long i = numel_; i < n; ++i)
                if (!b->elems_[i]) b->elems_[i] = new_empty_double();
    } else {
        b = make_block(n, true);
    }
    set_dims(std::move(nd));
    strides_.swap(ns);
    numel_ = n;
    attach(std::move(b));
}

template <class T> void matrix<T>::resize(const std::vector<long>& dims, const T& fill) {
    // The fill may be one of this array's elements; keep it before the block changes.
    const T value = fill;
    resize(dims);
    if constexpr (sizeof(T) == 1 && is_bytewise<T>) {
        if (numel_ > 0) std::memset(static_cast<void*>(data_), *reinterpret_cast<const unsigned char*>(&value), numel_);
    } else {
        for (long i = 0; i < numel_; ++i) set_filled(data_[i], value);
    }
}

template <class T> void matrix<T>::reshape(const std::vector<long>& dims) {
    std::vector<long> nd(dims);
    internal::stride_list ns;
    const long n = normalized(nd, ns);
    // Reading past the block would be reading freed or foreign memory.
    if (n > 0 && (!storage_ || n > capacity() - offset())) throw std::runtime_error(k_reshape_overrun);
    set_dims(std::move(nd));
    strides_.swap(ns);
    numel_ = n;
}

// As reshape({rows, cols}), with no vector made: a shape of this array's own that already has two
// dims takes the new ones in place.
template <class T> void matrix<T>::reshape(long rows, long cols) {
    rows = std::max(rows, 0L);
    cols = std::max(cols, 0L);
    const long n = checked_mul(rows, cols);
    if (n > 0 && (!storage_ || n > capacity() - offset())) throw std::runtime_error(k_reshape_overrun);
    // The sizes internal::shared_shape has a shape for, tested here first.
    const bool sharable = rows <= 1 || cols <= 1 ? std::max(rows, cols) < internal::k_shared_extent
                                                 : rows < internal::k_shared_side && cols < internal::k_shared_side;
    if (const std::vector<long>* shared = sharable ? internal::shared_shape(rows, cols) : nullptr) {
        set_shape(shared);
    } else if (dims_->size() == 2 && !internal::is_shared_shape(dims_)) {
        auto& own = const_cast<std::vector<long>&>(*dims_);
        own[0] = rows;
        own[1] = cols;
    } else {
        set_shape(new std::vector<long>{rows, cols});
    }
    strides_.resize(2);
    strides_[0] = 1;
    strides_[1] = rows;
    numel_ = n;
}

template <class T> void matrix<T>::compress_dims() {
    std::size_t n = dims_->size();
    while (n > 2 && (*dims_)[n - 1] == 1) --n;
    if (n < dims_->size()) set_dims(std::vector<long>(dims_->begin(), dims_->begin() + static_cast<long>(n)));
    // The dropped dims are 1, so their strides can go with them.
    if (strides_.size() > n) strides_.resize(n);
}

template <class T> void matrix<T>::clear() {
    if (!storage_) return;
    for (iterator it = begin(), e = end(); it != e; ++it) {
        if constexpr (is_value_elem<T>)
            *it = new_empty_double();  // a cell element always holds a value
        else
            *it = T{};
    }
}

// ---- conservative resize ----

namespace {
struct no_fill {};
}  // namespace

template <class T>
template <class Fill>
void matrix<T>::conservative_resize_impl(const std::vector<long>& dims, const Fill& fill) {
    if (!is_standard_format()) throw std::runtime_error(k_not_standard);
    std::vector<long> nd(dims);
    if (nd.empty()) nd = {1, 1};
    else if (nd.size() == 1) nd.push_back(1);
    for (long d : nd)
        if (d < 0) return;
    if (nd == *dims_) return;

    const std::size_t n = nd.size();
    internal::stride_list ns;
    ns.resize(n);
    long count = 1;
    for (std::size_t k = 0; k < n; ++k) {
        ns[k] = count;
        count = checked_mul(count, nd[k]);
    }

    block_handle old = storage_;
    block_handle nb;
    // Value elements: kept handles are carried over, only the new slots get fresh values (below).
    if constexpr (std::is_same_v<Fill, no_fill>)
        nb = make_block(count, !is_value_elem<T>);
    else
        nb = make_block_filled(count, fill);

    if (old && nb) {
        std::vector<long> e(n), ot(n);
        bool any = true;
        for (std::size_t k = 0; k < n; ++k) {
            e[k] = std::min(dim(static_cast<long>(k)), nd[k]);
            ot[k] = k < strides_.size() ? strides_[k] : 0;
            if (e[k] <= 0) any = false;
        }
        if (any) {
            // Leading dims kept whole in both shapes join the first one into longer runs.
            std::size_t first = 1;
            long run = e[0];
            while (first < n && e[first - 1] == nd[first - 1] && e[first - 1] == dim(static_cast<long>(first - 1)))
                run *= e[first++];
            std::vector<long> c(n, 0);
            long oo = 0, no = 0;
            const T* src = old->elems_;
            T* dst = nb->elems_;
            for (;;) {
                carry_run(dst + no, src + oo, run);
                std::size_t k = first;
                for (; k < n; ++k) {
                    ++c[k];
                    oo += ot[k];
                    no += ns[k];
                    if (c[k] < e[k]) break;
                    oo -= ot[k] * e[k];
                    no -= ns[k] * e[k];
                    c[k] = 0;
                }
                if (k == n) break;
            }
        }
    }
    if constexpr (is_value_elem<T> && std::is_same_v<Fill, no_fill>) fill_empty_values(nb);
    set_dims(std::move(nd));
    strides_.swap(ns);
    numel_ = count;
    attach(std::move(nb));
    compress_dims();
}

template <class T> void matrix<T>::conservative_resize(const std::vector<long>& dims) {
    conservative_resize_impl(dims, no_fill{});
}

template <class T> void matrix<T>::conservative_resize(const std::vector<long>& dims, const T& fill) {
    conservative_resize_impl(dims, fill);
}

template <class T> void matrix<T>::conservative_resize(long rows, long cols) { conservative_resize_2d(rows, cols); }

// Value handles: the spare room stays null (a caller growing into it gives each slot it takes a
// value first), and the carried handles move, the old block being this array's alone.
template <class T> void matrix<T>::reserve(long count) {
    if (!is_standard_format()) throw std::runtime_error(k_not_standard);
    if (count <= capacity()) return;
    block_handle nb = make_block(count, !is_value_elem<T>);
    if constexpr (is_value_elem<T>) {
        if (storage_) std::move(storage_->elems_, storage_->elems_ + numel_, nb->elems_);
    } else if (storage_ && numel_ > 0) {
        carry_run(nb->elems_, storage_->elems_, numel_);
    }
    attach(std::move(nb));
}

template <class T> void matrix<T>::conservative_resize_2d(long rows, long cols) {
    if (!is_standard_format()) throw std::runtime_error(k_not_standard);
    compress_dims();
    if (ndims() == 2 && (*dims_)[0] == rows && (*dims_)[1] == cols) return;
    if (rows < 0 || cols < 0) return;
    const long count = checked_mul(rows, cols);
    block_handle old = storage_;
    block_handle nb = make_block(count, !is_value_elem<T>);
    if (old && nb) {
        const long r0 = (*dims_)[0], c0 = (*dims_)[1];
        const long m = std::min(rows, r0), q = std::min(cols, c0);
        if (m > 0 && q > 0) {
            if (m == r0 && m == rows)  // whole columns on both sides: one run
                carry_run(nb->elems_, old->elems_, m * q);
            else
                for (long j = 0; j < q; ++j) carry_run(nb->elems_ + j * rows, old->elems_ + j * r0, m);
        }
    }
    if constexpr (is_value_elem<T>) fill_empty_values(nb);
    std::vector<long> nd{rows, cols};
    internal::stride_list ns{1, rows};
    set_dims(std::move(nd));
    strides_.swap(ns);
    numel_ = count;
    attach(std::move(nb));
}

// ---- block copy ----

template <class T> bool matrix<T>::is_unshared_contiguous() const {
    return is_contiguous() && offset() == 0 && (!storage_ || storage_.use_count() == 1);
}

template <class T> void matrix<T>::blt(long row, long col, const matrix& src) {
    const long row_end = std::min(rows(), row + src.rows());
    const long col_end = std::min(cols(), col + src.cols());
    const long pages = std::min(tail_dim(2), src.tail_dim(2));
    if constexpr (is_value_elem<T>) {
        if (pages <= 0 || col >= col_end || row >= row_end) return;
        for (long k = 0; k < pages; ++k) {
            const long sp = src.ndims() > 2 ? k * src.strides_[2] : 0;
            const long tp = ndims() > 2 ? k * strides_[2] : 0;
            for (long j = 0; j < col_end - col; ++j)
                for (long i = 0; i < row_end - row; ++i) {
                    const auto& s = src.data_[sp + i * src.strides_[0] + j * src.strides_[1]];
                    // A new handle: the old one may be shared with other values.
                    data_[tp + (row + i) * strides_[0] + (col + j) * strides_[1]] =
                        s ? std::make_shared<za_obj>(*s) : new_empty_double();
                }
        }
    } else {
        if (!is_contiguous() || !src.is_contiguous()) throw std::runtime_error(k_blt_contiguous);
        const long n = row_end - row;
        for (long k = 0; k < pages; ++k) {
            T* t = data_ + row * strides_[0] + col * strides_[1] + (ndims() > 2 ? k * strides_[2] : 0);
            const T* s = src.data_ + (src.ndims() > 2 ? k * src.strides_[2] : 0);
            if (n <= 0) continue;
            for (long j = col; j < col_end; ++j) {
                if constexpr (is_bytewise<T>)
                    std::memmove(static_cast<void*>(t), static_cast<const void*>(s), n * sizeof(T));
                else
                    for (long i = 0; i < n; ++i) t[i] = s[i];
                t += strides_[1];
                s += src.strides_[1];
            }
        }
    }
}

// ---- texts ----

matrix<std::string> repeated_texts(long rows, long cols, const std::vector<std::string>& texts) {
    if (texts.empty()) return matrix<std::string>(rows, cols);
    const texts_from source(texts.data(), texts.size());
    return matrix<std::string>(rows, cols);
}

// ---- instantiations ----

#define ZV_MATRIX_INSTANTIATE(T) \
    template struct za_container<T>; \
    template class matrix<T>;
ZV_MATRIX_INSTANTIATE(double)
ZV_MATRIX_INSTANTIATE(float)
ZV_MATRIX_INSTANTIATE(std::complex<double>)
ZV_MATRIX_INSTANTIATE(std::complex<float>)
ZV_MATRIX_INSTANTIATE(signed char)
ZV_MATRIX_INSTANTIATE(short)
ZV_MATRIX_INSTANTIATE(int)
ZV_MATRIX_INSTANTIATE(long)
ZV_MATRIX_INSTANTIATE(unsigned char)
ZV_MATRIX_INSTANTIATE(unsigned short)
ZV_MATRIX_INSTANTIATE(unsigned int)
ZV_MATRIX_INSTANTIATE(unsigned long)
ZV_MATRIX_INSTANTIATE(char)
ZV_MATRIX_INSTANTIATE(bool)
ZV_MATRIX_INSTANTIATE(za_calendar_duration_elem)
ZV_MATRIX_INSTANTIATE(std::string)
ZV_MATRIX_INSTANTIATE(std::shared_ptr<za_obj>)
ZV_MATRIX_INSTANTIATE(std::shared_ptr<prop_data>)
#undef ZV_MATRIX_INSTANTIATE

}  // namespace zelv
