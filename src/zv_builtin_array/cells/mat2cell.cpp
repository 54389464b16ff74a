// mat2cell: an array cut into rectangular blocks by division vectors, the blocks in a cell.
#include <string>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>

#include "../message.hpp"
#include "per_element.hpp"
#include "split_parts.hpp"

namespace zelv::internal {

// Cuts an array into rectangular blocks and puts each block into its slot of a cell. The builtin
// turns the division vectors into block sizes tested against the dimensions of A, and only then
// looks at the type of A: sparse input goes to a splitter that filters stored entries, the other
// supported kinds to one that copies elements through pointer lists. Both splitters place the
// output cell in out[0] first and then fill it, relying on the sizes adding up to the dimensions.
const char* const k_mat2cell_help =
    "\n"
    "mat2cell 将数组分块为元胞数组。\n"
    "\n"
    "    C = mat2cell(A, dim1Dist, dim2Dist) 按 dim1Dist 划分 A 的行、按 dim2Dist 划分 A 的列，\n"
    "    C 为 numel(dim1Dist)×numel(dim2Dist) 的元胞数组，C{i,j} 为对应的子块。\n"
    "    dim1Dist 的元素之和必须等于 size(A,1)，dim2Dist 的元素之和必须等于 size(A,2)。\n"
    "\n"
    "    C = mat2cell(A, rowDist) 只划分 A 的行，C 为 numel(rowDist)×1 的元胞数组，\n"
    "    每个子块保留 A 的其余各维。\n"
    "\n"
    "    多于二维的数组只支持第二种形式。\n"
    "\n"
    " 示例：\n"
    "      C = mat2cell(magic(4), [1 3], [2 2])\n"
    "      C = mat2cell('abcdef', 1, [2 4])\n";

namespace {

constexpr const char* k_bad_vector = "输入向量参数必须为整数向量或整数标量！";

// Block sizes, not offsets: each list sums to its dimension of A, so a running total gives the
// start of the next block.
struct divisions {
    std::vector<long> rows;
    std::vector<long> cols;
};

// Each block size counts rows or columns, so a negative one would reach outside A.
std::vector<long> read_vector(const za_obj& arg, long extent) {
    za_obj ints;
    try {
        ints = arg.as_int_mat();
    } catch (const std::invalid_argument&) {
        msg::arg_error(k_bad_vector);
    }
    const auto& m = ints.payload<matrix<int>>();
    // A row, a column or a scalar passes; a 0x0 argument has neither dimension equal to 1 and is
    // refused.
    if (m.rows() != 1 && m.cols() != 1) msg::arg_error(k_bad_vector);
    std::vector<long> sizes;
    sizes.reserve(static_cast<std::size_t>(m.size()));
    long sum = 0;
    for (auto it = m.begin(), e = m.end(); it != e; ++it) {
        if (*it < 0) msg::arg_error(k_bad_vector);
        sizes.push_back(*it);
        sum += *it;
    }
    // This equality keeps every block inside A and leaves no row or column out: for 4 rows [1 3]
    // passes and [1 2] does not. Zero sizes are allowed and give empty blocks.
    if (sum != extent) msg::arg_error("输入参数的总和必须为输入矩阵对应的维度！");
    return sizes;
}

divisions read_division_vectors(const call_inputs& in, const std::vector<long>& dims) {
    const std::size_t nd = dims.size();
    // This test comes first so that two or more vectors for an array of three or more dimensions
    // get their own message instead of the count mismatch below.
    if (in.size() >= 3 && nd >= 3) msg::arg_error("暂不支持高维！");
    if (in.size() != 2 && in.size() != nd + 1) msg::arg_error("输入向量参数的数目与输入矩阵的维数不匹配！");
    divisions d;
    d.rows = read_vector(*in[1], dims[0]);
    // With one vector the columns form a single block of full width, so the output cell has one
    // column.
    d.cols = in.size() == 3 ? read_vector(*in[2], dims[1]) : std::vector<long>{dims[1]};
    return d;
}

// The output cell, one slot per block.
auto& new_block_cells(const divisions& d, call_outputs& out) {
    auto* c = new cell_array(static_cast<long>(d.rows.size()), static_cast<long>(d.cols.size()));
    // out[0] holds the cell from here on, which keeps the returned reference valid while the
    // blocks are filled.
    out[0] = std::make_shared<za_obj>(ZA_CELL, c);
    return c->data();
}

// Calls f(j, i, r0, c0, h, w) for block (j, i) at row r0, column c0, of h rows and w columns.
template <class F>
void for_each_block(const divisions& d, F&& f) {
    // Rows advance fastest, as in column-major storage. Rows [1 3] and columns [2 2] give the
    // starts (0,0), (1,0), (0,2), (1,2).
    long c0 = 0;
    for (std::size_t i = 0; i < d.cols.size(); ++i) {
        const long w = d.cols[i];
        long r0 = 0;
        for (std::size_t j = 0; j < d.rows.size(); ++j) {
            const long h = d.rows[j];
            f(static_cast<long>(j), static_cast<long>(i), r0, c0, h, w);
            r0 += h;
        }
        c0 += w;
    }
}

// For each block, make returns the new value and sets the pointers in to, one per pointer in from,
// through which copy_block then writes.
template <class T, class Make>
void split_into_cells(const std::vector<const T*>& from, Make&& make, const std::vector<long>& dims,
                      const divisions& d, bool one_vector, call_outputs& out) {
    auto& cells = new_block_cells(d, out);
    const long rows = dims[0];
    std::vector<T*> to;
    if (one_vector) {
        // A seen as rows x (product of the further dims); each block keeps those dims whole.
        long width = 1;
        // A 4x3x2 array is treated as 4x6, and rows [1 3] give blocks of 1x3x2 and 3x3x2.
        for (std::size_t k = 1; k < dims.size(); ++k) width *= dims[k];
        std::vector<long> block_dims = dims;
        long r0 = 0;
        for (long j = 0; j < static_cast<long>(d.rows.size()); ++j) {
            block_dims[0] = d.rows[static_cast<std::size_t>(j)];
            cells(j, 0) = make(block_dims, to);
            split::copy_block(from, to, rows, r0, 0, block_dims[0], width);
            r0 += block_dims[0];
        }
        return;
    }
    for_each_block(d, [&](long j, long i, long r0, long c0, long h, long w) {
        cells(j, i) = make({h, w}, to);
        split::copy_block(from, to, rows, r0, c0, h, w);
    });
}

// Every block scans its columns from end to end and keeps the entries of its row range. An entry
// at row 3, column 2 falls into the block starting at (1,2) as row 2, column 0.
template <class T>
void split_sparse_into_cells(const za_obj& a, const sparse_matrix<T>& s, const divisions& d, call_outputs& out) {
    auto& cells = new_block_cells(d, out);
    const long* jc = s.jc();
    const long* jce = s.jce();
    const long* ir = s.ir();
    const T* pr = s.pr();
    std::vector<triplet<T>> entries;
    for_each_block(d, [&](long j, long i, long r0, long c0, long h, long w) {
        entries.clear();
        for (long t = 0; t < w; ++t)
            for (long k = jc[c0 + t]; k < jce[c0 + t]; ++k)
                if (ir[k] >= r0 && ir[k] < r0 + h) entries.push_back({pr[k], t, ir[k] - r0});
        cells(j, i) = std::make_shared<za_obj>(a.type(), new sparse_matrix<T>(entries, h, w));
    });
}

}  // namespace

void builtin_mat2cell(call_inputs& in, call_outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const za_obj& a = *in[0];
    const std::vector<long> dims = getDimVec(in[0]);
    const divisions d = read_division_vectors(in, dims);
    // The one-vector form needs no case of its own here, since its single column block already
    // spans the matrix.
    if (shape::with_sparse(a, [&](const auto& s) { split_sparse_into_cells(a, s, d, out); })) return;
    const bool one_vector = in.size() == 2;
    if (split::with_split_kind(a, [&](const auto& from, auto&& make) {
            split_into_cells(from, make, dims, d, one_vector, out);
        }))
        return;
    msg::arg_error("运算 '%1$s' 不支持输入类型为 %2$s 的变量。", "mat2cell", type_str(a.type()));
}

}  // namespace zelv::internal
