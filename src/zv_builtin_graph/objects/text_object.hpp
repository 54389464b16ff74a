#pragma once
// The plot object behind every text in an axes: the text builtin's objects, the axes' labels and
// titles, colour bar labels. Besides its properties it keeps what the renderer reads: the font,
// the box and alignment record, the anchor in window pixels and the rendered formula image.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "objects/draw_object.hpp"

namespace zelv::graph {

// A formula rendered to an image: width x height ARGB pixels, row by row from the top.
struct FormulaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool isNull() const { return width <= 0 || height <= 0; }
};

// Box style, alignment and the pixel rectangles of one laid-out text.
struct TextRecord {
    double lineWidth = 1;
    std::string lineStyle = "-";
    value_ptr edgeColor;
    value_ptr faceColor;
    double rotation = 0;
    // Points.
    double margin = 3;
    bool clipping = false;
    double boxOrigin[2] = {0, 0};
    std::string horizontalAlignment = "center";
    std::string verticalAlignment = "center";
    // x0, y0, width, height of the background and edge box, in pixels (y up).
    int boxRect[4] = {0, 0, 0, 0};
    // x, y of the lower-left corner of the text and its texture width and height.
    int textRect[4] = {0, 0, 0, 0};
};

class TextObject : public DrawObject {
public:
    TextObject(std::int32_t parentHandle, const std::string& type, const std::string& role);

    // Position clears the automatic position and rotation, Rotation and the alignments their own
    // flag; the value goes to the base store, then the cache part it feeds is refilled.
    bool setProperty(const std::string& name, const value_ptr& value) override;

    const TextRecord& layoutRecord() const { return layout_; }
    void setTextRecord(const TextRecord& record) { layout_ = record; }
    void updateFont();
    void updateTextRecord();
    // The lines as one formula block through the formula renderer; when it gives no image the
    // lines are drawn as text (an earlier image shows other lines).
    void renderFormulaImage();
    const FormulaImage& formulaImage() const { return image_; }
    void setFormulaImage(FormulaImage image) { image_ = std::move(image); }
    // The formula text last given to the renderer.
    const std::string& formulaText() const { return formulaText_; }
    // Anchor and rectangles for drawing; -1 stands for the parent axes.
    void layoutText(std::int32_t axesHandle);
    const std::vector<double>& anchor() const { return anchor_; }
    // The lines drawn: the formula image is used unless Interpreter is "none" or there is none.
    bool drawsImage() const;

    // The formula renderer: the renderer program through its client; unset, no text gets an image.
    static std::function<FormulaImage(const std::string& formula, const GraphFont& font)>& formulaRenderer();
    // The same for a list of formulas in one request: one image per formula, or none when
    // rendering failed. The single-formula renderer goes through it unless replaced.
    static std::function<std::vector<FormulaImage>(const std::vector<std::string>& formulas, const GraphFont& font)>&
    formulaListRenderer();

    bool autoPosition = true;
    // The contour plot whose label this text is; -1 for none.
    std::int32_t contourHandle = -1;

private:
    std::vector<double> anchor_;
    FormulaImage image_;
    std::string formulaText_;
    TextRecord layout_;
};

// The smallest power of two not below the rounded size; 1 for sizes that round to 1 or less.
int textureSize(double size);
// The lower-left corner of the bounding box of the w x h box at (x, y) turned by `degrees`
// counter-clockwise about (ax, ay): where a surface puts a turned text or image. Quarter turns
// are exact; an angle that is no number leaves the box as it is.
void turnedBoxCorner(double x, double y, double w, double h, double ax, double ay, double degrees, double& cornerX,
                     double& cornerY);

}  // namespace zelv::graph
