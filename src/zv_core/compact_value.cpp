// Values built in one chunk (value_chunk.hpp): the value's part here, the array's in the buffer
// constructor, the block's where blocks are made.
#include <zelvara/zv_core/compact_value.hpp>

#include <algorithm>
#include <complex>
#include <memory>
#include <new>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "value_chunk.hpp"

namespace zelv {

namespace internal::value_chunk {

// Trivially destructible: nothing to run at thread exit.
constinit thread_local building the_building __attribute__((tls_model("initial-exec"), visibility("hidden")));

}  // namespace internal::value_chunk

namespace {

// Elements of up to this many bytes lie inside the block itself.
constexpr std::size_t k_inside_bytes = sizeof(za_container<char>::single_);

}  // namespace

namespace {

namespace vc = internal::value_chunk;

// The chunk bytes of a value of `bytes` element bytes (at most vc::k_max_element_bytes).
std::size_t value_bytes(std::size_t bytes) {
    return vc::k_elements_at + (bytes > k_inside_bytes ? (bytes + 7) & ~std::size_t(7) : 0);
}

// The rows x cols value of data (n elements, within vc::k_max_element_bytes) placed in chunk,
// whose head it sets with pool_class.
template <class T>
std::shared_ptr<za_obj> place_value(unsigned char* chunk, unsigned pool_class, const T* data, long rows, long cols,
                                    long n) {
    ::new (chunk) vc::head{n > 0 ? 3u : 2u, pool_class};
    vc::building& b = vc::under_way();
    b = {chunk, true, static_cast<std::size_t>(n) * sizeof(T), false};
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

// The chunk bytes of a cell row of n slots (n <= vc::k_max_element_bytes / handle size).
std::size_t cell_row_bytes(long n) {
    const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(std::shared_ptr<za_obj>);
    return vc::k_cell_handles_at + (bytes > k_inside_bytes ? bytes : 0);
}

// The 1 x n cell row (n > 0, its handles fitting) with null slots placed in chunk, whose head
// counts its three parts among others; when it fails, those three are released.
std::shared_ptr<za_obj> place_cell_row(unsigned char* chunk, long n) {
    vc::building& b = vc::under_way();
    const vc::building outer = b;
    b = {chunk, false, 0, false, static_cast<std::size_t>(n)};
    std::shared_ptr<cell_array> c;
    try {
        // The cell's array is built with its null handles in place.
        c = std::allocate_shared<cell_array>(vc::part_allocator<cell_array, vc::k_cell_at, vc::k_cell_room>{},
                                             cell_array::for_overwrite, *internal::shared_shape(1, n));
    } catch (...) {
        // The cell's part went with allocate_shared; the block's when it was not placed, and the
        // value's.
        const bool block_left = b.handle_room != 0;
        b = outer;
        if (block_left) vc::release_part(chunk);
        vc::release_part(chunk);
        throw;
    }
    // The value is made in its part by the conversion: no value made first and moved there.
    struct cell_value {
        std::shared_ptr<cell_array>& c;
        operator za_obj() && noexcept { return za_obj::with_payload(ZA_CELL, std::move(c)); }
    };
    auto v = std::allocate_shared<za_obj>(vc::part_allocator<za_obj, vc::k_value_at, vc::k_value_room>{},
                                          cell_value{c});
    b = outer;
    return v;
}

}  // namespace

template <class T> std::shared_ptr<za_obj> make_compact_value(const T* data, long rows, long cols) {
    rows = std::max(rows, 0L);
    cols = std::max(cols, 0L);
    long n = 0;
    if (__builtin_mul_overflow(rows, cols, &n) || static_cast<std::size_t>(n) > vc::k_max_element_bytes / sizeof(T))
        return std::make_shared<za_obj>(data, rows, cols);
    unsigned pool_class = 0;
    auto* chunk = static_cast<unsigned char*>(vc::take_chunk(value_bytes(static_cast<std::size_t>(n) * sizeof(T)),
                                                             pool_class));
    return place_value(chunk, pool_class, data, rows, cols, n);
}

std::shared_ptr<za_obj> make_char_row(std::string_view text) {
    const long n = static_cast<long>(text.size());
    if (text.size() > vc::k_max_element_bytes) return std::make_shared<za_obj>(text.data(), 1L, n);
    unsigned pool_class = 0;
    auto* chunk = static_cast<unsigned char*>(vc::take_chunk(value_bytes(text.size()), pool_class));
    return place_value<char>(chunk, pool_class, text.data(), n > 0 ? 1L : 0L, n, n);
}

std::shared_ptr<za_obj> make_cell_row(long n) {
    using handles = cell_array::elements_type;
    if (n <= 0) return std::make_shared<za_obj>(ZA_CELL, new cell_array());
    if (static_cast<std::size_t>(n) > vc::k_max_element_bytes / sizeof(std::shared_ptr<za_obj>)) {
        auto c = std::make_shared<cell_array>();
        c->data() = handles::for_overwrite({1, n});
        return std::make_shared<za_obj>(za_obj::with_payload(ZA_CELL, std::move(c)));
    }
    unsigned pool_class = 0;
    auto* chunk = static_cast<unsigned char*>(vc::take_chunk(cell_row_bytes(n), pool_class));
    ::new (chunk) vc::head{3u, pool_class};
    return place_cell_row(chunk, n);
}

std::shared_ptr<za_obj> make_text_row(std::span<const std::string_view> texts) {
    const long k = static_cast<long>(texts.size());
    // Where each text's section starts, and the end of the last.
    std::size_t at[k_text_row_most + 1];
    bool chunked = k > 0 && k <= k_text_row_most;
    if (chunked) {
        at[0] = cell_row_bytes(k);
        for (long j = 0; j < k && chunked; ++j) {
            chunked = texts[j].size() <= vc::k_max_element_bytes;
            at[j + 1] = at[j] + value_bytes(texts[j].size());
        }
    }
    if (!chunked) {
        // Every slot is written before the row is handed out.
        auto row = make_cell_row(k);
        auto& slots = row->payload<cell_array>().data();
        for (long j = 0; j < k; ++j) slots[j] = make_char_row(texts[j]);
        return row;
    }
    unsigned pool_class = 0;
    auto* chunk = static_cast<unsigned char*>(vc::take_chunk(at[k], pool_class));
    // The cell row's three parts and one for each text's section.
    ::new (chunk) vc::head{3u + static_cast<unsigned>(k), pool_class};
    vc::building& b = vc::under_way();
    const vc::building outer = b;
    std::shared_ptr<za_obj> row;
    try {
        row = place_cell_row(chunk, k);
    } catch (...) {
        for (long j = 0; j < k; ++j) vc::release_part(chunk);
        throw;
    }
    std::shared_ptr<za_obj>* const slots = row->payload<cell_array>().data().data();
    for (long j = 0; j < k; ++j) {
        const long n = static_cast<long>(texts[j].size());
        try {
            // A section that fails releases its part of the chunk as its own parts go. The slot is
            // null: the handle is made in it.
            ::new (static_cast<void*>(slots + j))
                std::shared_ptr<za_obj>(place_value<char>(chunk + at[j], vc::k_section_of | static_cast<unsigned>(at[j]),
                                                          texts[j].data(), n > 0 ? 1L : 0L, n, n));
        } catch (...) {
            b = outer;
            for (long i = j + 1; i < k; ++i) vc::release_part(chunk);
            throw;
        }
    }
    b = outer;
    return row;
}

#define ZV_COMPACT_VALUE(T, CODE) template std::shared_ptr<za_obj> make_compact_value<T>(const T*, long, long);
ZV_DENSE_ELEMENT_TYPES(ZV_COMPACT_VALUE)
#undef ZV_COMPACT_VALUE

}  // namespace zelv
