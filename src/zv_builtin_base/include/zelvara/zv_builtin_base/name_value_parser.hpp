/*
 * Holds a table of declared options and turns trailing name-value arguments into a map from option
 * name to typed value. The caller declares the options first and then calls parse, which finds the
 * option behind a typed name, converts the value according to the option's kind and fills in what
 * was not named. Results are keyed by the spelling used in the declaration, whatever the user
 * typed. After a parse, is_default_value tells which options were left out, until the next parse
 * replaces that record.
 */
#pragma once
// Typed name-value options of a builtin ('SampleRate', 100, 'Method', 'linear', ...): declared
// once with kind, default and optional validator, read with unique-prefix matching.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <zelvara/zv_builtin_base/parser_flags.hpp>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

class NameValueParser {
public:
    using option_value =
        std::variant<int, double, bool, std::string, std::vector<std::string>, std::shared_ptr<const za_obj>>;
    using result_map = std::map<std::string, option_value>;
    using args_type = std::vector<std::shared_ptr<const za_obj>>;

    enum OptionType {
        integer_option = 0,
        double_option = 1,
        logical_option = 2,
        string_option = 3,
        string_opt_option = 4,  // one of a list of allowed texts; the result is its position
        string_vec_option = 5,
        generic_object_option = 6,
    };

    // An empty base, so that Option can hold checks for different value types behind one pointer
    // type; the virtual destructor makes it polymorphic, which the dynamic_cast that recovers the
    // concrete type needs.
    class Validator {
    public:
        virtual ~Validator() = default;
    };

    struct Option {
        std::string name;
        OptionType type;
        // For string_opt_option this is the list of allowed texts, not a result; when such an
        // option is not named, its result is position 0, the first text.
        option_value default_value;
        std::shared_ptr<Validator> validator;
    };

    explicit NameValueParser(int flags = 0) : flags(flags) {}

    void add_option(const std::string& name, OptionType type, option_value default_value,
                    std::shared_ptr<Validator> validator);
    void add_integer_option(const std::string& name, int default_value,
                            const std::function<bool(int, std::string&)>& validator = {});
    void add_double_option(const std::string& name, double default_value,
                           const std::function<bool(double, std::string&)>& validator = {});
    void add_logical_option(const std::string& name, bool default_value,
                            const std::function<bool(bool, std::string&)>& validator = {});
    void add_string_option(const std::string& name, const std::string& default_value,
                           const std::function<bool(std::string, std::string&)>& validator = {});
    void add_generic_object_option(
        const std::string& name, const std::shared_ptr<const za_obj>& default_value,
        const std::function<bool(std::shared_ptr<const za_obj>, std::string&)>& validator = {});
    void add_string_opt_option(const std::string& name, const std::vector<std::string>& allowed);
    void add_string_vec_option(const std::string& name);

    // Reads args[start..] as name-value pairs; every declared option is in the result.
    result_map parse(const args_type& args, long start) const;
    // Expects the declared spelling: an abbreviation or another letter case answers false, as does
    // a name that was never declared.
    bool is_default_value(const std::string& name) const;

    // The option that key names exactly or abbreviates uniquely, or options.end().
    std::map<std::string, Option>::const_iterator find_key_prefix(const std::string& key) const;
    void parse_option(const std::string& name, const std::shared_ptr<const za_obj>& value, result_map& result) const;

    void parse_integer(const Option& option, const std::shared_ptr<const za_obj>& value, result_map& result) const;
    void parse_double(const Option& option, const std::shared_ptr<const za_obj>& value, result_map& result) const;
    void parse_logical(const Option& option, const std::shared_ptr<const za_obj>& value, result_map& result) const;
    void parse_string(const Option& option, const std::shared_ptr<const za_obj>& value, result_map& result) const;
    void parse_string_opt(const Option& option, const std::shared_ptr<const za_obj>& value, result_map& result) const;
    void parse_string_vec(const Option& option, const std::shared_ptr<const za_obj>& value, result_map& result) const;
    void parse_generic_object_option(const Option& option, const std::shared_ptr<const za_obj>& value,
                                     result_map& result) const;

    // Keyed by the name as key_of gives it, while Option::name keeps the declared spelling for
    // results and messages.
    std::map<std::string, Option> options;
    // Written by the const methods parse and is_default_value, so threads sharing one parser need
    // outside locking.
    mutable std::map<std::string, bool> defaults;
    // case_sensitive must be settled before the first add_option, since the keys are stored folded
    // or unfolded at that moment.
    int flags = 0;

private:
    std::string key_of(const std::string& name) const;
};

}  // namespace zelv::internal
