// discretize with its help text, registered while the library is loaded.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "discretize.hpp"

namespace zelv::internal {

namespace {

const builtin_row k_discretize_rows[] = {
    {"discretize", &builtin_discretize, k_discretize_help, builtin_scope::shared},
};

const builtin_table_registrar k_discretize_registration(k_discretize_rows);

}  // namespace

}  // namespace zelv::internal
