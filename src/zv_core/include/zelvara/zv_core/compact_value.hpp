#pragma once
// Small dense values in one heap allocation: the value, its array and the element block (with
// elements of up to 1 KB), each still counted on its own, so that copies, copy-on-write, growth
// and moves behave as for any other value; and short cell rows likewise. For builders of many
// small values (cells of texts).
#include <memory>
#include <span>
#include <string_view>

#include <zelvara/zv_core/za_obj.hpp>

namespace zelv {

// rows x cols array from a column-major buffer, negative sizes 0: the value the za_obj
// constructor from a buffer gives. Defined for the dense element types of za_type.hpp.
template <class T> std::shared_ptr<za_obj> make_compact_value(const T* data, long rows, long cols);

// Char row of the text, all its bytes (NUL included); 0x0 when empty.
std::shared_ptr<za_obj> make_char_row(std::string_view text);

// 1 x n cell (0x0 for n <= 0) with null slots, in one allocation up to 64 slots: the caller
// writes every slot before the value is handed out.
std::shared_ptr<za_obj> make_cell_row(long n);

// Texts of a row made in one allocation at most.
inline constexpr long k_text_row_most = 8;

// 1 x k cell of the char rows of texts (0x0 when there are none): up to k_text_row_most of up to
// 1 KB each in one allocation with the cell, each text still its own value; otherwise as
// make_cell_row and make_char_row give.
std::shared_ptr<za_obj> make_text_row(std::span<const std::string_view> texts);

}  // namespace zelv
