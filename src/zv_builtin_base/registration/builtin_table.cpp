#include <zelvara/zv_builtin_base/builtin_table.hpp>

namespace zelv {

builtin_table_registrar::builtin_table_registrar(std::span<const builtin_row> rows, const char* help_domain)
    : rows_(rows)
{
    // Helps translated once at load time; a loading library's texts are held where they are.
    register_builtin_rows(rows_, help_domain);
}

builtin_table_registrar::~builtin_table_registrar()
{
    withdraw_builtin_rows(rows_);
}

}  // namespace zelv
