#include <zelvara/zv_builtin_base/builtin_table.hpp>


#include <zelvara/zv_worker/help_registry.hpp>

namespace zelv {

namespace {

std::string qualified_name(const char* name)
{
    return std::string("builtin::") + name;
}

}  // namespace

builtin_table_registrar::builtin_table_registrar(std::span<const builtin_row> rows, const char* help_domain)
    : rows_(rows)
{
    // Helps translated once at load time; a loading library's texts are held where they are.
    register_builtin_rows(rows_, help_domain);
}

builtin_table_registrar::~builtin_table_registrar()
{
    if (builtin_tables_kept_to_exit())
        return;
    for (auto row = rows_.rbegin(); row != rows_.rend(); ++row) {
        if (row->help)
            unregister_help(builtin_row_help_name(*row).c_str());
        if (!row->function)
            continue;
        if (row->scope == builtin_scope::overload) {
            unregister_overload_function(row->name, row->class_name ? row->class_name : "");
        } else if (row->scope == builtin_scope::shared) {
            unregister_shared_function(row->name);
            unregister_shared_function(qualified_name(row->name).c_str());
        } else {
            unregister_internal_function(row->name);
        }
    }
}

}  // namespace zelv
