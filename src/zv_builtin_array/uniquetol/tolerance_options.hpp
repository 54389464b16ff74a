#pragma once
// What uniquetol and ismembertol share: the tests and readers of their name-value
// arguments, the default data scale and the per-column tolerances.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/matrix.hpp>

namespace zelv {
class za_obj;
}

namespace zelv::internal::tolerance {

using inputs = std::vector<std::shared_ptr<const za_obj>>;
using option_map = std::unordered_map<std::string, double>;

// Its text with ASCII letters lowered.
std::string lowered(const za_obj& v);
bool is_prefix_of(const std::string& text, const char* word);
bool is_floating(int type);
long element_count(const std::shared_ptr<const za_obj>& v);
// Reads the value after the name at p as a logical scalar into options[name] (the first
// occurrence stays).
void read_flag(const inputs& in, long p, const char* name, option_map& options);

// The largest magnitude among the finite elements, 1 when there are none.
double max_abs_scale(const double* data, long n);

// One effective tolerance per column: the tol argument at tol_position (when it is a number;
// 1e-6 for single data, else 1e-12), times DataScale when options hold its position, else
// times scale.
std::vector<double> column_tolerances(const inputs& in, long tol_position, long columns, double scale,
                                      option_map& options, bool single);

}  // namespace zelv::internal::tolerance
