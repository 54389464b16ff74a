// image and imagesc: the argument forms, the image object they make, the axes set-up for it, and
// the drawing of images.
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/alpha_mapping.hpp"
#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/image_object.hpp"
#include "objects/line_objects.hpp"
#include "objects/property_map.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/image_plots.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "queue/callback_queue.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {

// Handles of the images made by the current call. imageBody empties it at the start and again
// before a half-made image is deleted, then turns it into the output, so a call with nothing to
// show returns an empty list.
CreatedObjects imageResultList;

// Filled by parseImage or parseImagesc before any axes or object is touched. The number of data
// elements tells the later steps which form was given, so their order must stay as it is.
struct ImageArguments {
    std::vector<value_ptr> data;  // [C], [x, y, C], each with the clims last for imagesc
    NameValueMap pairs;
    // Set when the first argument after the axes is XData, YData or CData. imageBody then leaves
    // the axes' YDir and limits alone.
    bool pairsOnly = false;
    bool unsignedData = false;
    // Needed because the count alone is ambiguous: a single element is C without this flag, but
    // the clims with it.
    bool climsAfterPairs = false;
};

bool isText(const value_ptr& v) { return v && isTextScalar(*v); }

// A scalar counts as a vector; empty and three-dimensional values do not.
bool isVector(const za_obj& v) { return ndimsOf(v) == 2 && numelOf(v) > 0 && (rowsOf(v) == 1 || colsOf(v) == 1); }

value_ptr asDouble(const value_ptr& v) {
    if (!v || v->type() == ZA_DOUBLE) return v;
    return internal::matrix_numeric_cast<ZA_DOUBLE>(v);
}

bool isDataName(const value_ptr& v) {
    if (!isText(v)) return false;
    const std::string t = textOf(*v).value_or("");
    return equalsIgnoringCase(t, "XData") || equalsIgnoringCase(t, "YData") || equalsIgnoringCase(t, "CData");
}

// The caller has already checked the name at o, so the check starts at the next one. The last test
// rejects an odd number of arguments: with o = 0, three arguments give 2 % 2 == 0 and fail, while
// four pass.
void checkPairsOnly(const inputs_t& in, std::size_t o, std::size_t end, bool lastNameNeedsValue) {
    for (std::size_t k = o + 2; k < end; k += 2)
        if (!isText(in[k])) msg::arg_error("输入参数格式错误。");
    if (lastNameNeedsValue && (in.size() - 1 - o) % 2 == 0) msg::arg_error("输入参数格式错误。");
}

// The pairs of in[0, end); p is the first pair's position.
std::size_t collectPairs(const inputs_t& in, std::size_t end, NameValueMap& pairs) {
    // The copy ends before `end`, so clims that follow the pairs are not taken for a part of them.
    const inputs_t list(in.begin(), in.begin() + static_cast<long>(end));
    std::size_t p = 0;
    if (applyNameValuePairs(list, "Image", p, pairs) == PropertyCheck::UnknownProperty) msg::arg_error("属性无法识别。");
    return p;
}

value_ptr checkedC(const value_ptr& c, const char* notNumeric) {
    if (!isNumericValue(c)) msg::arg_error(notNumeric);
    const value_ptr d = asDouble(c);
    const std::vector<long> dims = valueDims(*d);
    // A 4x5 or 4x5x3 value passes; 4x5x4 and anything with four dimensions are refused.
    if (dims.size() > 2 && (dims.size() > 3 || dims[2] != 3)) msg::arg_error("C 必须为二维或三维矩阵。");
    return d;
}

void checkXY(const inputs_t& in, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
        if (!isNumericValue(in[k])) msg::arg_error("x，y 参数格式错误。");
        if (!isVector(*asDouble(in[k]))) msg::arg_error("x，y 必须为二元素向量或标量。");
    }
}

// Needs exactly two elements, which both callers make sure of first. NaN has its own test because
// `>=` is false for NaN and would let it through. [0, Inf] passes and [1, 1] fails.
void checkClims(const value_ptr& v) {
    const std::vector<double> c = realElements(*asDouble(v));
    if (std::isnan(c[0]) || std::isnan(c[1])) msg::arg_error("clims 必须是数值类型的 1x2 向量。");
    if (c[0] >= c[1]) msg::arg_error("clims 属性第二个元素需大于第一个元素或为 Inf。");
}

