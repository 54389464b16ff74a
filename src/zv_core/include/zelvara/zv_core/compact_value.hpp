#pragma once
// Small dense values in one heap allocation: the value, its array and the element block (with
// elements of up to 1 KB), each still counted on its own, so that copies, copy-on-write, growth
// and moves behave as for any other value; and short cell rows likewise. For builders of many
// small values (cells of texts).
#include <memory>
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

}  // namespace zelv
