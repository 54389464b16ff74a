// Values built in one chunk (value_chunk.hpp): the value's part here, the array's in the buffer
// constructor, the block's where blocks are made.
#include <zelvara/zv_core/compact_value.hpp>

#include <algorithm>
#include <complex>
#include <new>

#include <zelvara/zv_core/matrix.hpp>

#include "value_chunk.hpp"

namespace zelv {

namespace internal::value_chunk {

namespace {
// Trivially destructible: nothing to run at thread exit. The library is loaded with the program:
// its thread's block is reached without a call.
thread_local building the_building __attribute__((tls_model("initial-exec")));
}  // namespace

building& under_way() noexcept { return the_building; }

}  // namespace internal::value_chunk

namespace {

// Elements of up to this many bytes lie inside the block itself.
constexpr std::size_t k_inside_bytes = sizeof(za_container<char>::single_);

}  // namespace

template <class T> std::shared_ptr<za_obj> make_compact_value(const T* data, long rows, long cols) {
    namespace vc = internal::value_chunk;
    rows = std::max(rows, 0L);
    cols = std::max(cols, 0L);
    long n = 0;
    if (__builtin_mul_overflow(rows, cols, &n) || static_cast<std::size_t>(n) > vc::k_max_element_bytes / sizeof(T))
        return std::make_shared<za_obj>(data, rows, cols);
    const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(T);
    const std::size_t behind = bytes > k_inside_bytes ? (bytes + 7) & ~std::size_t(7) : 0;
    unsigned pool_class = 0;
    auto* chunk = static_cast<unsigned char*>(vc::take_chunk(vc::k_elements_at + behind, pool_class));
    ::new (chunk) vc::head{n > 0 ? 3u : 2u, pool_class};
    vc::building& b = vc::under_way();
    b = {chunk, true, bytes, false};
    // The value's own part goes with allocate_shared when its construction fails.
    try {
        auto v = std::allocate_shared<za_obj>(vc::part_allocator<za_obj, vc::k_value_at, vc::k_value_room>{}, data,
                                              rows, cols);
        vc::settle(b);
        return v;
    } catch (...) {
        vc::settle(b);
        throw;
    }
}

std::shared_ptr<za_obj> make_char_row(std::string_view text) {
    const long n = static_cast<long>(text.size());
    return make_compact_value<char>(text.data(), n > 0 ? 1L : 0L, n);
}

#define ZV_COMPACT_VALUE(T, CODE) template std::shared_ptr<za_obj> make_compact_value<T>(const T*, long, long);
ZV_DENSE_ELEMENT_TYPES(ZV_COMPACT_VALUE)
#undef ZV_COMPACT_VALUE

}  // namespace zelv
