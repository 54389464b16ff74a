#pragma once
// A contour plot: its grid, its levels and the joined contour lines its creator computed; the
// grid checks of later changes, the colour-data range and the legend entry.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "objects/contour_join.hpp"
#include "objects/draw_object.hpp"

namespace zelv::graph {

// Point lists tagged with their level, kept in one run of points: the cell segments or the cell
// fill polygons of a contour plot, in the order they were traced.
struct ContourPieces {
    std::vector<double> levels;
    std::vector<std::size_t> ends;  // one past each piece's last point
    std::vector<Point3> points;

    std::size_t size() const { return levels.size(); }
    std::span<const Point3> piece(std::size_t k) const {
        const std::size_t begin = k == 0 ? 0 : ends[k - 1];
        return {points.data() + begin, ends[k] - begin};
    }
    void add(double level, const Point3* p, std::size_t n) {
        levels.push_back(level);
        points.insert(points.end(), p, p + n);
        ends.push_back(points.size());
    }
};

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
    ContourPieces cellSegments, fillPolygons;
    // False while the fill polygons were not traced (an unfilled contour leaves them out).
    bool fillsTraced = false;
    // The joined lines of each level, ascending; clabel and the labels drawn read them.
    ContourLineMap contourLines;
    // Text properties every clabel call for this contour gave, and their names in first-given
    // order (the order they are applied in).
    std::unordered_map<std::string, value_ptr> namedValues;
    std::vector<std::string> namedOrder;
};

}  // namespace zelv::graph
