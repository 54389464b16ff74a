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

protected:
    // Checks a property map as a whole before any entry is stored.
    void checkMap(const NameValueMap& values) const;
    virtual const CoordinateRule& coordinates() const { return lineCoordinates; }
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
