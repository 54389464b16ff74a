// feature: the configuration of particular facilities; only the locale so far.
#include "misc_builtins.hpp"
#include "misc_message.hpp"

#include <zelvara/zv_builtin_base/string_arg_parser.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <clocale>

namespace zelv::internal::misc {

namespace {

std::shared_ptr<za_obj> build_locale_struct()
{
    static const struct {
        const char* field;
        int category;
    } categories[] = {{"ctype", LC_CTYPE},       {"collate", LC_COLLATE},   {"time", LC_TIME},
                      {"numeric", LC_NUMERIC},   {"monetary", LC_MONETARY}, {"messages", LC_MESSAGES}};
    auto* s = new structure(1, 1);
    auto value = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
    for (const auto& c : categories) {
        const char* name = std::setlocale(c.category, nullptr);
        structure::field_table* field = s->create_field_table(c.field);
        auto& slot = (*field)(0);
        za_obj text(name ? name : "", ZA_CHAR);
        if (slot)
            *slot = std::move(text);
        else
            slot = std::make_shared<za_obj>(std::move(text));
    }
    return value;
}

}  // namespace

void feature(builtin_inputs& in, builtin_outputs& out)
{
    check_counts(in.size(), 1, 1, out.size(), 1, 1);
    StringArgParser parser;
    parser.add_option("feat", {"locale"});
    // "locale" is the only choice, so a parse that succeeds has selected it.
    parser.parse(in, 0);
    out[0] = build_locale_struct();
}

}  // namespace zelv::internal::misc
