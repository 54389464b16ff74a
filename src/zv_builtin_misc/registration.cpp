// What this library registers while it loads, and withdraws, in reverse order, when it unloads.
#include "misc_builtins.hpp"
#include "misc_message.hpp"

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

#include <iterator>
#include <string>

namespace zelv::internal::misc {

namespace {

enum class registry { shared, internal };

struct builtin_row {
    const char* name;
    const char* qualified_name;  // "builtin::" form of a shared builtin, else null
    registry where;
    BuiltinFunction function;
    const char* help;  // source text of the help, registered under the plain name; may be null
};

const builtin_row builtins[] = {
    {"feature", "builtin::feature", registry::shared, &feature,
     "\nfeature 显示特定功能点的配置情况。\n\n    feature locale 显示当前的语言环境。\n"},
    {"dotAssign", nullptr, registry::internal, &dotAssign, nullptr},
    {"dotReference", nullptr, registry::internal, &dotReference, nullptr},
    {"feval_overload", "builtin::feval_overload", registry::shared, &feval_overload, nullptr},
    {"foreach_init", nullptr, registry::internal, &foreach_init, nullptr},
    {"foreach_iterate", nullptr, registry::internal, &foreach_iterate, nullptr},
    {"if_expr", nullptr, registry::internal, &if_expr, nullptr},
    {"magic_end", "builtin::magic_end", registry::shared, &magic_end, nullptr},
    {"switch_case_match", nullptr, registry::internal, &switch_case_match, nullptr},
};

constexpr std::size_t row_count = std::size(builtins);

class registration {
public:
    registration()
    {
        for (std::size_t k = 0; k < row_count; ++k) {
            const builtin_row& row = builtins[k];
            if (row.where == registry::shared) {
                register_shared_function(row.name, row.function);
                register_shared_function(row.qualified_name, row.function);
            } else {
                register_internal_function(row.name, row.function);
            }
            if (row.help) {
                helps_[k] = tr(row.help);
                register_help(row.name, helps_[k]);
            }
        }
    }

    ~registration()
    {
        for (std::size_t k = row_count; k-- > 0;) {
            const builtin_row& row = builtins[k];
            if (row.help)
                unregister_help(row.name);
            if (row.where == registry::shared) {
                unregister_shared_function(row.name);
                unregister_shared_function(row.qualified_name);
            } else {
                unregister_internal_function(row.name);
            }
        }
    }

    registration(const registration&) = delete;
    registration& operator=(const registration&) = delete;

private:
    // Translated once; the help registry points at these characters until they are withdrawn.
    std::string helps_[row_count];
};

const registration library_registration;

}  // namespace

}  // namespace zelv::internal::misc
