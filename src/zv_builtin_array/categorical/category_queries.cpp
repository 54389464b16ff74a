// Questions about categorical arrays (iscategorical ... countcats) and addcats.
#include <algorithm>
#include <stdexcept>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/string_arg_parser.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "categorical_builtins.hpp"
#include "category_counts.hpp"

namespace zelv::internal {

// Answers yes/no, listing and counting questions about categorical arrays, and builds arrays with
// extra categories. Every builtin checks its argument counts first and then borrows the
// categorical payload of in[0]. The work rests on one numbering: code 0 marks an undefined
// element, and a code c above 0 names category_names_[c], so entry 0 is skipped wherever names are
// listed. Counting hands a block layout to count_categories, while a positional insertion rebuilds
// the name list and renumbers the codes to match.
#define ZV_QUERY_HELP(name, line, usage) \
    const char* const k_##name##_help = "\n" #name " " line "\n\n    " usage "\n";
// Expands to the constant k_iscategorical_help, made of the quoted name, the summary and an
// indented usage line.
ZV_QUERY_HELP(iscategorical, "判断输入是否为分类数组。", "tf = iscategorical(A)")
ZV_QUERY_HELP(isordinal, "判断输入是否为有序分类数组。", "tf = isordinal(A)")
ZV_QUERY_HELP(isprotected, "判断分类数组的类别是否受保护。", "tf = isprotected(A)")
ZV_QUERY_HELP(isundefined, "查找分类数组中未定义的元素。", "TF = isundefined(A)")
ZV_QUERY_HELP(categories, "分类数组的类别。", "C = categories(A) 返回类别名称组成的元胞列向量。")
ZV_QUERY_HELP(iscategory, "判断名称是否为分类数组的类别。", "tf = iscategory(A,catnames)")
ZV_QUERY_HELP(countcats, "统计分类数组中每个类别的元素个数。",
              "B = countcats(A)\n    B = countcats(A,dim) 沿维度 dim 统计。")
ZV_QUERY_HELP(addcats, "向分类数组添加类别。",
              "B = addcats(A,newcats)\n    B = addcats(A,newcats,'Before',where)\n"
              "    B = addcats(A,newcats,'After',where)")
#undef ZV_QUERY_HELP

void check_call_counts(const cat_inputs& in, const cat_outputs& out, std::size_t least, std::size_t most) {
    // Callers index in[0] and out[0] without looking again, so this check has to come before
    // anything else in them. Input counts are tested before output counts, which decides the
    // message when both are wrong.
    if (in.size() < least) msg::core_arg_error("输入参数过少。");
    if (in.size() > most) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
}

const categorical& categorical_input(const cat_inputs& in, const char* refusal) {
    // The type is tested before the payload is read as a categorical. The returned reference
    // borrows from the value in in[0] and must not outlive it.
    if (in[0]->type() != ZA_CATEGORICAL) msg::arg_error(refusal);
    return in[0]->payload<categorical>();
}

namespace {

void flag_query(cat_inputs& in, cat_outputs& out, bool (*flag)(const categorical&)) {
    check_call_counts(in, out, 1, 1);
    // Another type answers false instead of raising an error. The && keeps flag from being handed
    // a payload that is not a categorical.
    const bool yes = in[0]->type() == ZA_CATEGORICAL && flag(in[0]->payload<categorical>());
    out[0] = std::make_shared<za_obj>(yes);
}

}  // namespace

void builtin_iscategorical(cat_inputs& in, cat_outputs& out) {
    // The type test in flag_query is already the whole answer, so the predicate accepts every
    // categorical.
    flag_query(in, out, [](const categorical&) { return true; });
}
void builtin_isordinal(cat_inputs& in, cat_outputs& out) {
    flag_query(in, out, [](const categorical& c) { return c.is_ordinal_; });
}
void builtin_isprotected(cat_inputs& in, cat_outputs& out) {
    flag_query(in, out, [](const categorical& c) { return c.is_protected_; });
}

void builtin_isundefined(cat_inputs& in, cat_outputs& out) {
    check_call_counts(in, out, 1, 1);
    const categorical& a = categorical_input(in, "函数 'isundefined' 的输入或输出的数目或类型不正确。");
    auto* mask = new matrix<bool>(a.dim_vec());
    // The result object takes the mask at once, and the raw pointer is used only while result is
    // still held here.
    auto result = std::make_shared<za_obj>(ZA_LOGICAL, mask);
    bool* m = mask->data();
    // One flag is written per visited code, so the mask follows the visiting order: codes 2, 0, 1
    // give false, true, false.
    for_each_element(a.codes_, [&](const auto& v) { *m++ = v == 0; });
    out[0] = std::move(result);
}

void builtin_categories(cat_inputs& in, cat_outputs& out) {
    check_call_counts(in, out, 1, 1);
    const categorical& a = categorical_input(in, "输入必须是分类数组。");
    // Entry 0 belongs to undefined elements and is left out, so names[0] is the category with code
    // 1.
    std::vector<std::string> names(a.category_names_.begin() + 1, a.category_names_.end());
    std::shared_ptr<za_obj> result = std::make_shared<za_obj>();
    // The shape is forced to a column, which makes an array without categories give a 0x1 cell.
    StdStringVec2ZaObj(names, ZA_CELL, result, {static_cast<long>(names.size()), 1});
    out[0] = std::move(result);
}

void builtin_iscategory(cat_inputs& in, cat_outputs& out) {
    check_call_counts(in, out, 2, 2);
    const categorical& a = categorical_input(in, "函数 'iscategory' 的输入或输出的数目或类型不正确。");
    if (!isCharArrayOrStringArrayOrCharCellArray(in[1]))
        msg::arg_error(
            "CATEGORIES 必须是字符串数组、字符向量、包含非空白类别名称的字符向量元胞数组或字符串标量。");
    std::vector<std::string> names;
    as_string_vector(names, in[1], true);
    check_category_names(names, 0, "CATEGORIES");
    // A char vector is one name however long it is: 'abc' is 1x3 as an array, yet its answer is
    // 1x1. String arrays and cells keep their own shape, so each answer sits where its name was.
    const std::vector<long> dims = in[1]->type() == ZA_CHAR ? std::vector<long>{1, 1} : getDimVec(in[1]);
    auto* mask = new matrix<bool>(dims);
    auto result = std::make_shared<za_obj>(ZA_LOGICAL, mask);
    // get_code reports an absent name as -1.
    for (std::size_t i = 0; i < names.size(); ++i) mask->data()[i] = a.get_code(names[i]) != -1;
    out[0] = std::move(result);
}

// Past this many dimensions a dimension argument is refused, as concatenation refuses it.
constexpr long k_most_dims = 65536;

void builtin_countcats(cat_inputs& in, cat_outputs& out) {
    check_call_counts(in, out, 1, 2);
    const categorical& a = categorical_input(in, "第一个参数必须是分类数组。");
    std::vector<long> dims = a.dim_vec();
    long dim = 0;
    if (in.size() == 2) {
        const int t = in[1]->type();
        try {
            // A wrong type throws the same exception that a failed as_int may throw, so both end
            // with dim = 0 and share the message below.
            if (!(is_real_numeric(t) || t == ZA_LOGICAL)) throw std::invalid_argument("");
            dim = in[1]->as_int();
        } catch (const std::invalid_argument&) {
            dim = 0;
        }
        if (dim < 1) msg::arg_error("维度参数必须是处于索引范围内的正整数标量。");
        // The limit also bounds the padding of dims further down, which grows with dim.
        if (dim > k_most_dims) msg::arg_error("DIM 输入超出了最大维数。");
    } else {
        // Without a dimension argument the first one whose size is not 1 is used: 1x5 counts along
        // 2, and a 1x1 array stays at 1.
        dim = 1;
        for (std::size_t k = 0; k < dims.size(); ++k)
            if (dims[k] != 1) {
                dim = static_cast<long>(k) + 1;
                break;
            }
    }
    // A dimension past the last one has size 1, so a 2x3 array counted along 4 is treated as
    // 2x3x1x1.
    if (static_cast<long>(dims.size()) < dim) dims.resize(static_cast<std::size_t>(dim), 1);
    category_count_work w;
    w.categories = a.category_count_;
    w.inner = 1;
    // inner is the number of elements before dim and outer the number of blocks after it. For a
    // 2x3 array with 4 categories along dimension 2, inner is 2, length 3 and outer 1, so the
    // strides are 6 for the input and 8 for the 2x4 result.
    for (long k = 0; k < dim - 1; ++k) w.inner *= dims[static_cast<std::size_t>(k)];
    w.length = dims[static_cast<std::size_t>(dim) - 1];
    w.outer = 1;
    for (std::size_t k = static_cast<std::size_t>(dim); k < dims.size(); ++k) w.outer *= dims[k];
    w.input_stride = w.length * w.inner;
    w.result_stride = w.categories * w.inner;
    // Only now may the counted size be replaced by the category count, since length and the
    // strides were taken from the old sizes.
    dims[static_cast<std::size_t>(dim) - 1] = w.categories;
    auto* counts = new matrix<double>(dims);
    auto result = std::make_shared<za_obj>(ZA_DOUBLE, counts);
    counts->clear();
    // Declared outside the branch because w.codes may point into it until count_categories
    // returns.
    std::vector<long> flat;
    if (a.codes_.is_standard_format()) {
        w.codes = a.codes_.data();
    } else {
        flat = elements_of(a.codes_);
        w.codes = flat.data();
    }
    w.result = counts->data();
    count_categories(w);
    out[0] = std::move(result);
}

void builtin_addcats(cat_inputs& in, cat_outputs& out) {
    check_call_counts(in, out, 2, 4);
    const categorical& a = categorical_input(in, "第一个输入参数必须为分类数组。");
    if (in.size() == 3) msg::arg_error("输入参数个数错误。");
    // In an ordinal array the position of a category carries meaning, so the form without a
    // position is refused.
    if (a.is_ordinal_ && in.size() != 4) msg::arg_error("有序分类数组必须指定排序参数。");
    std::vector<std::string> given;
    as_string_vector(given, in[1], true);
    std::vector<std::string> names;
    for (auto& name : given) {
        if (name.empty()) throw std::invalid_argument("新类别包含空的字符向量或长度为零的字符串。");
        // Names that are already categories have a positive code and are dropped silently. Each
        // entry of given is visited once, so moving it out is harmless.
        if (a.get_code(name) <= 0) names.push_back(std::move(name));
    }
    if (in.size() == 2) {
        // The new value starts as a copy of the input, and copy_on_write comes before the payload
        // is changed so that the caller's array keeps its categories.
        auto result = std::make_shared<za_obj>(*in[0]);
        result->copy_on_write();
        auto& c = result->payload<categorical>();
        for (const auto& name : names) c.add_category_name(name);
        out[0] = std::move(result);
        return;
    }
    if (!is_text_scalar(*in[3])) msg::arg_error("类别名称必须为字符串标量或字符向量。");
    StringArgParser parser;
    // The parsed value is the index of the chosen word: 0 for Before, 1 for After.
    parser.add_option("Direction", {"Before", "After"});
    const auto choice = parser.parse(cat_inputs{in[2]}, 0);
    const std::string where = in[3]->as_string();
    const long p = a.get_code(where);
    if (p < 1) msg::arg_error("分类名称 '%s' 不存在。", where.c_str());
    // q is the number of existing categories that stay ahead of the new ones. With a, b, c and
    // where = b, p is 2, so Before gives q = 1 and After gives q = 2.
    const long q = choice.at("Direction") == 0 ? p - 1 : p;
    std::vector<std::string> list(a.category_names_.begin() + 1, a.category_names_.begin() + 1 + q);
    const std::size_t before = list.size();
    // Repeats among the new names and "<undefined>" are not inserted.
    for (const auto& name : names) {
        // The search starts at before because names equal to an existing category were already
        // filtered out above.
        if (name == "<undefined>" || std::find(list.begin() + static_cast<long>(before), list.end(), name) != list.end())
            continue;
        list.push_back(name);
    }
    // Counts what was really inserted, which is less than names.size() when repeats were skipped;
    // the code shift below depends on this number.
    const long k = static_cast<long>(list.size() - before);
    list.insert(list.end(), a.category_names_.begin() + 1 + q, a.category_names_.end());
    const int type = (a.is_ordinal_ ? categorical::ORDINAL : 0) | (a.is_protected_ ? categorical::PROTECTED : 0);
    std::vector<long> codes = elements_of(a.codes_);
    for (auto& c : codes)
        if (c > q) c += k;
    assemble_categorical(out, a.dim_vec(), list, type, codes);
}

}  // namespace zelv::internal
