// logical, isnan, isinf and isfinite.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "predicate_builtins.hpp"

namespace zelv::internal {

namespace {

// Tests elements for NaN, infinity and finiteness, and converts arrays to logical. The isnan,
// isinf and isfinite entries share value_test, which picks a path by storage: sparse logical,
// dense, sparse floating, then the time types, with an error for the rest. Dense inputs give a
// dense logical of the same dims; sparse inputs stay sparse for isnan and isinf but turn dense for
// isfinite, whose answer is true at the unstored zeros. allfinite scans to a single answer, and
// logical has its own conversion, which rejects NaN and complex input.
[[noreturn]] void type_error(const char* op, int type) {
    msg::arg_error("运算 '%1$s' 不支持输入类型为 %2$s 的变量。", op, type_str(type));
}

// Calls f with the dense payload of an integer, floating, char or logical code.
template <class F>
bool with_dense(const za_obj& v, F&& f) {
    // Callers take the returned flag to mean that f has run, and on false go on to the next kind
    // of storage.
    return with_dense_element_type(v.type(), [&]<class T>() { f(v.payload<matrix<T>>()); });
}

// Same contract as with_dense: true once f has run, false for an unmatched code. Sparse logical is
// not matched, so callers handle it beforehand.
template <class F>
bool with_sparse_floating(const za_obj& v, F&& f) {
    switch (v.type()) {
        case ZA_SPARSE_DOUBLE: f(v.payload<sparse_matrix<double>>()); return true;
        case ZA_SPARSE_SINGLE: f(v.payload<sparse_matrix<float>>()); return true;
        case ZA_SPARSE_COMPLEX_DOUBLE: f(v.payload<sparse_matrix<std::complex<double>>>()); return true;
        case ZA_SPARSE_COMPLEX_SINGLE: f(v.payload<sparse_matrix<std::complex<float>>>()); return true;
        default: return false;
    }
}

template <class T> struct is_complex : std::false_type {};
template <class T> struct is_complex<std::complex<T>> : std::true_type {};

enum class test_kind { nan, inf, finite };

// Relies on IEEE comparisons: NaN differs from itself and fails both magnitude tests, so it is
// neither infinite nor finite. For -inf, fabs gives inf, which exceeds max; max itself counts as
// finite. Compiler options that assume no NaN or infinity would break these tests.
template <class R>
bool test_real(test_kind k, R x) {
    const R max = std::numeric_limits<R>::max();
    switch (k) {
        case test_kind::nan: return x != x;
        case test_kind::inf: return std::fabs(x) > max;
        default: return std::fabs(x) <= max;
    }
}

// A complex number is finite only if both parts are, but one part is enough for NaN or infinity:
// NaN+Inf*i answers true to both isnan and isinf. Types that are neither complex nor floating
// point are finite by nature.
template <class T>
bool test_element(test_kind k, const T& x) {
    if constexpr (is_complex<T>::value) {
        if (k == test_kind::finite) return test_real(k, x.real()) && test_real(k, x.imag());
        return test_real(k, x.real()) || test_real(k, x.imag());
    } else if constexpr (std::is_floating_point_v<T>) {
        return test_real(k, x);
    } else {
        return k == test_kind::finite;
    }
}

// A new dense logical array of the dims; every element `fill`.
std::shared_ptr<za_obj> logical_array(const std::vector<long>& dims, bool fill, matrix<bool>** array = nullptr) {
    auto* m = new matrix<bool>(dims);
    auto v = std::make_shared<za_obj>(ZA_LOGICAL, m);
    // Without fill nothing is written here and the caller stores the elements. The raw pointer
    // handed back through array belongs to the returned value and is valid only while that value
    // lives.
    if (fill && m->size()) std::memset(m->data(), 1, static_cast<std::size_t>(m->size()));
    if (array) *array = m;
    return v;
}

// A sparse logical result with the structure of s, keeping the entries whose test holds.
template <class T, class Test>
std::shared_ptr<za_obj> sparse_pattern(const sparse_matrix<T>& s, Test&& keep) {
    const long cols = s.cols();
    std::vector<long> ir, jc(static_cast<std::size_t>(cols) + 1, 0);
    for (long c = 0; c < cols; ++c) {
        // The end of a column comes from jce, not from the next column's start, so the source may
        // have gaps between columns. The result is packed: if three columns keep 1, 0 and 1
        // entries, jc becomes 0, 1, 1, 2.
        for (long p = s.jc()[c]; p < s.jce()[c]; ++p)
            if (keep(s.pr()[p])) ir.push_back(s.ir()[p]);
        jc[static_cast<std::size_t>(c) + 1] = static_cast<long>(ir.size());
    }
    // A plain bool array is needed because std::vector<bool> has no contiguous bools to pass on.
    // The extra element keeps the allocation nonempty when no entry is kept.
    std::unique_ptr<bool[]> values(new bool[ir.size() + 1]);
    std::fill(values.get(), values.get() + ir.size(), true);
    return std::make_shared<za_obj>(ZA_SPARSE_LOGICAL, new sparse_matrix<bool>(s.rows(), cols, static_cast<long>(ir.size()),
                                                                              ir.data(), jc.data(), values.get()));
}

// Parallel above 100 elements, each thread writing its own block of the result.
template <test_kind K, class T>
void test_range(const T* src, long n, bool* dst) {
#pragma omp parallel for schedule(static) if (n > 100)
    for (long i = 0; i < n; ++i) dst[i] = test_element(K, src[i]);
}

// Turns the run-time kind into a template argument once per array, so the inner loop does not
// choose the test again for each element.
template <class T>
void test_range(test_kind k, const T* src, long n, bool* dst) {
    switch (k) {
        case test_kind::nan: test_range<test_kind::nan>(src, n, dst); break;
        case test_kind::inf: test_range<test_kind::inf>(src, n, dst); break;
        default: test_range<test_kind::finite>(src, n, dst); break;
    }
}

template <class M>
void test_into(test_kind k, const M& m, bool* dst) {
    // Contiguous data goes through the loop that may run in parallel; anything else is walked in
    // iterator order. Either way dst must have room for m.size() results.
    if (m.is_contiguous()) {
        test_range(k, m.data(), m.size(), dst);
        return;
    }
    long i = 0;
    for (auto it = m.begin(); it != m.end(); ++it) dst[i++] = test_element(k, *it);
}

void value_test(pred_inputs& in, pred_outputs& out, test_kind k, const char* op) {
    check_query_counts(in, out, 1);
    const za_obj& v = *in[0];
    const int t = v.type();
    const bool finite = k == test_kind::finite;
    // An array of sparse logicals holds no NaN or infinity, so the answer needs only its size: all
    // true for isfinite, otherwise a sparse array without entries.
    if (t == ZA_SPARSE_LOGICAL) {
        const auto& s = v.payload<sparse_matrix<bool>>();
        out[0] = finite ? logical_array({s.rows(), s.cols()}, true)
                        : std::make_shared<za_obj>(ZA_SPARSE_LOGICAL, new sparse_matrix<bool>(s.rows(), s.cols(), 0));
        return;
    }
    std::shared_ptr<za_obj> result;
    if (with_dense(v, [&](const auto& m) {
            matrix<bool>* r = nullptr;
            {
                // The guard lives only for this allocation and is gone before the tests run.
                // test_into then writes every element, so nothing may depend on what the new array
                // holds at first.
                const blocks_for_overwrite every_element_tested;
                result = logical_array(m.dim_vec(), false, &r);
            }
            test_into(k, m, r->data());
        })) {
        out[0] = std::move(result);
        return;
    }
    if (with_sparse_floating(v, [&](const auto& s) {
            // Unstored zeros are neither NaN nor infinite, so testing the stored entries is enough
            // and the result can stay sparse.
            if (!finite) {
                result = sparse_pattern(s, [&](const auto& x) { return test_element(k, x); });
                return;
            }
            matrix<bool>* r = nullptr;
            // Starts all true because unstored zeros are finite, then overwrites the stored
            // positions. A 3x3 matrix whose only stored entry is NaN ends with eight true and one
            // false.
            result = logical_array({s.rows(), s.cols()}, true, &r);
            for (long c = 0; c < s.cols(); ++c)
                for (long p = s.jc()[c]; p < s.jce()[c]; ++p) (*r)(s.ir()[p], c) = test_element(k, s.pr()[p]);
        })) {
        out[0] = std::move(result);
        return;
    }
    matrix<bool>* r = nullptr;
    switch (t) {
        case ZA_DATETIME:
            if (k == test_kind::nan) type_error(op, t);
            out[0] = logical_array(v.payload<datetime>().data().dim_vec(), false, &r);
            test_into(k, v.payload<datetime>().data(), r->data());
            return;
        case ZA_DURATION:
            out[0] = logical_array(v.payload<duration>().data().dim_vec(), false, &r);
            test_into(k, v.payload<duration>().data(), r->data());
            return;
        case ZA_CALENDAR_DURATION: {
            // The time part carries the NaN and infinity of an element.
            const auto& m = v.payload<calendar_duration>().data();
            out[0] = logical_array(m.dim_vec(), false, &r);
            long i = 0;
            for (auto it = m.begin(); it != m.end(); ++it) r->data()[i++] = test_element(k, it->seconds);
            return;
        }
        default: break;
    }
    // Reached by types without a path above, such as strings and cells. isfinite gives a general
    // message; the other two name the operation and the type.
    if (finite) msg::arg_error("不支持这种类型的输入。");
    type_error(op, t);
}

}  // namespace

void builtin_isnan(pred_inputs& in, pred_outputs& out) { value_test(in, out, test_kind::nan, "isnan"); }
void builtin_isinf(pred_inputs& in, pred_outputs& out) { value_test(in, out, test_kind::inf, "isinf"); }
void builtin_isfinite(pred_inputs& in, pred_outputs& out) { value_test(in, out, test_kind::finite, "isfinite"); }

// True unless the scan meets a NaN or an infinity; stops at the first one. Integer, char and
// logical inputs answer without reading their elements.
void builtin_allfinite(pred_inputs& in, pred_outputs& out) {
    check_query_counts(in, out, 1);
    const za_obj& v = *in[0];
    // Both branches stop at the first element that fails, and an empty array answers true.
    auto all_of = [](const auto& m, auto&& finite) {
        if (m.is_contiguous()) return std::all_of(m.data(), m.data() + m.size(), finite);
        for (auto it = m.begin(); it != m.end(); ++it)
            if (!finite(*it)) return false;
        return true;
    };
    auto element = [](const auto& x) { return test_element(test_kind::finite, x); };
    bool result = true;
    switch (v.type()) {
        case ZA_INT8: case ZA_INT16: case ZA_INT32: case ZA_INT64:
        case ZA_UINT8: case ZA_UINT16: case ZA_UINT32: case ZA_UINT64:
        case ZA_CHAR: case ZA_LOGICAL: case ZA_SPARSE_LOGICAL: break;
        case ZA_DATETIME: {
            result = all_of(v.payload<datetime>().data(), element);
            break;
        }
        case ZA_DURATION: {
            result = all_of(v.payload<duration>().data(), element);
            break;
        }
        case ZA_CALENDAR_DURATION: {
            result = all_of(v.payload<calendar_duration>().data(), [&](const auto& e) { return element(e.seconds); });
            break;
        }
        default:
            // The sparse attempt is made only when the dense one did not match, and the error
            // below is reached when neither did. Unstored zeros need no test.
            if (with_dense(v, [&](const auto& m) { result = all_of(m, element); }) ||
                with_sparse_floating(v, [&](const auto& s) { result = std::all_of(s.pr(), s.pr() + s.nnz(), element); }))
                break;
            msg::arg_error("不支持这种类型的输入。");
    }
    out[0] = std::make_shared<za_obj>(result);
}

void builtin_logical(pred_inputs& in, pred_outputs& out) {
    check_query_counts(in, out, 1);
    const za_obj& v = *in[0];
    const int t = v.type();
    if (t == ZA_LOGICAL || t == ZA_SPARSE_LOGICAL) {
        out[0] = std::make_shared<za_obj>(v);
        return;
    }
    const char* nan_message = "无法将 NaN 转换为逻辑值。";
    if (t == ZA_SPARSE_DOUBLE || t == ZA_SPARSE_SINGLE) {
        auto convert = [&](const auto& s) {
            // NaN has to be rejected before the conversion, since NaN != 0 holds and would
            // otherwise turn into true.
            for (long c = 0; c < s.cols(); ++c)
                for (long p = s.jc()[c]; p < s.jce()[c]; ++p)
                    if (std::isnan(s.pr()[p])) msg::arg_error(nan_message);
            // Stored zeros are dropped: only true entries stay.
            out[0] = sparse_pattern(s, [](const auto& x) { return x != 0; });
        };
        if (t == ZA_SPARSE_DOUBLE) convert(v.payload<sparse_matrix<double>>());
        else convert(v.payload<sparse_matrix<float>>());
        return;
    }
    // Must precede the dense path: with_dense accepts complex codes, but its lambda skips them and
    // would leave result null. Sparse complex input matches no path and is rejected by the check
    // after the conversion.
    if (t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE) type_error("logical", t);
    std::shared_ptr<za_obj> result;
    const bool dense = with_dense(v, [&](const auto& m) {
        using T = typename std::decay_t<decltype(m)>::value_type;
        if constexpr (!is_complex<T>::value) {
            matrix<bool>* r = nullptr;
            result = logical_array(m.dim_vec(), false, &r);
            bool* dst = r->data();
            long i = 0;
            for (auto it = m.begin(); it != m.end(); ++it, ++i) {
                if constexpr (std::is_floating_point_v<T>)
                    if (std::isnan(*it)) msg::arg_error(nan_message);
                // Any nonzero value becomes true: 0.1 gives true and -0.0 gives false. For char
                // the code counts, so '0' (48) is true.
                dst[i] = *it != T(0);
            }
        }
    });
    if (!dense) type_error("logical", t);
    // The output slot is set only after the whole array has been converted, so an error on a NaN
    // leaves it untouched.
    out[0] = std::move(result);
}

}  // namespace zelv::internal
