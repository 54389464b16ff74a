/*
 * Matches typed names to declared options and converts their values, reporting bad input as
 * std::invalid_argument with a translated message. For a pair, parse checks the name and passes it
 * to parse_option, which folds it, looks it up and dispatches on the option's kind. The converter
 * for that kind runs the option's check where the kind has one and stores the value under the
 * declared name. Defaults are added after the last pair, so an option still absent from the result
 * at that point was not given.
 */
#include <zelvara/zv_builtin_base/name_value_parser.hpp>

#include <climits>
#include <cmath>

#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "args/payload_access.hpp"
#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv::internal {

namespace {

template <class T>
class TypedValidator : public NameValueParser::Validator {
public:
    explicit TypedValidator(std::function<bool(T, std::string&)> f) : check(std::move(f)) {}
    std::function<bool(T, std::string&)> check;
};

// Runs the option's check on a converted value before the caller stores it, so a rejected value
// never reaches the result. A missing validator, or one built from an empty function, accepts the
// value.
template <class T>
void validate(const NameValueParser::Option& option, const T& value) {
    const auto* v = dynamic_cast<const TypedValidator<T>*>(option.validator.get());
    if (!v || !v->check) return;
    std::string reason;
    if (v->check(value, reason)) return;
    if (!reason.empty()) msg::arg_error("选项 %1$s 设置出错：%2$s", option.name.c_str(), reason.c_str());
    msg::arg_error("选项 %s 值验证失败。", option.name.c_str());
}

std::string quoted_list(const std::vector<std::string>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += '|';
        out += '\'' + values[i] + '\'';
    }
    return out;
}

}  // namespace

std::string ascii_lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Declaration and lookup must both go through this, or a name declared as 'SampleRate' would not
// be found under its stored key 'samplerate'.
std::string NameValueParser::key_of(const std::string& name) const {
    return (flags & case_sensitive) ? name : ascii_lower(name);
}

void NameValueParser::add_option(const std::string& name, OptionType type, option_value default_value,
                                 std::shared_ptr<Validator> validator) {
    // emplace leaves an existing entry alone: a second declaration with the same key is ignored,
    // and the first one's type, default and check stay.
    options.emplace(key_of(name), Option{name, type, std::move(default_value), std::move(validator)});
}

void NameValueParser::add_integer_option(const std::string& name, int default_value,
                                         const std::function<bool(int, std::string&)>& validator) {
    add_option(name, integer_option, default_value, std::make_shared<TypedValidator<int>>(validator));
}
void NameValueParser::add_double_option(const std::string& name, double default_value,
                                        const std::function<bool(double, std::string&)>& validator) {
    add_option(name, double_option, default_value, std::make_shared<TypedValidator<double>>(validator));
}
void NameValueParser::add_logical_option(const std::string& name, bool default_value,
                                         const std::function<bool(bool, std::string&)>& validator) {
    add_option(name, logical_option, default_value, std::make_shared<TypedValidator<bool>>(validator));
}
void NameValueParser::add_string_option(const std::string& name, const std::string& default_value,
                                        const std::function<bool(std::string, std::string&)>& validator) {
    add_option(name, string_option, default_value, std::make_shared<TypedValidator<std::string>>(validator));
}
void NameValueParser::add_generic_object_option(
    const std::string& name, const std::shared_ptr<const za_obj>& default_value,
    const std::function<bool(std::shared_ptr<const za_obj>, std::string&)>& validator) {
    add_option(name, generic_object_option, default_value,
               std::make_shared<TypedValidator<std::shared_ptr<const za_obj>>>(validator));
}
void NameValueParser::add_string_opt_option(const std::string& name, const std::vector<std::string>& allowed) {
    // The list travels in the default_value slot, where parse_string_opt reads it back; no
    // validator is attached because membership in the list is the test.
    add_option(name, string_opt_option, allowed, nullptr);
}
void NameValueParser::add_string_vec_option(const std::string& name) {
    add_option(name, string_vec_option, std::vector<std::string>{}, nullptr);
}

