// reshape and squeeze: new dimensions over the same column-major elements.
#include <stdexcept>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "element_kinds.hpp"
#include "shape_builtins.hpp"

namespace zelv::internal {

// Gives an array new dims while the column-major order of its elements stays as it was. reshape
// takes its dims from the arguments and squeeze from the array itself, and both end in relabel for
// dense data. relabel first tries a new header over the existing elements and falls back to a copy
// through rearrange. Sparse input to reshape has its entries moved to recomputed positions
// instead. The target dims must hold as many elements as the source, which reshape checks and
// squeeze keeps by dropping only ones.
const char* const k_reshape_help =
    "\n"
    "reshape 重构数组。\n"
    "\n"
    "    B = reshape(A,sz) 使用大小向量 sz 重构 A，元素个数不变，元素按列优先顺序保持不变。\n"
    "    B = reshape(A,sz1,...,szN) 将 A 重构为 sz1×...×szN 数组；可以用 [] 指定一个维度，\n"
    "    其长度由元素个数自动推导。\n"
    "\n"
    "示例：\n"
    "    reshape(1:10, 5, 2)\n"
    "    reshape(1:10, [], 5)\n";

const char* const k_squeeze_help =
    "\n"
    "squeeze  删除长度为 1 的维度。\n"
    "\n"
    "    B = squeeze(A) 返回与 A 元素相同、但删除了长度为 1 的维度的数组。二维数组不受影响。\n"
    "\n"
    "示例：\n"
    "    squeeze(ones(2,1,3))\n";

namespace {

// Class and table types pass this test although builtin_reshape refuses them later, so a bad size
// argument is reported ahead of the unsupported type.
bool reshapable(int t) {
    return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRUCT || t == ZA_STRING || t == ZA_CLASS ||
           t == ZA_CELL || (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL) || (t >= ZA_TABLE && t <= ZA_TIMETABLE) ||
           t == ZA_CATEGORICAL;
}

// Accepts a size vector or separate sizes and returns dims whose product equals the element count.
// A size vector with a single entry comes back as one dim; no second one is added here.
std::vector<long> reshape_target_dims(const shape_inputs& in) {
    const long n = shape::checked_product(getDimVec(in[0]));
    std::vector<long> dims;
    if (in.size() == 2) {
        za_obj sz;
        try {
            sz = in[1]->as_int_mat();
        } catch (const std::exception&) {
            msg::arg_error("维度向量必须为整数。");
        }
        const matrix<int> m = sz.payload<matrix<int>>().contiguous();
        if (m.ndims() != 2 || m.rows() != 1) msg::arg_error("维度向量必须为包含整数元素的行向量。");
        for (long i = 0; i < m.size(); ++i) {
            if (m[i] < 0) msg::arg_error("维度向量元素必须为非负数。");
            dims.push_back(m[i]);
        }
    } else {
        long placeholder = -1;
        for (std::size_t i = 1; i < in.size(); ++i) {
            const za_obj& a = *in[i];
            // Any empty double array marks the open dim, whatever its own size. The -1 stored for
            // it is replaced once the other sizes are known.
            if (a.type() == ZA_DOUBLE && a.payload<matrix<double>>().is_empty()) {
                if (placeholder >= 0) msg::arg_error("指定维数时，只能有一个维度的值为 []。");
                placeholder = static_cast<long>(dims.size());
                dims.push_back(-1);
                continue;
            }
            long v = 0;
            try {
                v = a.as_int();
            } catch (const std::exception&) {
                msg::arg_error("维度必须为整数。");
            }
            if (v < 0) msg::arg_error("维度向量元素必须为非负数。");
            dims.push_back(v);
        }
        if (placeholder >= 0) {
            long p = 1;
            for (std::size_t i = 0; i < dims.size(); ++i)
                if (static_cast<long>(i) != placeholder) p = shape::checked_multiply(p, dims[i]);
            // A known size of 0 leaves nothing to derive from: the placeholder takes 0 when
            // the array is empty, and no size fits otherwise.
            if (p == 0) {
                if (n != 0) msg::arg_error("维度推导失败。数组元素个数不能被已知的维数整除。");
                dims[static_cast<std::size_t>(placeholder)] = 0;
            } else {
                // For 10 elements and sizes [] and 5 the known product is 5, so the open dim
                // becomes 2. With 4 in place of 5 the remainder is 2 and the call fails.
                if (n % p != 0) msg::arg_error("维度推导失败。数组元素个数不能被已知的维数整除。");
                dims[static_cast<std::size_t>(placeholder)] = n / p;
            }
        }
    }
    while (dims.size() > 2 && dims.back() == 1) dims.pop_back();
    // The product is checked for overflow, so huge sizes cannot wrap around to N.
    long p = 1;
    bool overflow = false;
    for (long d : dims) overflow = overflow || __builtin_mul_overflow(p, d, &p);
    if (overflow || p != n) msg::arg_error("重构后矩阵元素个数与重构前不相等。");
    return dims;
}

// A sparse result needs a row and a column count: one size gives a column; more than two
// sizes (after the trailing ones are gone) have no sparse form.
std::shared_ptr<za_obj> reshape_sparse(const za_obj& a, std::vector<long> dims) {
    if (dims.size() > 2) msg::arg_error("不支持高维稀疏输出数组。");
    while (dims.size() < 2) dims.push_back(1);
    const long r = dims[0], c = dims[1];
    long rows_a = 0;
    shape::with_sparse(a, [&](const auto& s) { rows_a = s.rows(); });
    // An entry keeps its linear index. In a 2x3 source, entry (1,2) has index 5 and moves to (2,1)
    // of a 3x2 result. A row count of 0 cannot reach the division, since an array with an entry
    // has a non-zero element count.
    return shape::remap_sparse(a, r, c, [&](long i, long j, auto&& emit) {
        const long l = i + j * rows_a;
        emit(l % r, l / r);
    });
}

// A contiguous dense array keeps its block: the result is a new header over the same elements,
// and the first write to either side gives that side a copy of its own. Null when not possible.
std::shared_ptr<za_obj> shared_relabel(const za_obj& a, const std::vector<long>& dims) {
    // With fewer than two dims, as from reshape(A,6), no header is shared and relabel takes the
    // copying path.
    if (dims.size() < 2) return nullptr;
    std::shared_ptr<za_obj> result;
    auto share = [&](auto tag) {
        using T = typename decltype(tag)::type;
        const matrix<T>& m = a.payload<matrix<T>>();
        // Gaps between source elements cannot be described by the packed strides computed below,
        // so such a view leaves result null and gets copied.
        if (!m.is_contiguous()) return;
        std::vector<long> strides(dims.size());
        long p = 1;
        for (std::size_t k = 0; k < dims.size(); ++k) {
            strides[k] = p;
            p *= dims[k];
        }
        result = std::make_shared<za_obj>(a.type(), new matrix<T>(m.view(dims, strides, 0)));
    };
    // Strings are tried separately when with_dense_type does not take the type. Other types, such
    // as cells, leave result null.
    if (!with_dense_type(a.type(), share) && a.type() == ZA_STRING) share(type_tag<std::string>{});
    return result;
}

}  // namespace

// Expects dims with the same element count as the array and does not check it, so callers must
// make sure of that first.
std::shared_ptr<za_obj> shape::relabel(const za_obj& a, const std::vector<long>& dims) {
    if (auto shared = shared_relabel(a, dims)) return shared;
    auto copied = shape::rearrange(a, dims, [](const auto* s, auto* d, const std::vector<long>& sd) {
        // The order of elements does not change, so one run over all of them is enough.
        shape::copy_run(d, s, shape::checked_product(sd));
    });
    if (!copied) msg::arg_error("暂不支持对 %s 的变量进行重构。", type_str(a.type()));
    return copied;
}

void builtin_reshape(shape_inputs& in, shape_outputs& out) {
    check_shape_counts(in, out, 2, -1);
    const int t = in[0]->type();
    if (!reshapable(t)) msg::arg_error("暂不支持对 %s 的变量进行重构。", type_str(t));
    const std::vector<long> dims = reshape_target_dims(in);
    if (t == ZA_CLASS || t == ZA_TABLE || t == ZA_TIMETABLE) msg::arg_error("暂不支持对 %s 的变量进行重构。", type_str(t));
    if (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL) {
        out[0] = reshape_sparse(*in[0], dims);
        return;
    }
    out[0] = shape::relabel(*in[0], dims);
}

namespace {

// 2,1,3 becomes 2,3, and 1,1,5 becomes the column 5,1. A 2-D size is returned as it is, so a row
// vector stays a row.
std::vector<long> squeeze_dims(const std::vector<long>& d) {
    if (d.size() == 2) return d;
    std::vector<long> kept;
    for (long v : d)
        if (v != 1) kept.push_back(v);
    if (kept.empty()) return {1, 1};
    if (kept.size() == 1) return {kept[0], 1};
    return kept;
}

}  // namespace

void builtin_squeeze(shape_inputs& in, shape_outputs& out) {
    check_shape_counts(in, out, 1, 1);
    const za_obj& a = *in[0];
    const int t = a.type();
    const bool dense = (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || t == ZA_DATETIME || t == ZA_DURATION ||
                       t == ZA_CALENDAR_DURATION;
    // Types outside this list, sparse and categorical among them, are handed back with their dims
    // as they are, without an error.
    if (!dense && t != ZA_CELL && t != ZA_STRUCT) {
        out[0] = std::make_shared<za_obj>(a);
        return;
    }
    const std::vector<long> dims = squeeze_dims(getDimVec(in[0]));
    out[0] = shape::relabel(a, dims);
}

}  // namespace zelv::internal
