// The serial-date builtins with their help texts, registered while the library is loaded.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "serial_dates.hpp"

namespace zelv::internal {

namespace {

// Each row ties a builtin's name to its function and help text. The help describes the accepted
// call forms, so a change to the argument checks in one of these functions has to be carried over
// to its text here.
const builtin_row builtin_table[] = {
    {"datenum", builtin_datenum,
     "\ndatenum 将日期和时间转换为日期序列值。\n\n"
     "    DateNumber = datenum(DateVector) 每行 [Y M D] 或 [Y M D H MI S] 给出一个日期序列值。\n"
     "    DateNumber = datenum(Y,M,D) 和 datenum(Y,M,D,H,MI,S) 各分量为同样大小的数组或标量，超出范围的值会进位。\n"
     "    DateNumber = datenum(DateString) 和 datenum(DateString,formatIn) 和 datenum(DateString,PivotYear)\n"
     "    读取日期文本。datenum(t) 给出 datetime 数组 t 的本地日期序列值。\n"
     "    日期序列值以天计数，1 为公元 0 年 1 月 1 日。\n"},
    {"datevec", builtin_datevec,
     "\ndatevec 将日期和时间转换为日期向量。\n\n"
     "    DateVector = datevec(t) 每个元素一行 [Y M D H MI S]。\n"
     "    DateVector = datevec(DateString,formatIn,PivotYear) 读取日期文本。\n"
     "    [Y,M,D,H,MI,S] = datevec(___) 分别返回各分量。\n"},
    {"datestr", builtin_datestr,
     "\ndatestr 将日期和时间转换为字符串格式。\n\n"
     "    DateString = datestr(t) 每个日期一行。\n"
     "    DateString = datestr(t,formatOut) formatOut 为格式文本（如 'yyyy-mm-dd'）或 0 到 31 的格式编号。\n"
     "    DateString = datestr(DateStringIn,formatOut,PivotYear) 重写日期文本。\n"
     "    datestr(___,'local') 使用本地语言的月份与星期名称。\n"},
};

// This object has to stay below the table: objects of one source file are initialized in the order
// of their definitions, so the rows are ready when the registrar's constructor receives them.
const builtin_table_registrar registration(builtin_table);

}  // namespace

}  // namespace zelv::internal
