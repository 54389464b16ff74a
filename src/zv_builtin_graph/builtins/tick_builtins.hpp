#pragma once
// Tick values, tick labels, tick-label angles and scales of cartesian axes, and the limits, tick
// values and tick labels of polar axes: one body per family, with the label reader and the
// number-to-label rule that the cartesian and polar label builtins share.
#include <cstddef>
#include <string>
#include <vector>

#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

// tickProperty: "XTick", "YTick" or "ZTick".
void axisTicks(inputs_t& in, outputs_t& out, const char* tickProperty);
// axis: 0, 1 or 2.
void axisTickLabels(inputs_t& in, outputs_t& out, int axis);
// builtinName: "xtickangle", "ytickangle", "ztickangle" or "rtickangle".
void axisTickAngle(inputs_t& in, outputs_t& out, const char* builtinName);
// scaleProperty: "XScale", "YScale" or "ZScale".
void axisScale(inputs_t& in, outputs_t& out, const char* scaleProperty);
// theta: the angular axis, else the radial one.
void polarLimits(inputs_t& in, outputs_t& out, bool theta);
void polarTicks(inputs_t& in, outputs_t& out, bool theta);
void polarTickLabels(inputs_t& in, outputs_t& out, bool theta);

namespace tick_rows {
inline constexpr char xTick[] = "XTick";
inline constexpr char yTick[] = "YTick";
inline constexpr char zTick[] = "ZTick";
inline constexpr char xTickAngle[] = "xtickangle";
inline constexpr char yTickAngle[] = "ytickangle";
inline constexpr char zTickAngle[] = "ztickangle";
inline constexpr char rTickAngle[] = "rtickangle";
inline constexpr char xScale[] = "XScale";
inline constexpr char yScale[] = "YScale";
inline constexpr char zScale[] = "ZScale";
inline constexpr bool thetaAxis = true;
inline constexpr bool radialAxis = false;
}  // namespace tick_rows

// A number as a tick label: "%f" without its trailing zeros and dangling point; NaN and the
// infinities as "NaN", "Inf" and "-Inf".
std::string numberLabel(double x);
// A complex number as a tick label: "1+2i", "1-2i".
std::string complexLabel(double re, double im);

// The labels a tick-label argument gives: every element of a string array, one per row of a char
// array, one per number, one per element of a cell of char vectors. The polar form takes at most
// `ticks` labels from numbers (complex ones too) and also reads cells that mix texts, numbers and
// empty arrays, and a 1-by-0 char array gives no label there (one empty label otherwise). False
// for any other argument.
bool readTickLabels(const value_ptr& value, bool polar, std::size_t ticks, std::vector<std::string>& labels);

}  // namespace zelv::graph
