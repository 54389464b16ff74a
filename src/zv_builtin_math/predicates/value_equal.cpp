// isequal and isequaln. Numeric, char and logical arrays compare by size and element value
// whatever their classes (dense, sparse, or one of each); texts, cells, structs, tables, handles
// and the time kinds by their own rules. Containers push their element pairs on a work stack.
#include "predicates/value_equal.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unicode/timezone.h>

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_types.hpp"
#include "message.hpp"
#include "predicates/element_equal.hpp"

namespace zelv::internal {

namespace {

// ---- dense pairs ---------------------------------------------------------------------------

// Elements are compared in blocks without a branch per element, so the loop vectorizes; the
// first unequal block ends the walk.
template <bool NanEqual, class X, class Y> bool runs_equal(const X* x, const Y* y, long n) {
    constexpr long block = 512;
    long k = 0;
    for (; k + block <= n; k += block) {
        unsigned unequal = 0;
#pragma omp simd reduction(| : unequal)
        for (long i = 0; i < block; ++i) unequal |= element_equal<NanEqual>(x[k + i], y[k + i]) ? 0u : 1u;
        if (unequal) return false;
    }
    unsigned unequal = 0;
    for (; k < n; ++k) unequal |= !element_equal<NanEqual>(x[k], y[k]);
    return !unequal;
}

template <bool NanEqual, class X, class Y> bool dense_arrays_equal(const matrix<X>& a, const matrix<Y>& b) {
    if (a.dim_vec() != b.dim_vec()) return false;
    const long n = a.size();
    if (n <= 0) return true;
    if (!a.is_contiguous()) return dense_arrays_equal<NanEqual>(a.contiguous(), b);
    if (!b.is_contiguous()) return dense_arrays_equal<NanEqual>(a, b.contiguous());
    return runs_equal<NanEqual>(a.data(), b.data(), n);
}

template <bool NanEqual, int CA, int CB> bool dense_member(const za_obj& a, const za_obj& b) {
    return dense_arrays_equal<NanEqual>(a.payload<matrix<elem_t<CA>>>(), b.payload<matrix<elem_t<CB>>>());
}

using pair_fn = bool (*)(const za_obj&, const za_obj&);

template <bool NanEqual, int CA, int... CB> constexpr auto dense_row(std::integer_sequence<int, CB...>) {
    return std::array<pair_fn, sizeof...(CB)>{&dense_member<NanEqual, CA, CB + 1>...};
}

template <bool NanEqual, int... CA> constexpr auto dense_table(std::integer_sequence<int, CA...>) {
    return std::array<std::array<pair_fn, 14>, 14>{dense_row<NanEqual, CA + 1>(std::make_integer_sequence<int, 14>{})...};
}

template <bool NanEqual> bool dense_pair_equal(const za_obj& a, const za_obj& b) {
    static constexpr auto table = dense_table<NanEqual>(std::make_integer_sequence<int, 14>{});
    const int ta = a.type(), tb = b.type();
    if (ta < 1 || ta > 14 || tb < 1 || tb > 14) return false;
    return table[ta - 1][tb - 1](a, b);
}

// ---- sparse operands -----------------------------------------------------------------------

template <int Code> struct sparse_elem;
template <> struct sparse_elem<ZA_SPARSE_DOUBLE> { using type = double; };
template <> struct sparse_elem<ZA_SPARSE_SINGLE> { using type = float; };
template <> struct sparse_elem<ZA_SPARSE_COMPLEX_DOUBLE> { using type = std::complex<double>; };
template <> struct sparse_elem<ZA_SPARSE_COMPLEX_SINGLE> { using type = std::complex<float>; };
template <> struct sparse_elem<ZA_SPARSE_LOGICAL> { using type = bool; };
template <int Code> using sparse_t = typename sparse_elem<Code>::type;

constexpr bool is_sparse_code(int c) { return c >= ZA_SPARSE_DOUBLE && c <= ZA_SPARSE_LOGICAL; }

// Two sparse matrices compare by value: an entry absent on one side is a zero there, so a stored
// zero equals an absent entry; only the slots jc[c] .. jce[c]-1 of a column hold entries.
template <bool NanEqual, class X, class Y>
bool sparse_pair_equal(const sparse_matrix<X>& a, const sparse_matrix<Y>& b) {
    if (a.dim_vec() != b.dim_vec()) return false;
    const long cols = a.cols();
    const long *ajc = a.jc(), *aje = a.jce(), *air = a.ir();
    const long *bjc = b.jc(), *bje = b.jce(), *bir = b.ir();
    const X* apr = a.pr();
    const Y* bpr = b.pr();
    for (long c = 0; c < cols; ++c) {
        long ka = ajc[c], kb = bjc[c];
        const long ea = aje[c], eb = bje[c];
        while (ka < ea || kb < eb) {
            const long ra = ka < ea ? air[ka] : LONG_MAX;
            const long rb = kb < eb ? bir[kb] : LONG_MAX;
            bool eq;
            if (ra == rb)
                eq = element_equal<NanEqual>(apr[ka++], bpr[kb++]);
            else if (ra < rb)
                eq = element_equal<NanEqual>(apr[ka++], Y{});
            else
                eq = element_equal<NanEqual>(X{}, bpr[kb++]);
            if (!eq) return false;
        }
    }
    return true;
}

// A sparse matrix against a dense array, the sparse operand first: one pass down the dense columns.
template <bool NanEqual, class S, class D> bool sparse_dense_equal(const sparse_matrix<S>& s, const matrix<D>& d) {
    if (s.dim_vec() != d.dim_vec()) return false;
    if (!d.is_contiguous()) return sparse_dense_equal<NanEqual>(s, d.contiguous());
    const long rows = s.rows(), cols = s.cols();
    const long *jc = s.jc(), *je = s.jce(), *ir = s.ir();
    const S* pr = s.pr();
    const D* dd = d.data();
    for (long c = 0; c < cols; ++c) {
        long k = jc[c];
        const long e = je[c];
        const D* col = dd + c * rows;
        for (long r = 0; r < rows; ++r) {
            bool eq;
            if (k < e && ir[k] == r)
                eq = element_equal<NanEqual>(pr[k++], col[r]);
            else
                eq = element_equal<NanEqual>(S{}, col[r]);
            if (!eq) return false;
        }
    }
    return true;
}

template <bool NanEqual, int CS, int CB> bool sparse_member(const za_obj& s, const za_obj& b) {
    const auto& sm = s.payload<sparse_matrix<sparse_t<CS>>>();
    if constexpr (is_sparse_code(CB))
        return sparse_pair_equal<NanEqual>(sm, b.payload<sparse_matrix<sparse_t<CB>>>());
    else
        return sparse_dense_equal<NanEqual>(sm, b.payload<matrix<elem_t<CB>>>());
}

// Second codes 1-14 (dense) and 26-30 (sparse), in that order.
constexpr int other_code(int i) { return i < 14 ? i + 1 : ZA_SPARSE_DOUBLE + (i - 14); }

template <bool NanEqual, int CS, int... I> constexpr auto sparse_row(std::integer_sequence<int, I...>) {
    return std::array<pair_fn, sizeof...(I)>{&sparse_member<NanEqual, CS, other_code(I)>...};
}

template <bool NanEqual, int... CS> constexpr auto sparse_table(std::integer_sequence<int, CS...>) {
    return std::array<std::array<pair_fn, 19>, 5>{
        sparse_row<NanEqual, ZA_SPARSE_DOUBLE + CS>(std::make_integer_sequence<int, 19>{})...};
}

// s sparse; b sparse or dense 1-14; anything else is unequal.
template <bool NanEqual> bool sparse_equal(const za_obj& s, const za_obj& b) {
    static constexpr auto table = sparse_table<NanEqual>(std::make_integer_sequence<int, 5>{});
    const int tb = b.type();
    int col;
    if (tb >= 1 && tb <= 14)
        col = tb - 1;
    else if (is_sparse_code(tb))
        col = 14 + (tb - ZA_SPARSE_DOUBLE);
    else
        return false;
    return table[s.type() - ZA_SPARSE_DOUBLE][col](s, b);
}

// ---- texts ---------------------------------------------------------------------------------

bool string_arrays_equal(const matrix<std::string>& a, const matrix<std::string>& b) {
    if (a.dim_vec() != b.dim_vec()) return false;
    for (auto ia = a.begin(), ib = b.begin(), end = a.end(); ia != end; ++ia, ++ib)
        if (*ia != *ib) return false;
    return true;
}

// A char array with at most one row against a string scalar, all characters in storage order.
bool char_string_equal(const za_obj& c, const za_obj& s) {
    const auto& cm = c.payload<matrix<char>>();
    const auto& sm = s.payload<matrix<std::string>>();
    if (cm.rows() > 1 || !sm.is_scalar()) return false;
    const std::string& text = *sm.begin();
    if (static_cast<long>(text.size()) != cm.size()) return false;
    const matrix<char> cc = cm.contiguous();
    return cm.size() == 0 || std::memcmp(cc.data(), text.data(), text.size()) == 0;
}

bool string_cellstr_equal(const za_obj& s, const za_obj& c) {
    const auto& sm = s.payload<matrix<std::string>>();
    const auto& cm = c.payload<cell_array>().data();
    if (sm.dim_vec() != cm.dim_vec()) return false;
    auto is = sm.begin();
    for (auto ic = cm.begin(), end = cm.end(); ic != end; ++ic, ++is) {
        const std::shared_ptr<za_obj>& e = *ic;
        const std::string text = e ? e->as_string() : std::string();
        if (text != *is) return false;
    }
    return true;
}

// ---- time kinds ----------------------------------------------------------------------------

template <bool NanEqual> bool datetimes_equal(const datetime& a, const datetime& b) {
    const icu::TimeZone& za = a.timezone();
    const icu::TimeZone& zb = b.timezone();
    if (!(za == zb)) {
        // The zone the value model gives to arrays without one; zoned never equals unzoned.
        static const std::unique_ptr<icu::TimeZone> unknown(icu::TimeZone::createTimeZone("Etc/Unknown"));
        if (za == *unknown || zb == *unknown) return false;
    }
    return dense_arrays_equal<NanEqual>(a.data(), b.data());
}

template <bool NanEqual>
bool calendar_durations_equal(const matrix<za_calendar_duration_elem>& a, const matrix<za_calendar_duration_elem>& b) {
    if (a.dim_vec() != b.dim_vec()) return false;
    for (auto ia = a.begin(), ib = b.begin(), end = a.end(); ia != end; ++ia, ++ib) {
        const za_calendar_duration_elem& x = *ia;
        const za_calendar_duration_elem& y = *ib;
        if (!float_match<NanEqual>(x.seconds, y.seconds)) return false;
        if (x.years != y.years || x.quarters != y.quarters || x.months != y.months || x.weeks != y.weeks ||
            x.days != y.days || x.hours != y.hours || x.minutes != y.minutes)
            return false;
    }
    return true;
}

// ---- the comparator ------------------------------------------------------------------------

const za_obj& empty_value() {
    static const za_obj empty(static_cast<const double*>(nullptr), 0, 0);
    return empty;
}

const za_obj& deref(const std::shared_ptr<za_obj>& p) { return p ? *p : empty_value(); }

struct work_pair {
    const za_obj* a;
    const za_obj* b;
};

// The work of one pair: a verdict for leaves, or the element pairs pushed (in reverse, so that
// they are taken in storage order) for containers.
template <bool NanEqual>
bool compare_or_expand(const za_obj& a, const za_obj& b, std::vector<work_pair>& stack,
                       std::vector<std::shared_ptr<const za_obj>>& keep) {
    const int ta = a.type(), tb = b.type();
    if (is_sparse_code(ta)) return sparse_equal<NanEqual>(a, b);
    if (is_sparse_code(tb)) return (ta >= 1 && ta <= 14) && sparse_equal<NanEqual>(b, a);
    if (ta != tb) {
        if (ta >= 1 && ta <= 14 && tb >= 1 && tb <= 14) return dense_pair_equal<NanEqual>(a, b);
        if (ta == ZA_CHAR && tb == ZA_STRING) return char_string_equal(a, b);
        if (ta == ZA_STRING && tb == ZA_CHAR) return char_string_equal(b, a);
        if (ta == ZA_STRING && b.is_cell_of_char_vector()) return string_cellstr_equal(a, b);
        if (tb == ZA_STRING && a.is_cell_of_char_vector()) return string_cellstr_equal(b, a);
        return false;
    }
    if (ta >= 1 && ta <= 14) return dense_pair_equal<NanEqual>(a, b);
    const std::size_t mark = stack.size();
    switch (ta) {
    case ZA_FUNCTION_HANDLE: {
        const auto& fa = a.payload<function_handle>();
        const auto& fb = b.payload<function_handle>();
        return fa.type() == fb.type() && fa.data() == fb.data();
    }
    case ZA_STRING: return string_arrays_equal(a.payload<matrix<std::string>>(), b.payload<matrix<std::string>>());
    case ZA_CELL: {
        const auto& ca = a.payload<cell_array>().data();
        const auto& cb = b.payload<cell_array>().data();
        if (ca.dim_vec() != cb.dim_vec()) return false;
        for (auto ia = ca.begin(), ib = cb.begin(), end = ca.end(); ia != end; ++ia, ++ib)
            stack.push_back({&deref(*ia), &deref(*ib)});
        break;
    }
    case ZA_STRUCT: {
        const auto& sa = a.payload<structure>();
        const auto& sb = b.payload<structure>();
        // Field-less structs still differ by size.
        if (sa.dim_vec() != sb.dim_vec() || sa.data().size() != sb.data().size()) return false;
        for (const auto& [name, fa] : sa.data()) {
            const structure::field_table* fb = sb.get_field_table(name);
            if (!fb || fa.dim_vec() != fb->dim_vec()) {
                stack.resize(mark);
                return false;
            }
            for (auto ia = fa.begin(), ib = fb->begin(), end = fa.end(); ia != end; ++ia, ++ib)
                stack.push_back({&deref(*ia), &deref(*ib)});
        }
        break;
    }
    case ZA_TABLE: {
        const auto& xa = a.payload<table>();
        const auto& xb = b.payload<table>();
        if (xa.rows() != xb.rows() || xa.cols() != xb.cols() || xa.col_names() != xb.col_names() ||
            xa.row_names() != xb.row_names() || xa.dim_names() != xb.dim_names())
            return false;
        for (long i = 0; i < xa.cols(); ++i) {
            keep.push_back(xa.column(i));
            keep.push_back(xb.column(i));
            stack.push_back({keep[keep.size() - 2].get(), keep.back().get()});
        }
        break;
    }
    case ZA_DATETIME: return datetimes_equal<NanEqual>(a.payload<datetime>(), b.payload<datetime>());
    case ZA_DURATION: return dense_arrays_equal<NanEqual>(a.payload<duration>().data(), b.payload<duration>().data());
    case ZA_CALENDAR_DURATION:
        return calendar_durations_equal<NanEqual>(a.payload<calendar_duration>().data(),
                                                  b.payload<calendar_duration>().data());
    default: math_msg::arg_error("这种类型的输入还没有实现。");
    }
    std::reverse(stack.begin() + static_cast<long>(mark), stack.end());
    return true;
}

}  // namespace

template <bool NanEqual> bool values_equal(const za_obj& a, const za_obj& b) {
    std::vector<work_pair> stack{{&a, &b}};
    std::vector<std::shared_ptr<const za_obj>> keep;
    while (!stack.empty()) {
        const work_pair p = stack.back();
        stack.pop_back();
        if (!compare_or_expand<NanEqual>(*p.a, *p.b, stack, keep)) return false;
    }
    return true;
}

template bool values_equal<false>(const za_obj&, const za_obj&);
template bool values_equal<true>(const za_obj&, const za_obj&);

namespace {

template <bool NanEqual> void isequal_entry(value_inputs& in, value_outputs& out) {
    if (in.size() < 2) math_msg::core_arg_error("输入参数过少。");
    if (out.empty()) math_msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) math_msg::core_arg_error("输出参数过多。");
    bool equal = true;
    for (std::size_t i = 1; i < in.size() && equal; ++i) equal = values_equal<NanEqual>(*in[0], *in[i]);
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    *out[0] = za_obj(equal);
}

}  // namespace

void builtin_isequal(value_inputs& in, value_outputs& out) { isequal_entry<false>(in, out); }
void builtin_isequaln(value_inputs& in, value_outputs& out) { isequal_entry<true>(in, out); }

const char* const isequal_help =
    "\nisequal 判断数组是否相等。\n\n    tf = isequal(A, B, ...)\n\n    所有输入的大小与值都相同时返回逻辑 1。类不同但值相同的数值"
    "数组相等；NaN 与任何值（包括 NaN）都不相等。元胞数组、结构体（字段顺序无关）与表逐元素比较。\n\n示例：\n"
    "    isequal([1 2 3], int8([1 2 3]))\n";
const char* const isequaln_help =
    "\nisequaln 判断数组是否相等，NaN 视为相等。\n\n    tf = isequaln(A, B, ...)\n\n    与 isequal 相同，但两个 NaN 视为相等。"
    "\n\n示例：\n    isequaln([1 NaN], [1 NaN])\n";

}  // namespace zelv::internal
