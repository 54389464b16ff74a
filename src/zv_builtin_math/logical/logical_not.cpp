// Negation of one operand: true where the element is zero. Dense operands give a logical array
// of their dimensions, sparse ones a sparse logical matrix that stores the zero positions.
#include <algorithm>
#include <stdexcept>
#include <vector>

#include <libintl.h>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "arith/operand_check.hpp"
#include "arith/type_pair_dispatch.hpp"
#include "logical/logical_dispatch.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

[[noreturn]] void core_count_error(const char* id) { throw std::invalid_argument(dgettext("zelv_core", id)); }

// Expects r to have x's dimensions already: the length is taken from r and x is read to that same
// length. A floating NaN throws from truth().
template <class T> void negate_dense(const matrix<T>& x, matrix<bool>& r) {
    const long n = r.size();
    bool* o = r.data();
    if (x.is_contiguous()) {
        const T* p = x.data();
        engine::run_items(n, memory_bound_parallel_threshold, [&](long first, long last) {
            for (long i = first; i < last; ++i) o[i] = !truth(p[i]);
        });
        return;
    }
    long i = 0;
    for (auto it = x.begin(), e = x.end(); it != e; ++it) o[i++] = !truth(*it);
}

// Walks every row of each column and stores a true entry wherever x has no true value. A column of
// 4 rows storing 5 at row 1 and an explicit 0 at row 2 yields rows 0, 2 and 3, and pos grows by 3.
template <class T> void negate_sparse(const sparse_matrix<T>& x, za_obj& slot) {
    const long m = x.rows(), n = x.cols();
    long cells = 0;
    // A cell count that does not fit in long is reported as insufficient memory instead of
    // reaching the allocation as a wrapped number.
    if (__builtin_mul_overflow(m, n, &cells)) throw insufficient_memory(static_cast<std::uint64_t>(-1));
    // The complement may fill every position; the capacity is kept as reserved.
    auto* result = new sparse_matrix<bool>(m, n, cells);
    za_obj value(ZA_SPARSE_LOGICAL, result);
    if (cells > 0) {
        long* jc = result->jc();
        long* ir = result->ir();
        bool* pr = result->pr();
        const long *xjc = x.jc(), *xir = x.ir();
        const T* xpr = x.pr();
        long pos = 0;
        for (long j = 0; j < n; ++j) {
            long k = xjc[j];
            const long e = xjc[j + 1];
            for (long i = 0; i < m; ++i) {
                // k moves on only when its row is met, so the row indices within a column must be
                // ascending.
                const bool stored = k < e && xir[k] == i;
                // k++ consumes the stored entry even when its value is zero; such an entry then
                // falls through and is written as true.
                if (stored && truth(xpr[k++])) continue;
                ir[pos] = i;
                pr[pos] = true;
                ++pos;
            }
            // Only jc[1] to jc[n] are written here; jc[0] stays as the constructor left it.
            jc[j + 1] = pos;
        }
        // Gives column j its end position, jce[j] = jc[j + 1].
        std::copy(jc + 1, jc + n + 1, result->jce());
    }
    // The slot is replaced last, so a NaN part way leaves it unchanged, and x may be the slot's
    // own payload until this point.
    slot = std::move(value);
}

template <class T> void negate_into(const za_obj& x, za_obj& r) {
    negate_dense(x.payload<matrix<T>>(), r.payload<matrix<bool>>());
}

}  // namespace

void logical_not(value_inputs& in_args, value_outputs& out) {
    if (in_args.empty()) core_count_error("输入参数过少。");
    if (in_args.size() != 1) core_count_error("输入参数过多。");
    if (out.empty()) core_count_error("输出参数过少。");
    if (out.size() != 1) core_count_error("输出参数过多。");
    const int t = in_args[0]->type();
    const bool dense = is_real_numeric(t) || t == ZA_CHAR || t == ZA_LOGICAL;
    const bool sparse = t == ZA_SPARSE_DOUBLE || t == ZA_SPARSE_SINGLE || t == ZA_SPARSE_LOGICAL;
    if (!dense && !sparse) math_msg::arg_error("运算 '%1$s' 不支持输入类型为 %2$s 的变量。", "~", type_str(t));
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    // The sparse road needs no detaching, because its result is built aside before the slot
    // changes.
    if (sparse) {
        const za_obj& x = *in_args[0];
        if (t == ZA_SPARSE_DOUBLE) negate_sparse(x.payload<sparse_matrix<double>>(), *out[0]);
        else if (t == ZA_SPARSE_SINGLE) negate_sparse(x.payload<sparse_matrix<float>>(), *out[0]);
        else negate_sparse(x.payload<sparse_matrix<bool>>(), *out[0]);
        return;
    }
    // A result slot that is also the operand must not lose the operand's payload when reset.
    value_inputs detached;
    if (output_is_an_input(in_args, out)) {
        // Detaching works on a copy of the argument list, so the caller's list is not handed over
        // for change.
        detached = in_args;
        detach_output_from_inputs(detached, out);
    }
    // The single input was checked above, so an empty detached list means exactly that the output
    // is not the operand.
    const za_obj& x = *(detached.empty() ? in_args : detached)[0];
    // The dimensions must come from the detached operand when there is one, since out[0] is being
    // reset.
    reset_to_array(*out[0], ZA_LOGICAL, getDimVec(detached.empty() ? in_args[0] : detached[0]));
    za_obj& r = *out[0];
    if (r.payload<matrix<bool>>().size() == 0) return;
    visit_dense<is_dense_real>(t, [&]<class T>() { negate_into<T>(x, r); }, [&] { negate_into<bool>(x, r); });
}

}  // namespace zelv::internal
