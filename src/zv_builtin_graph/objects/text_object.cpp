/*
 * Keeps a text's drawing font, layout record and formula image in step with its properties, and
 * places the text in pixels. setProperty stores a value and then refreshes just what depends on
 * it: the font, the layout record or the rendered image. layoutText later turns the stored
 * position into a pixel anchor, measures the image or the plain lines, and fills the rectangles of
 * the box and the text. A property change does not move those rectangles by itself; layoutText has
 * to run again after it.
 */
#include "objects/text_object.hpp"

#include <algorithm>
#include <cmath>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/handle_registry.hpp"
#include "objects/value_text.hpp"
#include "text/formula_spans.hpp"
#include "text/formula_text.hpp"
#include "text/text_measure.hpp"
#include "text/text_raster.hpp"

namespace zelv::graph {

// The smallest power of two that holds the rounded size: 100.4 rounds to 100 and gives 128, while
// 128.4 rounds to 128 and stays there.
int textureSize(double size) {
    const double rounded = std::round(size);
    // Written as a negation so that NaN, which fails any comparison, also ends as 1.
    if (!(rounded > 1)) return 1;
    // The cap keeps the doubling below within the range of int.
    if (rounded > 1 << 30) return 1 << 30;
    int p = 1;
    while (p < rounded) p <<= 1;
    return p;
}

TextObject::TextObject(std::int32_t parentHandle, const std::string& type, const std::string& role)
    : DrawObject(parentHandle, type, role) {
    updateFont();
    updateTextRecord();
}

// Returns a reference to one function shared by all texts, so assigning to it replaces the
// renderer. The default passes its formula as a list of one to formulaListRenderer, looked up at
// each call, so replacing that one takes effect here too.
std::function<FormulaImage(const std::string&, const GraphFont&)>& TextObject::formulaRenderer() {
    static std::function<FormulaImage(const std::string&, const GraphFont&)> renderer =
        [](const std::string& formula, const GraphFont& font) {
            const auto& list = formulaListRenderer();
            std::vector<FormulaImage> images = list ? list({formula}, font) : std::vector<FormulaImage>{};
            return images.empty() ? FormulaImage{} : std::move(images.front());
        };
    return renderer;
}

// The shared renderer for several formulas in one go; the default returns one image per result of
// textStyleOf, in the same order.
std::function<std::vector<FormulaImage>(const std::vector<std::string>&, const GraphFont&)>&
TextObject::formulaListRenderer() {
    static std::function<std::vector<FormulaImage>(const std::vector<std::string>&, const GraphFont&)> renderer =
        [](const std::vector<std::string>& formulas, const GraphFont& font) {
            std::vector<FormulaImage> images;
            for (const RenderedFormula& f : textStyleOf(formulas, font)) images.push_back(formulaImageOf(f.image));
            return images;
        };
    return renderer;
}

// Turns the box's four corners about the anchor (ax, ay) and returns the lowest x and y among
// them. The inputs are copies, so a caller may pass the same variables as x, y and as outputs.
void turnedBoxCorner(double x, double y, double w, double h, double ax, double ay, double degrees, double& cornerX,
                     double& cornerY) {
    cornerX = x;
    cornerY = y;
    // A full turn or an unusable angle leaves the corner where it was.
    if (!std::isfinite(degrees) || std::fmod(degrees, 360.0) == 0) return;
    double c = 0, s = 0;
    // Quarter turns use exact sines and cosines, since std::cos of 90 degrees in radians is not
    // quite 0 and could push a coordinate across a pixel border.
    switch (quarterTurns(degrees)) {
        case 1:
            s = 1;
            break;
        case 2:
            c = -1;
            break;
        case 3:
            s = -1;
            break;
        default:
            c = std::cos(degrees * M_PI / 180.0);
            s = std::sin(degrees * M_PI / 180.0);
    }
    const double dx = x - ax, dy = y - ay;
    double lowX = INFINITY, lowY = INFINITY;
    // Example: a box 4 wide and 2 high at its anchor (10, 10), turned by 90 degrees, has c = 0 and
    // s = 1; the lowest offsets are -2 and 0, so the corner is (8, 10).
    for (const double u : {dx, dx + w})
        for (const double v : {dy, dy + h}) {
            lowX = std::min(lowX, u * c - v * s);
            lowY = std::min(lowY, u * s + v * c);
        }
    cornerX = ax + lowX;
    cornerY = ay + lowY;
}

bool TextObject::setProperty(const std::string& name, const value_ptr& value) {
    // Read before the store, because afterwards the old interpreter could no longer be compared.
    const std::string previousInterpreter = getStringProperty("Interpreter");
    if (!GraphicsBase::setProperty(name, value)) return false;
    // A position given explicitly ends automatic placement, and automatic rotation with it.
    if (name == "Position") autoPosition = autoRotation = false;
    if (name == "Rotation") autoRotation = false;
    if (name == "HorizontalAlignment") autoHorizontalAlignment = false;
    if (name == "VerticalAlignment") autoVerticalAlignment = false;
    const std::string lower = lowerAscii(name);
    if (lower == "interpreter") {
        if (!equalsIgnoringCase(previousInterpreter, getStringProperty("Interpreter"))) renderFormulaImage();
    } else if (lower.find("font") != std::string::npos || lower == "color") {
        // The font must be refreshed first, as the renderer draws the formula with font_.
        updateFont();
        renderFormulaImage();
    } else if (lower == "rotation" || lower == "margin" || lower == "linestyle" || lower == "horizontalalignment" ||
               lower == "verticalalignment" || lower == "clipping" || lower == "edgecolor" ||
               lower == "backgroundcolor" || lower == "linewidth") {
        // These properties affect the layout record but not the formula's image, so nothing is
        // rendered again.
        updateTextRecord();
    } else if (lower == "string") {
        renderFormulaImage();
    }
    return true;
}

void TextObject::updateFont() {
    // The drawing font of the base, refilled from this object's own properties.
    font_.fontName = getStringProperty("FontName");
    font_.fontWeight = getStringProperty("FontWeight");
    font_.fontAngle = getStringProperty("FontAngle");
    font_.fontUnits = getStringProperty("FontUnits");
    font_.fontSmoothing = getStringProperty("FontSmoothing");
    font_.fontSize = getDoubleProperty("FontSize");
    // Without a Color value the previous colour stays, so the font keeps a usable one.
    if (value_ptr c = getPropertyValue("Color")) {
        font_.textColor = c;
        textColor = c;
    }
    font_.rotation = getDoubleProperty("Rotation");
}

void TextObject::updateTextRecord() {
    layout_.rotation = getDoubleProperty("Rotation");
    layout_.margin = getDoubleProperty("Margin");
    layout_.lineStyle = getStringProperty("LineStyle");
    layout_.horizontalAlignment = getStringProperty("HorizontalAlignment");
    layout_.verticalAlignment = getStringProperty("VerticalAlignment");
    layout_.clipping = getStringProperty("Clipping") == "on";
    layout_.lineWidth = getDoubleProperty("LineWidth");
    if (value_ptr c = getPropertyValue("EdgeColor")) layout_.edgeColor = c;
    if (value_ptr c = getPropertyValue("BackgroundColor")) layout_.faceColor = c;
    // The rotation is held in both records; updating the font here spares a Rotation change the
    // full font refresh.
    font_.rotation = layout_.rotation;
}

// Renders all lines as one block. On an empty text, the interpreter "none" or an unset renderer it
// returns early and the former image stays in image_; drawsImage checks the interpreter so that
// such an image is not used for plain text.
void TextObject::renderFormulaImage() {
    const std::vector<std::string> lines = getStringVectorProperty("String");
    if (lines.empty()) return;
    if (equalsIgnoringCase(getStringProperty("Interpreter"), "none")) return;
    formulaText_ = formulaBlock(lines);
    const auto& renderer = formulaRenderer();
    if (!renderer) return;
    FormulaImage image = renderer(formulaText_, font_);
    image_ = std::move(image);
}

bool TextObject::drawsImage() const {
    return !image_.isNull() && !equalsIgnoringCase(getStringProperty("Interpreter"), "none");
}

// Works in pixels with y pointing up: find the anchor, measure, shift by the alignment, then write
// the box and text rectangles. A handle of -1 stands for the text's own parent.
void TextObject::layoutText(std::int32_t axesHandle) {
    if (axesHandle == -1) axesHandle = parent;
    // Cleared first, so an empty anchor marks a position that is too short or does not convert to
    // finite pixels; the rectangles then keep their earlier values.
    anchor_.clear();
    const std::vector<double> position = getDoubleVectorProperty("Position");
    if (position.size() >= 2) {
        const Point3 p{position[0], position[1], position.size() > 2 ? position[2] : 0.0};
        const std::string units = getStringProperty("Units");
        const std::vector<Point3> pixels =
            units == "pixels" ? std::vector<Point3>{p} : convertAxesPoints({p}, units, "pixels", axesHandle);
        if (!pixels.empty() && std::isfinite(pixels[0].x) && std::isfinite(pixels[0].y))
            anchor_ = {pixels[0].x, pixels[0].y};
    }
    const std::vector<std::string> lines = getStringVectorProperty("String");
    if (lines.empty() || anchor_.empty()) return;

    double width = 0, height = 0, h1 = 0, ascent = 0, descent = 0, leading = 0;
    int texW = 0, texH = 0;
    if (drawsImage()) {
        width = image_.width;
        height = image_.height;
        // An image is used at its own size, whereas plain text gets power-of-two extents.
        texW = static_cast<int>(std::round(width));
        texH = static_cast<int>(height);
    } else {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const TextExtent e = measureText(lines[i], font_);
            // Lines are stacked: two lines of 40 by 12 and 60 by 12 pixels make a block of 60 by
            // 24, with textures of 64 by 32. The font metrics come from the first line.
            width = std::max(width, e.width);
            height += e.height;
            if (i == 0) {
                h1 = e.height;
                ascent = e.ascent;
                descent = e.descent;
                leading = e.leading;
            }
        }
        texW = textureSize(width);
        texH = textureSize(height);
    }
    const std::string horizontal = getStringProperty("HorizontalAlignment");
    const std::string vertical = getStringProperty("VerticalAlignment");
    double x = anchor_[0], y = anchor_[1];
    const double ppi = screenDpi(uiSide != 0, true);
    // Refreshes margin and rotation before they are used below.
    updateTextRecord();
    // The margin is in points, 72 to the inch: 3 points at 96 pixels per inch are 4 pixels.
    const double m = layout_.margin * ppi / 72;
    // For a single plain line, half of the height not taken by ascent and descent; it shifts the
    // box and not the text.
    const double o =
        lines.size() == 1 && equalsIgnoringCase(getStringProperty("Interpreter"), "none") ? (h1 - ascent - descent) / 2 : 0;
    if (horizontal == "center")
        x -= width / 2;
    else if (horizontal == "right")
        x -= width;
    // From here y is the text's lower edge, so "top" moves down by the whole height. For an image
    // leading and descent are 0, so "cap" equals "top", and "bottom" and "baseline" stay on the
    // anchor.
    if (vertical == "middle")
        y -= height / 2;
    else if (vertical == "top")
        y -= height;
    else if (vertical == "cap")
        y -= height - leading;
    else if (vertical == "bottom")
        y -= leading;
    else if (vertical == "baseline")
        y -= leading - descent;
    // The box is taken before the turn below and so describes the unturned text, widened by the
    // margin on all four sides.
    layout_.boxRect[0] = static_cast<int>(x - m);
    layout_.boxRect[1] = static_cast<int>(y - m + o);
    layout_.boxRect[2] = static_cast<int>(width + 2 * m);
    layout_.boxRect[3] = static_cast<int>(2 * m + height);
    layout_.boxOrigin[0] = layout_.boxRect[0];
    layout_.boxOrigin[1] = layout_.boxRect[1];
    // A turned text turns about its anchor: its raster, the bounding box of the turned one, goes
    // where the turned box's lowest left corner lands.
    turnedBoxCorner(x, y, width, height, anchor_[0], anchor_[1], layout_.rotation, x, y);
    layout_.textRect[0] = static_cast<int>(x);
    layout_.textRect[1] = static_cast<int>(y);
    // The extents are those of the texture, which for plain text can exceed the measured width and
    // height.
    layout_.textRect[2] = texW;
    layout_.textRect[3] = texH;
    layout_.horizontalAlignment = horizontal;
    layout_.verticalAlignment = vertical;
}

}  // namespace zelv::graph
