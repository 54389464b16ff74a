// zelv_ichol: incomplete Cholesky factor of a sparse matrix, zero fill or threshold.
#include <memory>
#include <string>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "linear_algebra_package/lap_ichol.hpp"
#include "message.hpp"
#include "sparse_basic_algorithms/csc_values.hpp"
#include "sparse_basic_algorithms/sparse_basic_builtins.hpp"

namespace zelv::internal {

namespace {

// Computes an incomplete Cholesky factor of a sparse floating matrix. builtin_zelv_ichol checks
// counts and classes, which the payload reads in ichol_impl rely on, then dispatches on the
// element type. ichol_impl copies the matrix to compressed columns, runs the zero-fill or
// threshold routine and wraps the factor as a sparse value.
bool is_text(int code) { return code == ZA_CHAR || code == ZA_STRING; }

template <class T> void ichol_impl(value_inputs& in, value_outputs& out)
{
    const std::string type = in[1]->as_string();
    const std::string michol = in[3]->as_string();
    const std::string shape = in[4]->as_string();
    const long drop_count = in[2]->payload<matrix<double>>().size();
    const auto& A = in[0]->payload<sparse_matrix<T>>();
    LAP::CscMatrix<T> W = csc::to_csc<T>(A);
    // With stored entries, an empty tolerance falls through to the 0 x 0 result and several values
    // raise an error. A matrix without entries skips all checks on type, shape and tolerance
    // count.
    if (W.p[W.n] > 0 && drop_count == 1) {
        const double droptol = in[2]->payload<matrix<double>>()[0];
        LAP::CscMatrix<T>* raw = nullptr;
        if (type == "nofill") {
            if (W.m != W.n) msg::arg_error("请检查矩阵维度！");
            LAP::ichol_nofill<T>(W, michol, shape, raw);
        } else if (type == "ict") {
            if (W.m != W.n) msg::arg_error("请检查矩阵维度！");
            LAP::ichol_ict<T>(W, michol, shape, raw, droptol);
        } else {
            msg::arg_error("type只能为\"nofill\"或\"ict\"");
        }
        // Takes ownership of the factor, which is released once the sparse value has been built
        // from its arrays.
        std::unique_ptr<LAP::CscMatrix<T>> L(raw);
        out[0] = std::make_shared<za_obj>(csc::sparse_code<T>(),
                                          new sparse_matrix<T>(L->m, L->n, L->nzmax, L->i, L->p, L->x));
        return;
    }
    if (W.p[W.n] > 0 && drop_count > 1) msg::arg_error("请检查矩阵维度！");
    out[0] = std::make_shared<za_obj>(csc::sparse_code<T>(), new sparse_matrix<T>(0, 0, 0));
}

}  // namespace

void builtin_zelv_ichol(value_inputs& in, value_outputs& out)
{
    if (in.size() != 5 || out.size() != 1) msg::arg_error("检查参数个数！");
    if (!csc::is_sparse_floating(in[0]->type()) || !is_text(in[1]->type()) || in[2]->type() != ZA_DOUBLE ||
        !is_text(in[3]->type()) || !is_text(in[4]->type()))
        msg::arg_error("参数类型不支持！");
    csc::with_floating_type(in[0]->type(), [&]<class T>() { ichol_impl<T>(in, out); });
}

}  // namespace zelv::internal
