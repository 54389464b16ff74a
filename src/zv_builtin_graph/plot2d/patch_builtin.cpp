// patch: the arguments are classified before any object is made; a patch the object refuses is
// rolled back with the figure or axes the call made for it.
#include "plot2d/patch_builtin.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/patch_object.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "properties/colors.hpp"

namespace zelv::graph {

namespace {

// Shared by the steps of one call: patchBody empties it first, createPatchObject adds the new
// patch and finishPlotCall receives it. It holds raw pointers, so the rollback must clear it after
// deleting.
CreatedObjects patchResultList;

// What the positional arguments amount to. Empty coordinates mean that the call gave none, and
// patchBody then fills in a default triangle.
struct PatchArguments {
    std::vector<value_ptr> coordinates;
    value_ptr faceColor;  // from a colour text or RGB triple
    // Null when the colour was text, 1-by-0 when it was an RGB triple; createPatchObject counts
    // both as zero colours.
    value_ptr colourData;
};

// A 1-by-1 value counts as a vector too; an empty one does not.
bool isVectorShape(const za_obj& v) {
    const long r = rowsOf(v), c = colsOf(v);
    return ndimsOf(v) == 2 && r * c > 0 && (r == 1 || c == 1);
}

// Fills the matrix by linear index, so data must be in the matrix's own element order and hold at
// least as many values as dims multiply to.
value_ptr arrayValue(const std::vector<long>& dims, const std::vector<double>& data) {
    auto* m = new matrix<double>(dims);
    for (long k = 0; k < m->size(); ++k) (*m)(k) = data[static_cast<std::size_t>(k)];
    return GraphicsBase::wrapMatrixValue(ZA_DOUBLE, m);
}

std::vector<long> dimsOf(const za_obj& v) { return ndimsOf(v) <= 2 ? std::vector<long>{rowsOf(v), colsOf(v)} : valueDims(v); }

// A row becomes a column: rows-by-n values always describe one polygon.
value_ptr asColumnWhenRow(const value_ptr& v) {
    // Only a two-dimensional row with at least one element is rebuilt; a matrix, a column or an
    // empty value comes back as the same pointer.
    if (ndimsOf(*v) != 2 || rowsOf(*v) != 1 || colsOf(*v) < 1) return v;
    return arrayValue({colsOf(*v), 1}, realElements(*v));
}

// Sorts the colour argument into a fixed face colour (text or RGB triple) or colour data to be
// mapped. nX is the number of elements of X and polygons its number of columns; the accepted sizes
// depend on both.
void classifyColour(const value_ptr& c, long nX, long polygons, PatchArguments& args) {
    if (const std::optional<std::string> text = textOf(*c); text && !isNumericValue(c)) {
        // Empty text skips the name lookup and keeps this starting value, 0 0 1.
        Rgb rgb{0, 0, 1};
        if (!text->empty() && !parseColorName(*text, rgb)) msg::arg_error("无效的颜色或线型。");
        args.faceColor = makeColumnsMatrixValue({rgb[0], rgb[1], rgb[2]});
        return;
    }
    if (!isNumericValue(c)) msg::arg_error("无效的参数组合，请详细对照帮助信息。");
    const std::vector<double> e = realElements(*c);
    const std::vector<long> dims = dimsOf(*c);
    const long r = dims[0], cols = dims[1], n = static_cast<long>(e.size());
    auto checkRgb = [&] {
        // Written as a negated range test so that NaN, which fails both comparisons, is refused as
        // well.
        for (double v : e)
            if (!(v >= 0 && v <= 1)) msg::arg_error("RGB 三元组无效。指定由 0 到 1 之间的值组成的三元素向量。");
    };
    // A 1-by-3 row is always a colour, never three indices.
    bool rgbTriple = false;
    if (dims.size() == 2) {
        // With a 4-by-2 X (nX 8, polygons 2) this accepts a 4-by-2 matrix, a scalar, a vector of 2
        // or a 1-by-3 row. An 8-by-1 vector is refused, because its one column does not match the
        // two polygons.
        const bool accepted = (n == nX && cols == polygons) || n == 1 || (isVectorShape(*c) && n == polygons) ||
                              (r == 1 && cols == 3);
        if (!accepted) msg::arg_error("向量长度必须相同。");
        if (r == 1 && cols == 3) {
            checkRgb();
            rgbTriple = true;
        }
    } else {
        // True colour must be r-by-cols-by-3, with one triple per vertex, per polygon or for the
        // whole patch. The 1-by-1-by-3 case is treated like a plain RGB triple.
        const long plane = r * cols;
        if (dims.size() != 3 || dims[2] != 3 || (plane != nX && plane != polygons && plane != 1))
            msg::arg_error("向量长度必须相同。");
        checkRgb();
        rgbTriple = plane == 1;
    }
    if (rgbTriple) {
        args.faceColor = makeColumnsMatrixValue(e);
        args.colourData = arrayValue({1, 0}, {});
        return;
    }
    std::vector<long> stored = dims;
    // A row of colours becomes a column, 1-by-4 to 4-by-1 and 1-by-4-by-3 to 4-by-1-by-3. Swapping
    // the sizes is enough, since the linear order of the elements is the same either way.
    if (stored[0] == 1 && stored[1] != 1) std::swap(stored[0], stored[1]);
    args.colourData = arrayValue(stored, e);
}

// Splits the inputs into positional data and pairs, then validates the data. After an optional
// axes, no data leaves just pairs, one item must be a struct, three are X, Y, C and four are X, Y,
// Z, C.
void parsePatchArguments(const inputs_t& in, std::size_t first, PatchArguments& args, NameValueMap& pairs) {
    std::size_t count = 0;
    applyNameValuePairs(in, "Patch", count, pairs);
    // Both counts are unsigned, so the test keeps the subtraction from wrapping around when count
    // is below first.
    const std::size_t ndata = count >= first ? count - first : 0;
    if (ndata == 0) return;
    if (ndata == 2) msg::arg_error("输入参数的数目不足。");
    if (ndata > 4) msg::arg_error("输入参数太多。");
    if (ndata == 1) {
        const value_ptr& s = in[first];
        if (!s || s->type() != ZA_STRUCT || !s->has_payload()) msg::arg_error("输入参数的数目不足。");
        const structure& st = s->payload<structure>();
        // The struct's fields are laid out as name, value, name, value and go through the same
        // routine as written pairs. They are entered after any pairs that followed the struct in
        // the call.
        std::vector<value_ptr> list;
        for (const std::string& name : st.fieldnames()) {
            list.push_back(std::make_shared<const za_obj>(name));
            list.push_back(st.get_field(name));
        }
        std::size_t left = 0;
        applyNameValuePairs(list, "Patch", left, pairs);
        return;
    }
    // Stops one short of count because the last positional argument is the colour.
    for (std::size_t k = first; k + 1 < count; ++k) {
        if (!isNumericValue(in[k])) msg::arg_error("无效的参数组合，请详细对照帮助信息。");
        args.coordinates.push_back(in[k]);
    }
    // These are references into args.coordinates, so nothing may be added to that vector while
    // they are in use.
    const value_ptr &x = args.coordinates[0], &y = args.coordinates[1];
    // Without a Z, z stands for y, and the checks below need no separate two-dimensional case.
    const value_ptr& z = args.coordinates.size() > 2 ? args.coordinates[2] : y;
    bool complexData = false;
    for (const value_ptr& d : args.coordinates) complexData = complexData || isComplexValue(d);
    if (complexData) write_to_cout_flush(msg::tr("警告: 复数 X 和/或 Y 和/或 Z 参数的虚部已忽略。\n"));
    for (const value_ptr* d : {&x, &y, &z})
        if (ndimsOf(**d) > 2) msg::arg_error("数据的维度不能超过二维。");
    const long nX = numelOf(*x), nY = numelOf(*y), nZ = numelOf(*z);
    if (nX == 0 || nY == 0 || nZ == 0) msg::arg_error("输入的矩阵不能是空矩阵。");
    if (nY != nX || nZ != nX) msg::arg_error("矩阵维度必须相同。");
    // Vectors need only equal lengths, so a 1-by-4 X goes with a 4-by-1 Y. As soon as one is a
    // matrix the shapes must agree: 2-by-3 with 3-by-2 is refused though both have 6 elements.
    if (!(isVectorShape(*x) && isVectorShape(*y) && isVectorShape(*z)))
        for (const value_ptr* d : {&y, &z})
            if (rowsOf(**d) != rowsOf(*x) || colsOf(**d) != colsOf(*x)) msg::arg_error("矩阵维度必须相同。");
    classifyColour(in[count - 1], nX, colsOf(*x), args);
}

// Of CData and FaceVertexCData the one given last stays.
void keepLaterColourData(NameValueMap& pairs) {
    std::string cdata, vertexData;
    for (const std::string& name : pairs.order) {
        if (equalsIgnoringCase(name, "CData")) cdata = name;
        if (equalsIgnoringCase(name, "FaceVertexCData")) vertexData = name;
    }
    if (cdata.empty() || vertexData.empty()) return;
    std::size_t ci = 0, vi = 0;
    for (std::size_t k = 0; k < pairs.order.size(); ++k) {
        if (pairs.order[k] == cdata) ci = k;
        if (pairs.order[k] == vertexData) vi = k;
    }
    // The smaller position was given earlier and loses: with CData at 0 and FaceVertexCData at 2,
    // CData is dropped. The name leaves both entries and order, which must go on listing the same
    // properties.
    const std::string drop = ci < vi ? cdata : vertexData;
    pairs.entries.erase(drop);
    pairs.order.erase(std::find(pairs.order.begin(), pairs.order.end(), drop));
}

// Builds the patch in layers: geometry, positional colour, then the pairs, so that named
// properties are applied over what the positions chose. With rows true the coordinates keep their
// shape; patchBody asks for that only when the call had no arguments.
void createPatchObject(const PatchArguments& args, Axis& axes, const NameValueMap& pairs, bool rows,
                       PatchObject*& patch) {
    const value_ptr& y = args.coordinates[1];
    auto shaped = [rows](const value_ptr& v) { return rows ? v : asColumnWhenRow(v); };
    std::unordered_map<std::string, value_ptr> geometry{{"XData", shaped(args.coordinates[0])},
                                                        {"YData", shaped(y)}};
    if (args.coordinates.size() > 2) geometry["ZData"] = shaped(args.coordinates[2]);
    // The caller's pointer is set before any step that may throw, so patchBody can delete a
    // half-built patch.
    patch = new PatchObject(axes.handle, "Patch", "Patch");
    patchResultList.push_back(patch);
    patch->buildGeometry(geometry);
    const value_ptr& c = args.colourData;
    const long nC = c ? rowsOf(*c) * colsOf(*c) / (ndimsOf(*c) > 2 ? 3 : 1) : 0;
    const long nV = numelOf(*y), nF = colsOf(*y);
    const char* mode = nullptr;
    // For a 4-by-2 Y (nV 8, nF 2), 8 colours give interp and 1 or 2 give flat. The vertex count is
    // tested first, so a single triangle with three colours is interpolated.
    if (c && nC > 0 && nC == nV) {
        mode = "interp";
    } else if (c && nC > 0 && (nC == 1 || nC == nF || (isVectorShape(*c) && nC == 3))) {
        mode = "flat";
    }
    if (mode) {
        patch->setProperty("CData", c);
        patch->setProperty("FaceColor", std::make_shared<const za_obj>(std::string(mode)));
    }
    if (args.faceColor) patch->setProperty("FaceColor", args.faceColor);
    if (!pairs.order.empty() && !patch->applyProperties(pairs)) msg::arg_error("无效的参数组合，请详细对照帮助信息。");
}

}  // namespace

void patchBody(inputs_t& in, outputs_t& out) {
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    patchResultList.clear();
    const bool hasAxes = !in.empty() && isAxesValue(in[0]);
    bool figureCreated = false, axesCreated = false;
    // Whether a figure or axes is missing has to be noted before targetAxes runs, since afterwards
    // the two cases look alike. With axes passed in, both flags stay false.
    if (!hasAxes) {
        Figure& figure = currentFigure(figureCreated, true);
        axesCreated = figure.currentAxes() == -1;
    }
    Axis* axes = targetAxes(hasAxes ? in[0] : value_ptr(), cartesianAxesKind, false);
    if (!axes) msg::arg_error("图形句柄不存在。");
    PatchArguments args;
    NameValueMap pairs;
    if (!in.empty()) {
        parsePatchArguments(in, hasAxes ? 1 : 0, args, pairs);
        keepLaterColourData(pairs);
        // A named CData of 1-by-3 is stored as a 3-by-1 column of three colour values, whereas a
        // positional 1-by-3 row is taken as one RGB colour.
        if (value_ptr c = pairs.find("CData"); c && ndimsOf(*c) == 2 && rowsOf(*c) == 1 && colsOf(*c) == 3)
            pairs.entries["CData"] = arrayValue({3, 1}, realElements(*c));
    }
    // Also reached with only pairs or a struct, because createPatchObject reads the first two
    // coordinates unconditionally. The default points are (0,1), (1,1) and (0,0).
    if (args.coordinates.empty()) {
        args.coordinates = {makeColumnsMatrixValue({0, 1, 0}), makeColumnsMatrixValue({1, 1, 0})};
    }
    PatchObject* patch = nullptr;
    try {
        // Lives inside the try block, so it is destroyed before the handler below can delete the
        // axes it was built on.
        NextPlotScope scope(*axes);
        axes->nextPlotPending = false;
        createPatchObject(args, *axes, pairs, in.empty(), patch);
    } catch (const std::invalid_argument& e) {
        const std::string text = e.what();
        // Only the outermost object this call made is deleted: the figure, else the axes, else the
        // patch alone in axes that already existed.
        if (figureCreated) {
            if (GraphicsBase* f = HandleRegistry::instance().find(axes->parent)) deleteGraphicsObject(f);
        } else if (axesCreated) {
            deleteGraphicsObject(axes);
        } else if (patch) {
            deleteGraphicsObject(patch);
        }
        patchResultList.clear();
        throw std::invalid_argument(text);
    }
    finishPlotCall(*axes, out, patchResultList);
}

}  // namespace zelv::graph
