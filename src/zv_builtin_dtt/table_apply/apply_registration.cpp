// Function application, variable splitting and merging, and missing-value builtins with their help texts.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "table_apply.hpp"

namespace zelv::internal::tables {

namespace {

// Each row ties the name typed by users to its function and its help text. The help is one string
// made of adjacent literals that the language joins, so a comma added between two of its lines
// would start a new field and break the row. Defaults and option words are repeated here from the
// parsers: for rowfun, SeparateInputs is true, ExtractCellContents is false and OutputFormat has
// the words table, uniform and cell, all set in builtin_rowfun. A change there has to be made in
// the text too, as nothing checks that the two agree.
const builtin_row apply_builtins[] = {
    {"varfun", builtin_varfun,
     "\nvarfun 对表变量应用函数。\n\n"
     "    B = varfun(func,A) 将函数 func 分别应用于表 A 的每个变量，并以表 B 返回结果。\n"
     "    B = varfun(func,A,Name,Value) 使用名称-值参数指定选项：\n"
     "    - \"InputVariables\", 指定传递给 func 的变量。\n"
     "    - \"OutputFormat\", 指定输出 B 的数据格式，可以取为 'table'(默认), 'uniform' 和 'cell'。\n"},
    {"rowfun", builtin_rowfun,
     "\nrowfun 对表的每一行应用函数。\n\n"
     "    B = rowfun(func,A) 将函数 func 分别应用于表 A 的每一行，并返回表 B。\n"
     "    函数 func 的入参个数必须与表 A 的变量数相同。\n\n"
     "    B = rowfun(func,A,Name,Value) 使用一个或多个名称-值参数指定选项。支持的选项如下，详细内容见网页帮助文档\n"
     "    - \"InputVariables\", 指定传递给 func 的变量。\n"
     "    - \"SeparateInputs\", 指定传递给 func 的表变量是否分离，默认为 true。\n"
     "    - \"ExtractCellContents\", 指定是否传递 cell 中存放的数据，而不是 cell 本身，默认为 false。\n"
     "    - \"OutputVariableNames\", 指定 func 输出变量名称。\n"
     "    - \"NumOutputs\", 指定 func 输出变量个数。\n"
     "    - \"OutputFormat\", 指定输出 B 的数据格式，可以取为 'table'(默认), 'uniform' 和 'cell'。\n"},
    {"splitvars", builtin_splitvars,
     "\nsplitvars 在表中拆分多列变量\n\n"
     "    T2 = splitvars(T1) 将拆分 T1 中的所有多列变量，使其成为 T2 中的单列变量。来自 T1 的所有单列变量均保留原样。\n"
     "    如果 T1 中的一个变量有多个列，则 splitvars 基于 T1 中该原始变量的名称为 T2 中的新变量创建唯一名称。\n\n"
     "    T2 = splitvars(T1,vars) 仅拆分由 vars 指定的表变量。您可以按名称、按位置或使用逻辑索引来指定变量。\n\n"
     "    T2 = splitvars(T1,vars,'NewVariableNames',newNames) 为从 T1 中拆分出来并复制到 T2 的指定变量分配新名称。\n"},
    {"mergevars", builtin_mergevars,
     "\nmergevars 将表变量合并成多列变量\n\n"
     "    T2 = mergevars(T1,vars) 将 vars 指定的表变量进行合并以在 T2 中创建一个多列变量。\n"
     "    T1 中的所有其他变量不变。您可以按名称、按位置或使用逻辑索引来指定变量。\n\n"
     "    T2 = mergevars(T1,vars,Name,Value) 可在前面语法中的输入参量外使用一个或多个名称-值参量来指定选项。\n"
     "    - \"NewVariableName\" 指定合并后的变量名称\n"
     "    - \"MergeAsTable\" 将指定变量合并到表中\n\n"
     "示例:\n"
     "    T = table(rand(3,1),rand(3,1),rand(3,1),eye(3));\n"
     "    mergevars(T,[2 3]) // 将 T 的第 2 3 个变量合并到一起\n"
     "    mergevars(T,[2 3],\"NewVariableName\",\"NewName\") // 将合并后的变量命名为 'NewName'\n"
     "    mergevars(T,[2 3],\"NewVariableName\",\"NewName\",\"MergeAsTable\",true) // 将 T 的第 2 3 个变量合并到一张表里\n"},
    {"stack", builtin_stack,
     "\nstack 将来自输入表的数据堆叠到输出表的一个变量中。\n\n"
     "    S = stack(U,vars) 将输入表 U 转换为堆叠的表 S。该函数将 U 中多个变量的值堆叠到 S 的一个变量中。\n"
     "    输入参量 vars 通过变量的名称或变量在 U 中的位置，指定要堆叠 U 中的哪些变量。\n"
     "    如果 U 有 n 个行，并且 vars 在 U 中指定 m 个变量，则 S 有 m*n 个行。stack 函数对 U 中指定变量的值进行交错，以在 S 中创建一个变量。\n"
     "    vars 可以指定为以下类型：\n"
     "    - 表示变量索引的正整数、正整数向量和逻辑标量\n"
     "    - 表示变量名称的字符串数组、字符向量、字符向量元胞数组\n\n"
     "    S = stack(U,{vars1,...,varsN}) 将由 {vars1,...,varsN} 指定的变量中的值堆叠到 S 中的 N 个变量中。\n\n"
     "    S = stack(___,Name,Value) 转换表 U，并通过一个或多个名称值参量指定其他选项。支持的选项有：\n"
     "    - 'ConstantVariables'，指定要包括在输出中的 vars 之外的变量。\n"
     "    - 'NewDataVariableName'，指定 S 中新数据变量的名称。\n"
     "    - 'IndexVariableName'，指定 S 中新指示变量的名称。\n\n"
     "    [S,iu] = stack(___) 还返回索引向量 iu，指示 S 中的行与 U 中的行之间的对应关系。您可以将此语法与上述语法中的任何参量一起使用。\n"},
    {"rows2vars", builtin_rows2vars,
     "\nrows2vars 将表的每一行重新调整为变量\n\n"
     "    T2 = rows2vars(T1) 重新调整 T1 的行，使它们成为输出表 T2 中的变量。\n"
     "    如果 rows2vars 可以并置 T1 的行，那么 T2 对应的变量就是数组。否则，T2 的变量是元胞数组。\n"
     "    rows2vars 函数将 T1 的变量名称作为 T2 的新变量 OriginalVariableNames。\n\n"
     "    T2 = rows2vars(T1,Name,Value) 使用一个或多个名称-值对参数指定其他参数。支持的选项如下，详细内容见网页帮助文档\n"
     "    - \"VariableNamesSource\", 指定 T1 中用于确定输出表变量名称的变量。\n"
     "    - \"DataVariables\", 指定 T1 中哪些变量用于重新调整。\n\n"
     "    注意：暂不支持指定 \"VariableNamingRule\" 选项，若指定的 \"VariableNamesSource\" 变量不能作为变量名称，则报错。\n"},
    {"groupcounts", builtin_groupcounts,
     "\ngroupcounts 分组元素的数量\n\n"
     "    G = groupcounts(T,groupvars) 按 groupvars 指定的分组变量对表 T 的行分组，并返回每组的行数\n"
     "    GroupCount 及其占全部行数的百分比 Percent。\n"
     "    G = groupcounts(___,Name,Value) 使用名称-值参数指定选项：\n"
     "    - \"IncludeEmptyGroups\", 为 true 时也列出不含任何行的组合，默认为 false。\n\n"
     "    注意：分组变量目前只支持逻辑变量、字符串数组和字符向量元胞数组。\n"},
    {"summary", builtin_summary,
     "\nsummary 打印表或时间表的摘要\n\n"
     "    summary(T) 如果 T 是表（table），则会显示表变量的摘要信息。\n"
     "    如果 T 是时间表（timetable），则先会显示行时间的摘要信息，随后显示时间表变量的摘要信息。\n\n"
     "    s = summary(T) 返回一个结构体 s，其中包含输入表或时间表的摘要信息。s 的每个字段本身也是一个结构体，用于汇总 T 中相应变量的值。\n"
     "    如果 T 是时间表，则 s 还会包含一个用于汇总 T 的行时间的字段。\n\n"
     "    __ = summary(T, dim) 指定输出指定表变量的摘要信息，使用 dim 指定表变量的索引。\n"},
    {"standardizeMissing", builtin_standardizeMissing,
     "\nstandardizeMissing 插入标准缺失值。\n\n"
     "    B = standardizeMissing(A,indicator) 在 A 中用标准缺失值替换 indicator 中指定的值，并返回一个标准化数组或表。\n"
     "    缺失值的定义取决于 A 的数据类型：\n"
     "    - NaN - double、single、duration\n"
     "    - NaT — datetime\n"
     "    - {''} - 字符向量的 cell\n"
     "    如果 A 是表，则根据每个变量的数据类型定义该变量的缺失值。\n\n"
     "    B = standardizeMissing(___,Name,Value) 使用一个或多个名称-值参量指定用于标准化缺失值的附加参量。支持的选项有：\n"
     "    - DataVariables，指定要插入标准缺失值的表变量\n"
     "    - ReplaceValues，指定是否替换原有的表变量，默认为 true。\n"},
};

// Handing the table over happens in this object's constructor, during static initialization and
// before main runs, so no explicit call is needed. The array stands above it in the same file and
// has static storage, so it is ready by then and lasts until the program ends. The whole array is
// passed, so a new row needs no change here. Nothing refers to this object by name: if the file
// goes into a static library, the linker may leave it out, and its builtins would then be missing
// without any build error.
const builtin_table_registrar registration(apply_builtins);

}  // namespace

}  // namespace zelv::internal::tables
