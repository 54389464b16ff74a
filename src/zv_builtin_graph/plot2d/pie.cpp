// pie and pie3: the argument grammar, the wedge patches, pie3's walls and tops, the labels, and
// the "Pie" draw handler that keeps a flat pie round on screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/patch_object.hpp"
#include "objects/text_object.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/patch_draw.hpp"
#include "plot2d/pie_geometry.hpp"
#include "plot2d/pie_plots.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "properties/property_check.hpp"
#include "queue/deferred.hpp"
#include "render/opengl_render.hpp"
#include "render/patches.hpp"
#include "render/surfaces.hpp"
#include "render/text_drawing.hpp"
#include "text/text_measure.hpp"

namespace zelv::graph {

namespace {

// The z of pie3's top faces and of the upper edge of its walls; the two must agree for the solid
// to close.
constexpr double discHeight = 0.35;
const std::vector<double> wedgeEdge{0.2078, 0.2078, 0.2078};

// Where a label is drawn from, in data units; z tells a pie3 label's side.
struct PieLabelAnchor : DrawPrivateData {
    // Kept apart from the Position property, which each drawing overwrites with the adjusted
    // place.
    Point3 at;
};

// Marks the parts of pie3, which keep their geometry as built.
struct PieRaisedPart : DrawPrivateData {};

// The objects of the current call in creation order, until pieBody rearranges them for output.
// Each builder adds its object straight after creating it, so that a failure in a later step can
// still remove it.
CreatedObjects pieCallObjects;

// Expects rows times cols values with the columns one after another: for 2-by-2, {1, 2, 3, 4} has
// 1, 2 as its first column.
value_ptr matrixValue(long rows, long cols, const std::vector<double>& columnMajor) {
    auto* m = new matrix<double>(rows, cols);
    for (long k = 0; k < rows * cols; ++k) (*m)(k) = columnMajor[static_cast<std::size_t>(k)];
    return GraphicsBase::wrapMatrixValue(ZA_DOUBLE, m);
}

// An explode argument's values; complex and NaN values are refused.
std::vector<double> explodeValues(const value_ptr& v) {
    if (isComplexValue(v)) msg::arg_error("无法将复数值转换为逻辑值。");
    std::vector<double> e = realElements(*v);
    for (double x : e)
        if (std::isnan(x)) msg::arg_error("NaN 值无法转换为逻辑值。");
    return e;
}

void setLabels(const value_ptr& v, std::vector<std::string>& labels, bool& formatFlag) {
    labels.clear();
    toStringList(v, labels);
    // Only a lone label can be a number format; two or more are taken as literal texts.
    formatFlag = labels.size() == 1 && isLabelFormat(labels[0]);
}

bool isLabelText(const value_ptr& v) {
    std::vector<std::string> probe;
    // The type alone is not enough: a cell array passes only if it converts to a list of strings,
    // which the probe tries out. A null value gives false.
    return v && (v->type() == ZA_CHAR || v->type() == ZA_STRING || v->type() == ZA_CELL) && toStringList(v, probe);
}

// Replaces ranges taken from the data by fixed ones, the same in x and y. drawPieObjectOn relies
// on that equality when it scales a flat pie to look round.
void limitToChart(DrawObject& o, bool threeD) {
    o.rangeFromData = false;
    o.ranges[0] = o.ranges[1] = {-1.2, 1.2};
    o.ranges[2] = threeD ? std::pair<double, double>{-1.2, 1.2} : std::pair<double, double>{0, 0};
}

// Makes one wedge as a single polygon at height z. pie uses it once per wedge; pie3 uses it twice,
// at 0 for the bottom and at discHeight for the top.
PatchObject* wedgePatch(Axis& axes, const PieWedge& w, double z, bool threeD) {
    auto* patch = new PatchObject(axes.handle, "Patch", "Pie");
    pieCallObjects.push_back(patch);
    axes.nextPlotPending = false;
    const long m = static_cast<long>(w.x.size());
    std::vector<double> faces(static_cast<std::size_t>(m)), vertices;
    // Vertex numbers in Faces count from 1, so an outline of four points gives the face 1 2 3 4.
    for (long k = 0; k < m; ++k) faces[static_cast<std::size_t>(k)] = static_cast<double>(k + 1);
    // All x, then all y, then for pie3 all z, which is the column order matrixValue expects.
    vertices.insert(vertices.end(), w.x.begin(), w.x.end());
    vertices.insert(vertices.end(), w.y.begin(), w.y.end());
    if (threeD) vertices.insert(vertices.end(), static_cast<std::size_t>(m), z);
    patch->buildGeometry({{"Faces", rowValue(faces)}, {"Vertices", matrixValue(m, threeD ? 3 : 2, vertices)}});
    patch->setProperty("EdgeColor", rowValue(wedgeEdge));
    limitToChart(*patch, threeD);
    // Every vertex gets the same colour value, the wedge's position plus one, so position 0 takes
    // 1 and flat colouring is even across the wedge.
    patch->setProperty("CData", matrixValue(m, 1, std::vector<double>(static_cast<std::size_t>(m), w.position + 1.0)));
    patch->setProperty("FaceColor", textValue("flat"));
    if (threeD) patch->privateData = std::make_unique<PieRaisedPart>();
    return patch;
}

// Makes the side of a pie3 wedge as an m-by-2 surface: both columns repeat the wedge's outline,
// the first at z 0 and the second at discHeight. Its colour value is the same as that of the
// wedge's discs.
DrawObject* wedgeWall(Axis& axes, const PieWedge& w) {
    auto* wall = new DrawObject(axes.handle, "Surface", "Pie");
    pieCallObjects.push_back(wall);
    axes.nextPlotPending = false;
    const long m = static_cast<long>(w.x.size());
    std::vector<double> x(w.x), y(w.y), z(static_cast<std::size_t>(m), 0.0);
    x.insert(x.end(), w.x.begin(), w.x.end());
    y.insert(y.end(), w.y.begin(), w.y.end());
    z.insert(z.end(), static_cast<std::size_t>(m), discHeight);
    // The qualified name calls the base class's setter directly, without virtual dispatch to an
    // override.
    wall->GraphicsBase::setProperty("XData", matrixValue(m, 2, x));
    wall->GraphicsBase::setProperty("YData", matrixValue(m, 2, y));
    wall->GraphicsBase::setProperty("ZData", matrixValue(m, 2, z));
    wall->setProperty("EdgeColor", rowValue(wedgeEdge));
    wall->GraphicsBase::setProperty("CData", matrixValue(m, 2, std::vector<double>(static_cast<std::size_t>(2 * m), w.position + 1.0)));
    wall->setProperty("FaceColor", textValue("flat"));
    limitToChart(*wall, true);
    wall->privateData = std::make_unique<PieRaisedPart>();
    return wall;
}

TextObject* wedgeLabel(Axis& axes, const PieWedge& w) {
    auto* label = new TextObject(axes.handle, "Text", "Pie");
    pieCallObjects.push_back(label);
    axes.nextPlotPending = false;
    label->setProperty("String", textValue(w.label));
    label->setProperty("Position", rowValue({w.labelPosition.x, w.labelPosition.y, w.labelPosition.z}));
    label->setProperty("HorizontalAlignment", textValue(w.horizontalAlignment));
    label->setProperty("VerticalAlignment", textValue(w.verticalAlignment));
    // The unscaled anchor travels with the label, so each redraw starts from it and not from a
    // place already adjusted for an earlier window size.
    auto anchor = std::make_unique<PieLabelAnchor>();
    anchor->at = w.anchor;
    label->privateData = std::move(anchor);
    return label;
}

// The objects in the order of the output: per wedge its patch (pie3: bottom, wall, top), then
// its label. `made` holds them in creation order.
CreatedObjects outputOrder(const CreatedObjects& made, std::size_t wedges, bool threeD) {
    // made must hold one complete group of wedges objects per part. For pie3 with two wedges, the
    // groups are bottoms 0-1, walls 2-3, tops 4-5 and labels 6-7, and the output takes indices 0,
    // 2, 4, 6, 1, 3, 5, 7.
    const std::size_t parts = threeD ? 4 : 2;
    CreatedObjects out;
    out.reserve(made.size());
    for (std::size_t j = 0; j < wedges; ++j)
        for (std::size_t p = 0; p < parts; ++p) out.push_back(made[p * wedges + j]);
    return out;
}

// The colour a wall takes: its colour value through the axes' colormap and colour limits.
std::vector<double> wallColour(const GraphicsBase& wall, const Axes* axes) {
    const std::vector<std::vector<double>> cdata = wall.getMatrixProperty("CData");
    if (!axes || cdata.empty() || cdata[0].empty()) return {};
    const value_ptr colormap = axes->getPropertyValue("Colormap");
    const auto name = colormap && isTextScalar(*colormap) ? textOf(*colormap) : std::nullopt;
    const std::vector<double> limits = axes->effectiveCLim();
    // One value is enough, because wedgeWall fills the whole CData matrix with the same number.
    const double value = cdata[0][0];
    const std::shared_ptr<za_obj> mapped =
        resolveColorData(name ? *name : std::string(), name ? nullptr : colormap.get(), std::span<const double>(&value, 1), limits);
    if (!mapped) return {};
    const std::vector<double> rgb = numbersOf(*mapped);
    return rgb.size() >= 3 ? std::vector<double>{rgb[0], rgb[1], rgb[2]} : std::vector<double>{};
}

void drawWall(OpenglRender& render, const GraphicsBase& wall, const Axes* axes) {
    SurfaceDrawData s;
    s.handle = wall.handle;
    s.x = wall.getMatrixProperty("XData");
    s.y = wall.getMatrixProperty("YData");
    s.z = wall.getMatrixProperty("ZData");
    const std::vector<double> face = wallColour(wall, axes);
    // An empty result means that no colour could be worked out, and the record then keeps its
    // default face fields. The edge below is handled alike when EdgeColor is not three numbers.
    if (face.size() == 3) {
        s.faceColor = rowValue(face);
        s.faceColors = {{face[0], face[1], face[2]}};
    }
    const std::vector<double> edge = wall.getDoubleVectorProperty("EdgeColor");
    if (edge.size() == 3) {
        s.edgeColor = rowValue(edge);
        s.edgeColors = {{edge[0], edge[1], edge[2]}};
    }
    s.faceLighting = "none";
    drawSurface(render, s);
}

void drawPieObject(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawPieObjectOn(*render, object);
}

const TypeHandlerRow pieTypeHandlers[] = {{"Pie", &drawPieObject, nullptr}};
// Initialising this constant registers the "Pie" handler, which all parts of both chart kinds
// share, since each is created with that type name.
const int pieTypeHandlersEntered = (registerTypeHandlers(pieTypeHandlers), 0);

}  // namespace

// Checks the arguments, computes the whole layout, then creates the objects group by group and
// hands them over in output order. threeD selects pie3, which adds walls and top discs.
void pieBody(inputs_t& in, outputs_t& out, int threeD) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 4) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    pieCallObjects.clear();
    // a is the index of X, 1 after a leading axes and 0 without; r counts the inputs from X on.
    // Axes, X, explode and labels give a 1 and r 3, while four inputs without axes give r 4 and
    // are refused below.
    const std::size_t a = isAxesValue(in[0]) ? 1 : 0;
    const std::size_t r = in.size() - a;
    if (r < 1) msg::arg_error("输入参数过少。");
    const value_ptr& x = in[a];
    if (!isNumericValue(x)) msg::arg_error("X 必须为数值类型。");
    const std::vector<double> X = realElements(*x);
    for (double v : X)
        if (!std::isfinite(v)) msg::arg_error("饼图中的所有数据都必须是有限的。");
    // Complex input passes only as a single value whose real part lies outside 0 to 1: 2+1i goes
    // on with 2, while 0.5+1i is refused.
    if (isComplexValue(x) && (X.size() != 1 || (X[0] >= 0 && X[0] <= 1)))
        msg::arg_error("大小向量必须是包含实数元素的行向量。");
    std::vector<double> explode(X.size(), 0.0);
    std::vector<std::string> labels;
    bool formatFlag = false;
    if (r == 2) {
        const value_ptr& second = in[a + 1];
        if (isLabelText(second)) {
            setLabels(second, labels, formatFlag);
        } else {
            if (!isNumericValue(second)) msg::arg_error("第 2 个参数必须为数值矩阵、字符串或字符向量元胞数组。");
            explode = explodeValues(second);
        }
    } else if (r == 3) {
        if (!isNumericValue(in[a + 1])) msg::arg_error("第 2 个参数必须为数值矩阵。");
        if (!isLabelText(in[a + 2])) msg::arg_error("第 3 个参数必须为字符串或字符向量元胞数组。");
        explode = explodeValues(in[a + 1]);
        setLabels(in[a + 2], labels, formatFlag);
    } else if (r > 3) {
        msg::arg_error("输入参数过多。");
    }
    // Every check is done before the axes are looked up, so a refused call makes no figure.
    const PieLayout layout = pieLayout(X, explode, labels, formatFlag, threeD != 0);
    Axis* axes = targetAxes(a ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    if (layout.negativesIgnored) write_to_cout_flush(msg::tr("警告: 忽略负数数据。\n"));
    {
        NextPlotScope scope(*axes);
        try {
            // Whole groups are made in turn: bottoms, walls, tops, labels. outputOrder computes
            // its indices from exactly this sequence, so changing a loop here means changing it
            // there.
            for (const PieWedge& w : layout.wedges) wedgePatch(*axes, w, 0, threeD != 0);
            if (threeD) {
                for (const PieWedge& w : layout.wedges) wedgeWall(*axes, w);
                for (const PieWedge& w : layout.wedges) wedgePatch(*axes, w, discHeight, true);
            }
            for (const PieWedge& w : layout.wedges) wedgeLabel(*axes, w);
        } catch (...) {
            // Removes the parts made so far, whatever was thrown, empties the list of dead
            // pointers and rethrows the same exception. The axes are left in place.
            for (const GraphicsBase* o : pieCallObjects) deleteObject(o->handle);
            pieCallObjects.clear();
            throw;
        }
    }
    pieCallObjects = outputOrder(pieCallObjects, layout.wedges.size(), threeD != 0);
    if (threeD) applyNextPlot(axes, 0);
    axes->setProperty("Visible", textValue("off"));
    finishPlotCall(*axes, out, pieCallObjects);
}

