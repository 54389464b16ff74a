// What the predicates register: both names, help under the plain name.
#include <zelvara/zv_worker/help_registry.hpp>

#include "predicate_support.hpp"

namespace {

// Looks up the tabled names in the function table, plain and with the builtin:: prefix, and
// compares the two results. The registered help is then cut to its first line and matched with the
// table's summary, so a reworded summary must be changed here too.
std::string first_line(const char* help) {
    if (!help) return "<none>";
    // One leading newline is skipped, so "\nabc\nmore" gives "abc". If no further newline follows,
    // find returns npos and substr takes the whole rest.
    std::string s(help + (help[0] == '\n' ? 1 : 0));
    return s.substr(0, s.find('\n'));
}

TEST(PredicateRegistration, NamesAndHelp) {
    struct Row { const char* name; const char* summary; };
    const Row rows[] = {
        {"class", "class 返回对象类型。"}, {"isa", "isa 判断一个变量是否为指定的类型。"},
        {"iscell", "iscell 判断变量是否为元胞数组。"}, {"iscellstr", "iscellstr 判断输入是否是字符矩阵构成的元胞数组。"},
        {"ischar", "ischar 判断输入是否为字符数组。"}, {"isstr", "isstr （不推荐）判断输入是否为字符数组。"},
        {"isfloat", "isfloat 判断是否为浮点类型数据。"}, {"isinteger", "isinteger 判断是否为整数类型数据。"},
        {"islogical", "islogical 判断是否为逻辑类型数据。"}, {"isnumeric", "isnumeric 判断输入是否为数值数组"},
        {"isobject", "isobject 确定输入是否为Zelvara对象"}, {"isreal", "isreal 确定数组是否使用复数存储。"},
        {"issparse", "issparse 判断变量是否为稀疏矩阵。"}, {"isstruct", "isstruct 判断变量是否为结构体。"},
        {"isempty", "isempty 判断矩阵或数组是否为空。"}, {"isscalar", "isscalar 判断输入是否为标量"},
        {"ismatrix", "ismatrix 判断给定变量是否为矩阵。"}, {"isrow", "isrow 确定输入是否为行向量。"},
        {"iscolumn", "iscolumn 确定输入是否为列向量。"}, {"isvector", "isvector 判断矩阵或数组是否为向量。"},
        {"logical", "logical 将数值转换为逻辑值。"}, {"isnan", "isnan 确定哪些数组元素为NaN。"},
        {"isinf", "isinf 确定哪些数组元素为无限值（inf 或 -inf）。"}, {"isfinite", "isfinite 判断输入数组元素的有限性。"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        zelv::BuiltinFunction plain = nullptr, prefixed = nullptr;
        // A failed lookup ends the test and leaves later rows unchecked, whereas a differing
        // pointer or summary is reported and the loop goes on.
        ASSERT_TRUE(zelv::lookup_shared_function(r.name, plain));
        ASSERT_TRUE(zelv::lookup_shared_function((std::string("builtin::") + r.name).c_str(), prefixed));
        EXPECT_EQ(plain, prefixed);
        EXPECT_EQ(first_line(zelv::lookup_help(r.name)), r.summary);
    }
}

}  // namespace
