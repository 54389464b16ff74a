// piechart: the chart object in a figure or container, taking the place of the current axes, and
// the "Piechart" draw handler (wedges, labels, title and legend).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/legend_object.hpp"
#include "objects/pie_chart.hpp"
#include "objects/text_object.hpp"
#include "objects/type_handlers.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"
#include "plot2d/chart_parent.hpp"
#include "plot2d/pie_plots.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "schema/schema_registry.hpp"
#include "objects/property_map.hpp"
#include "queue/callback_queue.hpp"
#include "render/opengl_render.hpp"
#include "text/text_measure.hpp"

namespace zelv::graph {

namespace {

const char* const badData = "将数据指定为由非负数值组成的向量。";

// One size of 1 is enough, so a scalar and a 1-by-0 value pass while a 0-by-0 one does not.
bool isVectorShape(const za_obj& v) {
    const long r = rowsOf(v), c = colsOf(v);
    return ndimsOf(v) == 2 && (r == 1 || c == 1);
}

// The data as a double value of its own shape; refused data throws before anything changes.
value_ptr checkedData(const value_ptr& v) {
    // The range test leans on the order of the type codes. Null gets -1 and is refused first.
    // Logical data are let through here only to reach their own message further down, and complex
    // data are refused by the separate test.
    const int t = v ? v->type() : -1;
    if (!v || !((t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE) || t == ZA_LOGICAL) || !isVectorShape(*v))
        msg::arg_error(badData);
    if (isComplexValue(v)) msg::arg_error(badData);
    if (t == ZA_LOGICAL) msg::arg_error("暂不支持输入逻辑值。");
    const std::vector<double> d = realElements(*v);
    // NaN and infinity are refused along with negative values, so the chart does not drop elements
    // the way pieLayout does.
    for (double x : d)
        if (!std::isfinite(x) || x < 0) msg::arg_error(badData);
    auto* m = new matrix<double>(rowsOf(*v), colsOf(*v));
    for (std::size_t k = 0; k < d.size(); ++k) (*m)(static_cast<long>(k)) = d[k];
    return GraphicsBase::wrapMatrixValue(ZA_DOUBLE, m);
}

// A colour property: a triple, "flat", or none.
struct ColourMode {
    bool flat = false;
    std::vector<double> rgb;
};
// Null, a text other than "flat", and fewer than three numbers all end with flat unset and rgb
// empty, which stands for no colour. Numbers beyond the third are ignored.
ColourMode colourMode(const value_ptr& v) {
    ColourMode m;
    if (!v) return m;
    if (v->type() == ZA_CHAR || v->type() == ZA_STRING) {
        const auto t = isTextScalar(*v) ? textOf(*v) : std::nullopt;
        m.flat = t && equalsIgnoringCase(*t, "flat");
        return m;
    }
    const std::vector<double> c = numbersOf(*v);
    if (c.size() >= 3) m.rgb = {c[0], c[1], c[2]};
    return m;
}

// Row i of the colour order for "flat"; the axes schema's default order when the chart has none.
std::vector<double> wedgeColour(const ColourMode& mode, const std::vector<std::vector<double>>& order, std::size_t i) {
    // Without "flat" all wedges get the same colour, and an empty one is passed on as it is.
    if (!mode.flat) return mode.rgb;
    // The lambda runs once, at the first "flat" lookup, and its result is kept for the life of the
    // program. A failed load is kept too, as an empty list.
    static const std::vector<std::vector<double>> defaults = [] {
        std::vector<std::vector<double>> rows;
        PropertyMap axesDefaults;
        if (!PropertySchemaRegistry::instance().loadDefaults("Axes", axesDefaults)) return rows;
        const PropertyMap::Entry* e = axesDefaults.find("ColorOrder");
        const value_ptr v = e ? e->value : nullptr;
        if (!v) return rows;
        const long r = rowsOf(*v);
        const std::vector<double> d = numbersOf(*v);
        // The matrix lies column by column, so the three parts of a colour are r apart: with 7
        // rows, row 0 is made of d[0], d[7] and d[14]. The size test keeps the last index inside
        // d.
        if (r > 0 && d.size() >= static_cast<std::size_t>(3 * r))
            for (long k = 0; k < r; ++k) rows.push_back({d[k], d[k + r], d[k + 2 * r]});
        return rows;
    }();
    const auto& rows = order.empty() ? defaults : order;
    if (rows.empty()) return {};
    // Colours repeat when there are more wedges than rows: with 7 rows, wedge 7 takes row 0 again.
    // The empty test above keeps the modulus from being zero.
    const std::vector<double>& row = rows[i % rows.size()];
    return row.size() >= 3 ? std::vector<double>{row[0], row[1], row[2]} : std::vector<double>{};
}

void drawPieChartObject(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawPieChartOn(*render, object);
}

const TypeHandlerRow pieChartTypeHandlers[] = {{"Piechart", &drawPieChartObject, nullptr}};
// Initialising this constant enters the table, so no function has to be called for it; the comma
// expression just supplies the 0.
const int pieChartTypeHandlersEntered = (registerTypeHandlers(pieChartTypeHandlers), 0);

}  // namespace

// Works in stages: the arguments are checked and gathered in a bag, placeChart settles the parent,
// and then the inner axes and the chart are built and filled. Data and names are dealt with before
// placeChart, so bad data end the call before a place is prepared. The two try blocks differ
// because the inner axes change owner between them.
void piechartBody(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    HandleRegistry& registry = HandleRegistry::instance();
    ChartPlace place;
    // first is the index of the data: 1 when a parent leads the arguments, else 0.
    const std::size_t first = chartParentArguments(in, place);
    if (first == 1 && in.size() == 1) msg::arg_error("输入参数太少。");
    NameValueMap bag;
    std::size_t count = 0;
    applyNameValuePairs(in, "PieChart", count, bag);
    // count covers what stands before the name-value pairs, so it must be first + 1 for data alone
    // or first + 2 with names. A parent, data and names give first = 1 and count = 3.
    if (count < first + 1 || count > first + 2) msg::arg_error("数据个数错误。");
    bag.set("Data", checkedData(in[first]));
    if (count == first + 2) {
        value_ptr names = in[first + 1];
        PieChartObject::normalizeNames(names, numelOf(*in[first]));
        bag.set("Names", names);
    }
    placeChart(in, place, "不支持将 PieChart 添加到 %s。请关闭 hold。");
    GraphicsBase* parent = place.parent;
    const bool figureCreated = place.figureCreated;

    // The inner axes are made under the parent but belong to the chart, so they are taken out of
    // the registry and the parent's child list straight away. Until setInnerAxes this function is
    // their only owner.
    auto* inner = new Axes(parent->handle, "Axes", true);
    registry.insert(inner->handle, nullptr);
    registry.erase(inner->handle);
    parent->removeChild(inner->handle);
    PieChartObject* chart = nullptr;
    try {
        chart = new PieChartObject(parent->handle, "PieChart");
    } catch (const std::invalid_argument&) {
        // No chart exists yet to take the inner axes along, so they are deleted by hand. The
        // parent goes only if this call created it.
        delete inner;
        if (figureCreated) deleteGraphicsObject(parent);
        throw;
    }
    try {
        chart->setInnerAxes(inner);
        // Limits of 1.2 leave a margin of 0.2 around the unit circle, and the equal data aspect
        // ratio keeps the circle round.
        const value_ptr limits = makeRealVectorValue({-1.2, 1.2}, 1);
        for (const char* name : {"XLim", "YLim", "ZLim"}) inner->setProperty(name, limits);
        inner->setProperty("DataAspectRatio", makeRealVectorValue({1, 1, 1}, 1));
        chart->styleTitle();
        chart->applyProperties(bag);
        // The chart inherits the grid cell of the axes it replaces. The figure's own grid is
        // changed only if the figure was passed as an argument and its NextPlot is "add".
        if (place.replaced) {
            chart->gridRow = place.rows;
            chart->gridColumn = place.columns;
            chart->gridSpan = place.cells;
            if (auto* f = dynamic_cast<Figure*>(parent);
                f && place.figureArgument && equalsIgnoringCase(f->getStringProperty("NextPlot"), "add"))
                f->setGridLayout(place.rows, place.columns, place.cells);
        }
        chart->refresh();
        // The slot is left alone when it already holds a void value with the lowest flag bit set.
        // The null test has to come before the type is read.
        if (!out.empty() && !(out[0] && out[0]->type() == ZA_VOID && (out[0]->payload<za_void_flag>() & 1)))
            out[0] = handleValueOf(*chart);
    } catch (const std::invalid_argument&) {
        // The chart holds the inner axes by now, so they are not deleted separately here. Deleting
        // a figure made by this call takes the place of deleting the chart alone.
        deleteGraphicsObject(figureCreated ? parent : chart);
        throw;
    }
    CallBack::instance().post(parent->handle, -1, -1);
}

// Draws in several coordinate spaces, so the order matters: wedges in the axes' view, labels in
// window pixels, the title in figure space, then the legend. Each part is skipped on its own when
// its data are missing.
void drawPieChartOn(OpenglRender& render, GraphicsBase* object) {
    auto* chart = dynamic_cast<PieChartObject*>(object);
    if (!chart) return;
    DrawTarget& target = render.target();
    const std::vector<double> angles = chart->wedgeAngles;
    const double faceAlpha = chart->getDoubleProperty("FaceAlpha");
    const double lineWidth = chart->getDoubleProperty("LineWidth");
    const ColourMode edge = colourMode(chart->getPropertyValue("EdgeColor"));
    const ColourMode face = colourMode(chart->getPropertyValue("FaceColor"));
    const std::vector<std::vector<double>> order = chart->getMatrixProperty("ColorOrder");
    // There is one angle more than there are wedges, as neighbours share an edge. Writing i + 1 <
    // size also copes with an empty list, where size - 1 would wrap.
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        // A wedge without a stored offset keeps its apex at the centre.
        const Point3 apex = i < chart->explodeOffsets.size() ? chart->explodeOffsets[i] : Point3{0, 0, 0};
        render.drawPieWedge(apex, angles[i], angles[i + 1], 1.0, lineWidth, faceAlpha, wedgeColour(face, order, i),
                            wedgeColour(edge, order, i));
    }

