// The table file builtins of the file library and their help texts.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "tableio_builtins.hpp"

namespace zelv::fs {

namespace {

// Makes the table file functions known to the interpreter under their script names. Each row ties
// a name to the function that runs it and to its help text, and the registrar at the end receives
// the whole array. A new function needs its row here, and a changed option needs its help text
// changed with it.
const builtin_row tableio_table[] = {
    {"readtable", builtin_readtable,
     "readtable 基于文件创建表\n\n"
     "    T = readtable(filename) 从带分隔符的文本文件（.txt、.dat、.csv）或电子表格文件（.xls、.xlsx）创建表。\n"
     "    T = readtable(filename, Name, Value) 使用名称-值参数指定选项。\n\n"
     "    选项: FileType、ReadVariableNames、ReadRowNames、TextType（\"char\" 或 \"string\"）、Range、Delimiter、Sheet。\n"},
    {"readtimetable", builtin_readtimetable,
     "\nreadtimetable\n\n"
     "    TT = readtimetable(filename) 通过从文件中读取列向数据来创建时间表。\n"
     "    readtimetable 基于文件的扩展名确定文件格式：\n"
     "    - .txt、.dat 或 .csv（带分隔符的文本文件）\n"
     "    - .xls、.xlsx\n"
     "    对于文本和电子表格文件，readtimetable 为该文件中的每列在 TT 中创建一个变量并从文件的第一行中读取变量名称。\n"
     "    readtimetable 将表格数据中 datetime 或 duration 类型的第一列设置为时间表的行时间。其余列成为时间表的变量。\n\n"
     "    TT = readtimetable(___,Name,Value) 基于文件创建一个时间表，并通过一个或多个名称-值对组参量指定其他选项。\n"
     "    您需要在上述语法的输入参量之后指定名称-值对组。当您指定名称-值对组时，readtimetable 仅支持下列名称-值对组：\n"
     "    - 文本和电子表格参数 : FileType、TextType、Range、ReadVariableNames、RowTimes、SampleRate、TimeStep、StartTime\n"
     "    - 仅文本参数 : Delimiter\n"
     "    - 仅电子表格参数 : Sheet\n"},
    {"writetable", builtin_writetable,
     "writetable 将表写入文件\n\n"
     "    writetable(T) 将表 T 写入以逗号分隔的文本文件 table.txt。\n"
     "    writetable(T, filename) 写入名为 filename 的文件，扩展名决定格式：.txt、.dat 或 .csv 为带分隔符的文本文件，"
     ".xls 或 .xlsx 为电子表格文件。\n"
     "    writetable(___, Name, Value) 使用名称-值参数指定选项。\n\n"
     "    文本和电子表格文件: WriteRowNames、FileType、WriteVariableNames、WriteMode\n"
     "    仅文本文件: Delimiter、QuoteStrings\n"
     "    仅电子表格文件: Range、Sheet\n"},
};

// Registration happens in this object's constructor, during static initialization, so no call is
// needed. It stands below tableio_table because the array has to be declared before it is used.
const builtin_table_registrar registrar{tableio_table};

}  // namespace

}  // namespace zelv::fs
