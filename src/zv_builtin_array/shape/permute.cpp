// permute and ipermute: a copy plan that merges dims which stay neighbours and transposes the
// remaining plain 2-D pair in tiles, so reads and writes both run along memory.
#include <algorithm>
#include <stdexcept>

#include <zelvara/zv_builtin_base/index.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "element_kinds.hpp"
#include "permute_plan.hpp"
#include "shape_builtins.hpp"

namespace zelv::internal {

// Serves permute and ipermute through one path that differs by a single flag. The order argument
// is checked and made zero-based before any element is touched. Sparse input then becomes a plain
// copy or a transpose; for other input the result dims are worked out and passed to rearrange,
// whose callback builds a permute_plan and copies from its last group down. ipermute inverts the
// order up front, so the copying code knows one direction.
const char* const k_permute_help =
    "\n"
    "permute 置换数组维度。\n"
    "\n"
    "    B = permute(A,dimorder) 按向量 dimorder 指定的顺序重新排列 A 的维度：B 的第 k 维是 A 的\n"
    "    第 dimorder(k) 维。dimorder 至少包含 ndims(A) 个元素，且为 1 到其长度的一个排列。\n"
    "\n"
    "示例：\n"
    "    A = zeros(2,3,4);\n"
    "    size(permute(A,[3 1 2]))\n";

const char* const k_ipermute_help =
    "\n"
    "ipermute 逆置换数组维度。\n"
    "\n"
    "    A = ipermute(B,dimorder) 是 permute 的逆运算：ipermute(permute(A,dimorder),dimorder) 等于 A。\n";

namespace shape {

// Lists the column-major source strides in output order, then merges. Dims 2,3,4 with order 2,0,1
// give extents 4,2,3 and strides 6,1,2; the last two join because 1*2 == 2, leaving extents 4,6
// with strides 6,1, which is a transposed pair.
permute_plan::permute_plan(const std::vector<long>& dims, const std::vector<long>& order) {
    const std::size_t n = order.size();
    std::vector<long> source_stride(n, 1);
    for (std::size_t k = 1; k < n; ++k) source_stride[k] = source_stride[k - 1] * dims[k - 1];
    extents.resize(n);
    strides.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        extents[k] = dims[static_cast<std::size_t>(order[k])];
        strides[k] = source_stride[static_cast<std::size_t>(order[k])];
    }
    // Merging works in place: g stays below j until the write, so no entry is lost before it is
    // read. Entries behind last_group are leftovers.
    std::size_t g = 0;
    for (std::size_t j = 1; j < n; ++j) {
        if (strides[g] * extents[g] == strides[j]) {
            extents[g] *= extents[j];
        } else {
            ++g;
            extents[g] = extents[j];
            strides[g] = strides[j];
        }
    }
    last_group = static_cast<long>(g);
    transposed_pair = last_group >= 1 && strides[1] == 1 && strides[0] == extents[1];
}

std::vector<long> parse_dim_order(const shape_inputs& in) {
    const long n_dims = getDim(in[0]);
    std::vector<long> order;
    try {
        order = as_index_vector(*in[1], 0);
    } catch (const std::exception&) {
        msg::arg_error("维度顺序包含无效的索引！");
    }
    const long n = static_cast<long>(order.size());
    // This must come before max_element, whose result is dereferenced and so needs a non-empty
    // order.
    if (n < n_dims) msg::arg_error("对于 N 维数组，维度顺序含有至少 N 个元素。");
    if (*std::max_element(order.begin(), order.end()) + 1 != n) msg::arg_error("维度顺序包含无效的索引！");
    // Length n, maximum n-1 and no repeats together leave a permutation of 0..n-1, which the
    // inversion and the plan rely on.
    std::vector<int> seen(static_cast<std::size_t>(n), 0);
    for (long k : order)
        if (++seen[static_cast<std::size_t>(k)] != 1) msg::arg_error("维度顺序不能包含重复的维度索引!");
    return order;
}

std::shared_ptr<za_obj> permute_sparse(const za_obj& a, const std::vector<long>& order) {
    // Once the later entries are all 2 or more, the first two can only be 0 and 1, in either
    // order.
    for (std::size_t k = 2; k < order.size(); ++k)
        if (order[k] < 2) msg::arg_error("不支持高维稀疏矩阵。");
    if (order[0] < order[1]) return std::make_shared<za_obj>(a);
    std::shared_ptr<za_obj> result;
    with_sparse(a, [&](const auto& s) {
        using S = std::remove_cv_t<std::remove_reference_t<decltype(s)>>;
        result = wrap(a.type(), new S(s.transpose()));
    });
    return result;
}

std::shared_ptr<za_obj> permute_value(const za_obj& a, std::vector<long> order, bool inverse) {
    const int t = a.type();
    // The inverse flag can be dropped here, since swapping two dims is its own inverse.
    if (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL) return permute_sparse(a, order);
    if (inverse) {
        std::vector<long> q(order.size());
        // Order 2,0,1 becomes 1,2,0: output dim i came from order[i], so order[i] must go back to
        // i.
        for (std::size_t i = 0; i < order.size(); ++i) q[static_cast<std::size_t>(order[i])] = static_cast<long>(i);
        order.swap(q);
    }
    const std::size_t n = order.size();
    auto source_dims = [&](std::vector<long> d) {
        d.resize(std::max(d.size(), n), 1);
        return d;
    };
    const std::vector<long> d = source_dims(getDimVec(std::make_shared<const za_obj>(a)));
    std::vector<long> e(n);
    for (std::size_t k = 0; k < n; ++k) e[k] = d[static_cast<std::size_t>(order[k])];
    auto result = rearrange(a, e, [&](const auto* src, auto* dst, const std::vector<long>&) {
        const permute_plan plan(d, order);
        plan.copy_group(src, dst, plan.last_group);
    });
    if (!result) msg::arg_error("暂不支持这种数据类型。");
    return result;
}

}  // namespace shape

namespace {

void permute_entry(shape_inputs& in, shape_outputs& out, bool inverse) {
    check_shape_counts(in, out, 2, 2);
    const std::vector<long> order = shape::parse_dim_order(in);
    out[0] = shape::permute_value(*in[0], order, inverse);
}

}  // namespace

void builtin_permute(shape_inputs& in, shape_outputs& out) { permute_entry(in, out, false); }
void builtin_ipermute(shape_inputs& in, shape_outputs& out) { permute_entry(in, out, true); }

}  // namespace zelv::internal
