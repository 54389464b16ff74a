#pragma once
// The difference kernel of the set operations: which candidates (the distinct
// elements or rows of A that unique produced) B holds, and C and ia from the rest.
// Values compare by exact value across element types (NaN equals nothing, -0
// equals 0); a sparse operand is its dense form, so rows that differ only in a
// stored zero are one row. B is sorted once and searched by bisection.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

// found[i] is 1 when b holds candidate i of cu: its element i (column-major), or with rows
// its row i. cu and b are dense or sparse numeric, char or logical arrays, or both string
// arrays; rows requires equal column counts. Any other pair throws std::runtime_error.
std::vector<unsigned char> setdiff_found(const za_obj& cu, const za_obj& b, bool rows);

// The candidates of cu that found leaves unmarked, in cu's order, into out[0] as C (cu's
// type code, sparse when cu is) and, when out has two entries, their entries of iau into
// out[1] as ia. Elements: C is a row when legacy or cu has one row, else a column; ia a row
// under legacy, else a column. Rows: C keeps cu's column count and ia is a column.
void setdiff_write(const std::shared_ptr<const za_obj>& cu, const za_obj& iau, const std::vector<unsigned char>& found,
                   bool rows, bool legacy, std::vector<std::shared_ptr<za_obj>>& out);

}  // namespace zelv::internal
