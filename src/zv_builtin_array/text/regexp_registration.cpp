// The regular-expression builtins with their help texts, registered while the library is loaded
// and withdrawn, in reverse order, when it is unloaded.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "regexp_builtins.hpp"

namespace zelv::internal {

namespace {

// The name parameter must be a string literal, because the compiler joins it with the neighbouring
// literals; a variable here would not compile. Called with "regexp", the first line becomes
// "startIndex = regexp(str, expression)" after its indent. Each line but the last needs its
// closing backslash, or the macro ends early.
#define ZV_REGEXP_FORMS(name)                                                                                   \
    "    startIndex = " name "(str, expression)\n"                                                              \
    "    [startIndex, endIndex] = " name "(str, expression)\n"                                                  \
    "    out = " name "(str, expression, outkey)\n"                                                             \
    "    [out1, ..., outN] = " name "(str, expression, outkey1, ..., outkeyN)\n"                                \
    "        outkey 可为 'start', 'end', 'tokenExtents', 'match', 'tokens', 'names', 'split'。\n"               \
    "    ___ = " name "(___, option1, ..., optionM)\n"                                                          \
    "        选项成对出现: 'all'/'once', 'warnings'/'nowarnings', 'matchcase'/'ignorecase',\n"                  \
    "        'noemptymatch'/'emptymatch', 'dotall'/'dotexceptnewline', 'stringanchors'/'lineanchors',\n"       \
    "        'literalspacing'/'freespacing'。\n"                                                                \
    "    ___ = " name "(___, 'forceCellOutput') 总是返回元胞数组。\n\n"                                         \
    "    暂不支持动态表达式。\n"

// A row ties the name to its function and help text. regexp and regexpi share the usage forms from
// the macro, so an edit there changes both helps, while the other rows carry texts of their own.
// split has a row here because it takes the same argument types and runs through builtin_regexp.
const builtin_row builtin_table[] = {
    {"regexp", builtin_regexp, "\nregexp 匹配正则表达式（区分大小写）\n\n" ZV_REGEXP_FORMS("regexp")},
    {"regexpi", builtin_regexpi, "\nregexpi 匹配正则表达式（不区分大小写）\n\n" ZV_REGEXP_FORMS("regexpi")},
    {"regexprep", builtin_regexprep,
     "\nregexprep 使用正则表达式替换文本\n\n"
     "    newStr = regexprep(str, expression, replace) 将 str 中与 expression 匹配的文本替换为 replace。\n"
     "    replace 中 $N 表示第 N 个标记，$0 表示整个匹配，$name 表示命名标记，$$ 表示美元符号。\n\n"
     "    newStr = regexprep(str, expression, replace, option1, ..., optionM)\n"
     "        选项: 'once'、N（只替换第 N 个匹配）、'ignorecase'、'preservecase'、'emptymatch'、\n"
     "        'warnings'、'dotexceptnewline'、'lineanchors'、'freespacing' 及其相反选项。\n"},
    {"regexptranslate", builtin_regexptranslate,
     "\nregexptranslate 将文本转换为正则表达式\n\n"
     "    newStr = regexptranslate(op, str) op 为 'escape' 时转义 str 中的元字符，\n"
     "    为 'wildcard' 时把通配符 * ? . 转换为正则表达式。\n\n"
     "    newStr = regexptranslate('flexible', str, expression) 把 str 中与 expression 匹配的部分\n"
     "    替换为 expression 本身。\n"},
    {"split", builtin_split,
     "\nsplit 将字符串按照给定分隔符分割成字符串数组。\n\n"
     "    newstr = split(str) 在空白字符处分割 str。\n"
     "    newStr = split(str,delimiter) 在 delimiter 处分割 str。\n"
     "    [newStr,match] = split(___) 同时返回找到的分隔符。\n\n"
     "    M x 1 的输入得到 M x P 的结果，1 x N 的输入得到 1 x N x P 的结果；\n"
     "    所有元素都必须分割出相同数目的片段。\n"},
};

#undef ZV_REGEXP_FORMS

// Being a namespace-scope object, it is constructed during the library's static initialization and
// destroyed at unload. It must stay below builtin_table: objects in one source file are
// initialized from top to bottom and destroyed in reverse, so the rows exist for its whole
// lifetime.
const builtin_table_registrar registration(builtin_table);

}  // namespace

}  // namespace zelv::internal
