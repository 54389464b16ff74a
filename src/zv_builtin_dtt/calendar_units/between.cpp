// between: calendar-math differences of two datetime arrays (or a datetime and date texts).
#include <unicode/locid.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_calendar/datetime_parse.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>

#include "calendar/builtin_args.hpp"
#include "calendar/calendar.hpp"
#include "calendar/calendar_difference.hpp"

namespace zelv::internal {

namespace {

bool is_between_operand(const za_obj& v) {
    return v.type() == ZA_CHAR || v.type() == ZA_STRING || v.type() == ZA_DATETIME || v.is_cell_of_char_vector();
}

// A text operand read as dates in the zone of the datetime operand.
std::shared_ptr<const za_obj> as_datetime(const std::shared_ptr<const za_obj>& operand, const datetime& other) {
    // A datetime passes through untouched, sharing ownership with the caller's input.
    if (operand->type() == ZA_DATETIME) return operand;
    std::shared_ptr<const za_obj> texts;
    as_string_za_obj(operand, texts);
    auto result = std::make_shared<za_obj>();
    // Reading the texts in the other operand's zone means the result needs no separate zone
    // consistency check.
    datetime_single_text_date_strings_impl(texts, result, get_timezone_str(display_zone(other)),
                                           icu::Locale::getDefault().getName(), "");
    return result;
}

}  // namespace

void builtin_between(dtt_inputs& in, dtt_outputs& out) {
    dtt::check_counts(in, out, 2, 3);
    if (!is_between_operand(*in[0]) || !is_between_operand(*in[1]))
        msg::arg_error("函数 'between' 的输入类型不正确。");
    // Two texts are refused because a text operand takes its zone from the datetime beside it.
    if (in[0]->type() != ZA_DATETIME && in[1]->type() != ZA_DATETIME)
        msg::arg_error("输入 t1 和 t2 中必须至少有一个为 datetime 数组。");
    dtt::component_set components;
    // Without a third argument the set stays empty, which also leaves the result's display format
    // at its default below.
    if (in.size() == 3) dtt::read_components(*in[2], components);

    std::shared_ptr<const za_obj> t1 = in[0], t2 = in[1];
    if (t1->type() == ZA_DATETIME && t2->type() == ZA_DATETIME) {
        // A zoned and an unzoned datetime cannot be compared as instants, so the mix raises before
        // any element is read.
        if (!are_timezones_consistent(&display_zone(t1->payload<datetime>()), &display_zone(t2->payload<datetime>())))
            msg::arg_error("不能将具有时区的日期时间数组与没有时区的日期时间数组进行计算。");
    } else if (t1->type() == ZA_DATETIME) {
        t2 = as_datetime(t2, t1->payload<datetime>());
    } else {
        t1 = as_datetime(t1, t2->payload<datetime>());
    }
    const matrix<double> a = t1->payload<datetime>().data().contiguous();
    const matrix<double> b = t2->payload<datetime>().data().contiguous();
    // Scalars expand: 1x1 against 3x4 gives 3x4, while 1x3 against 3x1 raises, as there is no
    // expansion along single dimensions.
    if (a.size() != 1 && b.size() != 1 && a.dim_vec() != b.dim_vec())
        msg::arg_error("对于此运算，数组的大小不兼容。");

    // The non-scalar operand gives the shape; a scalar against an empty array therefore gives an
    // empty result and the loop does not run.
    calendar_duration& result = dtt::store_calendar_duration(out, a.size() == 1 ? b.dim_vec() : a.dim_vec());
    if (!components.empty()) result.set_format(dtt::component_format(components));
    // One calendar serves the whole loop. Computing a difference moves it toward the second
    // instant, so its time must not be relied on from one element to the next.
    auto calendar = dtt::difference_calendar();
    matrix<za_calendar_duration_elem>& e = result.data();
    for (long i = 0; i < e.size(); ++i)
        dtt::difference_element(*calendar, components, a[a.size() == 1 ? 0 : i], b[b.size() == 1 ? 0 : i], e[i]);
}

}  // namespace zelv::internal
