// The steps every categorical builder shares: uniquing texts, the missing mask, name checks,
// the CATEGORYNAMES input and the result.
#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "../missing/missing.hpp"
#include "../unique/unique.hpp"
#include "categorical_builtins.hpp"

namespace zelv::internal {

namespace {

// 0-based positions from a 1-based double index output of unique.
std::vector<long> zero_based(const za_obj& index) {
    const auto& m = index.payload<matrix<double>>();
    std::vector<long> out;
    out.reserve(static_cast<std::size_t>(m.size()));
    // The index arrives as doubles holding whole numbers, so the cast to long loses nothing.
    for_each_element(m, [&](const auto& v) { out.push_back(static_cast<long>(v) - 1); });
    return out;
}

}  // namespace

// Returns the distinct texts, where each first occurs, and for each input element which text it
// has, with both index lists zero-based. With stable the texts keep their order of first
// appearance, which categorynames_step relies on.
unique_text_result unique_texts(const std::shared_ptr<const za_obj>& value, bool stable) {
    if (value->type() == ZA_CELL && !value->is_cell_of_char_vector())
        msg::arg_error("元胞数组输入必须为字符向量元胞数组。");
    cat_inputs in{value};
    if (stable) in.push_back(std::make_shared<const za_obj>("stable"));
    cat_outputs out(3);
    builtin_unique(in, out);
    unique_text_result r;
    try {
        as_string_vector(r.texts, out[0], true);
    } catch (const std::invalid_argument&) {
        msg::arg_error("参数不能转化为字符串数组。");
    }
    // Trimming comes after uniquing, so texts that differ only in outer blanks can remain as
    // separate entries with equal text. first and index still match the entries; merging equal
    // ones is left to fold_names.
    for (auto& t : r.texts) t = strtrim_space(t);
    r.first = zero_based(*out[1]);
    r.index = zero_based(*out[2]);
    return r;
}

// One char, 0 or 1, per element in element order, so callers can sum the entries or index them by
// linear position.
std::vector<char> missing_mask(const std::shared_ptr<const za_obj>& value) {
    missing_inputs in{value};
    missing_outputs out(1);
    builtin_ismissing(in, out);
    const auto& m = out[0]->payload<matrix<bool>>();
    std::vector<char> mask;
    mask.reserve(static_cast<std::size_t>(m.size()));
    for_each_element(m, [&](const auto& v) { mask.push_back(v ? 1 : 0); });
    return mask;
}

// Empty and reserved names are refused in each mode. Beyond that, mode 1 drops repeats and keeps
// the first, mode 2 refuses them, and mode 0 lets them pass. {"a", "b", "a"} becomes {"a", "b"} in
// mode 1 and an error in mode 2.
void check_category_names(std::vector<std::string>& names, int mode, const char* argument) {
    std::unordered_map<std::string, long> seen;
    std::vector<std::string> kept;
    for (auto& name : names) {
        if (name.empty()) msg::arg_error("%s 包含空字符向量或长度为零的字符串。", argument);
        if (name == "<undefined>") msg::arg_error("%s 包含无效名称 \"<undefined>\"。", argument);
        if (name == "<missing>") msg::arg_error("%s 包含无效名称 \"<missing>\"。", argument);
        if (mode != 1 && mode != 2) continue;
        if (!seen.emplace(name, 0).second) {
            if (mode == 2) msg::arg_error("%s 包含重复的值。", argument);
            continue;
        }
        kept.push_back(name);
    }
    if (mode == 1) names = std::move(kept);
}

std::vector<long> codes_of_texts(const std::vector<std::string>& texts, const std::vector<std::string>& list) {
    // The keys are views into list, which must stay unchanged while the map is in use.
    std::unordered_map<std::string_view, long> position;
    // Walking backwards lets the earliest of several equal names write last and win: for {"a",
    // "b", "a"}, "a" first gets 3 and ends at 1.
    for (std::size_t k = list.size(); k-- > 0;) position[list[k]] = static_cast<long>(k) + 1;
    std::vector<long> codes(texts.size(), 0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto it = position.find(texts[i]);
        if (it != position.end()) codes[i] = it->second;
    }
    return codes;
}

// Removes empty names and merges equal ones into the first, rewriting the codes to match. Names
// {"x", "", "y", "x"} with codes {4, 2, 3, 0} become {"x", "y"} with {1, 0, 2, 0}. Codes must lie
// between 0 and the number of names.
void fold_names(std::vector<std::string>& names, std::vector<long>& codes) {
    std::unordered_map<std::string, long> index;
    // Entry 0 stays 0, so undefined elements remain undefined, and an empty name leaves its entry
    // 0 too.
    std::vector<long> remap(names.size() + 1, 0);
    std::vector<std::string> kept;
    bool changed = false;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (names[k].empty()) {
            changed = true;
            continue;
        }
        const auto [it, fresh] = index.emplace(names[k], static_cast<long>(kept.size()) + 1);
        if (fresh) kept.push_back(names[k]);
        else changed = true;
        remap[k + 1] = it->second;
    }
    if (!changed) return;
    for (auto& c : codes) c = remap[static_cast<std::size_t>(c)];
    names = std::move(kept);
}

// Takes codes that number the values, turns them in place into codes that number the names, and
// returns those names. dropped, when given, holds one flag per value.
std::vector<std::string> categorynames_step(const std::shared_ptr<const za_obj>& names, long value_count,
                                            std::vector<long>& codes, const std::vector<char>* dropped) {
    const int t = names->type();
    if (t != ZA_STRING && !(t == ZA_CELL && names->is_cell_of_char_vector()))
        msg::arg_error("CATEGORYNAMES 必须为包含非空类别名称的字符串数组或字符向量元胞数组。");
    unique_text_result u = unique_texts(names, true);
    if (static_cast<long>(u.index.size()) != value_count) msg::arg_error("CATEGORYNAMES 和 VALUESET 的长度必须相同。");
    check_category_names(u.texts, 0, "CATEGORYNAMES");
    // Repeated names merge their values: {"lo", "hi", "lo"} has index {0, 1, 0}, so code 3 becomes
    // 1. When no name repeats, the stable order makes the index the identity and the codes already
    // fit.
    if (u.texts.size() < u.index.size())
        for (auto& c : codes)
            if (c > 0) c = u.index[static_cast<std::size_t>(c) - 1] + 1;
    if (dropped) {
        // A name given only to dropped values names no category.
        std::vector<char> used(u.texts.size(), 0);
        for (std::size_t v = 0; v < u.index.size(); ++v)
            if (!(*dropped)[v]) used[static_cast<std::size_t>(u.index[v])] = 1;
        // Clearing the text marks the name for removal by fold_names. It must follow
        // check_category_names, which would refuse the empty text.
        for (std::size_t k = 0; k < u.texts.size(); ++k)
            if (!used[k]) u.texts[k].clear();
    }
    fold_names(u.texts, codes);
    return u.texts;
}

void assemble_categorical(cat_outputs& out, const std::vector<long>& dims, const std::vector<std::string>& names,
                          int type, const std::vector<long>& codes) {
    categorical* payload = nullptr;
    {
        // The guard covers only the constructor. The copy below writes the codes afterwards, so
        // codes must hold exactly one entry per element of dims.
        const blocks_for_overwrite every_code_written;
        payload = new categorical(dims, false, &names, type);
    }
    auto value = std::make_shared<za_obj>(ZA_CATEGORICAL, payload);
    std::copy(codes.begin(), codes.end(), payload->codes_.data());
    out[0] = std::move(value);
}

}  // namespace zelv::internal
