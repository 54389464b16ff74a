// repelem: each element becomes a block of copies; a copied column or block is moved whole
// from output already written.
#include <stdexcept>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "element_kinds.hpp"
#include "shape_builtins.hpp"

namespace zelv::internal {

// Turns the count arguments into one list per dim plus the result dims, then expands the elements.
// Parsing finishes all checks of sign, length and overflow first, so the copying code can index
// the lists and the output without checks of its own. Sparse input maps its entries through
// running sums of the counts. Other input goes through rearrange to dense_walk, which recurses
// from the last dim down to columns, writes one copy of a block and duplicates it.
const char* const k_repelem_help =
    "\n"
    "repelem 重复数组元素。\n"
    "\n"
    "    u = repelem(v,n) v 为向量或标量时，将 v 的每个元素重复 n 次；n 为向量时，\n"
    "    其元素依次给出 v 各元素的重复次数。\n"
    "    B = repelem(A,r1,...,rN) 将 A 的每个元素沿第 j 维重复 rj 次，rj 为标量或长度为 size(A,j) 的向量。\n"
    "\n"
    "示例：\n"
    "    repelem([1 2 3], 2)\n"
    "    repelem([1 2; 3 4], 2, 3)\n";

namespace {

const char* const k_bad_factor = "复制因子必须为非负整数值标量或向量。";

struct factors {
    std::vector<std::vector<long>> lists;  // per dim: one uniform count, or one per index
    std::vector<long> out_dims;

    // Dims without a list count once. A list of one entry applies to every index, so i is not used
    // to look it up.
    long count(std::size_t k, long i) const {
        if (k >= lists.size()) return 1;
        const auto& l = lists[k];
        return l.size() == 1 ? l[0] : l[static_cast<std::size_t>(i)];
    }
};

bool array_payload_type(int t) {
    return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || t == ZA_HANDLE ||
           (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL) || (t >= ZA_DATETIME && t <= ZA_CALENDAR_DURATION) ||
           t == ZA_CATEGORICAL;
}

// A uniform count multiplies the extent, while a list is summed: extent 3 with count 2 gives 6,
// and with counts 1,0,2 gives 3.
long extent_after(long extent, const std::vector<long>& list) {
    if (list.size() == 1) return shape::checked_multiply(extent, list[0]);
    long sum = 0;
    for (long c : list)
        if (__builtin_add_overflow(sum, c, &sum)) msg::arg_error("请求的数组超过允许的最大变量大小。");
    return sum;
}

factors parse_repelem_factors(const shape_inputs& in) {
    const std::size_t n = in.size() - 1;
    if (in.size() == 2 && !is_vector(in[0])) msg::arg_error("使用两个输入时，第一个参数必须为向量。对矩阵采用三个输入项的语法。");
    std::vector<long> dims = getDimVec(in[0]);
    if (dims.size() < n) dims.resize(n, 1);
    factors f;
    // Dims that get no factor keep the list {1}, so they pass through unchanged.
    f.lists.assign(dims.size(), std::vector<long>{1});
    std::vector<std::vector<long>> given(n);
    for (std::size_t j = 0; j < n; ++j) {
        const auto& v = in[j + 1];
        long p = 1;
        if (array_payload_type(v->type())) {
            p = 1;
            for (long e : getDimVec(v)) p *= e;
        }
        // A single element is a uniform count whatever the size of the dim. An empty argument has
        // p == 0 and falls through to the vector checks below.
        if (array_payload_type(v->type()) && p == 1) {
            long c = 0;
            try {
                c = v->as_int();
            } catch (const std::exception&) {
                msg::arg_error(k_bad_factor);
            }
            if (c < 0) msg::arg_error(k_bad_factor);
            given[j] = {c};
            continue;
        }
        if (!is_vector(v)) msg::arg_error(k_bad_factor);
        za_obj converted;
        try {
            converted = v->as_int_mat();
        } catch (const std::exception&) {
            msg::arg_error(k_bad_factor);
        }
        const matrix<int> m = converted.payload<matrix<int>>().contiguous();
        // With two inputs the source is a vector, so the product of its first two dims is its
        // element count.
        const long want = in.size() == 2 ? dims[0] * dims[1] : dims[j];
        if (m.size() != want) {
            if (in.size() == 2) msg::arg_error("在 repelem(v, n) 中，n 必须是长度等于 v 的标量或向量。");
            msg::arg_error("在 repelem(A, N1, N2, ..., Nn) 中，Nj 必须是长度为 size(A, j) 的标量或向量。");
        }
        for (long i = 0; i < m.size(); ++i) {
            if (m[i] < 0) msg::arg_error(k_bad_factor);
            given[j].push_back(m[i]);
        }
    }
    f.out_dims = dims;
    if (in.size() == 2) {
        // A 1x1 source counts as a row here, so repelem(5,3) comes out as 1x3. For a column the
        // list goes to dim 0 instead.
        const bool is_row_vector = dims[0] == 1;
        const std::size_t k = is_row_vector ? 1 : 0;
        f.out_dims[k] = extent_after(dims[k], given[0]);
        f.lists[k] = given[0];
    } else {
        for (std::size_t k = 0; k < n; ++k) {
            f.lists[k] = given[k];
            f.out_dims[k] = extent_after(dims[k], given[k]);
        }
    }
    while (f.out_dims.size() > 2 && f.out_dims.back() == 1) f.out_dims.pop_back();
    // Called for its overflow check alone; the product is not kept.
    shape::checked_product(f.out_dims);
    return f;
}

// Expands one dense array. The strides step through the source, and the block sizes say how much
// finished output one index of a dim covers. It keeps a reference to the factors, so these must
// outlive the walk.
template <class T>
struct dense_walk {
    const factors& f;
    const T* src;
    T* dst;
    std::vector<long> src_dims, src_stride, block;  // block[k]: output elements below dim k

