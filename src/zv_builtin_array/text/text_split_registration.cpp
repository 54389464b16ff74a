// The splitting, joining, trimming, case and padding builtins with their help texts,
// registered while the library is loaded and withdrawn, in reverse order, when it is unloaded.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "text_split.hpp"

namespace zelv::internal {

namespace {

// Each row holds the name a builtin is called by, the function that runs it and its help text.
// Adjacent literals are joined into one string, so the pieces of a help text have no commas
// between them, and a comma added there would start a new field. The array takes its length from
// its rows, so a new builtin needs a row here and a declaration of its function, with no count to
// adjust.
const builtin_row builtin_table[] = {
    {"strsplit", builtin_strsplit,
     "\nstrsplit 在指定分隔符处拆分字符串或字符向量。\n\n"
     "    C = strsplit(str) 在空白字符处拆分 str。\n"
     "    C = strsplit(str,delimiter) 在 delimiter 处拆分 str；delimiter 可为字符向量、\n"
     "    字符向量元胞数组或字符串数组，最先出现的分隔符优先，位置相同时取列在前面的。\n"
     "    C = strsplit(str,delimiter,Name,Value) 'CollapseDelimiters' 为 true（默认）时\n"
     "    相邻的分隔符视为一个。\n"
     "    [C,matches] = strsplit(___) 同时返回遇到的分隔符。\n"},
    {"strjoin", builtin_strjoin,
     "\nstrjoin  联接数组中的字符串。\n\n"
     "    str = strjoin(C) 用空格联接 C 中的文本。C 为字符串数组或字符向量元胞数组。\n"
     "    str = strjoin(C,delimiter) 用 delimiter 联接；delimiter 可为一个文本，\n"
     "    或比 C 少一个元素的文本数组（每个间隔一个）。\n"},
    {"strtok", builtin_strtok,
     "\nstrtok 分割子字符串。\n\n"
     "    token = strtok(str) 返回 str 中第一个不含空白字符的片段。\n"
     "    token = strtok(str,delimiters) 以 delimiters 中的每个字符作为分隔符。\n"
     "    [token,remain] = strtok(___) 同时返回从结束 token 的分隔符起的其余文本。\n"},
    {"strrep", builtin_strrep,
     "\nstrrep 查找并替换子字符串。\n\n"
     "    newStr = strrep(str,old,new) 将 str 中出现的每个 old（包括重叠的出现）替换为 new。\n"
     "    任一输入为字符串数组时结果为字符串数组，否则有元胞数组时为元胞数组。\n"},
    {"strip", builtin_strip,
     "\nstrip 删除字符串中的前导和尾部字符。\n\n"
     "    newStr = strip(str) 删除 str 开头和末尾的空白字符。\n"
     "    newStr = strip(str,side) side 为 'left'、'right' 或 'both'。\n"
     "    newStr = strip(___,stripCharacter) 删除指定的一个字符而不是空白字符。\n"},
    {"strtrim", builtin_strtrim,
     "\nstrtrim 从字符串中删除前导和尾随空白。\n\n"
     "    newStr = strtrim(str) 删除 str 开头和末尾的空白字符，中间的空白保留。\n"},
    {"strjust", builtin_strjust,
     "\nstrjust 对齐字符串。\n\n"
     "    newStr = strjust(str) 将空格移到文本左侧（右对齐）。\n"
     "    newStr = strjust(str,side) side 为 'left'、'right' 或 'center'。字符矩阵逐行对齐。\n"},
    {"strlength", builtin_strlength,
     "\nstrlength 字符串长度。\n\n"
     "    L = strlength(str) 返回 str 中每个文本的字符数（按 UTF-8 字符计数）。\n"},
    {"upper", builtin_upper,
     "\nupper 将字符串转换为大写。\n\n    newStr=upper(str) 将 str 中的小写 ASCII 字母转换为大写，其余字符不变。\n"},
    {"lower", builtin_lower,
     "\nlower 将字符串转换为小写。\n\n    newStr=lower(str) 将 str 中的大写 ASCII 字母转换为小写，其余字符不变。\n"},
    {"pad", builtin_pad,
     "\npad 为字符串添加前导或尾随字符。\n\n"
     "    newStr = pad(str) 用空格将每个文本补齐到最长文本的长度。\n"
     "    newStr = pad(str,numberOfCharacters) 补齐到 numberOfCharacters 个字符。\n"
     "    newStr = pad(str,side) side 为 'left'、'right' 或 'both'。\n"
     "    newStr = pad(str,numberOfCharacters,side)\n"
     "    newStr = pad(___,padCharacter) 用 padCharacter 代替空格。\n"},
    {"reverse", builtin_reverse,
     "\nreverse 反转字符串中的字符顺序。\n\n    newStr = reverse(str)\n"},
};

// Nothing refers to this object by name: it is there for what its constructor and destructor do.
// It stays below the table because objects at namespace scope in one source file are initialised
// from top to bottom and destroyed in reverse, so the table exists for the whole life of the
// registrar.
const builtin_table_registrar registration(builtin_table);

}  // namespace

}  // namespace zelv::internal
