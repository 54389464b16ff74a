#pragma once
// Errors, counted memory and the shared workspace of the sparse package.
//
// Every routine takes the lap_common<R> of the operation it serves (R = double for real and
// complex double work, float for real and complex single work): status words, settings,
// counters and the workspace belong to that operation, never to the process.
//
// Names used for the same machinery elsewhere in the package:
//   lap_state<R>, lap_domain_state          -> lap_common<R>
//   lap_status                              -> status (values); index_status (index arrays)
//   row_marks, lap_flags                    -> row_flags
//   mark_stamp, lap_mark                    -> mark
//   lap_heads                               -> row_heads
//   int_scratch, lap_int_work               -> int_work
//   value_scratch, lap_value_work           -> value_work
//   workspace_locked, lap_work_locked       -> work_locked
//   lap_workspace_ensure, lap_ensure_work   -> lap_ensure_work
//   lap_workspace_ensure_int, lap_ensure_int_work -> lap_ensure_int_work
//   blas_dims_ok, lap_blas_ok               -> dims_fit_int
//   bytes_in_use / block_count / peak_bytes -> memory_in_use / allocation_count / memory_peak
//                                              (values), index_in_use / index_count /
//                                              index_peak (index arrays)
#include <algorithm>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>
#include <zelvara/zv_builtin_math/lap_common.hpp>
#include <zelvara/zv_builtin_math/lap_translate.hpp>

