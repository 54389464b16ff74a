/*
 * Matches text arguments against declared keywords and reports, per option, the number of the
 * keyword that was chosen. Declaring options fills one keyword map and builds the error text along
 * the way, so options must be declared before parsing. Parsing looks an argument up in that map,
 * by whole word or by prefix depending on the flags, and notes its position. The position queries
 * read what the latest parse recorded.
 */
#include <zelvara/zv_builtin_base/string_arg_parser.hpp>

#include <stdexcept>

#include <zelvara/zv_core/za_obj.hpp>

#include "args/payload_access.hpp"
#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv::internal {

// The key is folded to lower case under the same flag that parse uses for its input; the two must
// agree or lookups miss. A keyword declared twice keeps the later mapping.
void StringArgParser::declare(const std::string& name, const std::string& keyword, int value_index) {
    option_names.push_back(name);
    const std::string key = (flags & case_sensitive) ? keyword : ascii_lower(keyword);
    mappers[key] = OptionMapper{name, value_index};
    update_err_message(keyword);
}

// Keywords are numbered from 0, and parse also gives 0 to an absent option, so the first keyword
// and no keyword look alike in the result; is_default_value tells them apart.
void StringArgParser::add_option(const std::string& name, const std::vector<std::string>& keywords) {
    for (size_t i = 0; i < keywords.size(); ++i) declare(name, keywords[i], static_cast<int>(i));
}

void StringArgParser::add_option(const std::string& name) { declare(name, name, 1); }

void StringArgParser::update_err_message(const std::string& keyword) {
    if (err_message.empty())
        err_message = msg::tr("无效的选项。选项必须为：") + msg::format("'%s'", keyword.c_str());
    else
        err_message += msg::format(msg::tr("，'%s'"), keyword.c_str());
}

// An exact match sorts before longer keywords, so it is returned before ambiguity can arise: with
// "row" and "rows" declared, "row" finds the first, while "ro" fits both and is an error.
std::map<std::string, StringArgParser::OptionMapper>::const_iterator StringArgParser::find_key_prefix(
    const std::string& text) const {
    auto found = mappers.end();
    for (auto it = mappers.lower_bound(text); it != mappers.end(); ++it) {
        const std::string& k = it->first;
        if (k.compare(0, text.size(), text) != 0) break;  // keywords sharing the prefix are adjacent
        if (k.size() == text.size()) return it;
        if (found != mappers.end())
            msg::arg_error("%s 可能匹配多个选项值，请输入完整选项以消除歧义。", text.c_str());
        found = it;
    }
    return found;
}

std::map<std::string, int> StringArgParser::parse(const std::vector<std::shared_ptr<const za_obj>>& args,
                                                  long start) {
    positions.clear();
    std::map<std::string, int> result;
    for (long i = start < 0 ? 0 : start; i < static_cast<long>(args.size()); ++i) {
        const za_obj& arg = *args[static_cast<size_t>(i)];
        if (!is_text_scalar(arg)) throw std::invalid_argument(err_message);
        const std::string s = (flags & case_sensitive) ? arg.as_string() : ascii_lower(arg.as_string());
        const auto it = (flags & exact_match) ? mappers.find(s) : find_key_prefix(s);
        if (it == mappers.end()) throw std::invalid_argument(err_message);
        const OptionMapper& m = it->second;
        // Without no_repeat, a later argument for the same option replaces the earlier value and
        // position.
        if ((flags & no_repeat) && result.count(m.name))
            msg::arg_error("选项值 '%s' 重复指定或与其它值冲突。", s.c_str());
        result[m.name] = m.value_index;
        positions[m.name] = static_cast<int>(i);
    }
    // emplace leaves existing entries alone, so just the options not seen get 0.
    for (const auto& name : option_names) result.emplace(name, 0);
    return result;
}

int StringArgParser::index(const std::string& name) const {
    const auto it = positions.find(name);
    return it == positions.end() ? -1 : it->second;
}

bool StringArgParser::is_default_value(const std::string& name) const { return index(name) == -1; }

}  // namespace zelv::internal
