#pragma once
// Plots of functions rather than data: the one evaluation of a user's function for a plot object,
// the sampling of function lines, the fplot argument record, and the function line draw handler.
#include <memory>
#include <string>
#include <vector>

#include "builtins/graph_builtins.hpp"
#include "plotting/name_value.hpp"

namespace zelv::graph {

class GraphicsBase;
class Axis;
class OpenglRender;

// The function's values at x: a handle through the interpreter (with extra as second input when
// it takes two or more), a numeric constant spread over x's shape, anything else x itself.
// Throws std::invalid_argument for a result of the wrong size, a complex one, or one that cannot
// be plotted; the user's own errors pass unchanged. The graphics call depth is back on every path.
value_ptr evaluatePlotFunction(value_ptr& result, const value_ptr& function, const value_ptr& x, const value_ptr& extra,
                               GraphicsBase* object);
// Runs inputs[0] on the rest under a raised call depth with the object's axes current; returns
// only for a real numeric or logical result in outputs[0].
void callPlotFunction(std::vector<value_ptr>& inputs, std::vector<std::shared_ptr<za_obj>>& outputs,
                      GraphicsBase* object);

// A new 1-by-n double row.
value_ptr makeRowValue(const std::vector<double>& numbers);
// Shortens the (x, y) rows of a straight line to about 21 points; anything else stays.
void thinStraightLine(std::vector<value_ptr>& data, const value_ptr& function);
// Samples and stores XData, YData and ZData of each function line of the list ("Fplot" objects).
void sampleFunctionLines(const std::vector<GraphicsBase*>& objects,
                         const std::unordered_map<std::string, value_ptr>& changed);
// The marker positions of a sampled function line: all points when there are at most allUpTo,
// else meshDensity points spread over them (the last one last).
std::vector<std::size_t> functionLineMarkerIndices(std::size_t points, long meshDensity, std::size_t allUpTo = 50);
// Of n samples of a straight line, every (n div divisor)-th and the last.
std::vector<std::size_t> straightLineSamples(std::size_t n, std::size_t divisor);
// The MeshDensity 1 warning of a function line or surface, once per setting of the value.
void warnMeshDensityOnce(GraphicsBase* line);

struct FplotArguments {
    std::vector<double> interval;
    std::vector<value_ptr> constants;
    value_ptr functions[2];
    NameValueMap nameValues;
    NameValueMap properties;
    bool plotRequested = true;
    bool singleFunction = true;
    bool textFunctionSeen = false;
};

// first: 1 when inputs[0] is an axes, else 0.
void parseFplotArguments(const inputs_t& in, FplotArguments& args, std::size_t first);
void createFunctionLines(FplotArguments& args, Axis& axes);
void fplotBody(inputs_t& in, outputs_t& out);
void drawFunctionLineOn(OpenglRender& render, GraphicsBase* object);

// fplot3: one parametric curve in three dimensions, sampled at 600 points.
void fplot3Body(inputs_t& in, outputs_t& out);
void updateFplot3Data(const std::vector<GraphicsBase*>& objects,
                      const std::unordered_map<std::string, value_ptr>& changed);
// Thins the three sample rows of a straight line in space to 31 points.
void reduceStraightLine(std::vector<value_ptr>& results);
void drawFplot3On(OpenglRender& render, GraphicsBase* object);

}  // namespace zelv::graph