NameValueParser::result_map NameValueParser::parse(const args_type& args, long start) const {
    // Drops the marks of the previous call. If this call throws, is_default_value answers false
    // for all names until a parse succeeds.
    defaults.clear();
    result_map result;
    const long n = static_cast<long>(args.size());
    // A negative start reads from the first argument. With start 1 and five arguments, the names
    // are at 1 and 3 and the values at 2 and 4.
    for (long i = start < 0 ? 0 : start; i < n; i += 2) {
        const za_obj& name_arg = *args[static_cast<size_t>(i)];
        if (flags & char_vector_names) {
            if (!name_arg.is_char_vector()) msg::arg_error("选项名称必须为字符向量。");
        } else if (!is_text_scalar(name_arg)) {
            msg::arg_error("选项名称必须为字符向量或字符串标量。");
        }
        const std::string name = name_arg.as_string();
        if (i + 1 == n) msg::arg_error("选项 %s 没有提供选项值。", name.c_str());
        parse_option(name, args[static_cast<size_t>(i) + 1], result);
    }
    for (const auto& [key, option] : options) {
        if (result.count(option.name)) continue;
        // Copying default_value here would hand the caller the vector of allowed texts, where a
        // named option of this kind gives an int.
        if (option.type == string_opt_option)
            result.emplace(option.name, 0);
        else
            result.emplace(option.name, option.default_value);
        defaults[option.name] = true;
    }
    return result;
}

bool NameValueParser::is_default_value(const std::string& name) const { return defaults[name]; }

// Walks the sorted keys from the first one not below key, which must already have passed through
// key_of. With the keys 'samplerate', 'starttime' and 'timestep', 'st' begins at 'starttime' and
// stops at 'timestep', a unique match; 's' meets two keys and throws.
std::map<std::string, NameValueParser::Option>::const_iterator NameValueParser::find_key_prefix(
    const std::string& key) const {
    if (key.empty()) return options.end();
    auto found = options.end();
    for (auto it = options.lower_bound(key); it != options.end(); ++it) {
        const std::string& k = it->first;
        if (k.compare(0, key.size(), key) != 0) break;  // keys sharing the prefix are adjacent
        // A full match sorts before its longer extensions, so it returns before they can make it
        // ambiguous: 'step' is found even beside 'stepsize'.
        if (k.size() == key.size()) return it;
        if (found != options.end())
            msg::arg_error("%s 可能匹配多个选项名，请输入完整选项名以消除歧义。", key.c_str());
        found = it;
    }
    return found;
}

void NameValueParser::parse_option(const std::string& name, const std::shared_ptr<const za_obj>& value,
                                   result_map& result) const {
    const std::string key = key_of(name);
    const auto it = (flags & exact_match) ? options.find(key) : find_key_prefix(key);
    if (it == options.end()) msg::arg_error("输入中含有未识别的选项 %s。", name.c_str());
    const Option& option = it->second;
    // result is keyed by the declared name, so a full name and its abbreviation count as the same
    // option. Without the flag, the later value overwrites the earlier one.
    if ((flags & no_repeat) && result.count(option.name))
        msg::arg_error("不能重复指定选项 %s。", option.name.c_str());
    switch (option.type) {
        case integer_option: return parse_integer(option, value, result);
        case double_option: return parse_double(option, value, result);
        case logical_option: return parse_logical(option, value, result);
        case string_option: return parse_string(option, value, result);
        case string_opt_option: return parse_string_opt(option, value, result);
        case string_vec_option: return parse_string_vec(option, value, result);
        case generic_object_option: return parse_generic_object_option(option, value, result);
        default: msg::arg_error("不支持的选项数据类型。");
    }
}

void NameValueParser::parse_integer(const Option& option, const std::shared_ptr<const za_obj>& value,
                                    result_map& result) const {
    long v = 0;
    // Only std::invalid_argument is turned into a message naming the option; other exceptions pass
    // on to the caller.
    try {
        v = value->as_int();
    } catch (const std::invalid_argument&) {
        msg::arg_error("选项 %s 的值必须为整数标量。", option.name.c_str());
    }
    // A whole number beyond the int range would be stored wrongly: refuse it.
    if (v < INT_MIN || v > INT_MAX) msg::arg_error("选项 %s 的值必须为整数标量。", option.name.c_str());
    const int i = static_cast<int>(v);
    validate(option, i);
    result[option.name] = i;
}