    dense_walk(const factors& fs, const T* s, T* d, const std::vector<long>& sd) : f(fs), src(s), dst(d) {
        // Either side can be the deeper one. A third count of 3 on a 2-D source adds an output
        // dim, while counts 0,1,0 on a third dim of size 3 leave extent 1, which was dropped from
        // out_dims although the source still has to be walked there.
        const std::size_t depth = std::max(sd.size(), f.out_dims.size());
        src_dims = sd;
        src_dims.resize(depth, 1);
        src_stride.assign(depth, 1);
        for (std::size_t k = 1; k < depth; ++k) src_stride[k] = src_stride[k - 1] * src_dims[k - 1];
        block.assign(depth + 1, 1);
        for (std::size_t k = 1; k <= depth; ++k)
            block[k] = block[k - 1] * (k - 1 < f.out_dims.size() ? f.out_dims[k - 1] : 1);
    }

    // Fills dims [0, k) from source offset p at destination offset q; returns the new q.
    long fill(std::size_t k, long p, long q) {
        // Columns end the recursion. For [1 2; 3 4] with counts 2 and 3 the first column is
        // written as 1,1,3,3 at offsets 0 to 3, then copied to 4 and 8, and q moves on to 12.
        if (k == 2) {
            const long rows_out = block[1];
            for (long i = 0; i < src_dims[1]; ++i) {
                const long ci = f.count(1, i);
                // Leaving before the write matters: the output has no room for an index with count
                // 0, so writing it first could run past the end.
                if (ci == 0) continue;
                long w = q;
                for (long j = 0; j < src_dims[0]; ++j) {
                    const long cj = f.count(0, j);
                    for (long r = 0; r < cj; ++r) shape::copy_elem(dst[w++], src[p + i * src_stride[1] + j]);
                }
                // Copies read the column just written, not the source, so the row repeats are
                // expanded once. Source and target ranges never overlap because r starts at 1.
                for (long r = 1; r < ci; ++r) shape::copy_run(dst + q + r * rows_out, dst + q, rows_out);
                q += ci * rows_out;
            }
            return q;
        }
        const std::size_t dim = k - 1;
        for (long i = 0; i < src_dims[dim]; ++i) {
            const long ci = f.count(dim, i);
            if (ci == 0) continue;
            const long start = q;
            // The returned offset is not needed, since the block size already tells where the
            // first copy ends.
            fill(k - 1, p + i * src_stride[dim], q);
            const long b = block[dim];
            for (long r = 1; r < ci; ++r) shape::copy_run(dst + start + r * b, dst + start, b);
            q = start + ci * b;
        }
        return q;
    }
};

}  // namespace

void builtin_repelem(shape_inputs& in, shape_outputs& out) {
    check_shape_counts(in, out, 2, -1);
    const factors f = parse_repelem_factors(in);
    const za_obj& a = *in[0];
    const int t = a.type();
    if (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL) {
        // Trailing sizes of 1 are gone by now, so a third count of 1 is still accepted for a
        // sparse array.
        if (f.out_dims.size() > 2) msg::arg_error("不支持高维稀疏输出数组。");
        long m = 0, n = 0;
        shape::with_sparse(a, [&](const auto& s) {
            m = s.rows();
            n = s.cols();
        });
        // Running sums give the first output row and column of each source index: row counts 2,0,3
        // give 0,2,2,5, so copies of source row 2 start at output row 2.
        std::vector<long> row_start(static_cast<std::size_t>(m) + 1, 0), col_start(static_cast<std::size_t>(n) + 1, 0);
        for (long i = 0; i < m; ++i) row_start[static_cast<std::size_t>(i) + 1] = row_start[static_cast<std::size_t>(i)] + f.count(0, i);
        for (long j = 0; j < n; ++j) col_start[static_cast<std::size_t>(j) + 1] = col_start[static_cast<std::size_t>(j)] + f.count(1, j);
        // An entry fills a block of count(0, i) by count(1, j) positions; if either count is 0 it
        // emits nothing and disappears.
        out[0] = shape::remap_sparse(a, f.out_dims[0], f.out_dims[1], [&](long i, long j, auto&& emit) {
            for (long v = 0; v < f.count(1, j); ++v)
                for (long u = 0; u < f.count(0, i); ++u)
                    emit(row_start[static_cast<std::size_t>(i)] + u, col_start[static_cast<std::size_t>(j)] + v);
        });
        return;
    }
    auto result = shape::rearrange(a, f.out_dims, [&](const auto* src, auto* dst, const std::vector<long>& sd) {
        using T = std::remove_cv_t<std::remove_pointer_t<decltype(dst)>>;
        dense_walk<T> walk(f, src, dst, sd);
        // The walk starts at the padded depth, not at the number of source dims, so that added
        // output dims are filled too.
        walk.fill(walk.src_dims.size(), 0, 0);
    });
    if (!result) msg::arg_error("暂不支持这种数据类型。");
    out[0] = std::move(result);
}

}  // namespace zelv::internal