namespace zelv::LAP {

enum lap_code : std::int32_t {
    LAP_OK = 0,
    LAP_OUT_OF_MEMORY = -2,
    LAP_TOO_LARGE = -3,
    LAP_INVALID = -4,
    LAP_NOT_POSDEF = 1,
    LAP_SMALL_PIVOT = 2,
};

// Where an error is raised: the header path and line its text begins with.
struct lap_site {
    const char* header;
    unsigned line;
};

namespace site {
#define ZV_LAP_PATH "math/modules/linear_algebra_package/src/"
inline constexpr lap_site malloc_size{ZV_LAP_PATH "lap_memory", 44};
inline constexpr lap_site calloc_size{ZV_LAP_PATH "lap_memory", 79};
inline constexpr lap_site realloc_size{ZV_LAP_PATH "lap_memory", 114};
inline constexpr lap_site realloc_memory{ZV_LAP_PATH "lap_memory", 128};
inline constexpr lap_site group_xtype{ZV_LAP_PATH "lap_memory", 139};
inline constexpr lap_site sparse_stype{ZV_LAP_PATH "lap_sparse", 392};
inline constexpr lap_site sparse_xtype{ZV_LAP_PATH "lap_sparse", 396};
inline constexpr lap_site sparse_size{ZV_LAP_PATH "lap_sparse", 403};
inline constexpr lap_site sparse_memory{ZV_LAP_PATH "lap_sparse", 428};
inline constexpr lap_site make_stype{ZV_LAP_PATH "lap_sparse", 457};
inline constexpr lap_site make_xtype{ZV_LAP_PATH "lap_sparse", 461};
inline constexpr lap_site make_size{ZV_LAP_PATH "lap_sparse", 468};
inline constexpr lap_site make_memory{ZV_LAP_PATH "lap_sparse", 493};
inline constexpr lap_site make_kind{ZV_LAP_PATH "lap_sparse", 525};
inline constexpr lap_site complexity_state{ZV_LAP_PATH "lap_sparse", 1249};
inline constexpr lap_site complexity_request{ZV_LAP_PATH "lap_change_complexity", 18};
inline constexpr lap_site dense_lead{ZV_LAP_PATH "lap_dense", 61};
inline constexpr lap_site dense_xtype{ZV_LAP_PATH "lap_dense", 64};
inline constexpr lap_site dense_size{ZV_LAP_PATH "lap_dense", 76};
inline constexpr lap_site dense_memory{ZV_LAP_PATH "lap_dense", 98};
inline constexpr lap_site symmetry_null{ZV_LAP_PATH "lap_symmetry", 46};
inline constexpr lap_site symmetry_kind{ZV_LAP_PATH "lap_symmetry", 47};
inline constexpr lap_site subset_null{ZV_LAP_PATH "lap_sparse_transpose", 715};
inline constexpr lap_site subset_kind{ZV_LAP_PATH "lap_sparse_transpose", 716};
inline constexpr lap_site subset_failed{ZV_LAP_PATH "lap_sparse_transpose", 797};
// Transpose driver and kernels.
inline constexpr lap_site transpose_null{ZV_LAP_PATH "lap_sparse_transpose", 120};
inline constexpr lap_site transpose_kind{ZV_LAP_PATH "lap_sparse_transpose", 121};
inline constexpr lap_site transpose_failed{ZV_LAP_PATH "lap_sparse_transpose", 205};
inline constexpr lap_site kernel_null{ZV_LAP_PATH "lap_sparse_transpose", 260};
inline constexpr lap_site kernel_kind{ZV_LAP_PATH "lap_sparse_transpose", 266};
inline constexpr lap_site kernel_dims{ZV_LAP_PATH "lap_sparse_transpose", 272};
inline constexpr lap_site kernel_size{ZV_LAP_PATH "lap_sparse_transpose", 281};
inline constexpr lap_site kernel_perm{ZV_LAP_PATH "lap_sparse_transpose", 298};
inline constexpr lap_site kernel_fset{ZV_LAP_PATH "lap_sparse_transpose", 314};
inline constexpr lap_site kernel_small{ZV_LAP_PATH "lap_sparse_transpose", 352};
inline constexpr lap_site kernel_mix{ZV_LAP_PATH "lap_sparse_transpose", 361};
inline constexpr lap_site sym_symmetric{ZV_LAP_PATH "lap_sparse_transpose", 470};
inline constexpr lap_site sym_dims{ZV_LAP_PATH "lap_sparse_transpose", 474};
inline constexpr lap_site sym_size{ZV_LAP_PATH "lap_sparse_transpose", 492};
inline constexpr lap_site sym_perm{ZV_LAP_PATH "lap_sparse_transpose", 505};
inline constexpr lap_site sym_small{ZV_LAP_PATH "lap_sparse_transpose", 540};
inline constexpr lap_site sym_mix{ZV_LAP_PATH "lap_sparse_transpose", 552};
#undef ZV_LAP_PATH
}  // namespace site

// header, ": ", line, ":\n", message.
std::string lap_error_text(const lap_site& where, const std::string& message);

[[noreturn]] void lap_throw(std::int32_t& status_word, std::int32_t code, const char* message,
                            const lap_site& where);

// Records code in the operation's status and throws; message is the untranslated source text.
template <class R>
[[noreturn]] inline void lap_error(lap_common<R>& c, std::int32_t code, const char* message,
                                   const lap_site& where)
{
    lap_throw(c.status, code, message, where);
}

// Writes the line of a resize to the same size to the debug log.
void lap_log_size_unchanged(std::uint64_t old_size, std::uint64_t new_size);

// Counted allocators, one family over the entry type E: long (index arrays), R (the domain's
// values; complex values counted as two reals), char, std::complex<R>, R* and std::complex<R>*.
// Each entry type has its own status word and counters in the operation's common.
struct lap_domain_ref {
    std::int32_t& status;
    std::uint64_t& in_use;
    std::uint64_t& count;
    std::uint64_t& peak;
};

template <class R> inline lap_domain_ref lap_ref(lap_memory_domain& d)
{
    return {d.status, d.in_use, d.count, d.peak};
}

template <class E, class R> lap_domain_ref lap_domain(lap_common<R>& c)
{
    if constexpr (std::is_same_v<E, R>)
        return {c.status, c.memory_in_use, c.allocation_count, c.memory_peak};
    else if constexpr (std::is_same_v<E, long>)
        return lap_ref<R>(c.index_memory);
    else if constexpr (std::is_same_v<E, char>)
        return lap_ref<R>(c.byte_memory);
    else if constexpr (std::is_same_v<E, std::complex<R>>)
        return lap_ref<R>(c.complex_memory);
    else if constexpr (std::is_same_v<E, R*>)
        return lap_ref<R>(c.pointer_memory);
    else {
        static_assert(std::is_same_v<E, std::complex<R>*>, "no counted allocator for this entry type");
        return lap_ref<R>(c.complex_pointer_memory);
    }
}

template <class E> struct lap_entry_limits {
    // Counts refused by lap_malloc: 2^64 / sizeof(E), at most 2^63 (compared as doubles).
    static constexpr double malloc_limit =
        sizeof(E) == 1 ? 9223372036854775808.0 : 18446744073709551616.0 / static_cast<double>(sizeof(E));
    // The smallest count whose value as a double reaches malloc_limit: one integer compare then
    // refuses exactly the counts that round up to the limit.
    static constexpr std::uint64_t malloc_refused = [] {
        std::uint64_t lo = 0, hi = std::uint64_t(1) << 63;
        while (lo < hi) {
            const std::uint64_t mid = lo + (hi - lo) / 2;
            if (static_cast<double>(mid) >= malloc_limit)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    }();
    // Largest count lap_realloc accepts.
    static constexpr std::uint64_t resize_limit =
        (sizeof(E) == 1 ? (std::uint64_t(1) << 63) : (std::uint64_t(1) << 63) / (sizeof(E) / 2)) - 2;
    // Counts refused by lap_calloc.
    static constexpr std::uint64_t calloc_limit =
        std::min<std::uint64_t>(~std::uint64_t(0) / sizeof(E), (std::uint64_t(1) << 63) - 1);
};

template <class E, class R> inline void lap_count(lap_common<R>& c, std::uint64_t bytes)
{
    auto d = lap_domain<E>(c);
    d.in_use += bytes;
    // Stored only when raised. Between the two counters, the test keeps them two scalar updates.
    if (d.in_use > d.peak) d.peak = d.in_use;
    ++d.count;
}

template <class E, class R> inline void lap_uncount(lap_common<R>& c, std::uint64_t bytes)
{
    auto d = lap_domain<E>(c);
    d.in_use -= bytes;
    --d.count;
}

// Asks for huge pages on the interior of a large block: the package's kernels reach large arrays
// at random (a transpose scatters into its result), where small pages cost a TLB miss a touch.
void lap_advise_large(void* p, std::size_t bytes) noexcept;
// Hands the whole pages of [p + keep, p + bytes) back to the system; the array stays allocated
// and those bytes must not be read again.
void lap_release_tail(void* p, std::size_t keep, std::size_t bytes) noexcept;

// Allocator of large work arrays (graphs, trees, orderings): huge pages are asked for before the
// first touch, which saves most of the page faults of filling them.
template <class T> struct lap_work_allocator {
    using value_type = T;
    lap_work_allocator() = default;
    template <class U> lap_work_allocator(const lap_work_allocator<U>&) noexcept {}
    T* allocate(std::size_t n)
    {
        T* p = std::allocator<T>{}.allocate(n);
        if (n * sizeof(T) >= (std::size_t(1) << 22)) lap_advise_large(p, n * sizeof(T));
        return p;
    }
    void deallocate(T* p, std::size_t n) noexcept { std::allocator<T>{}.deallocate(p, n); }
    // An entry made without a value (resize, the count constructor) is left uninitialised: every
    // user writes such entries before reading them, and zeroing fresh pages adds a pass.
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... A> void construct(U* p, A&&... a)
    {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    friend bool operator==(const lap_work_allocator&, const lap_work_allocator&) { return true; }
    friend bool operator!=(const lap_work_allocator&, const lap_work_allocator&) { return false; }
};
template <class T> using lap_work_vec = std::vector<T, lap_work_allocator<T>>;

// Counts down an armed fail_allocation; out of line, so that an allocation pays one test.
template <class R> [[gnu::cold, gnu::noinline]] void lap_allocation_countdown(lap_common<R>& c)
{
    if (--c.fail_allocation == 0) throw std::bad_alloc();
}

template <class R> inline void lap_allocation_gate(lap_common<R>& c)
{
    if (c.fail_allocation) [[unlikely]]
        lap_allocation_countdown(c);
}

// n uninitialised entries. A count at the entry type's limit raises "问题规模太大。" (-4) in the
// allocator's status word; exhausted memory raises std::bad_alloc, counting nothing.
template <class E, class R> E* lap_malloc(lap_common<R>& c, std::uint64_t n)
{
    if (n >= lap_entry_limits<E>::malloc_refused) [[unlikely]]
        lap_throw(lap_domain<E>(c).status, LAP_INVALID, "问题规模太大。", site::malloc_size);
    lap_allocation_gate(c);
    E* p = new E[n];
    if (n * sizeof(E) >= (std::size_t(1) << 22)) lap_advise_large(p, n * sizeof(E));
    lap_count<E>(c, n * sizeof(E));
    return p;
}

// n entries set to zero.
template <class E, class R> E* lap_calloc(lap_common<R>& c, std::uint64_t n)
{
    if (n >= lap_entry_limits<E>::calloc_limit)
        lap_throw(lap_domain<E>(c).status, LAP_TOO_LARGE, "问题规模太大。", site::calloc_size);
    lap_allocation_gate(c);
    E* p = new E[n]();
    lap_count<E>(c, n * sizeof(E));
    return p;
}

// Releases an array of n entries counted by lap_malloc or lap_calloc; null is ignored.
template <class E, class R> void lap_free(lap_common<R>& c, E* p, std::uint64_t n) noexcept
{
    if (!p) return;
    // The two counters are updated on either side of the release, so that they stay two scalar
    // updates instead of being merged into a slower vector one.
    auto d = lap_domain<E>(c);
    d.in_use -= n * sizeof(E);
    delete[] p;
    --d.count;
}

template <class R> inline void lap_free_index(lap_common<R>& c, long* p, std::uint64_t n) noexcept
{
    lap_free<long>(c, p, n);
}

// Resizes p (size entries) to n entries, keeping the leading ones; returns the array to use.
// A shrink keeps the array and uncounts the dropped bytes.
template <class E, class R> E* lap_realloc(lap_common<R>& c, E* p, std::uint64_t n, std::uint64_t& size)
{
    if (!p) {
        p = lap_malloc<E>(c, n);
        size = n;
        return p;
    }
    if (n == size) {
        lap_log_size_unchanged(size, n);
        return p;
    }
    if (n > lap_entry_limits<E>::resize_limit)
        lap_throw(lap_domain<E>(c).status, LAP_TOO_LARGE, "问题规模太大。", site::realloc_size);
    if (n > size) {
        E* q;
        try {
            q = lap_malloc<E>(c, n);
        } catch (const std::bad_alloc&) {
            lap_throw(lap_domain<E>(c).status, LAP_OUT_OF_MEMORY, "内存不足。", site::realloc_memory);
        }
        if (size) std::memcpy(q, p, size * sizeof(E));
        lap_free<E>(c, p, size);
        size = n;
        return q;
    }
    lap_domain<E>(c).in_use -= (size - n) * sizeof(E);
    size = n;
    return p;
}

// Workspace. Grows what is too small and keeps the rest; while work_locked is set a request that
// would replace an array returns 0 with status -4, and one that needs no growth passes.
// Workspace vectors are counted like the allocators' arrays.
template <class R> void lap_free_workspace(lap_common<R>& c) noexcept
{
    if (!c.row_flags.empty()) lap_uncount<long>(c, c.row_flags.size() * 8);
    if (!c.row_heads.empty()) lap_uncount<long>(c, c.row_heads.size() * 8);
    if (!c.int_work.empty()) lap_uncount<long>(c, c.int_work.size() * 8);
    if (!c.value_work.empty()) lap_uncount<R>(c, c.value_work.size() * sizeof(R));
    c.row_flags = {};
    c.row_heads = {};
    c.int_work = {};
    c.value_work = {};
}

namespace detail {
template <class V, class E, class R>
void replace_work(lap_common<R>& c, V& v, std::uint64_t n, E fill)
{
    V fresh;
    fresh.resize(n, fill);  // may throw std::bad_alloc: v is then unchanged
    if (!v.empty()) lap_uncount<E>(c, v.size() * sizeof(E));
    v.swap(fresh);
    lap_count<E>(c, n * sizeof(E));
}
}  // namespace detail

// At least max(rows,1) flags, one more head, max(ints,1) integers and max(values,1) values.
template <class R>
int lap_ensure_work_values(lap_common<R>& c, std::uint64_t rows, std::uint64_t ints, std::uint64_t values)
{
    c.status = LAP_OK;
    const std::uint64_t r = std::max<std::uint64_t>(rows, 1);
    if (r == std::numeric_limits<std::uint64_t>::max()) {
        c.status = LAP_TOO_LARGE;
        lap_free_workspace(c);
        return 0;
    }
    if (r > c.row_flags.size()) {
        if (c.work_locked) {
            c.status = LAP_INVALID;
            return 0;
        }
        detail::replace_work<std::vector<std::int64_t>, long>(c, c.row_flags, r, -1L);
        detail::replace_work<std::vector<std::int64_t>, long>(c, c.row_heads, r + 1, -1L);
        c.mark = 0;
    }
    const std::uint64_t s = std::max<std::uint64_t>(ints, 1);
    if (s > c.int_work.size()) {
        if (c.work_locked) {
            c.status = LAP_INVALID;
            return 0;
        }
        detail::replace_work<std::vector<std::int64_t>, long>(c, c.int_work, s, 0L);
    }
    const std::uint64_t v = std::max<std::uint64_t>(values, 1);
    if (v > c.value_work.size()) {
        if (c.work_locked) {
            c.status = LAP_INVALID;
            return 0;
        }
        detail::replace_work<std::vector<R>, R>(c, c.value_work, v, R(0));
    }
    return 1;
}

template <class R> int lap_ensure_work(lap_common<R>& c, std::uint64_t rows, std::uint64_t ints)
{
    return lap_ensure_work_values(c, rows, ints, 1);
}

// Integer scratch of max(ints,1) entries; one row when no rows exist yet.
template <class R> int lap_ensure_int_work(lap_common<R>& c, std::uint64_t ints)
{
    const std::uint64_t rows = c.row_flags.empty() ? 1 : c.row_flags.size();
    return lap_ensure_work_values(c, rows, ints, 1);
}

// Clears every mark in one step.
template <class R> void lap_clear_marks(lap_common<R>& c)
{
    if (c.mark >= std::numeric_limits<std::int64_t>::max()) {
        std::fill(c.row_flags.begin(), c.row_flags.end(), -1);
        c.mark = 0;
    } else {
        ++c.mark;
    }
}

}  // namespace zelv::LAP
