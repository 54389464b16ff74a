// isbetween: element-wise interval tests of datetimes (or date texts) and durations.
#include <functional>

#include <unicode/locid.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_calendar/datetime_parse.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/duration.hpp>

#include "components.hpp"

namespace zelv::internal::dtt {

namespace {

// One of the three inputs, reduced to plain doubles. The zone pointer is not owned: it points at
// the display zone of an input datetime, so it is good only while that input lives, and it stays
// null when the inputs are durations.
struct operand {
    matrix<double> values;
    const icu::TimeZone* zone = nullptr;
    std::shared_ptr<za_obj> holder;  // keeps a datetime read from text alive
};

bool is_text(const za_obj& v) {
    return v.type() == ZA_CHAR || v.type() == ZA_STRING || (v.type() == ZA_CELL && v.is_cell_of_char_vector());
}

// Gives an index into masks, so the numbers in types must follow the order of that table. The two
// arrays here run in parallel: "closedleft" sits at index 4, and types[4] is 2, the same as
// "openright". A value that is not a text scalar throws invalid_argument, which is swallowed so
// that it ends in the same message as an unknown word.
int interval_type(const za_obj& value) {
    static const std::vector<std::string> words = {"closed",   "open",       "openright",
                                                   "openleft", "closedleft", "closedright"};
    static const int types[] = {0, 1, 2, 3, 2, 3};
    try {
        unsigned long index = 0;
        if (strings_input_match_prefix(value.as_string(), words, index, true)) return types[index];
    } catch (const std::invalid_argument&) {
    }
    msg::arg_error("请将区间类型指定为 'openright'、'openleft'、'open' 或 'closed'。");
}

// An empty matrix does not count as a scalar here, so it passes only against equal dims or a
// single element.
bool same_dims_or_scalar(const matrix<double>& a, const matrix<double>& b) {
    return a.size() == 1 || b.size() == 1 || a.dim_vec() == b.dim_vec();
}

// The result's dims; refuses sizes that do not combine.
std::vector<long> result_dims(const operand (&ops)[3]) {
    // Checking each pair is needed because fitting is not transitive: with a 1x1 time, a 1x3 lower
    // and a 1x4 upper bound, both bounds fit the time but not each other.
    const std::pair<int, int> pairs[] = {{0, 1}, {0, 2}, {1, 2}};
    // Two-dimensional operands expand along each dimension on its own, so 3x1 goes with 1x4. Once
    // one operand has more dimensions, the others must match it exactly or hold one element.
    const bool flat = ops[0].values.ndims() <= 2 && ops[1].values.ndims() <= 2 && ops[2].values.ndims() <= 2;
    for (auto [a, b] : pairs) {
        const matrix<double>& x = ops[a].values;
        const matrix<double>& y = ops[b].values;
        if (flat) {
            for (long d = 0; d < 2; ++d)
                if (x.dim(d) != y.dim(d) && x.dim(d) != 1 && y.dim(d) != 1)
                    msg::arg_error("所有输入项的大小必须兼容。");
        } else if (!same_dims_or_scalar(x, y)) {
            msg::arg_error("所有输入项的维度必须相同或为标量。");
        }
    }
    if (flat) {
        // Sizes that differ in a dimension have a 1 on one side, so the maximum is the expanded
        // size: 3x1, 1x4 and 1x1 give 3x4. A 0 against a 1 gives 1 here, which is why
        // interval_mask deals with empty operands itself.
        std::vector<long> dims(2);
        for (long d = 0; d < 2; ++d)
            dims[d] = std::max({ops[0].values.dim(d), ops[1].values.dim(d), ops[2].values.dim(d)});
        return dims;
    }
    // The pair checks leave equal dims for the operands that are not scalar, so the first one
    // found speaks for the rest.
    for (const operand& op : ops)
        if (op.values.size() != 1) return op.values.dim_vec();
    return {1, 1};
}

// Lower is called as (lower bound, time) and Upper as (time, upper bound), so a less_equal on
// either side makes that end closed. Making them template arguments settles the interval type
// once, outside the element loop.
template <class Lower, class Upper>
std::shared_ptr<za_obj> interval_mask(const operand (&ops)[3]) {
    // Runs before the test for empty operands so that sizes which do not combine are refused even
    // when one of them is empty.
    std::vector<long> dims = result_dims(ops);
    for (const operand& op : ops)
        if (op.values.size() == 0) return new_logicals(op.values.dim_vec());
    auto result = new_logicals(dims);
    matrix<bool>& r = result->payload<matrix<bool>>();
    const long rows = dims[0], n = r.size();
    const bool flat = dims.size() <= 2;
    // Maps a column-major index of the result to the matching element of an operand. With a 3x4
    // result, i = 7 is row 1, column 2: a 1x4 operand gives m[2] and a 3x1 operand gives m[1].
    // Beyond two dimensions the operand is either scalar or shaped like the result, so i serves
    // unchanged.
    auto at = [&](const matrix<double>& m, long i) {
        if (m.size() == 1) return m[0];
        if (!flat) return m[i];
        const long row = i % rows, col = i / rows;
        if (m.rows() == 1) return m[col];
        if (m.cols() == 1) return m[row];
        return m[row + col * m.rows()];
    };
    const Lower lower;
    const Upper upper;
    // Comparisons with NaN are false, so a missing time or a missing bound gives false, whatever
    // the interval type.
    for (long i = 0; i < n; ++i) {
        const double t = at(ops[0].values, i);
        r[i] = lower(at(ops[1].values, i), t) && upper(t, at(ops[2].values, i));
    }
    return result;
}

using mask_fn = std::shared_ptr<za_obj> (*)(const operand (&)[3]);
// Indexed by the result of interval_type: 0 closed at both ends, 1 open at both ends, 2 open only
// at the right, 3 open only at the left. Reordering the entries means changing the types array
// too.
const mask_fn masks[] = {
    interval_mask<std::less_equal<double>, std::less_equal<double>>,
    interval_mask<std::less<double>, std::less<double>>,
    interval_mask<std::less_equal<double>, std::less<double>>,
    interval_mask<std::less<double>, std::less_equal<double>>,
};

}  // namespace

}  // namespace zelv::internal::dtt

