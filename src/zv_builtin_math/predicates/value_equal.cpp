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

#include <zelvara/zv_calendar/time_settings.hpp>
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
#include "predicates/value_equal_pairs.hpp"

namespace zelv::internal {

namespace {

// ---- texts ---------------------------------------------------------------------------------

bool string_arrays_equal(const matrix<std::string>& a, const matrix<std::string>& b) {
    // The size check comes first because the loop tests only ia against its end; ib can keep step
    // with it only when both arrays have the same shape.
    if (a.dim_vec() != b.dim_vec()) return false;
    for (auto ia = a.begin(), ib = b.begin(), end = a.end(); ia != end; ++ia, ++ib)
        if (*ia != *ib) return false;
    return true;
}

// A char array with at most one row against a string scalar, all characters in storage order.
bool char_string_equal(const za_obj& c, const za_obj& s) {
    const auto& cm = c.payload<matrix<char>>();
    const auto& sm = s.payload<matrix<std::string>>();
    // A 0-by-0 char array has no more than one row, so it passes here and equals the empty string
    // scalar; a 3-by-1 char column is refused even against a three-byte text.
    if (cm.rows() > 1 || !sm.is_scalar()) return false;
    const std::string& text = *sm.begin();
    if (static_cast<long>(text.size()) != cm.size()) return false;
    // The contiguous copy stays in a local so that its data outlives the memcmp; the size test
    // after it keeps an empty array's pointer out of memcmp.
    const matrix<char> cc = cm.contiguous();
    return cm.size() == 0 || std::memcmp(cc.data(), text.data(), text.size()) == 0;
}

// A string array equals a cell of char vectors when the shapes match and each text is the same.
// The caller has already tested the cell with is_cell_of_char_vector, so as_string is applied to
// char vectors.
bool string_cellstr_equal(const za_obj& s, const za_obj& c) {
    const auto& sm = s.payload<matrix<std::string>>();
    const auto& cm = c.payload<cell_array>().data();
    if (sm.dim_vec() != cm.dim_vec()) return false;
    auto is = sm.begin();
    for (auto ic = cm.begin(), end = cm.end(); ic != end; ++ic, ++is) {
        const std::shared_ptr<za_obj>& e = *ic;
        // A null cell element reads as an empty text and therefore matches an empty string
        // element.
        const std::string text = e ? e->as_string() : std::string();
        if (text != *is) return false;
    }
    return true;
}

// ---- time kinds ----------------------------------------------------------------------------

template <bool NanEqual> bool datetimes_equal(const datetime& a, const datetime& b) {
    const icu::TimeZone& za = display_zone(a);
    const icu::TimeZone& zb = display_zone(b);
    // Differing zones do not decide the result alone: when both are known, the stored values are
    // still compared, so arrays shown in two zones can be equal. Only a pair with the unknown zone
    // on one side fails here.
    if (!(za == zb)) {
        // The zone the value model gives to arrays without one; zoned never equals unzoned.
        static const std::unique_ptr<icu::TimeZone> unknown(icu::TimeZone::createTimeZone("Etc/Unknown"));
        if (za == *unknown || zb == *unknown) return false;
    }
    return dense_arrays_equal<NanEqual>(a.data(), b.data());
}

// Fields are compared one by one with no carrying between units: an element with years 1 and
// months 0 is unequal to one with years 0 and months 12. Only the seconds follow the NaN rule.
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
    // The object is static because work_pair keeps bare pointers to it after deref has returned.
    static const za_obj empty(static_cast<const double*>(nullptr), 0, 0);
    return empty;
}

// A null element stands for the empty value, so an unset cell equals one that explicitly holds a
// 0-by-0 double.
const za_obj& deref(const std::shared_ptr<za_obj>& p) { return p ? *p : empty_value(); }

// Neither pointer owns its value. The target must live until the pair is popped: it is an operand,
// an element inside one, the static empty value, or a table column held by keep.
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
    // sparse_equal wants the sparse operand first, hence the swap; equality is symmetric, so the
    // verdict is unchanged. The range test refuses a left operand outside the dense codes.
    if (is_sparse_code(tb)) return (ta >= 1 && ta <= 14) && sparse_equal<NanEqual>(b, a);
    if (ta != tb) {
        // Differing classes still go by value here: double [1 2] and int8 [1 2] meet in the table
        // and are equal.
        if (ta >= 1 && ta <= 14 && tb >= 1 && tb <= 14) return dense_pair_equal<NanEqual>(a, b);
        if (ta == ZA_CHAR && tb == ZA_STRING) return char_string_equal(a, b);
        if (ta == ZA_STRING && tb == ZA_CHAR) return char_string_equal(b, a);
        if (ta == ZA_STRING && b.is_cell_of_char_vector()) return string_cellstr_equal(a, b);
        if (tb == ZA_STRING && a.is_cell_of_char_vector()) return string_cellstr_equal(b, a);
        return false;
    }
    if (ta >= 1 && ta <= 14) return dense_pair_equal<NanEqual>(a, b);
    // Pairs below this height belong to enclosing containers and must keep their order, so both
    // the cleanup and the reversal start from it.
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
        // With equal field counts, finding every field of sa in sb by name proves that the name
        // sets match, so field order does not matter: {x, y} equals {y, x}.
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
            // keep shares ownership of both columns until the whole walk ends. Its growth may move
            // the shared pointers but not the objects they point to, so the raw pointers on the
            // stack stay valid.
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
    // Only two values of the same unhandled type get here; differing types have already returned
    // false.
    default: math_msg::arg_error("这种类型的输入还没有实现。");
    }
    // Pairs pushed as 1, 2, 3 become 3, 2, 1, and popping from the back then yields 1 first. For a
    // container, true means only that nothing differs so far; its elements are still to be
    // compared.
    std::reverse(stack.begin() + static_cast<long>(mark), stack.end());
    return true;
}

}  // namespace

template <bool NanEqual> bool values_equal(const za_obj& a, const za_obj& b) {
    std::vector<work_pair> stack{{&a, &b}};
    std::vector<std::shared_ptr<const za_obj>> keep;
    while (!stack.empty()) {
        // The pair is copied before the pop, since compare_or_expand may push and reallocate the
        // stack. Taking from the back finishes one element's nested contents before its next
        // sibling, and the first mismatch ends the walk.
        const work_pair p = stack.back();
        stack.pop_back();
        if (!compare_or_expand<NanEqual>(*p.a, *p.b, stack, keep)) return false;
    }
    return true;
}

// The template body lives in this unit, so these two instantiations supply the definitions that
// the header declares extern.
template bool values_equal<false>(const za_obj&, const za_obj&);
template bool values_equal<true>(const za_obj&, const za_obj&);

namespace {

template <bool NanEqual> void isequal_entry(value_inputs& in, value_outputs& out) {
    if (in.size() < 2) math_msg::core_arg_error("输入参数过少。");
    if (out.empty()) math_msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) math_msg::core_arg_error("输出参数过多。");
    bool equal = true;
    // Each later input is compared with the first alone, and the loop stops at the first unequal
    // one, so inputs after it are not examined.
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
