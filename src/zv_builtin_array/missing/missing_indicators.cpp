// ismissing with indicators: an element is missing when it equals one of the given values.
// Numbers, chars and logicals go through one comparison template; texts compare exactly.
#include <cmath>
#include <complex>
#include <string>
#include <type_traits>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../convert/convert.hpp"
#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "missing.hpp"

namespace zelv::internal {

namespace {

template <class T> struct is_complex : std::false_type {};
template <class T> struct is_complex<std::complex<T>> : std::true_type {};

// A complex value counts as NaN when either part is NaN. Integers, chars and logicals fall to the
// last branch and are never NaN.
template <class T>
bool is_nan(const T& x) {
    if constexpr (is_complex<T>::value) return std::isnan(x.real()) || std::isnan(x.imag());
    else if constexpr (std::is_floating_point_v<T>) return std::isnan(x);
    else return false;
}

// Strips std::complex from a type so that complex_precision can pick among the scalar types; a
// plain type maps to itself.
template <class T> struct real_of { using type = T; };
template <class T> struct real_of<std::complex<T>> { using type = T; };

// Precision of a comparison with a complex side: that side's, or double when both are complex
// and either is double.
template <class A, class I>
using complex_precision = std::conditional_t<
    is_complex<A>::value && is_complex<I>::value,
    std::common_type_t<typename real_of<A>::type, typename real_of<I>::type>,
    std::conditional_t<is_complex<A>::value, typename real_of<A>::type, typename real_of<I>::type>>;

// A real value gets imaginary part 0, so 3 equals 3+0i but not 3+1i. Both sides are cast to P
// because std::complex compares only values of one precision.
template <class P, class T>
std::complex<P> as_complex(const T& x) {
    if constexpr (is_complex<T>::value) return {static_cast<P>(x.real()), static_cast<P>(x.imag())};
    else return {static_cast<P>(x), P(0)};
}

// Whether indicator v marks element a. A NaN indicator marks only NaN elements; real values
// meet in their common type, a complex side fixes the precision.
template <class A, class I>
bool indicator_matches(const A& a, const I& v) {
    const bool na = is_nan(a), nv = is_nan(v);
    // NaN is settled before the comparison, because NaN == NaN is false and a NaN indicator would
    // otherwise mark nothing.
    if (na || nv) return na && nv;
    if constexpr (is_complex<A>::value || is_complex<I>::value) {
        using P = complex_precision<A, I>;
        // With complex<float> data and a double indicator 0.1, P is float: the indicator is
        // rounded to float and equals an element holding 0.1f.
        return as_complex<P>(a) == as_complex<P>(v);
    } else {
        using C = std::common_type_t<A, I>;
        // With float data and a double indicator C is double: 0.1f widens to about 0.1000000015
        // and does not equal 0.1, while 0.5 is exact in both and matches.
        return static_cast<C>(a) == static_cast<C>(v);
    }
}

// The pairs the type checks let through; nothing else is instantiated.
template <class A, class I>
constexpr bool accepted_pair() {
    constexpr bool a_float = std::is_floating_point_v<A> || is_complex<A>::value;
    constexpr bool i_float = std::is_floating_point_v<I> || is_complex<I>::value;
    // Floating or complex data takes floating, complex or logical indicators. Integer or logical
    // data takes its own type or double, so int8 with single is refused. Char data pairs with char
    // alone.
    if constexpr (std::is_same_v<A, I>) return true;
    else if constexpr (a_float) return i_float || std::is_same_v<I, bool>;
    else if constexpr (std::is_integral_v<A> && !std::is_same_v<A, char>) return std::is_same_v<I, double>;
    else return false;
}

// Only sets flags and clears none, so the mask must arrive all false and hold at least data.size()
// elements.
template <class A, class I>
void match_indicator_pair(const matrix<A>& data, const matrix<I>& indicators, bool* mask) {
    // The raw pointers below need the indicators in one block, and this local must outlive them.
    const matrix<I> values = indicators.contiguous();
    const I* first = values.data();
    const I* last = first + values.size();
    long i = 0;
    for (auto it = data.begin(); it != data.end(); ++it, ++i) {
        const A a = *it;
        for (const I* v = first; v != last; ++v)
            if (indicator_matches(a, *v)) {
                mask[i] = true;
                // One hit settles the element, so duplicate indicators change nothing.
                break;
            }
    }
}

// Calls f with the dense payload of a numeric, char or logical value.
template <class F>
bool with_numeric(const za_obj& v, F&& f) {
    // The tag turns the runtime type code into an element type. f must be generic, since its body
    // is compiled for each dense type.
    return with_dense_type(v.type(), [&](auto tag) { f(v.payload<matrix<typename decltype(tag)::type>>()); });
}

// A fresh all-false mask of the data's dims, unshared.
bool* fresh_mask(const std::shared_ptr<const za_obj>& data, missing_outputs& out) {
    auto* mask = new matrix<bool>(getDimVec(data));
    // Replaces whatever mask stood in out[0]; the pointer returned below refers into this new
    // object and is usable only while it stays in place.
    out[0] = std::make_shared<za_obj>(ZA_LOGICAL, mask);
    return mask->data();
}

// Text i decides flag i, so the texts must follow the mask's linear order and not outnumber its
// elements. With one text per row the flags land in the first column.
void mark_matching_texts(const std::vector<std::string>& texts, const std::vector<std::string>& indicators,
                         missing_outputs& out) {
    // Unsharing comes before the pointer is taken; done afterwards, it could move the mask to
    // another buffer and leave the pointer on the shared one.
    out[0]->copy_on_write();
    bool* mask = out[0]->payload<matrix<bool>>().data();
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (const auto& s : indicators)
            if (s == texts[i]) {
                mask[i] = true;
                break;
            }
}

// Indicator texts: a conversion failing before any text is taken stands for the empty text.
std::vector<std::string> indicator_texts(const std::shared_ptr<const za_obj>& indicators, bool whole) {
    std::vector<std::string> texts;
    try {
        as_string_vector(texts, indicators, whole);
    } catch (const std::invalid_argument&) {
        // Texts taken before the failure mean the argument is partly text, which is an error and
        // not an empty indicator.
        if (!texts.empty()) msg::arg_error("指示符必须为字符串、字符行向量、字符行向量元胞数组。");
        texts.assign(1, std::string());
    }
    return texts;
}

// The flag is inverted on its way to as_string_vector: with rows_as_text set, each row of a char
// array is a text of its own. Data is converted first, so when both arguments are bad the first
// one is reported.
void match_texts(missing_inputs& in, missing_outputs& out, bool rows_as_text) {
    std::vector<std::string> texts;
    try {
        as_string_vector(texts, in[0], !rows_as_text);
    } catch (const std::invalid_argument&) {
        msg::arg_error("第一个参数必须为数值、逻辑、字符串、字符数组、字符向量元胞数组。");
    }
    mark_matching_texts(texts, indicator_texts(in[1], !rows_as_text), out);
}

std::string zone_name(const datetime& d) {
    icu::UnicodeString id;
    std::string name;
    display_zone(d).getID(id).toUTF8String(name);
    return name;
}

// Time values: equal stored values, or NaN against a NaN indicator.
template <class Elem, class Equal>
void match_time_elements(const matrix<Elem>& data, const matrix<Elem>& indicators, bool* mask, Equal&& equal) {
    long i = 0;
    for (auto it = data.begin(); it != data.end(); ++it, ++i)
        for (auto v = indicators.begin(); v != indicators.end(); ++v)
            if (equal(*it, *v)) {
                mask[i] = true;
                break;
            }
}

}  // namespace

// The outer call fixes the data's element type, the inner one the indicator's. A pair refused by
// accepted_pair raises no error here and leaves the mask all false, as with char data and a double
// indicator.
void match_numeric_indicators(missing_inputs& in, missing_outputs& out) {
    bool* mask = fresh_mask(in[0], out);
    with_numeric(*in[0], [&](const auto& data) {
        using A = typename std::decay_t<decltype(data)>::value_type;
        if (data.size() == 0) return;
        with_numeric(*in[1], [&](const auto& indicators) {
            using I = typename std::decay_t<decltype(indicators)>::value_type;
            if constexpr (accepted_pair<A, I>()) match_indicator_pair(data, indicators, mask);
        });
    });
}

// Outside a table the characters are matched one by one: 'abca' with indicator 'a' gives 1 0 0 1,
// and an indicator of several characters is a set of alternatives.
void match_char_indicators(missing_inputs& in, missing_outputs& out, bool rows_as_text) {
    const za_obj& ind = *in[1];
    if (ind.type() != ZA_CHAR) msg::arg_error("第二个参数必须为字符行向量。");
    const auto& m = ind.payload<matrix<char>>();
    // An empty two-dimensional indicator such as 0x0 passes; a non-empty one must have exactly one
    // row.
    if (m.ndims() > 2 || (m.size() != 0 && m.rows() != 1)) msg::arg_error("第二个参数必须为字符行向量。");
    if (!rows_as_text) {
        match_numeric_indicators(in, out);
        return;
    }
    // A char variable of a table: one right-trimmed text per row.
    std::vector<std::string> rows;
    as_string_vector(rows, in[0], false);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased and becomes the empty text.
    for (auto& r : rows) r.erase(r.find_last_not_of(" \t\n\v\f\r") + 1);
    mark_matching_texts(rows, indicator_texts(in[1], false), out);
}

void match_string_indicators(missing_inputs& in, missing_outputs& out, bool rows_as_text) {
    match_texts(in, out, rows_as_text);
}

// The texts converted here are dropped. The pass checks that the cells hold text, so that this
// failure gets its own message before match_texts converts the data again.
void match_cellstr_indicators(missing_inputs& in, missing_outputs& out, bool rows_as_text) {
    std::vector<std::string> texts;
    try {
        as_string_vector(texts, in[0], true);
    } catch (const std::invalid_argument&) {
        msg::arg_error("当输入为 cell 时，不支持指定指示符。");
    }
    if (in[1]->type() == ZA_STRING) msg::arg_error("第二个参数必须为字符行向量或字符行向量元胞数组。");
    match_texts(in, out, rows_as_text);
}

// Elements are compared by category name. Each code is a zero-based index into category_names_, so
// codes 1, 0, 1 with names a, b give the texts b, a, b.
void match_categorical_indicators(missing_inputs& in, missing_outputs& out) {
    if (!isCharArrayOrStringArrayOrCharCellArray(in[1]))
        msg::arg_error("第二个参数必须为字符串、字符串数组、字符行向量或字符行向量元胞数组。");
    std::vector<std::string> indicators;
    as_string_vector(indicators, in[1], true);
    const auto& c = in[0]->payload<categorical>();
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(c.codes_.size()));
    for (auto it = c.codes_.begin(); it != c.codes_.end(); ++it)
        names.push_back(c.category_names_[static_cast<std::size_t>(*it)]);
    mark_matching_texts(names, indicators, out);
}

