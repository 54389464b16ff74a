// The date and time builtins with their help texts, in one table in registration order (the
// table families register theirs in their own folders).
// A row whose entry is not defined in this library is left out.
#include <vector>

#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "registration/dtt_entries.hpp"

namespace zelv::internal {

namespace {

// Each row joins a name, the address of its entry and a help text, whose adjacent string literals
// the compiler merges into one. The entries are declared weak, so a row may name a function that
// nobody defines: the link still succeeds and the address is null. A new row also needs its
// ZV_DTT_ENTRY line in dtt_entries.hpp, or builtin_<name> is undeclared here. The help repeats
// behaviour of the code, such as the default of true for EndMonthFlag in months, so a change to
// one calls for a change to the other.
const builtin_row dtt_rows[] = {
    {"NaT", builtin_NaT,
     "\nNaT 非时间 (Not-a-Time)。\n"
     "\n"
     "    t = NaT 返回一个非时间 (NaT) 的 datetime 标量。\n"
     "    t = NaT(n) 返回 n×n 的 NaT 数组；NaT(sz1,...,szN) 或 NaT([sz1 ... szN]) 返回指定大小的数组。\n"
     "    t = NaT(___,'Format',fmt,'TimeZone',tz) 同时指定显示格式和时区。\n"},
    {"isnat", builtin_isnat,
     "\nisnat 确定 NaT（非时间）元素。\n"
     "\n"
     "    tf = isnat(t) 返回与 t 大小相同的逻辑数组，t 的元素为 NaT 时为 true。\n"},
    {"addtodate", builtin_addtodate,
     "\naddtodate 为日期序列值增加时间。\n"
     "\n"
     "    R = addtodate(D,Q,F) 将 Q 个 F 单位加到日期序列值 D 上；F 为 'year'、'month'、'day'、\n"
     "    'hour'、'minute'、'second' 或 'millisecond'（可缩写）。按日历计算，1 月 31 日加一个月为 2 月末。\n"},
    {"between", builtin_between,
     "\nbetween 日历数学差分。\n"
     "\n"
     "    dt = between(t1,t2) 返回 t1 与 t2 之间以年、月、日和时间表示的日历差分。\n"
     "    dt = between(t1,t2,components) 只用指定的分量（'Years'、'Quarters'、'Months'、'Weeks'、'Days'、'Time'）。\n"
     "\n示例：\n"
     "    between(datetime(2024,1,15),datetime(2025,3,20))\n"},
    {"calyears", builtin_calyears,
     "\ncalyears 日历持续时间（以年为单位）。\n"
     "\n"
     "    c = calyears(n) 返回以年为单位的日历持续时间。\n"
     "    n = calyears(c) 返回日历持续时间中的整年数。\n"},
    {"calquarters", builtin_calquarters,
     "\ncalquarters 日历持续时间（以季度为单位）。\n"
     "\n"
     "    c = calquarters(n) 返回以季度为单位的日历持续时间。\n"
     "    n = calquarters(c) 返回日历持续时间中的整季度数。\n"},
    {"calmonths", builtin_calmonths,
     "\ncalmonths 日历持续时间（以月为单位）。\n"
     "\n"
     "    c = calmonths(n) 返回以月为单位的日历持续时间。\n"
     "    n = calmonths(c) 返回日历持续时间中的整月数。\n"},
    {"calweeks", builtin_calweeks,
     "\ncalweeks 日历持续时间（以周为单位）。\n"
     "\n"
     "    c = calweeks(n) 返回以周为单位的日历持续时间。\n"
     "    n = calweeks(c) 返回日历持续时间中的整周数。\n"},
    {"caldays", builtin_caldays,
     "\ncaldays 日历持续时间（以天为单位）。\n"
     "\n"
     "    c = caldays(n) 返回以天为单位的日历持续时间。\n"
     "    n = caldays(c) 返回日历持续时间中的天数。\n"},
    {"caldiff", builtin_caldiff,
     "\ncaldiff 日历数学连续差分。\n"},
    {"calendar", builtin_calendar,
     "\ncalendar 指定的月份的日历。\n"
     "\n"
     "    c = calendar 返回当前月份的 6×7 日历矩阵，每行一周，从星期日开始。\n"
     "    c = calendar(d) 和 calendar(y,m) 返回指定日期所在月份或 y 年 m 月的日历；不指定输出时显示该月。\n"},
    {"calendarDuration", builtin_calendarDuration,
     "\ncalendarDuration 以可变长度日历单位表示的时间长度。\n"
     "\n"
     "    c = calendarDuration(Y,M,D) 由年、月、日数组创建日历持续时间。\n"
     "    c = calendarDuration(Y,M,D,H,MI,S) 或 calendarDuration(Y,M,D,T) 同时指定时间部分。\n"
     "    c = calendarDuration(X) X 为三列或六列的矩阵。\n"
     "    c = calendarDuration(___,'Format',fmt) 指定显示格式，例如 'ymdt'。\n"},
    {"iscalendarduration", builtin_iscalendarduration,
     "\niscalendarduration 确定输入是否为日历持续时间数组。\n"
     "\n"
     "    tf = iscalendarduration(x) 当 x 为 calendarDuration 数组时返回 true。\n"},
    {"clock", builtin_clock,
     "\nclock 日期向量形式的当前日期时间。\n"
     "\n"
     "    c = clock 返回当前本地日期时间 [年 月 日 时 分 秒]。\n"
     "    [c,tf] = clock 同时返回当前是否处于夏令时。\n"},
    {"convertTo", builtin_convertTo,
     "\nconvertTo 将 datetime 值转换为数值表示。\n"
     "\n"
     "    X = convertTo(t,dateType) 将 datetime 数组转换为 'datenum'、'excel'、'excel1904'、'juliandate'、\n"
     "    'modifiedjuliandate'、'posixtime'、'yyyymmdd' 或 'epochtime' 数值。\n"
     "    X = convertTo(t,'epochtime','Epoch',epoch,'TicksPerSecond',n) 按指定纪元和每秒刻度数转换。\n"
     "\n示例：\n"
     "    convertTo(datetime(1970,1,1),'excel')\n"},
    {"yyyymmdd", builtin_yyyymmdd,
     "\nyyyymmdd 将Zelvara日期时间转换为 YYYYMMDD 数值。\n"
     "\n"
     "    n = yyyymmdd(t) 返回 year*10000 + month*100 + day。\n"},
    {"exceltime", builtin_exceltime,
     "\nexceltime 将Zelvara日期时间转换为 Excel 日期数字。\n"
     "\n"
     "    e = exceltime(t) 返回 1900 计时制的 Excel 日期数字。\n"
     "    e = exceltime(t,'1904') 使用 1904 计时制。\n"},
    {"posixtime", builtin_posixtime,
     "\nposixtime 将Zelvara日期时间转换为 POSIX 时间。\n"
     "\n"
     "    p = posixtime(t) 返回自 1970-01-01 00:00:00 UTC 以来的秒数。\n"},
    {"juliandate", builtin_juliandate,
     "\njuliandate 将Zelvara日期时间转换为儒略日期。\n"
     "\n"
     "    jd = juliandate(t) 返回儒略日期。\n"
     "    jd = juliandate(t,'modifiedjuliandate') 返回修正儒略日期。\n"},
    {"date", builtin_date,
     "\ndate 当前日期作为字符向量。\n"
     "\n"
     "    c = date 以 dd-mmm-yyyy 形式返回当前日期。\n"},
    {"datenum", builtin_datenum,
     "\ndatenum 将日期和时间转换为日期序列值。\n"
     "\n"
     "    DateNumber = datenum(DateVector) 每行 [Y M D] 或 [Y M D H MI S] 给出一个日期序列值。\n"
     "    DateNumber = datenum(Y,M,D) 和 datenum(Y,M,D,H,MI,S) 各分量超出范围时进位。\n"
     "    DateNumber = datenum(DateString,formatIn,PivotYear) 读取日期文本；datenum(t) 读取 datetime 数组。\n"
     "    日期序列值以天计数，1 为 0 年 1 月 1 日，719529 为 1970 年 1 月 1 日。\n"},
    {"dateshift", builtin_dateshift,
     "\ndateshift 推移日期或生成日期与时间序列。\n"},
    {"datestr", builtin_datestr,
     "\ndatestr 将日期和时间转换为字符串格式。\n"
     "\n"
     "    DateString = datestr(t) 每个日期一行，格式按取值自动选择。\n"
     "    DateString = datestr(t,formatOut) formatOut 为格式文本（如 'yyyy-mm-dd HH:MM:SS'）或 0 到 31 的格式编号。\n"
     "    DateString = datestr(DateStringIn,formatOut,PivotYear) 改写日期文本。\n"
     "    datestr(___,'local') 使用本地语言的名称。\n"},
    {"datetime", builtin_datetime,
     "\ndatetime 表示时间点的数组。\n"
     "\n"
     "    t = datetime 返回当前日期和时间。\n"
     "    t = datetime(str) 由文本创建；str 也可以为 'now'、'today'、'yesterday' 或 'tomorrow'。\n"
     "    t = datetime(Y,M,D)、datetime(Y,M,D,H,MI,S)、datetime(Y,M,D,H,MI,S,MS) 或 datetime(DV) 由分量创建。\n"
     "    t = datetime(X,'ConvertFrom',dateType) 由 datenum、excel、posixtime 等数值创建。\n"
     "    t = datetime(___,Name,Value) 选项 'InputFormat'、'Format'、'TimeZone'、'Locale'、'PivotYear'、\n"
     "    'Epoch' 和 'TicksPerSecond'。\n"
     "\n示例：\n"
     "    t = datetime(2024,3,15,10,30,0)\n"
     "    t = datetime('2024-03-15','InputFormat','yyyy-MM-dd')\n"},
    {"year", builtin_year,
     "\nyear 日期时间输入的年份值。\n"},
    {"quarter", builtin_quarter,
     "\nquarter 日期时间输入的季度值。\n"},
    {"month", builtin_month,
     "\nmonth 日期时间输入的月份值或名称。\n"},
    {"week", builtin_week,
     "\nweek 日期时间输入的周数值。\n"},
    {"day", builtin_day,
     "\nday 日期时间输入的日期值或日期名称。\n"},
    {"hour", builtin_hour,
     "\nhour 日期时间输入的小时分量。\n"},
    {"minute", builtin_minute,
     "\nminute 日期时间输入的分钟分量。\n"},
    {"second", builtin_second,
     "\nsecond 日期时间输入的秒分量。\n"},
    {"datevec", builtin_datevec,
     "\ndatevec 将日期时间转换为分量向量。\n"
     "\n"
     "    DateVector = datevec(t) 每个日期一行 [Y M D H MI S]；t 为日期序列值、日期文本、\n"
     "    datetime、duration 或 calendarDuration 数组。\n"
     "    DateVector = datevec(DateString,formatIn,PivotYear) 按格式读取日期文本。\n"
     "    [Y,M,D,H,MI,S] = datevec(___) 分别返回各分量。\n"},
    {"duration", builtin_duration,
     "\nduration 固定长度单位的时间长度。\n"
     "\n"
     "    d = duration(H,MI,S) 或 duration(H,MI,S,MS) 由小时、分钟、秒（和毫秒）创建持续时间。\n"
     "    d = duration(X) X 为三列矩阵 [H MI S]。\n"
     "    d = duration(str) 由 'hh:mm:ss' 或 'dd:hh:mm:ss' 形式的文本创建。\n"
     "    d = duration(___,'Format',fmt,'InputFormat',infmt) 指定显示格式和输入格式。\n"
     "\n示例：\n"
     "    d = duration(1,30,0)\n"
     "    d = duration('01:30:00')\n"},
    {"milliseconds", builtin_milliseconds,
     "\nmilliseconds 以毫秒为单位的持续时间。\n"
     "\n"
     "    d = milliseconds(x) 返回以毫秒为单位的持续时间数组。\n"
     "    x = milliseconds(d) 返回持续时间 d 中的毫秒数。\n"},
    {"seconds", builtin_seconds,
     "\nseconds 以秒为单位的持续时间。\n"
     "\n"
     "    d = seconds(x) 返回以秒为单位的持续时间数组。\n"
     "    x = seconds(d) 返回持续时间 d 中的秒数。\n"},
    {"minutes", builtin_minutes,
     "\nminutes 以分钟为单位的持续时间。\n"
     "\n"
     "    d = minutes(x) 返回以分钟为单位的持续时间数组。\n"
     "    x = minutes(d) 返回持续时间 d 中的分钟数。\n"},
    {"hours", builtin_hours,
     "\nhours 以小时为单位的持续时间。\n"
     "\n"
     "    d = hours(x) 返回以小时为单位的持续时间数组。\n"
     "    x = hours(d) 返回持续时间 d 中的小时数。\n"},
    {"days", builtin_days,
     "\ndays 以天为单位的持续时间。\n"
     "\n"
     "    d = days(x) 返回以天为单位的持续时间数组。\n"
     "    x = days(d) 返回持续时间 d 中的天数。\n"},
    {"years", builtin_years,
     "\nyears 以年为单位的持续时间。\n"
     "\n"
     "    d = years(x) 返回以年（365.2425 天）为单位的持续时间数组。\n"
     "    x = years(d) 返回持续时间 d 中的年（365.2425 天）数。\n"},
    {"eomdate", builtin_eomdate,
     "\neomdate 月份的最后一天。\n"
     "\n"
     "    E = eomdate(D) 返回 D 中各日期所在月份最后一天的日期序列值；D 为 datetime 时返回 datetime。\n"
     "    E = eomdate(Y,M) 和 eomdate(Y,M,outType) outType 为 'datenum' 或 'datetime'。\n"},
    {"eomday", builtin_eomday,
     "\neomday 一个月中的最后一天。\n"
     "\n"
     "    E = eomday(Y,M) 返回 Y 年 M 月的天数（28 到 31），Y 与 M 按隐式扩展逐元素组合；\n"
     "    结果类型为 Y 的类型，Y 为双精度时为 M 的类型。\n"},
    {"etime", builtin_etime,
     "\netime 日期向量之间经过的时间。\n"
     "\n"
     "    e = etime(t2,t1) 返回日期向量 t1 到 t2 经过的秒数；只有一行的参数与另一参数的每一行配对。\n"},
    {"isbetween", builtin_isbetween,
     "\nisbetween 确定位于日期时间区间内的元素。\n"},
    {"isdatetime", builtin_isdatetime,
     "\nisdatetime 确定输入是否为日期时间数组。\n"},
    {"isdst", builtin_isdst,
     "\nisdst 确定夏令时元素。\n"},
    {"isduration", builtin_isduration,
     "\nisduration 确定输入是否为持续时间数组。\n"},
    {"isweekend", builtin_isweekend,
     "\nisweekend 确定周末元素。\n"},
    {"leapseconds", builtin_leapseconds,
     "\nleapseconds 列出 datetime 数据类型支持的所有闰秒。\n"},
    {"lweekdate", builtin_lweekdate,
     "\nlweekdate 某月星期数最后一次出现的日期。\n"
     "\n"
     "    LastDate = lweekdate(Weekday,Year,Month) 返回该月最后一个星期 Weekday（1 为星期日）的日期。\n"
     "    LastDate = lweekdate(___,NextDay,outputType) 要求同一周内还有星期 NextDay；outputType 为 'datenum' 或 'datetime'。\n"},
    {"m2xdate", builtin_m2xdate,
     "\nm2xdate 将Zelvara日期转换为 Excel 日期序列值。\n"
     "\n"
     "    ExcelDateNumber = m2xdate(Date,Convention) 将日期序列值、日期文本或 datetime 转换为\n"
     "    电子表格的日期序列值；Convention 为 0（1900 日期系统）或 1（1904 日期系统）。\n"},
    {"x2mdate", builtin_x2mdate,
     "\nx2mdate 将 Excel 日期序列值转换为Zelvara日期。\n"
     "\n"
     "    DateNumber = x2mdate(ExcelDateNumber,Convention,outputType) 将电子表格的日期序列值转换为\n"
     "    日期序列值或 datetime；Convention 为 0（1900 日期系统）或 1（1904 日期系统）。\n"},
    {"months", builtin_months,
     "\nmonths 日期之间经过的整月数。\n"
     "\n"
     "    MyMonths = months(StartDate,EndDate,EndMonthFlag) 返回两个日期之间的整月数；\n"
     "    EndMonthFlag 为 true（默认）时，月末到月末计为整月。\n"},
    {"native2unicode", builtin_native2unicode,
     "\nnative2unicode 将数值字节转换为 Unicode 字符表示形式。\n"},
    {"now", builtin_now,
     "\nnow 当前日期时间作为日期序列值。\n"
     "\n"
     "    t = now 返回当前本地日期时间的日期序列值。\n"},
    {"nweekdate", builtin_nweekdate,
     "\nnweekdate 某月第几个星期数最后一次出现的日期。\n"
     "\n"
     "    Date = nweekdate(n,Weekday,Year,Month) 返回该月第 n 个星期 Weekday（1 为星期日）的日期。\n"
     "    Date = nweekdate(___,NextDay,outputType) 要求同一周内还有星期 NextDay；outputType 为 'datenum' 或 'datetime'。\n"},
    {"retime", builtin_retime,
     "\nretime 重采样或聚合时间表中的数据，并解决重复或不规则时间问题。\n"},
    {"synchronize", builtin_synchronize,
     "\nsynchronize 将时间表与公共时间向量同步，并对输入时间表中的数据进行重采样或聚合。\n"},
    {"time", builtin_time,
     "\ntime 将日历持续时间的时间转换为持续时间。\n"
     "\n"
     "    t = time(d) 返回日历持续时间 d 中时、分、秒部分组成的持续时间。\n"},
    {"timeofday", builtin_timeofday,
     "\ntimeofday datetime 数组中的值代表的自午夜以来经过的时间。\n"},
    {"timezones", builtin_timezones,
     "\ntimezones 列出时区。\n"},
    {"today", builtin_today,
     "\ntoday 当前日期。\n"
     "\n"
     "    Date = today 返回当前本地日期的日期序列值。\n"
     "    Date = today(outputType) outputType 为 'datenum' 或 'datetime'。\n"},
    {"tzoffset", builtin_tzoffset,
     "\ntzoffset 相对于 UTC 的时区偏移量。\n"},
    {"unicode2native", builtin_unicode2native,
     "\nunicode2native 将 Unicode 字符表示形式转换为数值字节。\n"},
    {"weekday", builtin_weekday,
     "\nweekday 星期几。\n"
     "\n"
     "    DayNumber = weekday(D) 返回星期几，1 为星期日，7 为星期六。\n"
     "    [DayNumber,DayName] = weekday(D,DayForm,language) 同时返回名称；DayForm 为 'short' 或 'long'，\n"
     "    language 为 'en_US' 或 'local'。\n"},
    {"weeknum", builtin_weeknum,
     "\nweeknum 一年中的第几周\n"
     "\n"
     "    N = weeknum(D) 返回一年中的第几周，含 1 月 1 日的一周为第 1 周，每周从星期日开始。\n"
     "    N = weeknum(D,W,E) W 为每周的起始日（1 到 7），E 为 true 时第 1 周为新年中至少有四天的第一周。\n"},
    {"ymd", builtin_ymd,
     "\nymd 日期时间的年、月和日数字。\n"},
    {"hms", builtin_hms,
     "\nhms 日期时间或持续时间的小时、分钟和秒数。\n"},
};

// Copies the rows that have an entry into a new vector and keeps their order. The choice is made
// at run time because the compiler cannot know, while it builds this file, whether a weak entry
// will be defined elsewhere. If builtin_caldiff had no definition, the row of caldays would be
// followed directly by that of calendar, and both the name caldiff and its help would be absent
// from the registered table.
std::vector<builtin_row> defined_rows() {
    std::vector<builtin_row> rows;
    // An undefined weak function has a null address, and calling it would jump to address zero, so
    // the test has to happen before a row can reach the registrar. Because the declarations also
    // have hidden visibility, a definition counts when it is linked into the same library; one
    // exported by another shared library does not fill the row. The loop takes each row by
    // reference, so a row that is left out is not copied.
    for (const builtin_row& row : dtt_rows)
        if (row.function) rows.push_back(row);
    // The vector is returned by value and can be shorter than dtt_rows. With no entry defined at
    // all it is empty, and the registrar then receives an empty table.
    return rows;
}

// This has to stay above registration and below dtt_rows. Objects at namespace scope in one file
// are initialized in the order of their definitions, so the filtered rows are complete when the
// registrar's constructor reads them. Destruction runs in reverse, so the vector also outlives the
// registrar. A local vector inside a function would not give that lifetime.
const std::vector<builtin_row> rows = defined_rows();
// Registration is a side effect of constructing this object while the library is loaded; nothing
// else in the file uses its name, yet removing it would drop the whole table. The order relative
// to static objects in other files is not fixed by the language, so code there must not expect
// these builtins to be registered during its own initialization. Everything in this file has
// internal linkage, so if it were put in a static archive no symbol would pull it in, and the
// linker would have to be told to keep it.
const builtin_table_registrar registration(rows);

}  // namespace

}  // namespace zelv::internal
