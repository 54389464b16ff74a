#pragma once
// The builtins and internal functions of the graphics library.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::graph {

using inputs_t = std::vector<std::shared_ptr<const za_obj>>;
using outputs_t = std::vector<std::shared_ptr<za_obj>>;

void figure(inputs_t& in, outputs_t& out);
// The hidden task builtin: runs the work queued for the interpreter thread.
void app_callback(inputs_t& in, outputs_t& out);
// The figure functions of zelvara/zv_builtin_graph/figure_functions.hpp.
void exportFigureImage(inputs_t& in, outputs_t& out);
void openFigureNumbers(inputs_t& in, outputs_t& out);
void closeAllGraphWindows(inputs_t& in, outputs_t& out);

}  // namespace zelv::graph
