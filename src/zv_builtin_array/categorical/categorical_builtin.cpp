// categorical: argument counts, refused kinds, the Ordinal and Protected options, and the
// builders of text, logical and categorical data.
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>
#include <unordered_set>
#include <utility>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "../unique/unique.hpp"
#include "categorical_builtins.hpp"

namespace zelv::internal {

// Turns the input array into a list of category names plus one 1-based code per element, with code
// 0 for undefined. builtin_categorical refuses unsupported kinds, lets parse_categorical_options
// split the leading inputs from the options, then picks a builder by the type of in[0]. The
// builders here branch on the count of leading inputs: 1 takes the categories from the data, 2
// from the value set, 3 names the value set's entries from in[2]. Names and codes must stay in
// step until assemble_categorical fills out[0], so a step that drops or folds names has to remap
// codes too.
const char* const k_categorical_help =
    "\n"
    "categorical 创建分类数组。\n"
    "\n"
    "    B = categorical(A) 由 A 的不重复值（按升序）创建分类数组，缺失值为 <undefined>。\n"
    "    B = categorical(A,valueset) 类别为 valueset 的值，不在其中的元素为 <undefined>。\n"
    "    B = categorical(A,valueset,catnames) 用 catnames 命名 valueset 的各个值。\n"
    "    B = categorical(A,___,'Ordinal',tf) 创建有序分类数组（同时受保护）。\n"
    "    B = categorical(A,___,'Protected',tf) 创建类别受保护的分类数组。\n"
    "\n"
    "    A 可以是数值、逻辑、字符串数组、字符向量元胞数组或分类数组。\n"
    "\n"
    "示例：\n"
    "    c = categorical([\"a\" \"b\" \"a\"])\n"
    "    c = categorical([1 2 3],[3 1],{'three','one'})\n";

namespace {

// The classic locale keeps "." as the decimal point and adds no digit grouping, whatever the
// global locale is. With fixed set, 0.5 gives "0.500000"; without it the stream's default of six
// significant digits applies.
std::string classic_text(double v, bool fixed) {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    if (fixed) os << std::fixed << std::setprecision(6);
    os << v;
    return os.str();
}

// A string scalar or a char vector whose lower-case text starts "ordinal" or "protected".
bool starts_options(const za_obj& v) {
    if (!is_text_scalar(v)) return false;
    std::string t = v.as_string();
    // An empty text is a prefix of both words and would otherwise be taken for an option.
    if (t.empty()) return false;
    for (auto& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // The test runs from the word to the text, so abbreviations count: "ord" and even "p" match,
    // while "ordinalx" does not.
    const auto prefix_of = [&](const char* word) { return std::string(word).compare(0, t.size(), t) == 0; };
    return t.size() <= 9 && (prefix_of("ordinal") || prefix_of("protected"));
}

// Returns the type bits and the number of leading inputs (1 to 3) that come before the options.
// The builders rely on that number, since the options stay in the input vector. (A,'Ordinal',true)
// gives 1, (A,valueset) gives 2 and (A,valueset,catnames) gives 3.
std::pair<int, long> parse_categorical_options(const cat_inputs& in) {
    const long n = static_cast<long>(in.size());
    if (n <= 1) return {0, 1};
    NameValueParser parser;
    parser.add_logical_option("Ordinal", false);
    parser.add_logical_option("Protected", false);
    // Unless an option name turns up earlier, options can only begin after A, valueset and
    // catnames. The loop's i + 1 < n demands a value after the name, so a last input is never
    // taken for an option name.
    long s = 3;
    for (long i = 1; i + 1 < n && i <= 2; ++i)
        if (starts_options(*in[static_cast<std::size_t>(i)])) {
            s = i;
            break;
        }
    bool ordinal = false, is_protected = false, protected_given = false;
    if (s < n) {
        auto r = parser.parse(in, s);
        ordinal = std::get<bool>(r["Ordinal"]);
        is_protected = std::get<bool>(r["Protected"]);
        // Tells an explicit Protected=false, which contradicts Ordinal=true, from the mere
        // default, which Ordinal overrides silently.
        protected_given = !parser.is_default_value("Protected");
    }
    int type = 0;
    if (ordinal) {
        if (!is_protected && protected_given) msg::arg_error("必须对有序数组进行保护。");
        type = categorical::ORDINAL | categorical::PROTECTED;
    } else if (is_protected) {
        type = categorical::PROTECTED;
    }
    // With no options s can still be 3 while fewer inputs exist; for (A,valueset) the minimum of 3
    // and 2 gives 2.
    return {type, std::min(s, n)};
}

// Drops the unique entries whose first element is missing; codes of the elements, 1-based.
std::vector<long> drop_missing(std::vector<std::string>& names, const std::vector<long>& first,
                               const std::vector<long>& index, const std::vector<char>& mask) {
    // Maps old 0-based name positions to new 1-based codes, 0 for dropped ones. Names {"a","","b"}
    // with first {2,1,0} and only mask[1] set give code_of {1,0,2} and kept {"a","b"}; index
    // {2,1,0} then becomes codes {2,0,1}.
    std::vector<long> code_of(names.size(), 0);
    std::vector<std::string> kept;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // The mask is per element, not per name, so it is read at the element where this name
        // first occurs.
        if (mask[static_cast<std::size_t>(first[k])]) continue;
        kept.push_back(std::move(names[k]));
        code_of[k] = static_cast<long>(kept.size());
    }
    names = std::move(kept);
    std::vector<long> codes(index.size());
    for (std::size_t i = 0; i < index.size(); ++i) codes[i] = code_of[static_cast<std::size_t>(index[i])];
    return codes;
}

// Callers remove or blank missing entries first, so what is refused here is an ordinary text that
// happens to spell one of the reserved names. The comparison is exact, case included.
void check_names_not_reserved(const std::vector<std::string>& names) {
    for (const auto& n : names)
        if (n == "<undefined>" || n == "<missing>") msg::arg_error("无法创建与文本 '%s' 相同的类别名称。", n.c_str());
}

// Trimming happens on both the data and the value set of text input, so "a " in one matches "a" in
// the other.
std::vector<std::string> trimmed_texts(const std::shared_ptr<const za_obj>& v) {
    if (v->type() == ZA_CELL && !v->is_cell_of_char_vector()) msg::arg_error("元胞数组输入必须为字符向量元胞数组。");
    std::vector<std::string> texts;
    as_string_vector(texts, v, true);
    for (auto& t : texts) t = strtrim_space(t);
    return texts;
}

// Unlike trimmed_texts, leaves the texts untrimmed. Categorical data and its value set both come
// through here, so they are compared by their exact names.
std::vector<std::string> value_texts(const std::shared_ptr<const za_obj>& v) {
    if (v->type() == ZA_CATEGORICAL) {
        const auto& c = v->payload<categorical>();
        std::vector<std::string> texts;
        texts.reserve(static_cast<std::size_t>(c.codes_.size()));
        for_each_element(c.codes_, [&](long code) {
            // category_names_ is indexed by the code itself; its slot 0 belongs to the undefined
            // code and is no category.
            texts.push_back(code == 0 ? std::string("<undefined>") : c.category_names_[static_cast<std::size_t>(code)]);
        });
        return texts;
    }
    if (v->type() == ZA_CELL && !v->is_cell_of_char_vector()) msg::arg_error("元胞数组输入必须为字符向量元胞数组。");
    std::vector<std::string> texts;
    as_string_vector(texts, v, true);
    return texts;
}

// The set holds views into texts, so no string is copied, but texts must not change while the set
// lives.
bool has_repeated_text(const std::vector<std::string>& texts) {
    std::unordered_set<std::string_view> seen;
    for (const auto& t : texts)
        if (!seen.insert(t).second) return true;
    return false;
}

// Adds the flags up, so it counts correctly only if they are 0 or 1.
long count_missing(const std::vector<char>& mask) {
    long k = 0;
    for (char m : mask) k += m;
    return k;
}

// VALUESET of text or categorical DATA: its texts (missing ones blanked) and the mask.
std::vector<std::string> text_valueset(const std::shared_ptr<const za_obj>& vs, int data_type,
                                       std::vector<char>& mask) {
    mask = missing_mask(vs);
    if (count_missing(mask) > 1) msg::arg_error("VALUESET 包含多个缺失的值。");
    const int t = vs->type();
    const bool text = t == ZA_STRING || t == ZA_CELL;
    std::vector<std::string> texts;
    if (data_type == ZA_CATEGORICAL) {
        // Categorical data accepts a value set of text or categorical kind, text data one of text
        // only.
        if (!text && t != ZA_CATEGORICAL) msg::arg_error("VALUESET 的类必须与 DATA 的类相同。");
        texts = value_texts(vs);
    } else {
        if (!text) msg::arg_error("VALUESET 的类必须与 DATA 的类相同。");
        texts = trimmed_texts(vs);
    }
    if (has_repeated_text(texts)) msg::arg_error("VALUESET 包含重复的值。");
    // Blanked rather than erased, so that positions still line up with mask and with the codes
    // computed later. It also keeps a missing entry's placeholder text from failing the
    // reserved-name check.
    for (std::size_t k = 0; k < texts.size(); ++k)
        if (mask[k]) texts[k].clear();
    return texts;
}

// Counts 2 and 3 of the text and categorical builders.
void build_from_text_valueset(cat_inputs& in, cat_outputs& out, int type, long positional,
                              std::vector<std::string> data_texts) {
    std::vector<char> mask;
    std::vector<std::string> names = text_valueset(in[1], in[0]->type(), mask);
    if (positional == 2) check_names_not_reserved(names);
    // Codes are value set positions plus 1, hence the mask lookup at c - 1 below. Value set
    // {"x",missing,"y"} and data {"y","","x"} give {3,2,1}, then {3,0,1} once the missing entry is
    // cleared.
    std::vector<long> codes = codes_of_texts(data_texts, names);
    // A missing VALUESET element makes no category: DATA equal to it is undefined.
    for (auto& c : codes)
        if (c > 0 && mask[static_cast<std::size_t>(c) - 1]) c = 0;
    // The count still includes the missing entry because the codes refer to the unshortened value
    // set; the mask tells the step which one to drop.
    if (positional == 3) names = categorynames_step(in[2], static_cast<long>(names.size()), codes, &mask);
    else fold_names(names, codes);
    assemble_categorical(out, getDimVec(in[0]), names, type, codes);
}

void build_from_text(cat_inputs& in, cat_outputs& out, int type, long positional) {
    if (positional == 1) {
        unique_text_result u = unique_texts(in[0], false);
        // Missing entries go before the reserved-name check, which could otherwise refuse their
        // text. Folding comes last because uniquing precedes trimming: "a" and "a " arrive as two
        // entries with the same name.
        std::vector<long> codes = drop_missing(u.texts, u.first, u.index, missing_mask(in[0]));
        check_names_not_reserved(u.texts);
        fold_names(u.texts, codes);
        return assemble_categorical(out, getDimVec(in[0]), u.texts, type, codes);
    }
    build_from_text_valueset(in, out, type, positional, trimmed_texts(in[0]));
}

void build_from_categorical(cat_inputs& in, cat_outputs& out, int type, long positional) {
    const auto& data = in[0]->payload<categorical>();
    if (positional == 1) {
        // Skipping slot 0 makes names[0] the category of code 1, so the codes carry over
        // unchanged. Categories that no element uses are kept. The type comes from the options
        // alone; the input's own ordinal or protected state is not passed on.
        std::vector<std::string> names(data.category_names_.begin() + 1, data.category_names_.end());
        std::vector<long> codes = elements_of(data.codes_);
        return assemble_categorical(out, getDimVec(in[0]), names, type, codes);
    }
    if (in[1]->type() == ZA_CATEGORICAL) {
        const auto& vs = in[1]->payload<categorical>();
        // Vectors are compared, so the categories must agree in order as well as in content.
        if (vs.is_ordinal_ && vs.category_names_ != data.category_names_)
            msg::arg_error("如果 VALUESET 是一个有序分类数组，则 VALUESET 必须与 DATA 具有相同的类别集。");
    }
    build_from_text_valueset(in, out, type, positional, value_texts(in[0]));
}

// VALUESET of logical DATA: at most two values of opposite truth, each named.
template <class T>
std::vector<bool> valueset_to_logical(const za_obj& vs, std::vector<std::string>* names) {
    const auto& m = vs.payload<matrix<T>>();
    std::vector<bool> values;
    for_each_element(m, [&](T v) {
        // NaN differs from zero and would pass as true in the conversion below, so it is refused
        // first.
        if constexpr (std::is_floating_point_v<T>)
            if (std::isnan(v)) msg::arg_error("NaN 值无法转换为逻辑值。");
        values.push_back(v != T(0));
    });
    // Only two truth values exist, so a third entry must repeat one. [0 5] passes, while [2 3] is
    // refused because both are true.
    if (values.size() > 2 || (values.size() == 2 && values[0] == values[1]))
        msg::arg_error("VALUESET 在转换为逻辑值时包含重复的值。");
    // Names show the original value, not its truth: 5 becomes "5" from an integer type and
    // "5.000000" from a floating one. They follow value set order, in step with values.
    if (names)
        for_each_element(m, [&](T v) {
            if constexpr (std::is_same_v<T, bool>) names->push_back(v ? "true" : "false");
            else if constexpr (std::is_floating_point_v<T>) names->push_back(classic_text(v, true));
            else if constexpr (std::is_signed_v<T>) names->push_back(std::to_string(static_cast<long>(v)));
            else names->push_back(std::to_string(static_cast<unsigned long>(v)));
        });
    return values;
}

// The codes a value set of logical data may have: the real numbers and logical.
constexpr bool real_or_logical(int code) { return is_real_numeric(code) || code == ZA_LOGICAL; }

std::vector<bool> read_logical_valueset(const za_obj& vs, std::vector<std::string>* names) {
    return visit_dense<real_or_logical>(
        vs.type(), [&]<class T>() { return valueset_to_logical<T>(vs, names); },
        [&]() -> std::vector<bool> { msg::arg_error("无法将 %s 类型转换为逻辑值。", type_str(vs.type())); });
}

void build_from_logical(cat_inputs& in, cat_outputs& out, int type, long positional) {
    const auto& data = in[0]->payload<matrix<bool>>();
    std::vector<long> codes;
    std::vector<std::string> names;
    if (positional == 1) {
        // Logical values are never missing: false, then true, where present.
        bool has[2] = {false, false};
        for_each_element(data, [&](const auto& v) { has[v ? 1 : 0] = true; });
        if (has[0]) names.push_back("false");
        if (has[1]) names.push_back("true");
        codes.reserve(static_cast<std::size_t>(data.size()));
        // True gets code 2 only when false holds code 1: [true false] gives {2,1}, [true true]
        // gives {1,1} with "true" as the sole category.
        for_each_element(data, [&](const auto& v) { codes.push_back(v ? (has[0] ? 2 : 1) : 1); });
    } else {
        // Names are collected only when no catnames were given.
        const std::vector<bool> values = read_logical_valueset(*in[1], positional == 2 ? &names : nullptr);
        codes.reserve(static_cast<std::size_t>(data.size()));
        for_each_element(data, [&](bool v) {
            // Stays 0, undefined, when the value set lacks this truth value. For value set [5 0],
            // true gets 1 and false gets 2.
            long c = 0;
            for (std::size_t k = 0; k < values.size() && c == 0; ++k)
                if (values[k] == v) c = static_cast<long>(k) + 1;
            codes.push_back(c);
        });
        if (positional == 3) names = categorynames_step(in[2], static_cast<long>(values.size()), codes);
    }
    assemble_categorical(out, getDimVec(in[0]), names, type, codes);
}

}  // namespace

void builtin_categorical(cat_inputs& in, cat_outputs& out) {
    // Seven is A, valueset, catnames and two name-value pairs.
    if (in.size() > 7) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (in.empty()) {
        out[0] = std::make_shared<za_obj>(ZA_CATEGORICAL, new categorical(0, 0, true, nullptr, 0));
        return;
    }
    // Refused before the options are parsed, so the kind of A is reported first. These cases have
    // no break and depend on msg::arg_error not returning.
    switch (in[0]->type()) {
        case ZA_CHAR:
            msg::arg_error(
                "不支持从字符数组进行转换。请使用 cellstr 将字符数组转换为字符向量元胞数组，以转换为分类数组。");
        case ZA_TABLE:
        case ZA_TIMETABLE:
            msg::arg_error("不支持从表进行转换。请使用圆点将数据从一个或多个表变量提取到数组中，转换为分类数组。");
        case ZA_STRUCT: msg::arg_error("不支持从 struct 转换分类数组。");
        case ZA_CLASS: msg::arg_error("不支持从 class 转换分类数组。");
        default: break;
    }
    const auto [type, positional] = parse_categorical_options(in);
    const int t = in[0]->type();
    // A range test over the numeric type codes, which must stay contiguous from ZA_INT8 to
    // ZA_COMPLEX_SINGLE with no other kind between them.
    if (t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE) return categorical_from_numeric_code(in, out, type, positional);
    switch (t) {
        case ZA_LOGICAL: return build_from_logical(in, out, type, positional);
        case ZA_STRING:
        case ZA_CELL: return build_from_text(in, out, type, positional);
        case ZA_CATEGORICAL: return build_from_categorical(in, out, type, positional);
        default: msg::arg_error("categorical 函数暂不支持使用该类型创建分类数组。");
    }
}

}  // namespace zelv::internal