void NameValueParser::parse_double(const Option& option, const std::shared_ptr<const za_obj>& value,
                                   result_map& result) const {
    double v = 0;
    try {
        v = value->as_double();
    } catch (const std::invalid_argument&) {
        msg::arg_error("选项 %s 的值必须为实数标量。", option.name.c_str());
    }
    validate(option, v);
    result[option.name] = v;
}

void NameValueParser::parse_logical(const Option& option, const std::shared_ptr<const za_obj>& value,
                                    result_map& result) const {
    bool b = false;
    try {
        b = value->as_bool();
    } catch (const std::invalid_argument&) {
        msg::arg_error("选项 %s 的值必须为逻辑类型标量。", option.name.c_str());
    }
    // The value is read a second time as a double to refuse NaN. One that has no double reading
    // counts as not NaN, so that exception is swallowed.
    bool is_nan = false;
    try {
        is_nan = std::isnan(value->as_double());
    } catch (const std::invalid_argument&) {
    }
    if (is_nan) msg::arg_error("NaN 不可以转换为逻辑值。");
    validate(option, b);
    result[option.name] = b;
}

void NameValueParser::parse_string(const Option& option, const std::shared_ptr<const za_obj>& value,
                                   result_map& result) const {
    std::string s;
    try {
        s = value->as_string();
    } catch (const std::invalid_argument&) {
        msg::arg_error("选项 %s 的值必须为字符向量或字符串标量。", option.name.c_str());
    }
    validate(option, s);
    result[option.name] = std::move(s);
}

// Stores the position of the allowed text that the value names or abbreviates. With 'nearest',
// 'next' and 'linear', 'nex' gives 1 and 'l' gives 2, while 'ne' fits two entries and throws.
void NameValueParser::parse_string_opt(const Option& option, const std::shared_ptr<const za_obj>& value,
                                       result_map& result) const {
    if (!is_text_scalar(*value)) msg::arg_error("选项 %s 的值必须为字符向量或字符串标量。", option.name.c_str());
    const auto& allowed = std::get<std::vector<std::string>>(option.default_value);
    const bool exact = (flags & case_sensitive) != 0;
    const std::string s = exact ? value->as_string() : ascii_lower(value->as_string());
    // Empty text would abbreviate all the entries; it skips the search and ends in the error that
    // lists the choices.
    if (!s.empty()) {
        // Position of the longer entry that the text abbreviates, -1 while there is none. It is
        // not returned at once because a later entry may equal the text: with 'rowsum' before
        // 'row', the text 'row' gives 1.
        long remembered = -1;
        for (size_t i = 0; i < allowed.size(); ++i) {
            const std::string c = exact ? allowed[i] : ascii_lower(allowed[i]);
            if (c == s) {
                result[option.name] = static_cast<int>(i);
                return;
            }
            if (!(flags & exact_match) && c.size() > s.size() && c.compare(0, s.size(), s) == 0) {
                if (remembered >= 0)
                    msg::arg_error("%s 可能匹配多个选项值，请输入完整的字符串以消除歧义。", s.c_str());
                remembered = static_cast<long>(i);
            }
        }
        if (remembered >= 0) {
            result[option.name] = static_cast<int>(remembered);
            return;
        }
    }
    msg::arg_error("选项 %1$s 的值只能是如下之一：%2$s 。", option.name.c_str(), quoted_list(allowed).c_str());
}

void NameValueParser::parse_string_vec(const Option& option, const std::shared_ptr<const za_obj>& value,
                                       result_map& result) const {
    std::vector<std::string> texts;
    try {
        // The true keeps a char array as one text instead of one per row. Failures of any
        // std::exception type become the message below, unlike in the scalar converters.
        as_string_vector(texts, value, true);
    } catch (const std::exception&) {
        msg::arg_error("选项 %s 的值必须为字符向量、字符串数组或字符向量元胞数组。", option.name.c_str());
    }
    result[option.name] = std::move(texts);
}

void NameValueParser::parse_generic_object_option(const Option& option, const std::shared_ptr<const za_obj>& value,
                                                  result_map& result) const {
    // The value is neither converted nor copied; the result shares the caller's object.
    validate(option, value);
    result[option.name] = value;
}

}  // namespace zelv::internal