// Draws any part of a pie, told apart by its class: patch, text, or otherwise a wall. Flat parts
// are rescaled to the current plot box on each draw, while raised ones keep their built geometry.
void drawPieObjectOn(OpenglRender& render, GraphicsBase* object) {
    if (!object || equalsIgnoringCase(object->getStringProperty("Visible"), "off")) return;
    // A parent that is not an Axes leaves the box at 0 by 0, which counts as unusable below.
    auto* axes = dynamic_cast<Axes*>(HandleRegistry::instance().find(object->parent));
    const double w = axes ? axes->plotBoxRect[2] : 0, h = axes ? axes->plotBoxRect[3] : 0;
    // A plot box without area has no scale that keeps the pie round: nothing flat is drawn.
    const bool boxUsable = w > 0 && h > 0;
    const double side = std::min(w, h);
    // Shrinks the longer direction: in a 400 by 200 box sx is 0.5 and sy is 1, so one data unit
    // spans the same length both ways.
    const double sx = boxUsable ? side / w : 1, sy = boxUsable ? side / h : 1;
    auto* drawn = dynamic_cast<DrawObject*>(object);
    const bool raised = drawn && dynamic_cast<const PieRaisedPart*>(drawn->privateData.get());
    if (auto* patch = dynamic_cast<PatchObject*>(object)) {
        const MatrixRows faces = patch->getMatrixProperty("Faces");
        if (faces.empty() || faces[0].empty()) return;
        if (!raised) {
            if (!boxUsable) return;
            // Scaling starts from the stored Vertices every time and goes into vertexRows, which
            // patchDrawData reads. Writing it back to the property would shrink the pie again on
            // each draw.
            MatrixRows rows = patch->getMatrixProperty("Vertices");
            for (auto& row : rows) {
                if (row.size() > 0) row[0] *= sx;
                if (row.size() > 1) row[1] *= sy;
            }
            patch->vertexRows = std::move(rows);
        }
        drawPatch(render, patchDrawData(*patch));
    } else if (auto* text = dynamic_cast<TextObject*>(object)) {
        const auto* record = dynamic_cast<const PieLabelAnchor*>(text->privateData.get());
        Point3 anchor;
        if (record) {
            anchor = record->at;
        } else {
            const std::vector<double> p = text->getDoubleVectorProperty("Position");
            if (p.size() >= 2) anchor = {p[0], p[1], p.size() > 2 ? p[2] : 0};
        }
        // An anchor at z 0 belongs to a flat pie, which is not drawn without a usable box; a
        // raised label goes on with scales of 1.
        if (anchor.z == 0 && !boxUsable) return;
        double lineHeight = 0;
        if (anchor.z != 0) {
            // A label without text has no first line: it measures 0.
            const std::vector<std::string> lines = text->getStringVectorProperty("String");
            if (!lines.empty() && !lines[0].empty()) lineHeight = measureText(lines[0], text->font()).height;
        }
        const Point3 at = pieLabelPlace(anchor, sx, sy, lineHeight);
        // Stored before drawing, so the property reports the place where the label is drawn.
        text->GraphicsBase::setProperty("Position", rowValue({at.x, at.y, at.z}));
        drawTextObjectOn(render, *text, -1);
    } else {
        drawWall(render, *object, axes);
    }
}

}  // namespace zelv::graph