void match_time_indicators(missing_inputs& in, missing_outputs& out) {
    const int t = in[0]->type();
    if (in[1]->type() != t) msg::arg_error("第二个参数必须为 %s 类型。", type_str(t));
    out[0]->copy_on_write();
    bool* mask = out[0]->payload<matrix<bool>>().data();
    auto same_double = [](double a, double v) { return a == v || (std::isnan(a) && std::isnan(v)); };
    if (t == ZA_DATETIME) {
        const auto& a = in[0]->payload<datetime>();
        const auto& v = in[1]->payload<datetime>();
        const std::string za = zone_name(a), zi = zone_name(v);
        // Two different known zones pass, as do two arrays without a zone, and their stored values
        // are compared directly. Only a mix is refused; Etc/Unknown is ICU's ID for an unknown
        // zone.
        if (za != zi && (za == "Etc/Unknown" || zi == "Etc/Unknown"))
            msg::arg_error("无法将具有时区的日期时间数组与没有时区的日期时间数组进行比较。");
        match_time_elements(a.data(), v.data(), mask, same_double);
    } else if (t == ZA_DURATION) {
        match_time_elements(in[0]->payload<duration>().data(), in[1]->payload<duration>().data(), mask, same_double);
    } else {
        match_time_elements(in[0]->payload<calendar_duration>().data(), in[1]->payload<calendar_duration>().data(),
                            mask, [](const za_calendar_duration_elem& a, const za_calendar_duration_elem& v) {
                                // After NaN the eight fields are compared one by one with no
                                // conversion between units: an element stored as one quarter does
                                // not equal one stored as three months.
                                if (calendar_duration::is_nan(a) || calendar_duration::is_nan(v))
                                    return calendar_duration::is_nan(a) && calendar_duration::is_nan(v);
                                return a.years == v.years && a.quarters == v.quarters && a.months == v.months &&
                                       a.weeks == v.weeks && a.days == v.days && a.hours == v.hours &&
                                       a.minutes == v.minutes && a.seconds == v.seconds;
                            });
    }
}

