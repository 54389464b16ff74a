// zelv_ilu: incomplete LU factors of a sparse matrix: zero fill, Crout with a drop tolerance, or
// threshold dropping with partial pivoting.
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_logger/logger.hpp>

#include "linear_algebra_package/lap_ilu.hpp"
#include "linear_algebra_package/lap_ilutp.hpp"
#include "message.hpp"
#include "sparse_basic_algorithms/csc_values.hpp"
#include "sparse_basic_algorithms/sparse_basic_builtins.hpp"

namespace zelv::internal {

namespace {

// Computes incomplete LU factors of a square sparse floating matrix. builtin_zelv_ilu checks
// counts and classes, then ilu_impl validates sizes and the method name and copies the matrix to
// compressed columns. The pivoting method returns finished sparse matrices and may supply a
// permutation; the other two return raw compressed-column factors that to_value takes over and
// wraps.
bool is_text(int code) { return code == ZA_CHAR || code == ZA_STRING; }

// v must hold a double matrix; builtin_zelv_ilu checks this for inputs 2, 4 and 5.
long count_of(const za_obj& v) { return v.payload<matrix<double>>().size(); }

// Takes ownership of f and frees it on return. The entry count comes from the last column pointer,
// not from the allocated size.
template <class T> std::shared_ptr<za_obj> to_value(LAP::CscMatrix<T>* f)
{
    std::unique_ptr<LAP::CscMatrix<T>> own(f);
    return std::make_shared<za_obj>(csc::sparse_code<T>(),
                                    new sparse_matrix<T>(f->m, f->n, f->p[f->n], f->i, f->p, f->x));
}

// Each multiplier as one debug record "row col value", formatted only when debug records are kept.
template <class T> std::function<void(long, long, const T&)> multiplier_log()
{
    // An empty function stands for no logging, so no text is formatted per multiplier.
    if (logger::Logger::Instance().GetMinLogLevel() > logger::DEBUG) return {};
    return [](long r, long c, const T& v) {
        std::ostringstream line;
        if constexpr (std::is_same_v<T, float>) line << r << ' ' << c << ' ' << static_cast<double>(v);
        else line << r << ' ' << c << ' ' << v;
        logger::Logger::LogPrintf(logger::DEBUG, __FILE__, __LINE__, "LAP", "zelv_ilu", true, "%s", line.str().c_str());
    };
}

template <class T> void ilu_impl(value_inputs& in, value_outputs& out)
{
    const std::string type = in[1]->as_string();
    const std::string milu = in[3]->as_string();
    const auto& A = in[0]->payload<sparse_matrix<T>>();
    LAP::CscMatrix<T> W = csc::to_csc<T>(A);
    // The single-element checks must precede the [0] reads below. They hold for each method, even
    // one that doesn't use the value.
    if (W.p[W.n] == 0 || count_of(*in[2]) != 1 || count_of(*in[4]) != 1 || count_of(*in[5]) != 1)
        msg::arg_error("请检查矩阵维度！");
    if (type != "nofill" && type != "crout" && type != "ilutp") msg::arg_error("type只能取nofill、crout、ilutp!");
    if (W.m != W.n) msg::arg_error("请检查矩阵维度！");
    const double droptol = in[2]->payload<matrix<double>>()[0];
    if (type == "ilutp") {
        std::unique_ptr<sparse_matrix<T>> L, U;
        std::unique_ptr<sparse_matrix<double>> P;
        // The number of outputs is passed on, and the sixth input goes before the fifth.
        LAP::ilutp<T>(W, P, L, U, milu, static_cast<long>(out.size()), droptol, in[5]->payload<matrix<double>>()[0],
                      in[4]->payload<matrix<double>>()[0]);
        out[0] = std::make_shared<za_obj>(csc::sparse_code<T>(), L.release());
        if (out.size() > 1) out[1] = std::make_shared<za_obj>(csc::sparse_code<T>(), U.release());
        // A missing permutation becomes a 0 x 0 sparse double.
        if (out.size() > 2)
            out[2] = std::make_shared<za_obj>(static_cast<int>(ZA_SPARSE_DOUBLE),
                                              P ? P.release() : new sparse_matrix<double>(0, 0, 0));
        return;
    }
    LAP::CscMatrix<T>* L = nullptr;
    LAP::CscMatrix<T>* U = nullptr;
    if (type == "nofill") LAP::ilu_nofill<T>(W, milu, L, U, multiplier_log<T>());
    else LAP::ilu_crout<T>(W, milu, L, U, droptol);
    // Both factors are wrapped even when one output is wanted, so that U is owned and freed too.
    auto lv = to_value(L);
    auto uv = to_value(U);
    out[0] = lv;
    if (out.size() > 1) out[1] = uv;
    // These two methods yield no permutation, so the third output is an empty placeholder.
    if (out.size() > 2) out[2] = std::make_shared<za_obj>(static_cast<int>(ZA_SPARSE_DOUBLE), new sparse_matrix<double>(0, 0, 0));
}

}  // namespace

void builtin_zelv_ilu(value_inputs& in, value_outputs& out)
{
    if (in.size() != 6 || out.size() > 3) msg::arg_error("请检查参数个数!");
    if (!csc::is_sparse_floating(in[0]->type()) || !is_text(in[1]->type()) || in[2]->type() != ZA_DOUBLE ||
        !is_text(in[3]->type()) || in[4]->type() != ZA_DOUBLE || in[5]->type() != ZA_DOUBLE)
        msg::arg_error("参数类型不支持！");
    csc::with_floating_type(in[0]->type(), [&]<class T>() { ilu_impl<T>(in, out); });
}

}  // namespace zelv::internal
