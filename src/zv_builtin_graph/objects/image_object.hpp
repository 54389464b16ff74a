#pragma once
// An image in axes: indexed or true-colour CData placed by the centres of its first and last
// pixels (XData, YData), with the extent it adds to the axes' limits and the colour and opacity
// textures its drawing reads. A new image shows the library's 64-by-64 default picture.
#include <cstdint>
#include <string>

#include <zelvara/zv_core/matrix.hpp>

#include "objects/draw_object.hpp"

namespace zelv::graph {

class ImageObject : public DrawObject {
public:
    ImageObject(std::int32_t parentHandle, const std::string& type, const std::string& kind);

    // Refuses empty or non-finite XData and YData, a CData whose third dimension is not 3 and
    // an AlphaData array of another size than CData, changing nothing; a new CData resizes
    // XData and YData until the caller has set them.
    bool setProperty(const std::string& name, const value_ptr& value) override;
    // [0 1] for true colour, else the finite values of the first page (an inverted pair of the
    // largest finite doubles without any).
    bool queryRangeFirst(double* low, double* high) const override;
    // Under "scaled" and "direct" only.
    bool queryRangeSecond(double* low, double* high) const override;

    // Rows by columns by 3, in [0, 1]; empty without CData.
    matrix<double> colorTexture() const;
    // The same for other values coloured as this image colours its CData (a part of it, say).
    matrix<double> colorTextureOf(const value_ptr& cdata) const;
    // Rows by columns of opacities; empty without CData.
    matrix<double> alphaTexture() const;

    bool xReversed = false;
    bool yReversed = false;
    bool xDataSet = false;
    bool yDataSet = false;
    // False once an empty CData and a short XData or YData leave no extent to add to the limits.
    bool extentValid = true;
    // CData given as unsigned integers: colormap indices count from 0.
    bool unsignedIntegerCData = false;

private:
    void updateExtent();
};

}  // namespace zelv::graph