    const std::vector<std::string> labels = chart->getStringVectorProperty("Labels");
    GraphFont font = makeGraphFont(*chart);
    font.fontUnits = "pixels";
    font.textColor = chart->getPropertyValue("FontColor");
    const auto colours = colourList(font.textColor);
    const std::array<double, 4> colour =
        colours.empty() ? std::array<double, 4>{0, 0, 0, 1} : std::array<double, 4>{colours[0][0], colours[0][1], colours[0][2], 1};
    struct Placed {
        std::string text;
        double x, y;
    };
    // Positions are gathered first and drawn in a second loop, so all anchors are projected before
    // window space is entered.
    std::vector<Placed> placed;
    target.prepareProjection();
    for (std::size_t i = 0; i < labels.size() && i < chart->labelAnchors.size(); ++i) {
        const Point3& a = chart->labelAnchors[i];
        const TextExtent e = measureText(labels[i], font);
        const Point3 p = target.project(a);
        // Labels left of the centre end at their anchor, labels below it hang under it.
        placed.push_back({labels[i], std::trunc(a.x < 0 ? p.x - e.width : p.x), std::trunc(a.y < 0 ? p.y - e.height : p.y)});
    }
    if (!placed.empty()) {
        const double ratio = render.pixelRatio_;
        target.enterWindowSpace(static_cast<int>(render.width_ * ratio), static_cast<int>(render.height_ * ratio));
        for (const Placed& p : placed) target.drawText({p.text}, font, colour, p.x, p.y, 0);
        target.leaveWindowSpace();
    }

