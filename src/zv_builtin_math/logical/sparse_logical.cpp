// The sparse road of and, or and xor. Two sparse operands are merged column by column into a
// sparse logical result; a sparse operand against a dense one is walked over every position of
// the result, sparse for and, dense for or and xor. Operands with one row or one column are
// expanded without copying. The result is built aside and moved into the output slot once it
// is complete, so a failure leaves the slot as the caller made it.
#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "logical/logical_dispatch.hpp"
#include "message.hpp"
#include "sparse_logical_result.hpp"
#include "sparse_operand_check.hpp"

namespace zelv::internal {

namespace {

// One result column from a one-row operand's column (value `one`, false when it stores
// nothing) against a full column of the other operand; `one_left` tells the operand order.
template <logic_op Op, class T>
void merge_replicated(bool one, bool one_left, const long* ir, const T* pr, long first, long last, long m,
                      sparse_sink& sink) {
    const bool gap = combine<Op>(one, false);
    long next = 0;
    for (long k = first; k < last; ++k) {
        const long r = ir[k];
        const bool t = truth(pr[k]);
        if (gap) sink.fill(next, r);
        if (one_left ? combine<Op>(one, t) : combine<Op>(t, one)) sink.put(r);
        next = r + 1;
    }
    if (gap) sink.fill(next, m);
}

template <logic_op Op, class L, class R>
void sparse_with_sparse(const sparse_matrix<L>& a, const sparse_matrix<R>& b, za_obj& slot) {
    const long m = expanded(a.rows(), b.rows()), n = expanded(a.cols(), b.cols());
    const long cells = checked_product(m, n);
    const long capacity = std::min(cells, entry_estimate(a, m, n) + entry_estimate(b, m, n));
    auto* result = new sparse_matrix<bool>(m, n, capacity);
    za_obj value(ZA_SPARSE_LOGICAL, result);
    if (cells > 0) {
        long* jc = result->jc();
        sparse_sink sink{result->ir(), result->pr()};
        const long *ajc = a.jc(), *air = a.ir(), *bjc = b.jc(), *bir = b.ir();
        const L* apr = a.pr();
        const R* bpr = b.pr();
        for (long j = 0; j < n; ++j) {
            const long ja = a.cols() == 1 ? 0 : j, jb = b.cols() == 1 ? 0 : j;
            long ka = ajc[ja];
            const long ea = ajc[ja + 1];
            long kb = bjc[jb];
            const long eb = bjc[jb + 1];
            if (a.rows() == 1) {
                const bool one = ka < ea && truth(apr[ka]);
                merge_replicated<Op>(one, true, bir, bpr, kb, eb, m, sink);
            } else if (b.rows() == 1) {
                const bool one = kb < eb && truth(bpr[kb]);
                merge_replicated<Op>(one, false, air, apr, ka, ea, m, sink);
            } else {
                while (ka < ea || kb < eb) {
                    const long ra = ka < ea ? air[ka] : m, rb = kb < eb ? bir[kb] : m;
                    const long r = std::min(ra, rb);
                    const bool ta = ra == r && truth(apr[ka]);
                    const bool tb = rb == r && truth(bpr[kb]);
                    if (ra == r) ++ka;
                    if (rb == r) ++kb;
                    if (combine<Op>(ta, tb)) sink.put(r);
                }
            }
            jc[j + 1] = sink.pos;
        }
        std::copy(jc + 1, jc + n + 1, result->jce());
    }
    slot = std::move(value);
}

// A sparse operand against a dense one; every position of the result is evaluated, so a
// floating dense operand is tested for NaN everywhere. Op is symmetric: the sparse operand is
// taken first whichever side it came from.
template <logic_op Op, class S, class D>
void sparse_with_dense(const sparse_matrix<S>& s, const matrix<D>& d, za_obj& slot) {
    const long m = expanded(s.rows(), d.rows()), n = expanded(s.cols(), d.cols());
    const long cells = checked_product(m, n);
    constexpr bool sparse_result = Op == logic_op::and_op;
    sparse_matrix<bool>* sparse_out = nullptr;
    matrix<bool>* dense_out = nullptr;
    za_obj value;
    if constexpr (sparse_result) {
        sparse_out = new sparse_matrix<bool>(m, n, cells);
        value = za_obj(ZA_SPARSE_LOGICAL, sparse_out);
    } else {
        dense_out = new matrix<bool>(m, n);
        value = za_obj(ZA_LOGICAL, dense_out);
    }
    if (cells > 0) {
        const long d_rs = d.rows() == 1 ? 0 : d.row_stride(), d_cs = d.cols() == 1 ? 0 : d.col_stride();
        const D* dp = d.data();
        const long *sjc = s.jc(), *sir = s.ir();
        const S* spr = s.pr();
        sparse_sink sink{sparse_result ? sparse_out->ir() : nullptr, sparse_result ? sparse_out->pr() : nullptr};
        bool* dense_col = sparse_result ? nullptr : dense_out->data();
        for (long j = 0; j < n; ++j) {
            const long js = s.cols() == 1 ? 0 : j;
            const D* dcol = dp + (d.cols() == 1 ? 0 : j) * d_cs;
            long k = sjc[js];
            const long e = sjc[js + 1];
            const bool fixed = k == e || s.rows() == 1;
            const bool one = fixed && k < e && truth(spr[k]);
            for (long i = 0; i < m; ++i) {
                bool ts = one;
                if (!fixed && k < e && sir[k] == i) ts = truth(spr[k++]);
                const bool v = combine<Op>(ts, truth(dcol[i * d_rs]));
                if constexpr (sparse_result) {
                    if (v) sink.put(i);
                } else {
                    dense_col[i] = v;
                }
            }
            if constexpr (sparse_result) sparse_out->jc()[j + 1] = sink.pos;
            else dense_col += m;
        }
        if constexpr (sparse_result) std::copy(sparse_out->jc() + 1, sparse_out->jc() + n + 1, sparse_out->jce());
    }
    slot = std::move(value);
}

// Element class of a sparse road code: 0 double, 1 single, 2 logical (dense and sparse alike).
int class_index(int code) {
    switch (code) {
    case ZA_DOUBLE: case ZA_SPARSE_DOUBLE: return 0;
    case ZA_SINGLE: case ZA_SPARSE_SINGLE: return 1;
    default: return 2;
    }
}

template <logic_op Op, class S>
void sparse_against(const za_obj& sparse, const za_obj& other, za_obj& slot) {
    const auto& s = sparse.payload<sparse_matrix<S>>();
    const int c = other.type();
    const bool other_sparse = c >= ZA_SPARSE_DOUBLE;
    switch (class_index(c)) {
    case 0:
        if (other_sparse) sparse_with_sparse<Op>(s, other.payload<sparse_matrix<double>>(), slot);
        else sparse_with_dense<Op>(s, other.payload<matrix<double>>(), slot);
        break;
    case 1:
        if (other_sparse) sparse_with_sparse<Op>(s, other.payload<sparse_matrix<float>>(), slot);
        else sparse_with_dense<Op>(s, other.payload<matrix<float>>(), slot);
        break;
    default:
        if (other_sparse) sparse_with_sparse<Op>(s, other.payload<sparse_matrix<bool>>(), slot);
        else sparse_with_dense<Op>(s, other.payload<matrix<bool>>(), slot);
        break;
    }
}

}  // namespace

template <logic_op Op> void sparse_logical(value_inputs& in, value_outputs& out) {
    check_sparse_operands(in);
    const int ca = in[0]->type(), cb = in[1]->type();
    // Complex elements have no truth value in these operators.
    if (is_complex_code(ca) || is_complex_code(cb))
        math_msg::arg_error("运算 '%1$s' 不支持输入类型为 %2$s 和 %3$s 的变量。", logical_symbol(Op), type_str(ca),
                            type_str(cb));
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    // The slot may be one of the operands: the kernels read them all before they fill it.
    const bool a_sparse = ca >= ZA_SPARSE_DOUBLE;
    const za_obj& sparse = a_sparse ? *in[0] : *in[1];
    const za_obj& other = a_sparse ? *in[1] : *in[0];
    za_obj& slot = *out[0];
    switch (class_index(sparse.type())) {
    case 0: sparse_against<Op, double>(sparse, other, slot); break;
    case 1: sparse_against<Op, float>(sparse, other, slot); break;
    default: sparse_against<Op, bool>(sparse, other, slot); break;
    }
}

template void sparse_logical<logic_op::and_op>(value_inputs&, value_outputs&);
template void sparse_logical<logic_op::or_op>(value_inputs&, value_outputs&);
template void sparse_logical<logic_op::xor_op>(value_inputs&, value_outputs&);

}  // namespace zelv::internal
