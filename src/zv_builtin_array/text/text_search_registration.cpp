// The text search, test and edit builtins with their help texts, registered while the library
// is loaded and withdrawn, in reverse order, when it is unloaded.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "text_search.hpp"

namespace zelv::internal {

namespace {

// Each row ties the name users call to its function and to the help text shown for it. Nothing
// checks that the three belong together, so a row has to be changed as a whole. A new builtin
// needs its declaration in text_search.hpp and a row here; no separate count has to be kept in
// step. The help is text for users that states behaviour, such as overlapping matches counting in
// strfind or the default of 'IgnoreCase' in startsWith, so it has to change along with the
// function it describes.
const builtin_row builtin_table[] = {
    {"contains", builtin_contains,
     "\ncontains 确定字符串中是否有模式。\n\n"
     "    TF = contains(str,pat) 当 str 中含有 pat 时返回 1 (true)，否则返回 0 (false)。\n"
     "    pat 可以为字符向量、字符向量元胞数组或字符串数组，str 中含有其中任一模式即返回 true。\n\n"
     "    TF = contains(str,pat,'IgnoreCase',true) 匹配时忽略大小写。\n"},
    {"startsWith", builtin_startsWith,
     "\nstartsWith 确定字符串STR是否以字符串PAT开头。\n\n"
     "    TF=startsWith(STR,PAT) 当 STR 以 PAT 中任一文本开头时返回 1 (true)。\n\n"
     "    TF=startsWith(STR,PAT,'IgnoreCase',IGNORE) IGNORE 为 true 时忽略大小写，默认为 false。\n"},
    {"strfind", builtin_strfind,
     "\nstrfind 在其他字符串中查找字符串。\n\n"
     "    k = strfind(str, pattern) 返回 pattern 在 str 中每次出现的起始位置（按字符计数），\n"
     "    重叠的出现也计入。str 为字符串数组或元胞数组时返回元胞数组。\n\n"
     "    k = strfind(str, pattern, 'ForceCellOutput', cellOutput) cellOutput 为 true 时总是返回元胞数组。\n"},
    {"erase", builtin_erase,
     "\nerase 删除字符串中的内容。\n\n"
     "    newStr = erase(str,match) 删除 str 中 match 的所有实例。\n"
     "    match 可以为字符向量、字符向量元胞数组或字符串数组。\n"},
    {"insertAfter", builtin_insertAfter,
     "\ninsertAfter 在指定的子字符串后插入字符串。\n\n"
     "    newStr = insertAfter(str,pat,newText) 在 str 中每次出现的 pat 之后插入 newText。\n"
     "    newStr = insertAfter(str,pos,newText) 在 str 的第 pos 个字符之后插入 newText。\n"},
    {"insertBefore", builtin_insertBefore,
     "\ninsertBefore 在指定的子字符串前插入字符串。\n\n"
     "    newStr = insertBefore(str,pat,newText) 在 str 中每次出现的 pat 之前插入 newText。\n"
     "    newStr = insertBefore(str,pos,newText) 在 str 的第 pos 个字符之前插入 newText。\n"},
    {"deblank", builtin_deblank,
     "\ndeblank 删除字符串末尾的空白字符。\n\n"
     "    R = deblank(S) 删除 S 末尾的空白字符和空字符。S 可以为字符数组、字符串数组，\n"
     "    或包含上述两种数据的元胞数组，结果与 S 类型相同。字符矩阵的各行保持相同长度。\n"},
    {"strcat", builtin_strcat,
     "\nstrcat 水平串联字符串。\n\n"
     "    strcat(s1, s2, ..., sN) 按顺序水平串联各输入，保留所有空白字符。\n"
     "    有字符串数组输入时结果为字符串数组，否则有元胞数组时为元胞数组，否则为字符数组。\n"},
    {"join", builtin_join,
     "\njoin 合并字符串。\n\n"
     "    NEWSTR = join(STR) 沿最后一个长度不为 1 的维度用空格合并 STR 的文本。\n"
     "    NEWSTR = join(STR, DELIMITER) 用 DELIMITER 作为分隔符合并。\n"
     "    NEWSTR = join(STR, DIM) 沿维度 DIM 合并。\n"
     "    NEWSTR = join(STR, DELIMITER, DIM) 沿维度 DIM 用 DELIMITER 合并。\n"},
    {"isstring", builtin_isstring,
     "\nisstring 确定输入是否为字符串数组。\n\n    tf = isstring(A) 当 A 为字符串数组时返回 1 (true)。\n"},
    {"isStringScalar", builtin_isStringScalar,
     "\nisStringScalar 确定输入是否为字符串标量。\n\n"
     "    tf = isStringScalar(A) 当 A 为只有一个元素的字符串数组时返回 1 (true)。\n"},
    {"iskeyword", builtin_iskeyword,
     "\niskeyword 确定输入是否为关键字。\n\n"
     "    iskeyword 返回所有关键字的列表。\n"
     "    tf = iskeyword(txt) 当 txt 为关键字时返回 1 (true)。关键字不能用作变量名。\n"},
    {"isletter", builtin_isletter,
     "\nisletter 确定哪些字符为字母。\n\n    TF = isletter(A) 对 A 中的每个 ASCII 字母返回 1 (true)。\n"},
    {"isspace", builtin_isspace,
     "\nisspace 确定哪些字符为空白字符。\n\n    TF = isspace(A) 对 A 中的每个 ASCII 空白字符返回 1 (true)。\n"},
    {"isstrprop", builtin_isstrprop,
     "\nisstrprop 确定字符串是否属于指定类别。\n\n"
     "    TF = isstrprop(str, category) 对 str 中属于 category 的每个字符返回 1 (true)。\n"
     "    category 可为 'alpha', 'alphanum', 'cntrl', 'digit', 'graphic', 'lower', 'print',\n"
     "    'punct', 'wspace', 'upper', 'xdigit'。\n\n"
     "    TF = isstrprop(str, category, 'ForceCellOutput', tf) tf 为 true 时结果总是元胞数组。\n"},
    {"eraseBetween", builtin_eraseBetween,
     "\neraseBetween 删除起点和终点之间的子字符串。\n\n"
     "    newStr = eraseBetween(str,startPat,endPat) 删除 startPat 与其后的 endPat 之间的内容，\n"
     "    startPat 和 endPat 本身保留。\n"
     "    newStr = eraseBetween(str,startPos,endPos) 删除第 startPos 至第 endPos 个字符（包含两端）。\n"
     "    newStr = eraseBetween(___,'Boundaries',bounds) bounds 为 'inclusive' 时边界一并删除，\n"
     "    为 'exclusive' 时边界保留。起点和终点可以一个为位置、一个为文本。\n"},
    {"extract", builtin_extract,
     "\nextract 从字符串中提取子字符串。\n\n"
     "    newStr = extract(str,pat) 返回 str 中每处出现的 pat。\n"
     "    newStr = extract(str,pos) 返回 str 中第 pos 个字符。\n"},
    {"extractBetween", builtin_extractBetween,
     "\nextractBetween 提取起点和终点之间的子字符串。\n\n"
     "    newStr = extractBetween(str,startPat,endPat) 返回每处 startPat 与其后的 endPat 之间的子字符串，\n"
     "    不含 startPat 和 endPat。\n"
     "    newStr = extractBetween(str,startPos,endPos) 返回第 startPos 至第 endPos 个字符（包含两端）。\n"
     "    newStr = extractBetween(___,'Boundaries',bounds) bounds 为 'inclusive' 或 'exclusive'，\n"
     "    决定结果是否包含边界。\n"},
    {"extractAfter", builtin_extractAfter,
     "\nextractAfter 提取指定位置后的子字符串。\n\n"
     "    newStr = extractAfter(str,pat) 返回 str 中第一次出现的 pat 之后的部分。\n"
     "    newStr = extractAfter(str,pos) 返回 str 中第 pos 个字符之后的部分。\n"},
    {"extractBefore", builtin_extractBefore,
     "\nextractBefore 提取指定位置前的子字符串。\n\n"
     "    newStr = extractBefore(str,pat) 返回 str 中第一次出现的 pat 之前的部分。\n"
     "    newStr = extractBefore(str,pos) 返回 str 中第 pos 个字符之前的部分。\n"},
    {"replace", builtin_replace,
     "\nreplace 查找并替换一个或多个子字符串。\n\n"
     "    newStr = replace(str,old,new) 将 str 中出现的每个 old 替换为 new。\n"
     "    old 含有多个文本时，new 必须与 old 大小相同或为单个文本。\n"},
    {"replaceBetween", builtin_replaceBetween,
     "\nreplaceBetween 替换起点和终点之间的子字符串。\n\n"
     "    newStr = replaceBetween(str,startPat,endPat,newText) 将 startPat 与其后的 endPat 之间的内容替换为 newText。\n"
     "    newStr = replaceBetween(str,startPos,endPos,newText) 替换第 startPos 至第 endPos 个字符。\n"
     "    newStr = replaceBetween(___,'Boundaries',bounds) bounds 为 'inclusive' 或 'exclusive'。\n"},
};

// No code refers to this object by name; it exists for what its constructor and destructor do, and
// without it the rows above would reach no one. It must stay below builtin_table: objects of one
// source file are initialized from top to bottom, so the table is complete when the constructor
// receives it, and as destruction runs the other way, the table still exists when the rows are
// withdrawn.
const builtin_table_registrar registration(builtin_table);

}  // namespace

}  // namespace zelv::internal
