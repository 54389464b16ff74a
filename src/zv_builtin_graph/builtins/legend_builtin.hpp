#pragma once
// The legend builtin, its argument grammar and the legend draw handler.
#include <cstdint>
#include <string>
#include <vector>

#include "builtins/graph_builtins.hpp"
#include "plotting/name_value.hpp"

namespace zelv::graph {

class Axis;
class DrawObject;

// What a legend call asks for: a target, a subset of plot objects, labels, one option word and
// the trailing Name-Value pairs.
struct LegendArguments {
    Axis* axes = nullptr;
    std::vector<DrawObject*> subset;
    std::vector<std::string> labels;
    // The rows of char-matrix labels joined by newlines; empty for other labels.
    std::string multiLineText;
    bool keywordGiven = false;
    bool off = false;
    std::string box;         // "on" or "off" from "boxon" / "boxoff"
    std::string visibility;  // "hide", "show" or "toggle"
    NameValueMap pairs;
};

LegendArguments parseLegendArguments(const inputs_t& in);
// Appends the plot objects a handle struct or a cell of them names; their axes must be one.
void collectLegendSubset(const value_ptr& value, std::vector<DrawObject*>& subset, std::int32_t& axesHandle);
void legend(inputs_t& in, outputs_t& out);

}  // namespace zelv::graph
