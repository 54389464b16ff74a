#pragma once
// Line-like plot objects: lines, stairs and stems, their series style and their coordinate check.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"

namespace zelv::graph {

struct NameValueMap;

// The dimensions of a numeric, char, logical or string array; empty for other values.
std::vector<long> valueDims(const za_obj& value);

// Colour, line style and marker from the parent axes' series order, each as far as its mode is
// "auto"; the result of the last store, true when none was made.
bool applyLineSeriesStyle(DrawObject& object);

// Which coordinates of a class must keep their length, and how a wrong one is reported.
struct CoordinateRule {
    std::vector<std::string> names;
    const char* sizeMessage;
    // Every new value must be a non-empty vector.
    bool vectorsOnly = false;
    // ZData must have as many elements as XData.
    bool zFollowsX = false;
};

extern const CoordinateRule lineCoordinates;
extern const CoordinateRule stairCoordinates;
extern const CoordinateRule stemCoordinates;

// Throws when the entries would leave the coordinates of different lengths. A lone entry is
// compared with its own stored value; several are compared with one another and with the stored
// coordinates they leave alone. Entries the rule does not name are passed over.
void checkCoordinates(const GraphicsBase& object, const CoordinateRule& rule,
                      const std::vector<std::pair<std::string, value_ptr>>& entries);

// True when the name is one of the four that restyle a series after a property map.
bool isSeriesStyleName(const std::string& name);

// The record of a line with markers: "auto" edges take Color, "auto" faces the axes' Color.
DrawRecord seriesLineRecord(const DrawObject& object);
// Color from the parent's series style while ColorMode is "auto"; black without one.
void applySeriesLineColour(DrawObject& object);
// Applies a map entry by entry through the object's setProperty, then the series style when an
// entry named a series property.
bool applyEntriesThenRestyle(DrawObject& object, const NameValueMap& values);

class LineObject : public DrawObject {
public:
    LineObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);
    bool setProperty(const std::string& name, const value_ptr& value) override;
    bool applyProperties(const NameValueMap& values) override;
    DrawRecord lineStyleRecord() const override;
    LegendIcon legendIcon() const override;
    void applyAutoColor() override;

    std::vector<Point3> polarPoints;
    bool warnInvalidMarkerIndices = true;
    bool markerPass = true;
    // Cleared for a line made of one repeated point value: only its markers are drawn.
    bool showPolyline = true;

private:
    bool checkOnSet_ = true;
};

class StairObject : public DrawObject {
public:
    StairObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);
    bool setProperty(const std::string& name, const value_ptr& value) override;
    bool applyProperties(const NameValueMap& values) override;
    DrawRecord lineStyleRecord() const override;
    LegendIcon legendIcon() const override;
    void applyAutoColor() override;
    // The markers drawn at the corners; "auto" colours resolved to Color.
    StyleRecord markerStyle() const;

private:
    bool checkOnSet_ = true;
};

class StemObject : public DrawObject {
public:
    StemObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);
    bool setProperty(const std::string& name, const value_ptr& value) override;
    bool applyProperties(const NameValueMap& values) override;
    DrawRecord lineStyleRecord() const override;
    LegendIcon legendIcon() const override;
    void applyAutoColor() override;
    bool applySeriesStyle();

private:
    bool checkOnSet_ = true;
};

}  // namespace zelv::graph

namespace zelv::graph {

// ---- Error bars and constant lines ----

extern const CoordinateRule errorBarCoordinates;

class ErrorBarObject : public DrawObject {
public:
    ErrorBarObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);
    bool setProperty(const std::string& name, const value_ptr& value) override;
    bool applyProperties(const NameValueMap& values) override;
    DrawRecord lineStyleRecord() const override;
    // "variant": "v" with only Y deltas, "all" with both kinds, "h" otherwise.
    LegendIcon legendIcon() const override;
    void applyAutoColor() override;
    // CapSize (points) in screen pixels, rounded.
    double capSizePixels() const;
    // The bars: the line's colour and width, always solid.
    DrawRecord barStyle() const;

private:
    bool checkOnSet_ = true;
};

class ConstantLineObject : public DrawObject {
public:
    ConstantLineObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);
    // Value also moves the data limits of its axis, so that the axes include the line.
    bool setProperty(const std::string& name, const value_ptr& value) override;
    bool applyProperties(const NameValueMap& values) override;
    DrawRecord lineStyleRecord() const override;
    LegendIcon legendIcon() const override;
    void applyAutoColor() override;

    // Per axis: (smallest positive, largest negative) of the line's limits, for log scales.
    std::pair<double, double> signedLimits[3] = {{1, -1}, {1, -1}, {1, -1}};
};

// ---- Function lines ----

// The number of parameters of a function handle's text: -1 without a parameter list.
int functionHandleArgumentCount(const za_obj& handle);
// A function handle's text after its parameter list, one leading blank dropped.
std::string functionHandleBody(const za_obj& handle);
// "%f" without trailing zeros and dangling point: 2.5 -> "2.5", 3 -> "3", 1e-7 -> "0".
std::string numberDisplayText(double v);
// Digits with at most one point become a double, other texts stay text; an empty text, two
// points, or digits that spell no double raise "无效表达式。".
value_ptr numberOrTextValue(const std::string& text);
// What a legend shows for a function, a number or a text; `oneVariable` is the refusal of a
// handle without exactly one parameter.
std::string functionDisplayText(const za_obj& value, const char* oneVariable);
// Only acts on "MeshDensity": the value must be a whole number of at least 1.
void checkMeshDensity(const std::string& name, const za_obj& value);
// An increasing finite real 1-by-2 row; equal ends pass.
void checkIncreasingRange(const za_obj& value);

class FunctionLineObject : public DrawObject {
public:
    FunctionLineObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);
    bool setProperty(const std::string& name, const value_ptr& value) override;
    bool applyProperties(const NameValueMap& values) override;
    DrawRecord lineStyleRecord() const override;
    LegendIcon legendIcon() const override;
    void applyAutoColor() override;

    // The MeshDensity 1 warning is printed once per setting of the value.
    bool warnMeshDensity = true;
};

class ParameterizedFunctionLineObject : public DrawObject {
public:
    ParameterizedFunctionLineObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);
    bool setProperty(const std::string& name, const value_ptr& value) override;
    bool applyProperties(const NameValueMap& values) override;
    DrawRecord lineStyleRecord() const override;
    LegendIcon legendIcon() const override;
    void applyAutoColor() override;

    // Display texts of XFunction, YFunction and ZFunction.
    std::string functionTexts[3];
    bool warnMeshDensity = true;
};

}  // namespace zelv::graph
