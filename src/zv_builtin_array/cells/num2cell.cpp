// num2cell: every element of an array in a cell of its own, or with DIM every run of elements
// along that dimension; sparse matrices give full scalars, or sparse columns or rows.
#include <algorithm>
#include <complex>
#include <string>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/compact_value.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>

#include "../message.hpp"
#include "cells.hpp"
#include "per_element.hpp"
#include "split_parts.hpp"

namespace zelv::internal {

// Splits an array into a cell, either one element per slot or one run along DIM per slot. The
// builtin first normalizes DIM and settles the inputs that need no splitting, then tries the
// direct scalar path, the sparse path and the general pointer-based path in that order. Each path
// allocates its output with empty slots and must fill every one of them before it returns.
const char* const k_num2cell_help =
    "\n"
    "num2cell 将数组转换为相同大小的元胞数组。\n"
    "\n"
    "    C = num2cell(A) 把 A 的每个元素放入元胞数组 C 的对应元胞，C 与 A 大小相同。\n"
    "    A 可以是任意类型的数组，元胞数组也可以；标量 A 得到 1×1 元胞数组。\n"
    "\n"
    "    C = num2cell(A, DIM) 把 A 沿维度 DIM 的每一串元素作为一个数组放入一个元胞，\n"
    "    C 有 numel(A)/size(A, DIM) 个元胞，size(C, DIM) 为 1。\n"
    "\n"
    " 示例：\n"
    "      C = num2cell([1 2; 3 4])\n"
    "      C = num2cell([1 2; 3 4], 1)\n";

namespace {

// No DIM: one part per element.
constexpr long k_no_dimension = 0;

// Every caller puts a part into each slot next, so the slots start empty (no placeholder values).
std::shared_ptr<za_obj> new_cell(const std::vector<long>& dims, cell_array::elements_type*& cells) {
    auto* c = new cell_array();
    // The element array is allocated with the final dimensions, so no slot moves while the callers
    // fill them through cells.
    c->data() = cell_array::elements_type::for_overwrite(dims);
    cells = &c->data();
    return std::make_shared<za_obj>(ZA_CELL, c);
}

// Without DIM every element becomes a 1x1 value; with DIM d the run of c-strided elements
// starting at j*c*n + i becomes the part at j*c + i.
template <class T, class Make>
void num2cell_parts(const std::vector<const T*>& from, Make&& make, std::vector<long> dims, long d,
                    call_outputs& out) {
    cell_array::elements_type* cells = nullptr;
    std::vector<T*> to;
    if (d == k_no_dimension) {
        out[0] = new_cell(dims, cells);
        const std::vector<long> one{1, 1};
        for (long i = 0; i < cells->size(); ++i) {
            (*cells)[i] = make(one, to);
            for (std::size_t f = 0; f < from.size(); ++f) split::copy_elem(to[f][0], from[f][i]);
        }
        return;
    }
    // c is the number of elements before dimension d and p the number after it. For a 2x3x4 array
    // with DIM 2, c = 2, n = 3 and p = 4, and the cell is 2x1x4. With j = 1 and i = 1 the run
    // starts at 7, takes elements 7, 9 and 11, and lands in slot 3.
    long c = 1, p = 1;
    for (long k = 0; k < d - 1; ++k) c *= dims[static_cast<std::size_t>(k)];
    const long n = dims[static_cast<std::size_t>(d - 1)];
    for (std::size_t k = static_cast<std::size_t>(d); k < dims.size(); ++k) p *= dims[k];
    // A part has at least two dimensions: DIM 1 gives n x 1, DIM 3 gives 1x1xn.
    std::vector<long> run(static_cast<std::size_t>(std::max(d, 2L)), 1);
    run[static_cast<std::size_t>(d - 1)] = n;
    dims[static_cast<std::size_t>(d - 1)] = 1;
    out[0] = new_cell(dims, cells);
    // The cell then has no slots to fill. A zero n alone does not stop here: the c*p slots still
    // get empty parts.
    if (c == 0 || p == 0) return;
    for (long j = 0; j < p; ++j)
        for (long i = 0; i < c; ++i) {
            (*cells)[j * c + i] = make(run, to);
            const long base = j * c * n + i;
            for (std::size_t f = 0; f < from.size(); ++f) {
                // With c = 1 the elements of a run are adjacent and can be copied in one go.
                if (c == 1) {
                    split::copy_run(to[f], from[f] + base, n);
                } else {
                    for (long k = 0; k < n; ++k) split::copy_elem(to[f][k], from[f][base + k * c]);
                }
            }
        }
}

// Dense numbers, characters, logicals and strings without DIM: the scalar constructors directly.
template <class T>
void num2cell_scalars(const za_obj& a, const std::vector<long>& dims, call_outputs& out) {
    // contiguous() makes one linear index valid for the whole source, and src must outlive the
    // pointer s taken from it.
    const matrix<T> src = a.payload<matrix<T>>().contiguous();
    cell_array::elements_type* cells = nullptr;
    out[0] = new_cell(dims, cells);
    const T* s = src.data();
    std::shared_ptr<za_obj>* e = cells->data();
    for (long i = 0; i < src.size(); ++i) {
        if constexpr (matrix_elem_traits<T>::kind == storage_kind::plain)
            e[i] = make_compact_value(s + i, 1, 1);
        else
            e[i] = std::make_shared<za_obj>(s[i]);
    }
}

// d is 0, 1 or 2 here, since the builtin turns a DIM beyond the two dimensions into the
// no-dimension case.
template <class T>
void num2cell_sparse(const za_obj& a, long d, call_outputs& out) {
    const auto& s = a.payload<sparse_matrix<T>>();
    const long rows = s.rows(), cols = s.cols();
    const long* jc = s.jc();
    const long* jce = s.jce();
    const long* ir = s.ir();
    const T* pr = s.pr();
    cell_array::elements_type* cells = nullptr;
    if (d == k_no_dimension) {
        out[0] = new_cell({rows, cols}, cells);
        std::shared_ptr<za_obj>* e = cells->data();
        // Slots start empty, so each first gets a zero scalar, which the stored entries then
        // overwrite in place. With 3 rows, an entry at row 2, column 1 goes to slot 5.
        for (long i = 0; i < cells->size(); ++i) e[i] = std::make_shared<za_obj>(T{});
        for (long c = 0; c < cols; ++c)
            for (long k = jc[c]; k < jce[c]; ++k) *e[ir[k] + c * rows] = za_obj(pr[k]);
        return;
    }
    if (d == 1) {
        out[0] = new_cell({1, cols}, cells);
        for (long c = 0; c < cols; ++c) {
            // A column is a slice of the source arrays from jc[c] to jce[c], so its own column
            // starts are just 0 and m, and its row indices need no change.
            const long m = jce[c] - jc[c];
            const long starts[2] = {0, m};
            (*cells)[c] = std::make_shared<za_obj>(a.type(), new sparse_matrix<T>(rows, 1, m, ir + jc[c], starts, pr + jc[c]));
        }
        return;
    }
    // Rows: the entries of each row in increasing column order.
    std::vector<std::vector<std::pair<long, T>>> lists(static_cast<std::size_t>(rows));
    // Walking the columns in order is what leaves each row's list sorted by column.
    for (long c = 0; c < cols; ++c)
        for (long k = jc[c]; k < jce[c]; ++k) lists[static_cast<std::size_t>(ir[k])].push_back({c, pr[k]});
    out[0] = new_cell({rows, 1}, cells);
    std::vector<long> starts(static_cast<std::size_t>(cols + 1));
    std::size_t longest = 0;
    for (const auto& list : lists) longest = std::max(longest, list.size());
    // A plain buffer: std::vector<bool> has no element array to hand over.
    std::unique_ptr<T[]> values(new T[longest + 1]());
    // In a one-row matrix every row index is 0, so one array sized for the longest row serves all
    // rows. The extra element keeps the buffers non-empty when nothing is stored.
    const std::vector<long> zeros(longest + 1, 0);
    for (long r = 0; r < rows; ++r) {
        const auto& list = lists[static_cast<std::size_t>(r)];
        std::fill(starts.begin(), starts.end(), 0);
        std::size_t n = 0;
        for (const auto& [c, v] : list) {
            // Marks column c as holding one entry; the running sum below turns the marks into
            // column starts. Entries in columns 1 and 3 of 4 give the marks 0 0 1 0 1 and the
            // starts 0 0 1 1 2.
            starts[static_cast<std::size_t>(c + 1)] = 1;
            values[n++] = v;
        }
        for (long c = 0; c < cols; ++c) starts[static_cast<std::size_t>(c + 1)] += starts[static_cast<std::size_t>(c)];
        (*cells)[r] = std::make_shared<za_obj>(
            a.type(), new sparse_matrix<T>(1, cols, static_cast<long>(list.size()), zeros.data(), starts.data(), values.get()));
    }
}

}  // namespace

void builtin_num2cell(call_inputs& in, call_outputs& out) {
    check_cell_counts(in, out, 1, 2);
    const za_obj& a = *in[0];
    std::vector<long> dims = getDimVec(in[0]);
    long d = k_no_dimension;
    if (in.size() == 2) {
        try {
            d = in[1]->as_int();
        } catch (const std::exception&) {
            // A DIM that cannot be converted falls back to 0 and so gets the same message as one
            // below 1.
            d = k_no_dimension;
        }
        if (d < 1) msg::arg_error("指定的维度 dim 必须是正整数标量。");
        // Along a dimension past the last one, each run is a single element, so the result equals
        // that without DIM: DIM 3 on a 2x2 matrix gives a 2x2 cell.
        if (d > static_cast<long>(dims.size())) d = k_no_dimension;
    }
    // A cell array without DIM already has its elements in cells and is returned as a value of the
    // same type, not wrapped again.
    if (d == k_no_dimension && a.type() == ZA_CELL) {
        out[0] = std::make_shared<za_obj>(a);
        return;
    }
    // A 1x1 value has nothing to split and goes into its cell whole, ahead of the dispatch by
    // type.
    if (dims.size() == 2 && dims[0] == 1 && dims[1] == 1) {
        cell_array::elements_type* cells = nullptr;
        out[0] = new_cell({1, 1}, cells);
        (*cells)[0] = std::make_shared<za_obj>(a);
        return;
    }
    const int t = a.type();
    if (d == k_no_dimension) {
        if (with_dense_type(t, [&](auto tag) { num2cell_scalars<typename decltype(tag)::type>(a, dims, out); })) return;
        if (t == ZA_STRING) {
            num2cell_scalars<std::string>(a, dims, out);
            return;
        }
    }
    if (shape::with_sparse(a, [&](const auto& s) {
            using T = std::remove_cvref_t<decltype(s.pr()[0])>;
            num2cell_sparse<T>(a, d, out);
        }))
        return;
    // Takes every run along DIM that is not sparse, and the types without a direct scalar path
    // above.
    if (split::with_split_kind(a, [&](const auto& from, auto&& make) { num2cell_parts(from, make, dims, d, out); }))
        return;
    msg::arg_error("num2cell() 对类型 %s 还未实现。", type_str(t));
}

}  // namespace zelv::internal
