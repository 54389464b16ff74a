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
// (number, path) -> logical: writes the figure's canvas once every queued figure request is
// handled. Never on the GUI thread.
void exportFigureImage(inputs_t& in, outputs_t& out);
// -> the numbers of the figures, ascending, as a double row.
void openFigureNumbers(inputs_t& in, outputs_t& out);
// GUI thread: closes every open figure window.
void closeAllGraphWindows(inputs_t& in, outputs_t& out);

}  // namespace zelv::graph
