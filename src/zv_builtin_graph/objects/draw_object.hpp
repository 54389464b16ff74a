#pragma once
// The base of every plot object: a handle from the plot-object range, registration under its
// parent, the prepared line style and the font of its text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/graphics_base.hpp"
#include "objects/text_font.hpp"

namespace zelv::graph {

// How the markers of a line are drawn; the colours are null until a kind fills them.
struct StyleRecord {
    value_ptr markerSize;
    double edgeWidth = 1;
    std::string marker = "none";
    value_ptr edgeColor;
    value_ptr faceColor;
    value_ptr faceAlpha;
    value_ptr edgeAlpha;
};

struct DrawRecord {
    double lineWidth = 1;
    std::string lineStyle = "-";
    value_ptr color;
    value_ptr extraValue;
    StyleRecord style;
    DrawRecord();
};

// What a legend shows for a plot object: one record per drawn part ("line", "patch", ...).
struct LegendIcon {
    std::string variant;
    std::vector<std::string> parts;
    std::vector<DrawRecord> styles;
};

struct DrawTextRecord {
    std::string text;
    double values[4] = {0, 0, 0, 0};
};

// Private data of a plot kind, deleted with its object.
struct DrawPrivateData {
    virtual ~DrawPrivateData() = default;
};

struct DrawFont : GraphFont {
    double rotation = 0;
};

class DrawObject : public GraphicsBase {
public:
    // Takes the first free handle of 10001..1000000 (-10001..-1000000 under a negative parent);
    // throws when none is free, registering nothing. An unregistered parent leaves the object
    // unregistered with no properties.
    DrawObject(std::int32_t parentHandle, const std::string& type, const std::string& role);

    // Besides the base: a numeric SeriesIndex must be an integer; a set property's "<name>Mode"
    // becomes "manual"; DisplayName marks the display name manual even when refused.
    bool setProperty(const std::string& name, const value_ptr& value) override;
    bool setProperties(const std::unordered_map<std::string, value_ptr>& values) override;

    virtual DrawRecord lineStyleRecord() const;
    virtual LegendIcon legendIcon() const { return {}; }
    // Takes Color from the parent's colour order while ColorMode is "auto".
    virtual void applyAutoColor() {}
    virtual DrawTextRecord kindTextRecord() const { return {}; }
    virtual void kindPlotHook() {}
    // The size a legend (width, height) or a colour bar (its thickness in both) takes beside the
    // plot box, in pixels; 0 for kinds that take none.
    virtual void layoutExtent(double& width, double& height) const { width = height = 0; }

    // Copies the text colour and font properties into the drawing font.
    void updateTextStyle();
    const DrawFont& font() const { return font_; }
    const DrawRecord& drawRecord() const { return drawRecord_; }
    const std::string& displayNameMode() const { return displayNameMode_; }
    void setDisplayNameMode(const std::string& mode) { displayNameMode_ = mode; }

    static std::int32_t freeHandle(bool ui);

    std::unique_ptr<DrawPrivateData> privateData;
    // Cleared by kinds that fill `ranges` themselves instead of reading XData, YData and ZData.
    bool rangeFromData = true;
    value_ptr textColor;
    // Cleared when the property is set on the object itself; the axes place a label's alignment
    // and rotation only while they are set.
    bool autoRotation = true;
    bool autoHorizontalAlignment = true;
    bool autoVerticalAlignment = true;

protected:
    DrawRecord drawRecord_;
    DrawFont font_;
    std::string displayNameMode_ = "auto";
};

}  // namespace zelv::graph