    // The title above the plot box, then the legend.
    if (Axes* inner = chart->innerAxes) {
        // A missing title leaves lines empty, and that alone keeps the null pointer from being
        // used below.
        auto* title = dynamic_cast<TextObject*>(inner->findLabel("title"));
        const std::vector<std::string> lines = title ? title->getStringVectorProperty("String") : std::vector<std::string>{};
        const std::vector<double> at = inner->labelPosition("title");
        if (!lines.empty() && at.size() >= 2) {
            const GraphFont& tf = title->font();
            const auto tc = colourList(tf.textColor);
            const std::pair<double, double> size = measureTextLines(lines, tf);
            target.loadFigureSpace(static_cast<int>(render.width_ * render.pixelRatio_),
                                   static_cast<int>(render.height_ * render.pixelRatio_), render.width_, render.height_);
            // The position is the middle of the title, so half the width is taken off: 280 with a
            // width of 100 starts the text at 230.
            target.drawText(lines, tf,
                            tc.empty() ? std::array<double, 4>{0, 0, 0, 1} : std::array<double, 4>{tc[0][0], tc[0][1], tc[0][2], 1},
                            at[0] - size.first / 2, at[1], 0);
        }
    }
    if (chart->legend && equalsIgnoringCase(chart->getStringProperty("LegendVisible"), "on"))
        replayLegend(render, *chart->legend);
}

}  // namespace zelv::graph
