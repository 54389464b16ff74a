#pragma once
// Rectangles in an axes: position, curvature, colours and the edge colour from the colour order.
#include <cstdint>
#include <string>

#include "objects/draw_object.hpp"

namespace zelv::graph {

class RectangleObject : public DrawObject {
public:
    RectangleObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);
    // Refused values throw std::invalid_argument and change nothing; a new Position widens the
    // x and y ranges to include it.
    bool setProperty(const std::string& name, const value_ptr& value) override;
    DrawRecord lineStyleRecord() const override;
    // EdgeColor from the parent's colour order while EdgeColorMode is "auto" and SeriesIndex is
    // a number; the mode stays "auto".
    void applyAutoColor() override;

    static void checkValue(const std::string& name, const value_ptr& value);
};

}  // namespace zelv::graph
