#pragma once
// A contour plot: its grid, its levels and the joined contour lines its creator computed; the
// grid checks of later changes, the colour-data range and the legend entry.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "objects/contour_join.hpp"
#include "objects/draw_object.hpp"

namespace zelv::graph {

class ContourObject : public DrawObject {
public:
    ContourObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);
    ~ContourObject() override;

    // LevelList within the ZData range, XData and YData fitting ZData (and settable at all), a
    // ZData of at least 2-by-2 that regenerates the grid while both data modes are "auto";
    // LevelStep returns LevelListMode to "auto". Refusals throw std::invalid_argument.
    bool setProperty(const std::string& name, const value_ptr& value) override;
    // The range of the non-NaN ZData values; false without any.
    bool queryRangeFirst(double* low, double* high) const override;
    DrawRecord lineStyleRecord() const override;
    // One line in the colour of the lowest height for one level, else three ellipses.
    LegendIcon legendIcon() const override;

    bool xyDataSettable = false;
    ContourLineMap contourLines;
    std::vector<std::pair<double, ContourPoints>> firstLevels, secondLevels;
    std::unordered_map<std::string, value_ptr> namedValues;
};

}  // namespace zelv::graph