void parseImage(const inputs_t& in, std::size_t o, ImageArguments& a) {
    const std::size_t n = in.size();
    if (n == 0) return;
    if (o < n && isDataName(in[o])) {
        checkPairsOnly(in, o, n, true);
        a.pairsOnly = true;
    }
    const std::size_t p = collectPairs(in, n, a.pairs);
    // Nothing stands before the first pair, so the pairs alone describe the image and data stays
    // empty.
    if (p <= o) return;
    // Only C, or x, y and C, may stand before the pairs.
    if (p - o != 1 && p - o != 3) msg::arg_error("输入的参数有误。");
    const value_ptr& c = in[p - 1];
    if (!isNumericValue(c)) msg::arg_error("C 必须为二维或三维矩阵。");
    // Read from the argument itself, since checkedC returns doubles and the integer class is lost
    // from then on.
    const int t = c->type();
    a.unsignedData = t >= ZA_UINT8 && t <= ZA_UINT64;
    const value_ptr cd = checkedC(c, "C 必须为二维或三维矩阵。");
    checkXY(in, o, p - 1);
    for (std::size_t k = o; k + 1 < p; ++k) a.data.push_back(asDouble(in[k]));
    a.data.push_back(cd);
}

void parseImagesc(const inputs_t& in, std::size_t o, ImageArguments& a) {
    const std::size_t n = in.size();
    if (n == 0 || n == o) return;
    if (isDataName(in[o])) {
        // The last argument is not tested as a name, because it may be the clims after the pairs.
        for (std::size_t k = o + 2; k + 1 < n; k += 2)
            if (!isText(in[k])) msg::arg_error("输入参数格式错误。");
        a.pairsOnly = true;
    }
    std::size_t end = n;
    std::size_t t = o;
    while (t < n && !isText(in[t])) ++t;
    // From the first text on, names and values come in twos, so one left over must be the clims.
    // For (C, 'XData', v, [0 10]), n = 4 and t = 1 leave three arguments: in[3] is the clims and
    // end becomes 3.
    if (t < n && (n - t) % 2 == 1) {
        const value_ptr& clims = in[n - 1];
        if (!isNumericValue(clims)) msg::arg_error("请输入二元素向量格式的 clims。");
        const value_ptr d = asDouble(clims);
        if (!isVector(*d) || numelOf(*d) != 2) msg::arg_error("请输入二元素向量格式的 clims。");
        checkClims(d);
        a.climsAfterPairs = true;
        end = n - 1;
    }
    const std::size_t p = collectPairs(in, end, a.pairs);
    // Without pairs the count decides the form: 1 is C, 2 is C and clims, 3 is x, y, C, and 4 is
    // x, y, C and clims.
    if (a.pairs.order.empty()) {
        const std::size_t m = n - o;
        if (m > 4) msg::arg_error("输入的参数有误。");
        // The position of C: last for an odd count, last but one for an even count. With o = 1 and
        // four arguments it is 3, leaving in[4] for the clims.
        const std::size_t ci = m % 2 == 1 ? o + m - 1 : o + m - 2;
        const value_ptr c = checkedC(in[ci], "C 必须为向量或矩阵。");
        checkXY(in, o, ci);
        if (m % 2 == 0) {
            const value_ptr& clims = in[n - 1];
            const int ct = clims->type();
            if (!isNumericValue(clims) && ct != ZA_CHAR && ct != ZA_LOGICAL && ct != ZA_STRING)
                msg::arg_error("clims 参数格式错误。");
            // A string is not converted; the null value makes the next line report it.
            const value_ptr d = ct == ZA_STRING ? value_ptr() : asDouble(clims);
            if (!d || numelOf(*d) != 2) msg::arg_error("clims 必须为二元素向量。");
            checkClims(d);
        }
        for (std::size_t k = o; k < n; ++k) a.data.push_back(k == ci ? c : asDouble(in[k]));
        return;
    }
    // p < o is tested first because the unsigned difference would wrap round. A difference of 0 is
    // allowed here: pairs alone, perhaps with clims after them.
    if (p < o || (p - o != 0 && p - o != 1 && p - o != 3)) msg::arg_error("输入的参数有误。");
    if (p - o == 1 || p - o == 3) {
        const value_ptr c = checkedC(in[p - 1], "C 必须为向量或矩阵。");
        checkXY(in, o, p - 1);
        for (std::size_t k = o; k + 1 < p; ++k) a.data.push_back(asDouble(in[k]));
        a.data.push_back(c);
    }
    // Appended after C, since applyImageData takes the clims from the back of data.
    if (a.climsAfterPairs) a.data.push_back(asDouble(in[n - 1]));
}