void match_sparse_indicators(missing_inputs& in, missing_outputs& out, bool tabular_output) {
    const int ti = in[1]->type();
    // These are ranges of type codes, so they depend on the order of the enumeration.
    const bool accepted = (ti >= ZA_DOUBLE && ti <= ZA_COMPLEX_SINGLE) || ti == ZA_LOGICAL ||
                          (ti >= ZA_SPARSE_DOUBLE && ti <= ZA_SPARSE_LOGICAL);
    if (!accepted) msg::arg_error("不支持 %s 类型的指示符。", type_str(ti));
    auto to_full = [](const std::shared_ptr<const za_obj>& v) -> std::shared_ptr<const za_obj> {
        convert_inputs args{v};
        convert_outputs result{std::make_shared<za_obj>()};
        builtin_full(args, result);
        return result[0];
    };
    // Past the check above, a code from ZA_SPARSE_DOUBLE upward means a sparse indicator; a dense
    // one is passed on as it is.
    missing_inputs dense{to_full(in[0]), ti >= ZA_SPARSE_DOUBLE ? to_full(in[1]) : in[1]};
    // The mask is made anew from the expanded data, so the second dispatch starts from cleared
    // flags that fit full input.
    make_false_logical_like(dense[0], out);
    ismissing_dispatch(dense, out, tabular_output, 2, false);
}

}  // namespace zelv::internal
