#pragma once
// Trailing keyword arguments of a builtin ('rows', 'stable', 'descend'): each keyword is one of
// the allowed values of an option, or a bare flag; abbreviations resolve by unique prefix.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/parser_flags.hpp>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

class StringArgParser {
public:
    struct OptionMapper {
        std::string name;
        int value_index;
    };

    explicit StringArgParser(int flags = 0) : flags(flags) {}

    // The option takes the position of the given keyword within keywords.
    void add_option(const std::string& name, const std::vector<std::string>& keywords);
    // A bare flag: the keyword is the name, and naming it gives 1.
    void add_option(const std::string& name);
    void update_err_message(const std::string& keyword);

    std::map<std::string, OptionMapper>::const_iterator find_key_prefix(const std::string& text) const;
    // Option name -> chosen keyword position (0 for options not named).
    std::map<std::string, int> parse(const std::vector<std::shared_ptr<const za_obj>>& args, long start);
    // Argument position at which the last parse found the option, -1 when not given.
    int index(const std::string& name) const;
    bool is_default_value(const std::string& name) const;

    std::map<std::string, OptionMapper> mappers;
    std::vector<std::string> option_names;
    std::string err_message;
    int flags = 0;
    std::map<std::string, int> positions;

private:
    void declare(const std::string& name, const std::string& keyword, int value_index);
};

}  // namespace zelv::internal