namespace zelv::internal {

using namespace dtt;

void builtin_isbetween(dtt_inputs& in, dtt_outputs& out) {
    check_counts(in, out, 3, 4, 1);
    bool any_duration = false, all_duration = true, any_time = false;
    for (std::size_t k = 0; k < 3; ++k) {
        const za_obj& v = *in[k];
        const bool dt = v.type() == ZA_DATETIME, du = v.type() == ZA_DURATION;
        if (!dt && !du && !is_text(v)) msg::arg_error("所有输入都必须为日期时间数组、日期时间文本和持续数组。");
        any_duration |= du;
        all_duration &= du;
        any_time |= dt || du;
    }
    if (any_duration && !all_duration) msg::arg_error("持续时间数组只能与持续时间数组做比较。");
    // Durations mixed with other kinds are already refused, so this catches the case of three
    // texts, where no datetime could supply a zone for reading them.
    if (!any_time) msg::arg_error("输入日期时间文本时，至少要有一个输入须为日期时间数组。");
    const int type = in.size() == 4 ? interval_type(*in[3]) : 0;

    operand ops[3];
    if (all_duration) {
        for (std::size_t k = 0; k < 3; ++k) ops[k].values = in[k]->payload<duration>().data().contiguous();
    } else {
        // The checks above ensure that at least one input is a datetime on this branch, so the
        // loop finds a reference and the later dereference is valid. The first datetime in
        // argument order decides the zone in which the texts are read.
        const icu::TimeZone* reference = nullptr;
        for (std::size_t k = 0; k < 3 && !reference; ++k)
            if (in[k]->type() == ZA_DATETIME) reference = &display_zone(in[k]->payload<datetime>());
        for (std::size_t k = 0; k < 3; ++k) {
            if (in[k]->type() == ZA_DATETIME) {
                const datetime& d = in[k]->payload<datetime>();
                ops[k].values = d.data().contiguous();
                ops[k].zone = &display_zone(d);
                continue;
            }
            std::shared_ptr<const za_obj> texts;
            as_string_za_obj(in[k], texts);
            datetime_single_text_date_strings_impl(texts, ops[k].holder, get_timezone_str(*reference),
                                                   icu::Locale::getDefault().getName(), "");
            ops[k].values = ops[k].holder->payload<datetime>().data().contiguous();
            ops[k].zone = reference;
        }
        // Comparing with operand 0 alone is enough to find a mix of zoned and unzoned times, since
        // in a mix at least one of the other two differs from it.
        for (std::size_t k = 1; k < 3; ++k)
            if (!are_timezones_consistent(ops[0].zone, ops[k].zone))
                msg::arg_error("不能将具有时区的日期时间数组与没有时区的日期时间数组进行比较。");
    }
    out[0] = masks[type](ops);
}

}  // namespace zelv::internal
