// max(A, B) and min(A, B): the front brings a double or text operand into the class of its
// partner (an integer class, duration, datetime or categorical), then the operand check fixes
// the result class and size, and one typed kernel per pair of element classes fills it.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_calendar/datetime_parse.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/operand_check.hpp"
#include "arith/operand_widening.hpp"
#include "arith/type_pair_dispatch.hpp"
#include "message.hpp"
#include "minmax/minmax_builtins.hpp"
#include "minmax/minmax_pair.hpp"
#include "minmax/minmax_sparse_pair.hpp"

namespace zelv {

namespace internal {

[[noreturn]] void missing_kernel(int a, int b);

namespace {

using value = std::shared_ptr<const za_obj>;

const char* name_of(CLASSNAME kind) { return kind == maximum_kind ? "max" : "min"; }

bool is_sparse_code(int c) { return c >= ZA_SPARSE_DOUBLE && c <= ZA_SPARSE_LOGICAL; }

bool is_text_operand(const za_obj& v) {
    return v.type() == ZA_CHAR || v.type() == ZA_STRING || (v.type() == ZA_CELL && v.is_cell_of_char_vector());
}

// Result class of a pair, 0 when refused: one class with itself (duration and datetime too), an
// integer with double, char or logical, and otherwise the class rule of the arithmetic
// operators (char with logical gives double).
int minmax_result_code(int a, int b) {
    if (a == b) return is_dense(a) || a == ZA_STRING || a == ZA_DATETIME || a == ZA_DURATION ? a : 0;
    const auto dense = [](int c) { return is_dense(c) || c == ZA_STRING; };
    return dense(a) && dense(b) ? dense_result_code(arith_op::plus, a, b) : 0;
}

void check_minmax_operands(CLASSNAME kind, value_inputs& in, value_outputs& out) {
    const int ca = in[0]->type(), cb = in[1]->type();
    const int code = minmax_result_code(ca, cb);
    refuse_operand_pair(ca, cb, code, name_of(kind));
    reset_to_broadcast(in, out, code);
}

using minmax_driver = void (*)(const za_obj& a, const za_obj& b, za_obj& out);

template <class L, class R, class O> void driver_for(const za_obj& a, const za_obj& b, za_obj& out) {
    minmax_pair<L, R, O>::run(a.payload<matrix<L>>(), b.payload<matrix<R>>(), out.payload<matrix<O>>());
}

struct driver_row {
    int a, b;
    minmax_driver run;
};

#define ZV_MINMAX_ROW(CA, CB, L, R, O) {CA, CB, &driver_for<L, R, O>},
const driver_row driver_rows[] = {ZV_MINMAX_PAIRS(ZV_MINMAX_ROW)};
#undef ZV_MINMAX_ROW

minmax_driver driver_of(int a, int b) {
    for (const driver_row& row : driver_rows)
        if (row.a == a && row.b == b) return row.run;
    missing_kernel(a, b);
}

// Counts, operand check, then the kernel; char and logical meet another class as double.
void dispatch_minmax_pair(CLASSNAME kind, value_inputs& in_args, value_outputs& out) {
    if (in_args.size() < 2) msg::core_arg_error("输入参数过少。");
    if (in_args.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    value_inputs in = in_args;
    detach_output_from_inputs(in, out);
    check_minmax_operands(kind, in, out);
    za_obj& result = *out[0];
    if (is_empty(result)) return;
    const int ca = in[0]->type(), cb = in[1]->type();
    const value a = ca == cb ? in[0] : widened(in[0], number_code(ca));
    const value b = ca == cb ? in[1] : widened(in[1], number_code(cb));
    driver_of(a->type(), b->type())(*a, *b, result);
}

// A double counts days.
value double_as_duration(const za_obj& days, const duration& like) {
    const matrix<double> src = days.payload<matrix<double>>().contiguous();
    auto* d = new duration(src.dim_vec());
    value v = std::make_shared<const za_obj>(ZA_DURATION, d);
    d->set_format(like.get_format());
    double* o = d->data().data();
    for (long i = 0; i < src.size(); ++i) o[i] = src(i) * 86400000.0;
    return v;
}

value text_as_datetime(const value& text, const datetime& like) {
    std::string format, zone_id;
    display_pattern(like).toUTF8String(format);
    icu::UnicodeString zone;
    display_zone(like).getID(zone).toUTF8String(zone_id);
    value strings = text;
    if (text->type() == ZA_CELL) strings = cell_as_string_mat(text);
    else if (text->type() == ZA_CHAR) strings = char_as_string_mat(text);
    std::shared_ptr<za_obj> out = std::make_shared<za_obj>();
    datetime_single_text_date_strings_impl(strings, out, zone_id, icu::Locale::getDefault().getName(), format);
    return out;
}

[[noreturn]] void not_ordinal() { msg::arg_error("不允许对非有序的分类数组进行关系比较。"); }

value text_as_categorical(const value& text, const categorical& like) {
    auto* c = ordinal_categorical_like(like, getTextDimVec(text));
    value v = std::make_shared<const za_obj>(ZA_CATEGORICAL, c);
    // A char array holds one text per row, as its dimensions count them.
    std::vector<std::string> texts;
    as_string_vector(texts, text, false);
    if (static_cast<long>(texts.size()) != c->codes_.size()) msg::arg_error("参数必须为文本。");
    for (long i = 0; i < c->codes_.size(); ++i) {
        const long code = c->get_code(texts[static_cast<std::size_t>(i)]);
        if (code < 0)
            msg::arg_error(
                "一个或多个数组为分类数组且是有序或受到保护的，这些数组并不都具有相同的类别集。使用 ADDCATS 添加新类别。");
        c->codes_(i) = code;
    }
    return v;
}

// source in the class of like, or source itself when like's class takes no conversion.
value converted_like(const value& source, const value& like) {
    const int t = like->type();
    if (t >= ZA_INT8 && t <= ZA_UINT64) return matrix_numeric_cast(source, t);
    if (t == ZA_DURATION) return double_as_duration(*source, like->payload<duration>());
    if (t == ZA_DATETIME) return text_as_datetime(source, like->payload<datetime>());
    if (t == ZA_CATEGORICAL) return text_as_categorical(source, like->payload<categorical>());
    return source;
}

// A double meets an integer or a duration, or text meets another class: the one operand takes
// the class of the other where the other's class converts it.
void reconcile(value_inputs& in) {
    const int ta = in[0]->type(), tb = in[1]->type();
    if (ta == tb) return;
    const auto takes_double = [](int t) { return (t >= ZA_INT8 && t <= ZA_UINT64) || t == ZA_DURATION; };
    // Text never meets an integer here: the option parser refuses that pair.
    const auto takes_text = [](int t) { return t == ZA_DATETIME || t == ZA_CATEGORICAL; };
    if (ta == ZA_DOUBLE && takes_double(tb)) in[0] = converted_like(in[0], in[1]);
    else if (tb == ZA_DOUBLE && takes_double(ta)) in[1] = converted_like(in[1], in[0]);
    else if (is_text_operand(*in[0]) && takes_text(tb)) in[0] = converted_like(in[0], in[1]);
    else if (is_text_operand(*in[1]) && takes_text(ta)) in[1] = converted_like(in[1], in[0]);
}

value code_array(const categorical& c) {
    return std::make_shared<const za_obj>(ZA_INT64, new matrix<long>(c.codes_.contiguous()));
}

// Two ordinal categoricals of one category list compare by their codes; the result is ordinal
// and protected, with the first operand's categories.
void categorical_pair(CLASSNAME kind, value_inputs& in, value_outputs& out) {
    const categorical& x = in[0]->payload<categorical>();
    const categorical& y = in[1]->payload<categorical>();
    if (!x.is_ordinal_ || !y.is_ordinal_) not_ordinal();
    if (x.category_names_ != y.category_names_) msg::arg_error("有序数组必须具有相同的类别，其顺序也需相同。");
    const std::vector<std::string> names(x.category_names_.begin() + 1, x.category_names_.end());
    value_inputs codes = {code_array(x), code_array(y)};
    value_outputs code_out = {std::make_shared<za_obj>()};
    check_minmax_operands(kind, codes, code_out);
    matrix<long>& result_codes = code_out[0]->payload<matrix<long>>();
    minmax_pair<long, long, long>::run(codes[0]->payload<matrix<long>>(), codes[1]->payload<matrix<long>>(),
                                       result_codes);
    auto* c = new categorical(result_codes.dim_vec(), false, &names, categorical::ORDINAL | categorical::PROTECTED);
    c->codes_ = std::move(result_codes);
    out[0] = std::make_shared<za_obj>(ZA_CATEGORICAL, c);
}

// Durations and datetimes run the double kernel on their elements and keep the first operand's
// format (and time zone).
void time_pair(CLASSNAME kind, value_inputs& in, value_outputs& out) {
    check_minmax_operands(kind, in, out);
    za_obj& result = *out[0];
    if (result.type() == ZA_DURATION) {
        const duration& a = in[0]->payload<duration>();
        duration& r = result.payload<duration>();
        r.set_format(a.get_format());
        minmax_pair<double, double, double>::run(a.data(), in[1]->payload<duration>().data(), r.data());
        return;
    }
    const datetime& a = in[0]->payload<datetime>();
    datetime& r = result.payload<datetime>();
    copy_datetime_style(a, r);
    minmax_pair<double, double, double>::run(a.data(), in[1]->payload<datetime>().data(), r.data());
}

}  // namespace

}  // namespace internal

categorical* ordinal_categorical_like(const categorical& like, const std::vector<long>& dims) {
    if (!like.is_ordinal_) internal::not_ordinal();
    const std::vector<std::string> names(like.category_names_.begin() + 1, like.category_names_.end());
    const int type = categorical::ORDINAL | (like.is_protected_ ? categorical::PROTECTED : 0);
    return new categorical(dims, false, &names, type);
}

void copy_datetime_style(const datetime& from, datetime& to) {
    std::string format, zone_id;
    display_pattern(from).toUTF8String(format);
    icu::UnicodeString zone;
    display_zone(from).getID(zone).toUTF8String(zone_id);
    to.set_timezone(zone_id);
    to.set_format(format);
}

void minmax_two_input(CLASSNAME kind, const minmax_inputs& args, minmax_outputs& outputs) {
    using namespace internal;
    value_inputs in = {args[0], args[1]};
    reconcile(in);
    value_outputs out = {outputs[0]};
    const int ta = in[0]->type(), tb = in[1]->type();
    if (is_sparse_code(ta) || is_sparse_code(tb)) {
        if (kind == maximum_kind) sparse_minmax_two_input<maximum_kind>(in, out);
        else sparse_minmax_two_input<minimum_kind>(in, out);
        outputs[0] = out[0];
        return;
    }
    const auto dense = [](int t) { return t >= ZA_INT8 && t <= ZA_LOGICAL; };
    if ((dense(ta) && dense(tb)) || (ta == ZA_STRING && tb == ZA_STRING)) dispatch_minmax_pair(kind, in, out);
    else if (ta == ZA_CATEGORICAL && tb == ZA_CATEGORICAL) categorical_pair(kind, in, out);
    else time_pair(kind, in, out);
    outputs[0] = out[0];
}

}  // namespace zelv
