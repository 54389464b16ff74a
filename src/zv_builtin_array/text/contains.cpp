// contains and startsWith: for each text, whether any pattern occurs in it (at its start).
#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/literal_search.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "text_search.hpp"
#include "text_views.hpp"

namespace zelv::internal {

// The builtins call this before they touch in or out, since they then read in[0] up to in[min_in -
// 1] and write out[0]. Both bounds are inclusive, so with 2 and 4 a call with three inputs passes
// here, and builtins that take a name and value pair must turn that count down themselves.
void check_counts(const search_inputs& in, const search_outputs& out, std::size_t min_in, std::size_t max_in) {
    if (in.size() < min_in) msg::core_arg_error("输入参数过少。");
    if (in.size() > max_in) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
}

namespace {

// One element per text of the first argument: 1x1 for a char vector, else its dims.
template <class Test>
void mark_texts(const search_inputs& in, search_outputs& out, letter_case mode, Test test) {
    // Both arguments are read before the result is allocated, so a failed conversion leaves out as
    // it was.
    const text_views texts = read_texts(in[0], "参数不能转化为字符串数组。");
    const text_views patterns = read_texts(in[1], "参数不能转化为字符串数组。");
    auto* m = in[0]->type() == ZA_CHAR ? new matrix<bool>(1, 1) : new matrix<bool>(getDimVec(in[0]));
    // The matrix is handed to the result here, and the loop below fills it through m.
    auto result = std::make_shared<za_obj>(ZA_LOGICAL, m);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        bool hit = false;
        // The search stops at the first pattern that hits. With no patterns at all, hit stays
        // false for the text.
        for (std::size_t j = 0; j < patterns.size() && !hit; ++j) hit = test(texts[k], patterns[j], mode);
        (*m)[static_cast<long>(k)] = hit;
    }
    out[0] = std::move(result);
}

}  // namespace

void builtin_contains(search_inputs& in, search_outputs& out) {
    check_counts(in, out, 2, 4);
    // Three inputs mean an option name without its value.
    if (in.size() == 3) msg::arg_error("参数的数目不正确。每个参数名称必须后跟相应的值。");
    if (!isCharArrayOrStringArrayOrCharCellArray(in[0])) msg::arg_error("第一个参数 必须为文本。");
    if (!isCharArrayOrStringArrayOrCharCellArray(in[1])) msg::arg_error("搜索词 必须为文本或模式数组。");
    bool ignore = false;
    // The value is converted before the name is compared, so a value that isn't logical is
    // reported ahead of a wrong name.
    if (in.size() == 4) {
        std::string name;
        try {
            name = in[2]->as_string();
            ignore = in[3]->as_bool();
        } catch (const std::invalid_argument&) {
            msg::arg_error("'IgnoreCase' 值必须为逻辑标量。");
        }
        if (name != "IgnoreCase") msg::arg_error("参数名称必须为 'IgnoreCase'。");
    }
    mark_texts(in, out, ignore ? letter_case::ignore : letter_case::exact,
               [](std::string_view text, std::string_view pattern, letter_case mode) {
                   // A match at offset 0 counts, hence the comparison with text_npos rather than
                   // with zero.
                   return find_literal(text, pattern, 0, mode) != text_npos;
               });
}

void builtin_startsWith(search_inputs& in, search_outputs& out) {
    check_counts(in, out, 2, 4);
    if (in.size() == 3) msg::arg_error("参数的数目不正确，参数名称后必须跟相应的值。");
    // The size test comes first because in[2] and in[3] exist only with four inputs. Unlike in
    // contains, the option is checked before the two texts, so its error wins when both are wrong.
    const bool ignore = in.size() == 4 && read_exact_flag(*in[2], *in[3], "IgnoreCase",
                                                           "输入参数名称必须为文本标量'IgnoreCase'。",
                                                           "'IgnoreCase' 的值必须为逻辑标量。");
    if (!isCharArrayOrStringArrayOrCharCellArray(in[0])) msg::arg_error("第一个参数必须为文本。");
    if (!isCharArrayOrStringArrayOrCharCellArray(in[1])) msg::arg_error("第二个参数必须为文本。");
    mark_texts(in, out, ignore ? letter_case::ignore : letter_case::exact, starts_with_literal);
}

}  // namespace zelv::internal
