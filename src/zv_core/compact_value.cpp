// Values built in one chunk (value_chunk.hpp): the value's part here, the array's in the buffer
// constructor, the block's where blocks are made.
#include <zelvara/zv_core/compact_value.hpp>

#include <algorithm>
#include <complex>
#include <new>

#include <zelvara/zv_core/cell_array.hpp>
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

std::shared_ptr<za_obj> make_cell_row(long n) {
    namespace vc = internal::value_chunk;
    using handles = cell_array::elements_type;
    if (n <= 0) return std::make_shared<za_obj>(ZA_CELL, new cell_array());
    if (static_cast<std::size_t>(n) > vc::k_max_element_bytes / sizeof(std::shared_ptr<za_obj>)) {
        auto c = std::make_shared<cell_array>();
        c->data() = handles::for_overwrite({1, n});
        return std::make_shared<za_obj>(za_obj::with_payload(ZA_CELL, std::move(c)));
    }
    const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(std::shared_ptr<za_obj>);
    const std::size_t behind = bytes > k_inside_bytes ? bytes : 0;
    unsigned pool_class = 0;
    auto* chunk = static_cast<unsigned char*>(vc::take_chunk(vc::k_cell_handles_at + behind, pool_class));
    ::new (chunk) vc::head{3u, pool_class};
    vc::building& b = vc::under_way();
    const vc::building outer = b;
    b = {chunk, false, 0, false, static_cast<std::size_t>(n)};
    std::shared_ptr<cell_array> c;
    try {
        c = std::allocate_shared<cell_array>(vc::part_allocator<cell_array, vc::k_cell_at, vc::k_cell_room>{});
        c->data() = handles::for_overwrite(*internal::shared_shape(1, n));
    } catch (...) {
        // The block's part when it was not placed, then the cell's and the value's.
        const bool block_left = b.handle_room != 0;
        b = outer;
        if (block_left) vc::release_part(chunk);
        c.reset();
        vc::release_part(chunk);
        throw;
    }
    auto v = std::allocate_shared<za_obj>(vc::part_allocator<za_obj, vc::k_value_at, vc::k_value_room>{},
                                          za_obj::with_payload(ZA_CELL, std::move(c)));
    b = outer;
    return v;
}

#define ZV_COMPACT_VALUE(T, CODE) template std::shared_ptr<za_obj> make_compact_value<T>(const T*, long, long);
ZV_DENSE_ELEMENT_TYPES(ZV_COMPACT_VALUE)
#undef ZV_COMPACT_VALUE

}  // namespace zelv
