// dmperm: a maximum matching (one output) or the Dulmage-Mendelsohn decomposition (two to six
// outputs) of the pattern of a sparse matrix, as 1-based double rows.
#include "linear_algebra_package/lap_csc_dm.hpp"
#include "message.hpp"
#include "sparse_basic_algorithms/csc_values.hpp"
#include "sparse_basic_algorithms/sparse_basic_builtins.hpp"

namespace zelv::internal {

namespace {

// 1 x count double row of v[k] + 1.
std::shared_ptr<za_obj> one_based_row(const long* v, long count)
{
    auto* d = new matrix<double>(1, count, 0);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), d);
    for (long k = 0; k < count; ++k) d->data()[k] = static_cast<double>(v[k] + 1);
    return result;
}

template <class T> void dmperm_typed(const za_obj& a, value_outputs& out)
{
    const LAP::CscMatrix<T> A = csc::to_csc<T>(a.payload<sparse_matrix<T>>());
    if (out.size() == 1) {
        const std::vector<long> match = LAP::lap_maxtrans(A, 0);
        out[0] = one_based_row(match.data() + A.m, A.n);
        return;
    }
    const std::unique_ptr<LAP::DmDecomposition> D = LAP::lap_dmperm(A, 0);
    const long* rows[6] = {D->p.data(), D->q.data(), D->r.data(), D->s.data(), D->cc, D->rr};
    const long counts[6] = {A.m, A.n, D->nb + 1, D->nb + 1, 5, 5};
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = one_based_row(rows[k], counts[k]);
}

}  // namespace

void builtin_dmperm(value_inputs& in, value_outputs& out)
{
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 1) msg::core_arg_error("输入参数过多。");
    const za_obj& a = *in[0];
    if (!csc::is_sparse_floating(a.type())) msg::arg_error("参数类型不支持！");
    if (out.empty() || out.size() > 6) msg::arg_error("dmperm: 输出参数过少或过多！");
    csc::with_floating_type(a.type(), [&]<class T>() { dmperm_typed<T>(a, out); });
}

}  // namespace zelv::internal
