// repmat: the source is laid into the first block of the result, and every further copy along
// a dim is one block move of what is already filled.
#include <stdexcept>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <zelvara/zv_worker/builtin_registry.hpp>

#include "../message.hpp"
#include "element_kinds.hpp"
#include "shape_builtins.hpp"

namespace zelv::internal {

// Reads the copy counts, multiplies them into the result dims and picks a way to tile by element
// type. Sparse arrays emit shifted positions, class and handle arrays are indexed through the
// block builtin, and the remaining supported types go through rearrange to tile_fill. The result
// dims are checked for overflow before any of these runs. The empty flag is worked out once and
// keeps the sparse and dense paths from dividing by a source size of 0.
const char* const k_repmat_help =
    "\n"
    "repmat 重复数组副本。\n"
    "\n"
    "    B = repmat(A,n) 返回在行维度和列维度上各含 A 的 n 个副本的数组。A 为多维数组时，\n"
    "    只重复前两个维度。\n"
    "    B = repmat(A,r1,...,rN) 指定各维度上的副本数。\n"
    "    B = repmat(A,r) 用行向量 r 指定各维度上的副本数。\n"
    "\n"
    "示例：\n"
    "    repmat([1 2; 3 4], 2, 3)\n";

namespace {

std::vector<long> repmat_read_counts(const shape_inputs& in) {
    std::vector<long> counts;
    try {
        if (in.size() == 2) {
            const za_obj v = in[1]->as_int_mat();
            const matrix<int> m = v.payload<matrix<int>>().contiguous();
            // A lone scalar stands for both rows and columns and leaves higher dims alone.
            if (m.size() == 1) {
                counts = {m[0], m[0]};
            } else {
                for (long i = 0; i < m.size(); ++i) counts.push_back(m[i]);
            }
        } else {
            for (std::size_t i = 1; i < in.size(); ++i) counts.push_back(in[i]->as_int());
        }
    } catch (const std::exception&) {
        msg::arg_error("重复因子必须为整数行向量或是整数标量。");
    }
    // Negative counts act as 0 and give an empty result instead of an error.
    for (long& c : counts)
        if (c < 0) c = 0;
    while (counts.size() > 2 && counts.back() == 1) counts.pop_back();
    return counts;
}

// Source sizes and strides next to result sizes and strides. All four have the same length, with
// source sizes padded by 1, so one dim index serves them all.
struct tile_layout {
    std::vector<long> s, src_stride, t, dst_stride;
};

// Fills dims 0..k of the result from source offset p at output offset q. Each source size must be
// non-zero, since the copy counts come from dividing the result sizes by them.
template <class T>
void tile_fill(const tile_layout& l, const T* src, long p, T* dst, long q, std::size_t k) {
    if (k >= 2) {
        // Each recursive call leaves a complete lower block, repeats included. That is why the
        // moves after this loop can take the whole filled range at once.
        for (long i = 0; i < l.s[k]; ++i) tile_fill(l, src, p + i * l.src_stride[k], dst, q + i * l.dst_stride[k], k - 1);
        const long m = l.t[k] / l.s[k], b = l.s[k] * l.dst_stride[k];
        for (long j = 1; j < m; ++j) shape::copy_run(dst + q + j * b, dst + q, b);
        return;
    }
    // For a 2x2 source and a 4x6 result, column 0 lands at offsets 0 and 2 and column 1 at 4 and
    // 6. These 8 elements are then copied to 8 and 16.
    const long s0 = l.s[0], s1 = l.s[1], t0 = l.t[0];
    const long m0 = t0 / s0;
    for (long c = 0; c < s1; ++c)
        for (long j = 0; j < m0; ++j) shape::copy_run(dst + q + c * t0 + j * s0, src + p + c * s0, s0);
    const long m1 = l.t[1] / s1, b = s1 * t0;
    for (long j = 1; j < m1; ++j) shape::copy_run(dst + q + j * b, dst + q, b);
}

std::vector<long> contiguous_strides(const std::vector<long>& d) {
    std::vector<long> s(d.size(), 1);
    for (std::size_t k = 1; k < d.size(); ++k) s[k] = s[k - 1] * d[k - 1];
    return s;
}

std::shared_ptr<za_obj> repmat_sparse(const za_obj& a, const std::vector<long>& result, bool empty) {
    if (result.size() > 2) msg::arg_error("不支持高维稀疏输出数组。");
    // This has to come before the divisions below: an empty source can have 0 rows or columns.
    // With no position emitted, the result has the right size and no entries.
    if (empty) return shape::remap_sparse(a, result[0], result[1], [](long, long, auto&&) {});
    long p = 1, q = 1, nnz = 0;
    shape::with_sparse(a, [&](const auto& s) {
        p = s.rows();
        q = s.cols();
        nnz = s.nnz();
    });
    const long m = result[0] / p, n = result[1] / q;
    // Checks that the number of entries to emit fits; the product itself is dropped.
    shape::checked_multiply(shape::checked_multiply(m, n), nnz);
    return shape::remap_sparse(a, result[0], result[1], [&](long i, long j, auto&& emit) {
        for (long v = 0; v < n; ++v)
            for (long u = 0; u < m; ++u) emit(i + u * p, j + v * q);
    });
}

}  // namespace

namespace {

// Object arrays have no element kernel: A(i1, ..., iN), each ik cycling through A's size along
// dimension k, tiles them as indexing copies them (values copied, handles shared).
std::shared_ptr<za_obj> repmat_by_indexing(const shape_inputs& in, const std::vector<long>& dims,
                                           const std::vector<long>& result) {
    BuiltinFunction block = nullptr;
    if (!lookup_shared_function("block", block) || !block) msg::arg_error("暂不支持这种数据类型。");
    std::vector<std::shared_ptr<const za_obj>> args{in[0]};
    for (std::size_t k = 0; k < result.size(); ++k) {
        const long size = k < dims.size() ? dims[k] : 1;
        auto* m = new matrix<double>(1, result[k]);
        // One-based indices that wrap around: size 2 and extent 6 give 1 2 1 2 1 2. A size of 0 is
        // never used as divisor, because the extent is then 0 too and the loop does not run.
        for (long i = 0; i < result[k]; ++i) m->data()[i] = static_cast<double>(i % size + 1);
        args.push_back(std::make_shared<za_obj>(ZA_DOUBLE, m));
    }
    std::vector<std::shared_ptr<za_obj>> out{za_obj::make_void()};
    block(args, out);
    return out[0];
}

}  // namespace

void builtin_repmat(shape_inputs& in, shape_outputs& out) {
    check_shape_counts(in, out, 2, -1);
    const std::vector<long> counts = repmat_read_counts(in);
    const std::vector<long> dims = getDimVec(in[0]);
    // The longer list supplies the dims the other lacks, where the missing size or count is 1.
    // Dims 2,2 with counts 2,3,4 give 4,6,4.
    std::vector<long> result = counts.size() > dims.size() ? counts : dims;
    for (std::size_t k = 0; k < std::min(counts.size(), dims.size()); ++k)
        result[k] = shape::checked_multiply(dims[k], counts[k]);
    shape::checked_product(result);
    bool empty = false;
    for (long e : result) empty = empty || e == 0;

    const za_obj& a = *in[0];
    const int t = a.type();
    if (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL) {
        out[0] = repmat_sparse(a, result, empty);
        return;
    }
    if (t == ZA_CATEGORICAL) msg::arg_error("暂不支持这种数据类型。");
    // These types must leave before the layout is built, as rearrange has no kernel for them.
    if (t == ZA_CLASS || t == ZA_HANDLE) {
        out[0] = repmat_by_indexing(in, dims, result);
        return;
    }
    tile_layout layout;
    layout.s = dims;
    layout.s.resize(result.size(), 1);
    layout.src_stride = contiguous_strides(layout.s);
    layout.t = result;
    layout.dst_stride = contiguous_strides(result);
    auto value = shape::rearrange(a, result, [&](const auto* src, auto* dst, const std::vector<long>&) {
        // An empty result needs no elements, and skipping it keeps tile_fill from dividing by 0.
        if (!empty) tile_fill(layout, src, 0, dst, 0, result.size() - 1);
    });
    if (!value) msg::arg_error("暂不支持这种数据类型。");
    out[0] = std::move(value);
}

}  // namespace zelv::internal
