#pragma once
// The library's registration table holds a row for every builtin it will have, in registration
// order; a row whose entry is not there yet registers nothing.
#include <array>
#include <cstddef>

#include <zelvara/zv_worker/builtin_registry.hpp>

namespace zelv::sf {

struct sf_row {
    const char* name;
    BuiltinFunction entry;  // null while the builtin is not built
    const char* help;       // the help's source text, a message id of the library's domain
};

template <std::size_t N> constexpr std::size_t built_count(const sf_row (&rows)[N]) {
    std::size_t n = 0;
    for (const sf_row& row : rows) n += row.entry != nullptr;
    return n;
}

// The rows that have an entry, in their order, as the registrar takes them.
template <std::size_t M, std::size_t N> constexpr std::array<builtin_row, M> built_rows(const sf_row (&rows)[N]) {
    std::array<builtin_row, M> out{};
    std::size_t k = 0;
    for (const sf_row& row : rows)
        if (row.entry) out[k++] = builtin_row{row.name, row.entry, row.help};
    return out;
}

}  // namespace zelv::sf