// A null value counts as empty. A value of a type not listed here counts as not empty, and its
// element count does not matter.
bool emptyData(const value_ptr& v) {
    if (!v) return true;
    const int t = v->type();
    const bool plain = isNumericValue(v) || t == ZA_CHAR || t == ZA_LOGICAL || t == ZA_STRING;
    return plain && (numelOf(*v) == 0);
}

// Positional data decides first, by its first element. Otherwise a CData pair decides by whether
// it is empty, and pairs without CData still make an image.
bool somethingToShow(const ImageArguments& a) {
    if (!a.data.empty()) return numelOf(*a.data[0]) != 0;
    if (a.pairs.order.empty()) return false;
    for (const std::string& name : a.pairs.order)
        if (equalsIgnoringCase(name, "CData")) return !emptyData(a.pairs.entries.at(name));
    return true;
}

// XData and YData given by position must hold finite values; checked before anything is made.
void checkPlacement(const ImageArguments& a) {
    // One or two elements are C and clims in some combination, with no positions to check.
    if (a.data.size() < 3) return;
    for (int k = 0; k < 2; ++k) {
        const std::vector<double> v = realElements(*a.data[static_cast<std::size_t>(k)]);
        if (!std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); }))
            throw std::invalid_argument(formatText("%s 设置出错。", k == 0 ? "XData" : "YData"));
    }
}

// Positional values go in first and the pairs after them in their given order, so a pair overrides
// the same property given by position.
void applyImageData(const ImageArguments& a, ImageObject& image, Axis& axes) {
    const std::size_t n = a.data.size();
    if (n >= 3) {
        image.setProperty("XData", a.data[0]);
        image.setProperty("YData", a.data[1]);
        image.setProperty("CData", a.data[2]);
    } else if (n == 2 || (n == 1 && !a.climsAfterPairs)) {
        image.setProperty("CData", a.data[0]);
    }
    for (const std::string& name : a.pairs.order) {
        // Uses the property's own spelling when the image knows the name, else the name as given.
        const PropertyMap::Entry* e = image.properties.find(name);
        image.setProperty(e ? e->name : name, a.pairs.entries.at(name));
    }
    // An element count of 2 or 4 means the clims are last. The flag adds the case where data holds
    // nothing but clims.
    if (a.climsAfterPairs || n == 2 || n == 4) {
        const std::vector<double> c = realElements(*a.data.back());
        axes.setProperty("CLim", rowValue({c.front(), c.back()}));
    }
}

void drawImage(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawImageOn(*render, object);
}

const TypeHandlerRow imageTypeHandlers[] = {{"Image", &drawImage, nullptr}};
// The comma expression registers the handlers while the program's static objects are initialised;
// the 0 only gives the constant a value.
const int imageTypeHandlersEntered = (registerTypeHandlers(imageTypeHandlers), 0);

// 5 gives 8 and 256 stays 256; anything up to 1 gives 1.
int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

}  // namespace

