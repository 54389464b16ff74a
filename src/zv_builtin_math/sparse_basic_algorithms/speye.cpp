// speye: the sparse double identity, its arrays written directly.
#include <algorithm>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "message.hpp"
#include "sparse_basic_algorithms/sparse_basic_builtins.hpp"

namespace zelv::internal {

// Builds the identity by filling the compressed-column arrays directly, with no triplet list to
// sort. Negative sizes count as zero, and the ones number min(m, n).
void builtin_speye(value_inputs& in, value_outputs& out)
{
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const std::vector<long> dims = get_input_dims(in, 0);
    if (dims.size() != 2)
        msg::arg_error("输入指定为两个整数标量或一个二元素向量。请使用 speye(n)、speye(m,n) 或 speye([m,n])。");
    const long m = std::max(dims[0], 0L), n = std::max(dims[1], 0L), k = std::min(m, n);
    auto* s = new sparse_matrix<double>(m, n, k);
    // From here the shared object holds the matrix; the raw array pointers below are only for
    // filling it.
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_SPARSE_DOUBLE), s);
    double* pr = s->pr();
    long* ir = s->ir();
    long* jc = s->jc();
    long* jce = s->jce();
    for (long t = 0; t < k; ++t) {
        pr[t] = 1.0;
        ir[t] = t;
    }
    // Columns past the diagonal are empty and repeat the final count. For speye(2,4), jc is 0 1 2
    // 2 2 and jce is 1 2 2 2.
    for (long j = 0; j <= n; ++j) jc[j] = std::min(j, k);
    for (long j = 0; j < n; ++j) jce[j] = jc[j + 1];
    out[0] = std::move(result);
}

}  // namespace zelv::internal
