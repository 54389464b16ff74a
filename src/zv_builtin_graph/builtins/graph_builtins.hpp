#pragma once
// The builtins and internal functions of the graphics library. The bodies run inside the entry
// frame (builtins/entry_frame.hpp); a builtin that runs another's body calls the body.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::graph {

using inputs_t = std::vector<std::shared_ptr<const za_obj>>;
using outputs_t = std::vector<std::shared_ptr<za_obj>>;

class Axis;
class Figure;
class GraphicsBase;

// Figures and current objects.
void figure(inputs_t& in, outputs_t& out);
void gcf(inputs_t& in, outputs_t& out);
void gca(inputs_t& in, outputs_t& out);
void gco(inputs_t& in, outputs_t& out);
void groot(inputs_t& in, outputs_t& out);
// Hold state and new plots.
void hold(inputs_t& in, outputs_t& out);
void ishold(inputs_t& in, outputs_t& out);
void newplot(inputs_t& in, outputs_t& out);
// Property query, setting and reset.
void get(inputs_t& in, outputs_t& out);
void set(inputs_t& in, outputs_t& out);
void reset(inputs_t& in, outputs_t& out);

// The hidden task builtin: runs the work queued for the interpreter thread.
void app_callback(inputs_t& in, outputs_t& out);
// The figure functions of zelvara/zv_builtin_graph/figure_functions.hpp.
void exportFigureImage(inputs_t& in, outputs_t& out);
void openFigureNumbers(inputs_t& in, outputs_t& out);
void closeAllGraphWindows(inputs_t& in, outputs_t& out);

// The target axes of a graphics builtin: the object named by a handle value (null when it is not
// registered), else the current axes of the current figure, both made when missing (created set
// then). With applyNextPlot the current figure's NextPlot is carried out first.
GraphicsBase* resolveAxes(const za_obj* handle, bool applyNextPlot, bool* created = nullptr);
// Carries out a figure's pending "replace" or "replacechildren": every child but the kept axes
// goes and the kept axes become current. The figure's NextPlot is "add" afterwards.
void prepareFigureForNewPlot(Figure* figure, Axis* kept);
// A no-output slot: the call is a statement whose result nobody uses.
bool noOutputWanted(const outputs_t& out);

}  // namespace zelv::graph
