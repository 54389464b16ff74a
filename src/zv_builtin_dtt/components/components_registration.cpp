// The component, shift, test, zone and encoding builtins with their help texts, registered while
// the library is loaded and withdrawn, in reverse order, when it is unloaded.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "components.hpp"

namespace zelv::internal::dtt {

namespace {

// Each row ties a name to its handler and its help text, which starts with a newline and a summary
// line. The texts promise what the handlers do, so change both together. In builtin_dateshift the
// documented 'year' is matched as a prefix of "years", and a numeric day 1 to 7 becomes selector 0
// to 6. With 'end' and 'month', 15 March gives the start of 31 March: the start of April less one
// day. For 'day' and shorter units, the end is the start of the next unit. Without a rule,
// 'dayofweek' keeps a date already on the requested day.
const builtin_row builtin_table[] = {
    {"year", builtin_year,
     "\nyear 日期时间的年份。\n\n"
     "    y = year(t) 返回 t 中每个日期时间的年份（ISO 纪年，公元前 1 年为 0）。\n"
     "    y = year(t,kind) kind 为 'iso' 或 'gregorian'（公元前 1 年为 1）。\n"},
    {"quarter", builtin_quarter, "\nquarter 日期时间的季度。\n\n    q = quarter(t) 返回 1 到 4 之间的季度号。\n"},
    {"month", builtin_month,
     "\nmonth 日期时间的月份。\n\n"
     "    m = month(t) 返回 1 到 12 之间的月份号。\n"
     "    m = month(t,kind) kind 为 'monthofyear'、'name'（月份全称）或 'shortname'（缩写）。\n"},
    {"week", builtin_week,
     "\nweek 日期时间的周序号。\n\n"
     "    w = week(t) 返回一年中的周序号。\n"
     "    w = week(t,kind) kind 为 'weekofyear' 或 'weekofmonth'。\n"},
    {"day", builtin_day,
     "\nday 日期时间的日。\n\n"
     "    d = day(t) 返回一个月中的第几天。\n"
     "    d = day(t,kind) kind 为 'dayofmonth'、'dayofweek'（1 为星期日）、'dayofyear'、\n"
     "    'name'（星期名称）或 'shortname'（星期名称缩写）。\n"},
    {"hour", builtin_hour, "\nhour 日期时间的小时。\n\n    h = hour(t) 返回 0 到 23 之间的小时。\n"},
    {"minute", builtin_minute, "\nminute 日期时间的分钟。\n\n    m = minute(t) 返回 0 到 59 之间的分钟。\n"},
    {"second", builtin_second,
     "\nsecond 日期时间的秒。\n\n"
     "    s = second(t) 返回一分钟中的秒数（含小数部分）。\n"
     "    s = second(t,kind) kind 为 'secondofminute' 或 'secondofday'。\n"},
    {"ymd", builtin_ymd, "\nymd 日期时间的年、月、日。\n\n    [y,m,d] = ymd(t) 返回 t 在其时区中的年、月、日编号。\n"},
    {"hms", builtin_hms,
     "\nhms 日期时间或持续时间的时、分、秒。\n\n"
     "    [h,m,s] = hms(t) 返回 t 的小时、分钟和秒（含小数部分）。t 为持续时间时各部分带符号，\n"
     "    小时不折算为天。\n"},
    {"dateshift", builtin_dateshift,
     "\ndateshift 将日期时间移到时间单位的边界或指定的星期几。\n\n"
     "    t2 = dateshift(t,'start',unit) 移到所在 unit 的开始。unit 为 'year'、'quarter'、'month'、\n"
     "    'week'、'day'、'hour'、'minute' 或 'second'。\n"
     "    t2 = dateshift(t,'end',unit) 移到所在 unit 的结束（年、季度、月、周为最后一天的开始）。\n"
     "    t2 = dateshift(t,'dayofweek',dow) 移到下一个指定的星期几；dow 为 1（星期日）到 7、\n"
     "    星期名称、'weekday' 或 'weekend'。\n"
     "    t2 = dateshift(___,rule) rule 为 'next'、'previous'、'current'、'nearest' 或整数（数组）。\n"},
    {"isbetween", builtin_isbetween,
     "\nisbetween 判断日期时间或持续时间是否位于区间内。\n\n"
     "    tf = isbetween(t,tlower,tupper) 当 tlower <= t <= tupper 时为 true。\n"
     "    tf = isbetween(t,tlower,tupper,intervalType) intervalType 为 'closed'、'open'、\n"
     "    'openleft'、'openright'、'closedleft' 或 'closedright'。\n"},
    {"isdatetime", builtin_isdatetime, "\nisdatetime 判断输入是否为日期时间数组。\n\n    tf = isdatetime(t)\n"},
    {"isduration", builtin_isduration, "\nisduration 判断输入是否为持续时间数组。\n\n    tf = isduration(d)\n"},
    {"isdst", builtin_isdst,
     "\nisdst 判断日期时间是否处于夏令时。\n\n    tf = isdst(t) 按 t 的时区判断每个时刻；没有时区的日期时间为 false。\n"},
    {"isweekend", builtin_isweekend,
     "\nisweekend 判断日期时间是否为周末。\n\n    tf = isweekend(t) 在 t 的时区中为星期六或星期日时为 true。\n"},
    {"leapseconds", builtin_leapseconds,
     "\nleapseconds 已知闰秒列表。\n\n"
     "    T = leapseconds 返回每个闰秒的日期、类型和累计调整量的时间表。\n"
     "    [T,vers] = leapseconds 同时返回闰秒公告的版本号。\n"},
    {"native2unicode", builtin_native2unicode,
     "\nnative2unicode 将数值字节转换为文本。\n\n"
     "    str = native2unicode(bytes) 按 UTF-8 解码 bytes。\n"
     "    str = native2unicode(bytes,encoding) 按指定字符集解码。\n"},
    {"unicode2native", builtin_unicode2native,
     "\nunicode2native 将文本转换为数值字节。\n\n"
     "    bytes = unicode2native(str) 返回 str 的 UTF-8 字节（uint8 行向量）。\n"
     "    bytes = unicode2native(str,encoding) 按指定字符集编码。\n"},
    {"timeofday", builtin_timeofday,
     "\ntimeofday 日期时间的时刻。\n\n"
     "    T = timeofday(t) 返回从当地午夜起的时间（持续时间）。\n"
     "    [T,D] = timeofday(t) 同时返回当日午夜的日期时间。\n"},
    {"timezones", builtin_timezones,
     "\ntimezones 时区列表。\n\n"
     "    T = timezones 返回所有地区的时区名称、UTC 偏移量和夏令时偏移量（小时）。\n"
     "    T = timezones(area) 只列出一个地区，例如 'Europe'、'Asia' 或 'Etc'。\n"
     "    [T,vers] = timezones(___) 同时返回时区数据的版本。\n"},
    {"tzoffset", builtin_tzoffset,
     "\ntzoffset 时区与 UTC 的偏移量。\n\n"
     "    dt = tzoffset(t) 返回每个时刻的总偏移量（持续时间）。\n"
     "    [dt,dst] = tzoffset(t) 同时返回其中的夏令时部分。\n"},
};

// Nothing refers to this object by name; constructing and destroying it is its whole purpose, so
// it must stay even though it looks unused. Keep it below the table: objects at namespace scope
// within one source file are initialised in order of definition and destroyed in the opposite
// order, so the rows are ready before the registrar receives them and outlast it. Both definitions
// sit in an unnamed namespace, so no other source file can name them. If this file were linked
// from a static archive, the linker would have no symbol to pull it in for, and the builtins would
// be absent unless the whole archive were forced in.
const builtin_table_registrar registration(builtin_table);

}  // namespace

}  // namespace zelv::internal::dtt
