// The matrix product's road for a sparse operand: the operand classes, then the kernel of the
// pair. The result is built in a value of its own and moved into the output at the end.
#include <stdexcept>
#include <type_traits>
#include <utility>

#include <zelvara/zv_builtin_math/lap_translate.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith_sparse/sparse_arith.hpp"
#include "arith_sparse/sparse_elements.hpp"
#include "linalg/sparse_product.hpp"

namespace zelv::internal {

using namespace sparse_arith_detail;

namespace {

[[noreturn]] void lap_error(const char* id) { throw std::runtime_error(LAP::lap_translate(id)); }

bool sparse_floating(int c) { return c >= ZA_SPARSE_DOUBLE && c <= ZA_SPARSE_COMPLEX_SINGLE; }
bool dense_floating(int c) { return c >= ZA_DOUBLE && c <= ZA_COMPLEX_SINGLE; }

// A 1x1 array of the numeric, char and logical classes, dense or sparse.
bool one_by_one(const za_obj& v) {
    const int c = v.type();
    if (!(c >= ZA_INT8 && c <= ZA_LOGICAL) && !(c >= ZA_SPARSE_DOUBLE && c <= ZA_SPARSE_LOGICAL)) return false;
    return v.has_payload() && v.payload<matrix_base>().is_scalar();
}

void check_classes(const za_obj& a, const za_obj& b) {
    const int ca = a.type(), cb = b.type();
    if (!dense_floating(ca) && !sparse_floating(ca)) lap_error("输入参数类型未支持！");
    if (!dense_floating(cb) && !sparse_floating(cb)) lap_error("输入参数类型未支持!");
    if (dense_floating(ca) && dense_floating(cb)) lap_error("稀疏二元运算需要有输入参数为稀疏类型！");
}

// Calls f with the payloads of two operands that passed check_classes.
template <class F> void with_payloads(const za_obj& a, const za_obj& b, F&& f) {
    with_payload(a, [&](const auto& pa) {
        with_payload(b, [&](const auto& pb) {
            using PA = std::decay_t<decltype(pa)>;
            using PB = std::decay_t<decltype(pb)>;
            constexpr bool floating = !std::is_same_v<typename element_of<PA>::type, bool> &&
                                      !std::is_same_v<typename element_of<PB>::type, bool>;
            if constexpr (floating && (is_sparse_payload<PA> || is_sparse_payload<PB>)) f(pa, pb);
        });
    });
}

// A fresh value of code holding an empty payload P; kernel(payload) fills it.
template <class P, class K> za_obj made(int code, K&& kernel) {
    za_obj result(code, new P());
    kernel(result.payload<P>());
    return result;
}

}  // namespace

void mtimes_sparse_scalar(const za_obj& a, const za_obj& b, za_obj& out) {
    check_classes(a, b);
    with_payloads(a, b, [&]<class PA, class PB>(const PA& pa, const PB& pb) {
        using R = product_elem_t<PA, PB>;
        out = made<sparse_matrix<R>>(sparse_code<R>(), [&](auto& r) { product_elementwise(pa, pb, r); });
    });
}

void sparse_mtimes(const za_obj& a, const za_obj& b, za_obj& out) {
    if (one_by_one(a) || one_by_one(b)) return mtimes_sparse_scalar(a, b, out);
    check_classes(a, b);
    with_payloads(a, b, [&]<class PA, class PB>(const PA& pa, const PB& pb) {
        using R = product_elem_t<PA, PB>;
        if constexpr (is_sparse_payload<PA> && is_sparse_payload<PB>)
            out = made<sparse_matrix<R>>(sparse_code<R>(), [&](auto& r) { mtimes_sparse_sparse(pa, pb, r); });
        else if constexpr (is_sparse_payload<PB>)
            out = made<matrix<R>>(dense_code<R>(), [&](auto& r) { mtimes_dense_sparse(pa, pb, r); });
        else
            out = made<matrix<R>>(dense_code<R>(), [&](auto& r) { mtimes_sparse_dense(pa, pb, r); });
    });
}

}  // namespace zelv::internal
