// The table and timetable builtins with their help texts, registered while the library is
// loaded and withdrawn, in reverse order, when it is unloaded.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "table_builtins.hpp"

namespace zelv::internal::tables {

namespace {

// Each row ties the name under which a builtin is registered to its entry function and its help
// text. A new builtin needs a declaration in table_builtins.hpp, a definition with the same
// (inputs&, outputs&) signature and a row here; row order is also registration order. Adjacent
// string literals join into one help text, so a comma belongs only after the last piece: one
// placed earlier would end the text and start another initializer. The help texts repeat facts
// that the code decides, such as accepted option names and the eight rows of head and tail, so
// both have to change together.
const builtin_row table_builtins[] = {
    {"table", builtin_table,
     "\ntable 创建表数组。\n\n"
     "    T = table(var1,...,varN) 由输入变量创建表，每个变量成为表的一列，各变量的行数必须相同。\n"
     "    T = table('Size',sz,'VariableTypes',varTypes) 预分配表：sz 为 [行数 变量数]，\n"
     "    varTypes 为每个变量的数据类型名称。\n"
     "    T = table(___,'VariableNames',varNames) 指定变量名称。\n"
     "    T = table(___,'RowNames',rowNames) 指定行名称。\n"
     "    T = table(___,'DimensionNames',dimNames) 指定两个维度名称。\n"
     "    T = table() 创建空表。\n"},
    {"timetable", builtin_timetable,
     "\ntimetable 创建时间表数组。\n\n"
     "    TT = timetable(rowTimes,var1,...,varN) 以 datetime 或 duration 列向量 rowTimes 作为行时间。\n"
     "    TT = timetable(var1,...,varN,'RowTimes',rowTimes) 以 rowTimes 作为行时间。\n"
     "    TT = timetable(var1,...,varN,'SampleRate',Fs) 以每秒 Fs 个采样的固定间隔生成行时间。\n"
     "    TT = timetable(var1,...,varN,'TimeStep',dt) 以 duration 或 calendarDuration 步长 dt 生成行时间。\n"
     "    TT = timetable(___,'StartTime',t0) 以 t0 作为第一个行时间（与 'SampleRate' 或 'TimeStep' 一起使用）。\n"
     "    TT = timetable('Size',sz,'VariableTypes',varTypes,'RowTimes',rowTimes) 预分配时间表。\n"
     "    TT = timetable(___,'VariableNames',varNames,'DimensionNames',dimNames) 指定名称。\n"},
    {"array2table", builtin_array2table,
     "\narray2table 将数组转换为表。\n\n"
     "    T = array2table(A) 将 m×n 数组 A 转换为 m×n 表，A 的每一列成为 T 的一个变量。\n"
     "    T = array2table(A,Name,Value) 使用 'VariableNames'、'RowNames' 或 'DimensionNames' 指定名称。\n"},
    {"array2timetable", builtin_array2timetable,
     "\narray2timetable 将同构数组转换为时间表。\n\n"
     "    TT = array2timetable(X,'RowTimes',rowTimes) 以 datetime 或 duration 向量 rowTimes 标记 X 的各行。\n"
     "    TT = array2timetable(X,'SampleRate',Fs) 以采样率 Fs 生成行时间，第一个行时间为零秒。\n"
     "    TT = array2timetable(X,'TimeStep',dt) 以时间步 dt 生成行时间，第一个行时间为零秒。\n"
     "    TT = array2timetable(___,'StartTime',t0) 以 t0 作为第一个行时间。\n"
     "    TT = array2timetable(X,Name,Value) 使用 'VariableNames' 和 'DimensionNames' 指定名称。\n"},
    {"cell2table", builtin_cell2table,
     "\ncell2table 将元胞数组转换为表。\n\n"
     "    T = cell2table(C) 将 m×n 元胞数组 C 转换为 m×n 表，C 的每一列成为 T 的一个变量。\n"
     "    T = cell2table(C,Name,Value) 使用 'VariableNames'、'RowNames' 或 'DimensionNames' 指定名称。\n"},
    {"struct2table", builtin_struct2table,
     "\nstruct2table 将结构体数组转换为表。\n\n"
     "    T = struct2table(S) 将结构体数组 S 转换为表，S 的每个字段成为 T 的一个变量。\n"
     "    T = struct2table(S,Name,Value) 使用 'AsArray'、'RowNames' 或 'DimensionNames' 选项。\n"},
    {"addvars", builtin_addvars,
     "\naddvars 向表中添加变量\n\n"
     "    T2 = addvars(T1,var1,...,varN) 将 var1,...,varN 添加到 T1 的最后一个变量之后。\n"
     "    T2 = addvars(T1,var1,...,varN,'After',location) 插入到 location 所指定变量的右侧。\n"
     "    T2 = addvars(T1,var1,...,varN,'Before',location) 插入到 location 所指定变量的左侧。\n"
     "    T2 = addvars(___,'NewVariableNames',newNames) 指定新变量的名称。\n"},
    {"convertvars", builtin_convertvars,
     "\nconvertvars 将表变量转换为指定的数据类型\n\n"
     "    T2 = convertvars(T1,vars,dataType) 将 vars 指定的变量转换为 dataType。vars 可为变量名称、位置\n"
     "    或识别变量的函数句柄；dataType 可为数据类型名称或函数句柄。\n"},
    {"head", builtin_head,
     "\nhead 获取表的顶行\n\n"
     "    head(A) 显示表 A 的前八行。\n"
     "    head(A,k) 显示表 A 的前 k 行。\n"
     "    B = head(___) 以表 B 返回这些行。\n"},
    {"tail", builtin_tail,
     "\ntail 获取表的尾行\n\n"
     "    tail(A) 显示表 A 的最后八行。\n"
     "    tail(A,k) 显示表 A 的最后 k 行。\n"
     "    B = tail(___) 以表 B 返回这些行。\n"},
    {"istable", builtin_istable,
     "\nistable 确定输入是否为表。\n\n    istable(A) 若变量 A 为表，返回 true，否则返回 false。\n"},
    {"istimetable", builtin_istimetable,
     "\nistimetable 确定输入是否为时间表。\n\n    istimetable(A) 若变量 A 为时间表，返回 true，否则返回 false。\n"},
    {"istabular", builtin_istabular,
     "\nistabular 确定输入是表或时间表。\n\n    istabular(A) 若变量 A 为表或者时间表，返回 true，否则返回 false。\n"},
    {"movevars", builtin_movevars,
     "\nmovevars 在表中移动变量\n\n"
     "    T2 = movevars(T1,vars) 将指定的变量移至输入表的末尾。末尾是最右侧的变量。您可以按名称、正整数位置索引或使用逻辑数组来指定变量 vars。\n\n"
     "    T2 = movevars(T1,vars,'After',location) 将指定的表变量移动到由 location 指示的表变量的右侧。\n"
     "    您可以按变量名称、正整数位置索引或使用包含至多单个 true 的逻辑数组来指定 location。\n\n"
     "    T2 = movevars(T1,vars,'Before',location) 将由 vars 指定的表变量移动到由 location 指定的变量的左侧。\n"},
    {"removevars", builtin_removevars,
     "\nremovevars 从表中删除变量\n\n"
     "    T2 = removevars(T1,vars) 删除由 vars 指定的表变量，并将其余变量复制到 T2 中。您可以按名称、按位置或使用逻辑索引来指定变量。\n"},
    {"renamevars", builtin_renamevars,
     "\nrenamevars 重命名表中的变量\n\n"
     "    T2 = renamevars(T1,vars,newNames) 使用 newNames 指定的名称重命名 vars 指定的表的表变量。您可以按名称、按位置或使用逻辑索引来指定变量。\n"},
    {"table2array", builtin_table2array,
     "\ntable2array 将表转换为数组。\n\n    A = table2array(T) 将表 T 转换为数组 A。T 中的每个变量都成为 A 中的列。\n"},
    {"table2cell", builtin_table2cell,
     "\ntable2cell 将表转换为元胞数组。\n\n    C = table2cell(T) 将表 T 转换为元胞数组 C。T 中的每个变量都成为 C 中的一个元胞列。\n"},
    {"table2struct", builtin_table2struct,
     "\ntable2struct 将表转换为结构体数组。\n\n"
     "    S = table2struct(T) 将表 T 转换为结构体数组 S。T 中的每个变量都成为 S 中的一个字段。如果 T 为 m×n 表，则 S 为包含 n 个字段的 m×1 结构体数组。\n\n"
     "    S = table2struct(T,\"ToScalar\",true) 将表 T 转换为标量结构体 S。T 的每个变量都会成为 S 中的字段。如果 T 为 m×n 表，则 S 包含 n 个字段，其中每个字段的行数都为 m。\n"},
    {"table2timetable", builtin_table2timetable,
     "\ntable2timetable 将表转换为时间表。\n\n"
     "    TT = table2timetable(T) 将表 T 转换为时间表。T 中的第一个日期时间或持续时间变量成为 TT 的行时间向量。T 的其余变量成为 TT 的变量。\n"
     "    - 如果 T 是不含行名称的 M×N 表，则 TT 是 M×(N-1) 时间表。\n"
     "    - 如果 T 是含有行名称的 M×N 表，则 table2timetable 将 T 的行名称赋给 TT 的变量。因此，TT 是 M×N 时间表。\n\n"
     "    T = table2timetable(T,'RowTimes',timeVarName) 将表变量 timeVarName 指定为输出时间表的行时间向量。\n"
     "    timeVarName 可以是 T 中包含日期时间或持续时间值的任何变量的名称。T 的其余变量成为 TT 的变量。\n\n"
     "    TT = table2timetable(T,'RowTimes',rowTimes) 将向量 rowTimes 指定为输出时间表的行时间向量。\n"
     "    T 的所有变量都将成为 TT 的变量。\n\n"
     "    TT = table2timetable(T,'SampleRate',Fs) 使用采样率 Fs 计算固定间隔的行时间。\n"
     "    Fs 是一个正数值标量，用于指定每秒采样数 (Hz)。第一个行时间是零秒。\n\n"
     "    TT = table2timetable(T,'TimeStep',dt) 使用时间步 dt 计算固定间隔的行时间。\n"
     "    dt 是一个持续时间或日历持续时间值，用于指定连续行时间之间的时间长度。第一个行时间是零秒。\n\n"
     "    TT = table2timetable(___,'StartTime',t0) 指定开始时间 t0（而不是零秒）作为第一个行时间。\n"
     "    当您使用上面两个语法中的 'SampleRate' 或 'TimeStep' 名称-值对组参量创建规则时间表时，可以使用此语法。\n"},
    {"timetable2table", builtin_timetable2table,
     "\ntimetable2table 将时间表转换为表。\n\n"
     "    T = timetable2table(TT) 将 M×N 时间表 TT 转换为 M×(N+1) 表。TT 中的行时间向量成为 T 中的第一个变量。\n"
     "    T = timetable2table(TT,'ConvertRowTimes',false) 将 M×N 时间表 TT 转换为 M×N 表。输出 T 不包括来自 TT 的行时间向量。\n"},
    {"timerange", builtin_timerange,
     "\ntimerange 时间表行下标的时间范围。\n\n"
     "    S = timerange(startTime,endTime) 包含 startTime、不包含 endTime 的时间范围。\n"
     "    S = timerange(startTime,endTime,intervalType) intervalType 为 'open'、'closed'、'openright'、\n"
     "    'closedleft'、'openleft' 或 'closedright'。\n"
     "    S = timerange(startPeriod,endPeriod,datetimeUnit) datetimeUnit 为 'years'、'quarters'、'months'、\n"
     "    'weeks'、'days'、'hours'、'minutes' 或 'seconds'：起点移到所在时段的开头，终点移到其后一个时段的开头。\n"
     "    S = timerange(timePeriod,datetimeUnit) 包含 timePeriod 的那个日历时段。\n"},
};

// The object exists for its side effects: its constructor runs during the library's static
// initialization and its destructor when static objects are destroyed. Nothing refers to it by
// name, so deleting it would still compile but leave every builtin in the table unregistered. It
// must stay below table_builtins, because the array has to be declared before it is used and
// objects in one source file are initialized in order of definition. The array has static storage
// too and is defined first, so its rows are still there when the destructor runs.
const builtin_table_registrar registration(table_builtins);

}  // namespace

}  // namespace zelv::internal::tables