// Arguments are parsed and checked before the axes are looked up, so an error in them changes no
// graphics. The axes are refreshed and the callback posted even when no image is made.
void imageBody(inputs_t& in, outputs_t& out, bool scaled) {
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    imageResultList.clear();
    const bool leadingAxes = !in.empty() && isAxesValue(in[0]);
    ImageArguments a;
    if (scaled)
        parseImagesc(in, leadingAxes ? 1 : 0, a);
    else
        parseImage(in, leadingAxes ? 1 : 0, a);
    checkPlacement(a);
    Axis* axes = targetAxes(leadingAxes ? in[0] : value_ptr(), "Axes", true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    if (somethingToShow(a)) {
        NextPlotScope scope(*axes);
        if (a.pairsOnly) axes->nextPlotPending = false;
        auto* image = new ImageObject(axes->handle, "Image", "Image");
        imageResultList.push_back(image);
        image->unsignedIntegerCData = a.unsignedData;
        // Set before the pairs are applied, so that a CDataMapping pair can still replace it.
        if (scaled) image->setProperty("CDataMapping", textValue("scaled"));
        try {
            applyImageData(a, *image, *axes);
        } catch (const std::invalid_argument&) {
            // Emptied before the deletion, so that the list never refers to a deleted image. The
            // exception then goes on to the caller.
            imageResultList.clear();
            deleteGraphicsObject(image);
            CallBack::instance().post(axes->parent, -1, -1);
            throw;
        }
        // With NextPlot "add" the axes keep their direction and limits. Otherwise y is reversed,
        // which puts the first row at the top, and the limits are fitted to the image's ranges.
        if (!equalsIgnoringCase(axes->getStringProperty("NextPlot"), "add") && !a.pairsOnly) {
            axes->setProperty("YDir", textValue("reverse"));
            axes->setProperty("XLim", rowValue({image->ranges[0].first, image->ranges[0].second}));
            axes->setProperty("YLim", rowValue({image->ranges[1].first, image->ranges[1].second}));
        }
    }
    axes->refresh();
    CallBack::instance().post(axes->parent, -1, -1);
    setHandleOutput(out[0], imageResultList);
}

// Samples CData to one texel per pixel of the plot box, colours only those samples, and draws them
// as one textured quad. The cost of colouring thus depends on the box, not on the size of CData.
void drawImageOn(OpenglRender& render, GraphicsBase* object) {
    auto* image = dynamic_cast<ImageObject*>(object);
    if (!image || image->getStringProperty("Visible") == "off") return;
    const value_ptr cdata = image->getPropertyValue("CData");
    if (!cdata || (numelOf(*cdata) == 0)) return;
    const auto* axes = dynamic_cast<const Axes*>(HandleRegistry::instance().find(image->parent));
    if (!axes) return;
    const int W = axes->plotBoxRect[2], H = axes->plotBoxRect[3];
    if (W <= 0 || H <= 0) return;
    const std::vector<long> dims = valueDims(*cdata);
    const long rows = dims[0], cols = dims.size() >= 2 ? dims[1] : 1;
    const bool trueColour = dims.size() >= 3 && dims[2] == 3;
    double x0 = image->ranges[0].first, x1 = image->ranges[0].second;
    double y0 = image->ranges[1].first, y1 = image->ranges[1].second;
    // A log axis has no place for zero or below, so a range that crosses it is replaced by a
    // positive one: three columns give 0.001 to 300.
    if (axes->logScale[0] && x0 <= 0 && 0 < x1) x0 = std::pow(10.0, -double(cols)), x1 = double(cols) * 100;
    if (axes->logScale[1] && y0 <= 0 && 0 < y1) y0 = std::pow(10.0, -double(rows)), y1 = double(rows) * 100;

    DrawTarget& t = render.target();
    if (std::max(W, H) > t.maxTextureSize()) return;
    // Nearest pixel of every texel: source rows and columns.
    const double sx = double(W) / double(cols), sy = double(H) / double(rows);
    // Starting from the far end makes the distance count down, which mirrors the image. With W = 4
    // and two columns, the pixels take columns 0, 0, 1, 1, or 1, 1, 0, 0 when reversed.
    const double xs = image->xReversed ? W - 1 : 0, ys = image->yReversed ? H - 1 : 0;
    std::vector<long> sourceRow(static_cast<std::size_t>(H)), sourceColumn(static_cast<std::size_t>(W));
    for (int r = 0; r < H; ++r) sourceRow[static_cast<std::size_t>(r)] = std::min<long>(rows - 1, long(std::fabs(ys - r) / sy));
    for (int c = 0; c < W; ++c) sourceColumn[static_cast<std::size_t>(c)] = std::min<long>(cols - 1, long(std::fabs(xs - c) / sx));
    // Only the sampled pixels are coloured: an H-by-W (by 3) picking of CData, coloured as the
    // image colours its CData.
    const value_ptr source = cdata->type() == ZA_DOUBLE ? cdata : internal::matrix_numeric_cast<ZA_DOUBLE>(cdata);
    if (!source) return;
    const double* cd = source->payload<matrix<double>>().data();
    const long page = rows * cols, pages = trueColour ? 3 : 1;
    auto* picked = trueColour ? new matrix<double>({long(H), long(W), 3}) : new matrix<double>(H, W);
    for (long k = 0; k < pages; ++k)
        for (int c = 0; c < W; ++c) {
            // CData is stored by columns, with colour planes one after another: skip k planes,
            // then the columns before the sampled one.
            const double* from = cd + k * page + sourceColumn[static_cast<std::size_t>(c)] * rows;
            double* to = picked->data() + k * long(H) * W + long(c) * H;
            for (int r = 0; r < H; ++r) to[r] = from[sourceRow[static_cast<std::size_t>(r)]];
        }
    const matrix<double> colour = image->colorTextureOf(std::make_shared<const za_obj>(ZA_DOUBLE, picked));
    if (colour.size() < 3L * W * H) return;
    // Opacity: one value for all, or the pixel's own.
    const value_ptr alphaData = image->getPropertyValue("AlphaData");
    // Staying empty marks the case of one opacity for the whole image; the texel loop tests for
    // this.
    matrix<double> alphaAll(0, 0);
    double oneAlpha = 1;
    if (alphaData && numelOf(*alphaData) == 1) {
        matrix<double> one(1, 1);
        one(0) = 0;
        mapAlphaData(*image, one);
        oneAlpha = one(0);
    } else {
        alphaAll = image->alphaTexture();
        // Opacity is looked up with the same source rows and columns as CData, so a different size
        // would index outside it; nothing is drawn then.
        if (alphaAll.rows() != rows || alphaAll.cols() != cols) return;
    }
    const int tw = powerOfTwoAtLeast(W), th = powerOfTwoAtLeast(H);
    // Zero-filled, so the padding beyond W and H is fully transparent.
    std::vector<float> texels(static_cast<std::size_t>(tw) * static_cast<std::size_t>(th) * 4, 0.0f);
    const double* rgb = colour.data();
    const long plane = long(W) * H;
    for (int r = 0; r < H; ++r) {
        // Texture rows are tw texels apart, not W, because of the padding.
        float* out = texels.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(tw) * 4;
        for (int c = 0; c < W; ++c, out += 4) {
            // The colours are stored by columns and the texels by rows, so the index is turned
            // round here; green and blue lie one and two planes further on.
            const long at = r + long(c) * H;
            out[0] = static_cast<float>(rgb[at]);
            out[1] = static_cast<float>(rgb[at + plane]);
            out[2] = static_cast<float>(rgb[at + 2 * plane]);
            out[3] = static_cast<float>(alphaAll.size() == 0 ? oneAlpha
                                                              : alphaAll(sourceRow[static_cast<std::size_t>(r)],
                                                                         sourceColumn[static_cast<std::size_t>(c)]));
        }
    }
    const bool clip = equalsIgnoringCase(image->getStringProperty("Clipping"), "on");
    std::vector<Point3> corners{{x0, y0, 0}, {x1, y1, 0}};
    render.toAxesCoordinates(corners, false);
    if (!std::isfinite(corners[1].y)) return;
    const double dx = corners[1].x - corners[0].x, dy = corners[1].y - corners[0].y;
    // Half a pixel step, by which the quad is widened on each side so that the outer pixels are
    // centred on the corners. For W = 101 and dx = 100 it is 0.5. A single pixel has no step to
    // divide by and uses 0.5.
    const double hx = W > 1 ? dx / (W - 1) * 0.5 : 0.5, hy = H > 1 ? dy / (H - 1) * 0.5 : 0.5;
    const double X0 = corners[0].x - hx, X1 = corners[1].x + hx, Y0 = corners[0].y - hy, Y1 = corners[1].y + hy;
    const double Z = corners[0].z;

    if (render.cartesian_) render.enableClipPlanes(clip);
    t.beginBlendStencil();
    const std::uint32_t id = t.uploadTexture(tw, th, 4, texels);
    // A zero id skips only the drawing; the blend, stencil and clip state below is still restored.
    if (id != 0) {
        // The part of the padded texture that holds the image: W = 600 in a 1024 texture gives
        // about 0.586.
        const float s = float(W) / float(tw), q = float(H) / float(th);
        t.setColor(1, 1, 1, 1);
        t.bindTexture(id);
        t.setTexturing(true);
        MeshBatch batch;
        batch.primitive = Primitive::Quads;
        batch.vertices = {{X0, Y0, Z}, {X1, Y0, Z}, {X1, Y1, Z}, {X0, Y1, Z}};
        // In the same order as the vertices, so texel row 0 lies along Y0 and column 0 along X0.
        batch.texCoords = {{0, 0}, {s, 0}, {s, q}, {0, q}};
        t.drawMesh(batch);
        t.setTexturing(false);
        t.deleteTexture(id);
    }
    t.endBlendStencil();
    if (render.cartesian_) render.enableClipPlanes(false);
}

}  // namespace zelv::graph
