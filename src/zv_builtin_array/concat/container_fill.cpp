// Fill steps of cell, struct and string results: the same block walk as the dense fill,
// over tables of value handles (shared payloads) or texts.
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "concat/block_walk.hpp"
#include "concat/concat.hpp"

namespace zelv::internal {

namespace {

// Copies the blocks of cell, struct and string operands to their planned offsets in a new result,
// which is moved into the output only after the last block, so an exception on the way leaves the
// output unchanged. Cell and struct elements each get a handle object of their own, copied from a
// source handle that must not be null. Operands without an offset are skipped.
const auto share_handle = [](std::shared_ptr<za_obj>& d, const std::shared_ptr<za_obj>& s) {
    d = std::make_shared<za_obj>(*s);
};

}  // namespace

void concat_fill_cell(const concat_layout& L, output_list& outputs, bool zero_fill) {
    auto* result = new cell_array(L.dims);
    za_obj value(ZA_CELL, result);
    auto& table = result->data();
    // Runs before the blocks are copied, so only positions that no operand covers keep the zero.
    if (zero_fill)
        for (long e = 0; e < table.size(); ++e) table[e] = std::make_shared<za_obj>(0.0);
    const std::size_t n = std::min(L.placed.size(), L.offsets.size());
    for (std::size_t k = 0; k < n; ++k)
        walk_block(table, L.offsets[k].first, L.offsets[k].second, L.placed[k]->payload<cell_array>().data(),
                   share_handle);
    *outputs[0] = std::move(value);
}

void concat_fill_struct(const concat_layout& L, output_list& outputs) {
    auto* result = new structure(L.dims);
    za_obj value(ZA_STRUCT, result);
    if (!L.placed.empty()) {
        const auto& first = L.placed[0]->payload<structure>();
        for (const std::string& name : first.fieldnames()) {
            // Created even when the result is empty, so that an empty struct array still has its
            // field names. The names come from the first operand, and an operand lacking one is
            // skipped for it.
            structure::field_table* table = result->create_field_table(name);
            if (result->is_empty()) continue;
            const std::size_t n = std::min(L.placed.size(), L.offsets.size());
            for (std::size_t k = 0; k < n; ++k) {
                const structure::field_table* src = L.placed[k]->payload<structure>().get_field_table(name);
                if (src) walk_block(*table, L.offsets[k].first, L.offsets[k].second, *src, share_handle);
            }
        }
    }
    *outputs[0] = std::move(value);
}

void concat_fill_string(const concat_layout& L, output_list& outputs, bool zero_fill) {
    auto* result = new matrix<std::string>(L.dims);
    za_obj value(ZA_STRING, result);
    if (zero_fill) {
        // The filler is the one-character text 0, not an empty string.
        const std::string zero(1, '0');
        for (long e = 0; e < result->size(); ++e) (*result)[e] = zero;
    }
    const std::size_t n = std::min(L.placed.size(), L.offsets.size());
    for (std::size_t k = 0; k < n; ++k)
        walk_block(*result, L.offsets[k].first, L.offsets[k].second, L.placed[k]->payload<matrix<std::string>>(),
                   [](std::string& d, const std::string& s) { d = s; });
    *outputs[0] = std::move(value);
}

}  // namespace zelv::internal
