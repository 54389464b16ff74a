#pragma once
// The builtins and internal functions of the graphics library. The bodies run inside the entry
// frame (builtins/entry_frame.hpp); a builtin that runs another's body calls the body.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::graph {

using inputs_t = std::vector<std::shared_ptr<const za_obj>>;
using outputs_t = std::vector<std::shared_ptr<za_obj>>;
using value_ptr = std::shared_ptr<const za_obj>;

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
// set's registered entry: set in the graphics frame, where a change of axes limits alone puts off
// the axes' refresh until the next taking of graphicsMutex, so that a run of sets refreshes once.
void setEntry(inputs_t& in, outputs_t& out);
void reset(inputs_t& in, outputs_t& out);
// The object tree: children, ancestors, handle tests and placeholders.
void allchild(inputs_t& in, outputs_t& out);
void ancestor(inputs_t& in, outputs_t& out);
void isgraphics(inputs_t& in, outputs_t& out);
void ishandle(inputs_t& in, outputs_t& out);
void gobjects(inputs_t& in, outputs_t& out);
void findobj(inputs_t& in, outputs_t& out);
void findall(inputs_t& in, outputs_t& out);
// Clearing axes and figures.
void cla(inputs_t& in, outputs_t& out);
void clf(inputs_t& in, outputs_t& out);
// Closing figures, deleting files and objects, and the figure window builtins.
void close(inputs_t& in, outputs_t& out);
void deleteBuiltin(inputs_t& in, outputs_t& out);
void shg(inputs_t& in, outputs_t& out);
void refresh(inputs_t& in, outputs_t& out);
void setToolBarVisible(inputs_t& in, outputs_t& out);
void recycle(inputs_t& in, outputs_t& out);
// The switch that recycle sets: delete moves files to the recycle folder instead of removing them.
bool recycleEnabled();

// Colour maps, colour order and colour conversions.
void namedColormap(inputs_t& in, outputs_t& out, const char* name);
void colormap(inputs_t& in, outputs_t& out);
void colororder(inputs_t& in, outputs_t& out);
void rgb2gray(inputs_t& in, outputs_t& out);
void hex2rgb(inputs_t& in, outputs_t& out);
void rgb2hex(inputs_t& in, outputs_t& out);
// name: "rgb2hsv" or "hsv2rgb".
void convertColorSpace(inputs_t& in, outputs_t& out, const char* name);

// The figure that holds an object (the object itself for a figure); null when none does.
Figure* containingFigure(GraphicsBase* object);
// Checks inputs[index] and stores it as the target's colormap; nothing when index is past them.
void applyColormapArgument(GraphicsBase* target, std::size_t index, const inputs_t& in);
// The target's colormap as an m-by-3 double matrix into out[0]; a named map read back from a
// figure with a pending default gives 256 rows and ends the pending state.
void writeColormapOutput(GraphicsBase* target, outputs_t& out);
// out[0] becomes an n-by-3 double matrix of the rows.
void writeRowsOutput(const std::vector<std::array<double, 3>>& rows, outputs_t& out);
// Adds the colour a text names (a colour name, a leading part of one, "#rgb" or "#rrggbb");
// "default" with allowDefault makes the rows the default colour order. Throws otherwise.
void parseColorText(const std::string& text, std::vector<std::array<double, 3>>& rows, bool allowDefault);
// Checks the colour argument inputs[index], writes the rows (unless no result is wanted), then
// stores them in the figure and its axes, or in the axes. Nothing for a null target.
void applyColorOrderArgument(const inputs_t& in, outputs_t& out, GraphicsBase* target,
                             std::vector<std::array<double, 3>>& rows, std::size_t index);

// The hidden task builtin: runs the work queued for the interpreter thread.
void app_callback(inputs_t& in, outputs_t& out);
// The figure functions of zelvara/zv_builtin_graph/figure_functions.hpp.
void exportFigureImage(inputs_t& in, outputs_t& out);
void openFigureNumbers(inputs_t& in, outputs_t& out);
void simulateFigureInput(inputs_t& in, outputs_t& out);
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
