/*
 * Turns an image's CData and AlphaData into colour and opacity textures, and its pixel centres
 * into the extent it takes up in the axes. setProperty checks a value, stores it through
 * DrawObject and then derives the extent from the stored XData, YData and CData, so that order has
 * to stay. The texture methods read the stored properties when they are called; indexed colours
 * also depend on the colormap and colour limits of the parent axes. Matrices are column-major: row
 * r, column c sits at r + c * rows, and the three colour pages follow one another.
 */
#include "objects/image_object.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <QImage>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/alpha_mapping.hpp"
#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"

namespace zelv::graph {

namespace {

constexpr int defaultSide = 64;

// A null value and one without payload both give no dimensions, which countOf turns into 0
// elements, so callers need no separate null test.
std::vector<long> dimsOf(const value_ptr& v) { return v && v->has_payload() ? valueDims(*v) : std::vector<long>{}; }

long countOf(const std::vector<long>& d) {
    // Without this test the empty product would report 1 element for a missing value.
    if (d.empty()) return 0;
    long n = 1;
    for (long k : d) n *= k;
    return n;
}

// A third dimension of 3 decides it; a plain rows-by-3 matrix has two dimensions and stays
// indexed.
bool trueColour(const std::vector<long>& d) { return d.size() >= 3 && d[2] == 3; }

// Any numeric class, read as doubles.
std::vector<double> doublesOf(const value_ptr& v) { return v && v->has_payload() ? numbersOf(*v) : std::vector<double>{}; }

value_ptr doubleValue(matrix<double>* m) { return GraphicsBase::wrapMatrixValue(ZA_DOUBLE, m); }

// The library's default picture, bottom row first; one flat colour when it cannot be read.
value_ptr defaultPicture() {
    auto* d = new matrix<double>({defaultSide, defaultSide, 3});
    const QImage picture(QStringLiteral(":/default_image.jpg"));
    // A picture that fails to load has width and height 0 and so falls to the flat colour. A
    // larger one is not scaled: its top left 64-by-64 corner is used.
    const bool usable = picture.width() >= defaultSide && picture.height() >= defaultSide;
    const double fallback[3] = {0.2588, 0.647, 0.9607};
    const long page = defaultSide * defaultSide;
    for (int y = 0; y < defaultSide; ++y)
        for (int x = 0; x < defaultSide; ++x) {
            // QImage counts y from the top while the matrix holds the bottom row first, hence the
            // flip: x = 0, y = 0 goes to element 63 and x = 1, y = 63 to element 64.
            const long at = (defaultSide - 1 - y) + static_cast<long>(x) * defaultSide;
            if (usable) {
                const QRgb p = picture.pixel(x, y);
                (*d)(at) = qRed(p) / 255.0;
                (*d)(at + page) = qGreen(p) / 255.0;
                (*d)(at + 2 * page) = qBlue(p) / 255.0;
            } else {
                for (int k = 0; k < 3; ++k) (*d)(at + k * page) = fallback[k];
            }
        }
    return doubleValue(d);
}

// Centres [first, last] of one direction and half a pixel beyond them.
std::pair<double, double> span(const std::vector<double>& data, long pixels, bool emptyImage, bool& reversed) {
    // Without data both ends stay at 1. A single value is the first centre and the others follow
    // one unit apart, so {5} with 4 pixels runs from 5 to 8; an empty image keeps both ends on the
    // value.
    double a = 1, b = 1;
    if (data.size() >= 2) {
        a = data.front();
        b = data.back();
        reversed = a > b;
    } else if (data.size() == 1) {
        a = data.front();
        b = emptyImage ? a : a + static_cast<double>(pixels) - 1;
    }
    // Half a pixel is half the distance between neighbouring centres: {1, 4} with 4 pixels gives 3
    // / 3 / 2 = 0.5 and the range [0.5, 4.5]. Equal ends are handled first and get 0.5; the cases
    // of no pixel and one pixel keep pixels - 1 from being a negative or zero divisor.
    const double d = b - a;
    double h;
    if (d == 0)
        h = 0.5;
    else if (pixels - 1 < 0)
        h = 0;
    else if (pixels == 1)
        h = std::abs(d);
    else
        h = std::abs(d) / static_cast<double>(pixels - 1) / 2;
    // The smaller end comes first whatever the direction of the data, so a descending pair still
    // gives an ascending range; the direction is kept apart in reversed.
    return {std::min(a, b) - h, std::max(a, b) + h};
}

}  // namespace

ImageObject::ImageObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {
    rangeFromData = false;
    // Going through this class's own setProperty also stores [1 64] in XData and YData and
    // computes the extent, while xDataSet and yDataSet stay false, so the caller's first CData can
    // still resize them.
    setProperty("CData", defaultPicture());
}

bool ImageObject::setProperty(const std::string& name, const value_ptr& value) {
    if (name == "XData" || name == "YData") {
        const std::vector<double> data = doublesOf(value);
        // The check comes before the flag is raised, so a refused vector does not stop later CData
        // from setting the default centres.
        if (data.empty() || !std::all_of(data.begin(), data.end(), [](double v) { return std::isfinite(v); }))
            throw std::invalid_argument(formatText("%s 设置出错。", name));
        (name == "XData" ? xDataSet : yDataSet) = true;
    } else if (name == "CData") {
        const std::vector<long> d = dimsOf(value);
        // Two dimensions or fewer pass as indexed data; from three on, exactly rows by columns by
        // 3 is accepted.
        if (d.size() >= 3 && (d[2] != 3 || d.size() > 3)) throw std::invalid_argument(msg::tr("C 必须为二维或三维矩阵。！"));
        const bool none = countOf(d) == 0;
        const double rows = d.empty() ? 0 : static_cast<double>(d[0]);
        const double cols = d.size() < 2 ? 0 : static_cast<double>(d[1]);
        // The default centres are 1 to the pixel count, so a 4-by-6 CData gives XData [1 6] and
        // YData [1 4]. They are stored through DrawObject because this override would mark them as
        // set by the caller.
        if (!xDataSet) DrawObject::setProperty("XData", rowValue(none ? std::vector<double>{1} : std::vector<double>{1, cols}));
        if (!yDataSet) DrawObject::setProperty("YData", rowValue(none ? std::vector<double>{1} : std::vector<double>{1, rows}));
    } else if (name == "AlphaData" && countOf(dimsOf(value)) != 1) {
        const std::vector<long> a = dimsOf(value), c = dimsOf(getPropertyValue("CData"));
        // A scalar has skipped this branch. An array has to match the first two dimensions of the
        // current CData, colour pages not counting.
        const bool fits = a.size() <= 2 && !a.empty() && c.size() >= 2 && a[0] == c[0] && a[1] == c[1];
        if (!fits) throw std::invalid_argument(msg::tr("AlphaData 必须为标量或与 CData 大小相等的矩阵。"));
    }
    DrawObject::setProperty(name, value);
    // Runs after the store because updateExtent reads the properties back instead of taking the
    // new value.
    if (name == "XData" || name == "YData" || name == "CData") updateExtent();
    return true;
}

void ImageObject::updateExtent() {
    const std::vector<double> x = doublesOf(getPropertyValue("XData")), y = doublesOf(getPropertyValue("YData"));
    const std::vector<long> d = dimsOf(getPropertyValue("CData"));
    const bool none = countOf(d) == 0;
    if (none) {
        // An empty image still covers an area when both directions name two centres. With fewer
        // there is nothing to span, and the ranges get the placeholder [0, 1].
        if (x.size() < 2 || y.size() < 2) {
            extentValid = false;
            ranges[0] = ranges[1] = {0, 1};
            return;
        }
        extentValid = true;
    }
    const long rows = d.empty() ? 0 : d[0], cols = d.size() < 2 ? 0 : d[1];
    // Columns spread along x and rows along y, so the column count goes with XData and the row
    // count with YData.
    ranges[0] = span(x, cols, none, xReversed);
    ranges[1] = span(y, rows, none, yReversed);
}

bool ImageObject::queryRangeFirst(double* low, double* high) const {
    const value_ptr cdata = getPropertyValue("CData");
    const std::vector<long> d = dimsOf(cdata);
    // The start values are inverted so that the first finite element replaces both of them.
    double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
    if (trueColour(d)) {
        lo = 0, hi = 1;
    } else {
        const std::vector<double> data = doublesOf(cdata);
        // The count stops after rows * columns elements, so further pages do not affect the range;
        // std::min guards against fewer numbers than the dimensions promise.
        const std::size_t page = d.size() >= 2 ? static_cast<std::size_t>(d[0] * d[1]) : 0;
        for (std::size_t k = 0; k < std::min(page, data.size()); ++k)
            if (std::isfinite(data[k])) lo = std::min(lo, data[k]), hi = std::max(hi, data[k]);
    }
    if (low) *low = lo;
    if (high) *high = hi;
    return true;
}

bool ImageObject::queryRangeSecond(double* low, double* high) const {
    const std::string mapping = getStringProperty("AlphaDataMapping");
    // For another mapping the false return leaves both outputs untouched, so the caller has to
    // test the result before reading them.
    if (!equalsIgnoringCase(mapping, "scaled") && !equalsIgnoringCase(mapping, "direct")) return false;
    const std::vector<double> data = doublesOf(getPropertyValue("AlphaData"));
    if (data.size() == 1) {
        // One value has no spread, so it is widened by 1 on both sides: 0.5 gives [-0.5, 1.5].
        if (low) *low = data[0] - 1;
        if (high) *high = data[0] + 1;
    } else if (!data.empty()) {
        const auto [lo, hi] = std::minmax_element(data.begin(), data.end());
        if (low) *low = *lo;
        if (high) *high = *hi;
    }
    return true;
}

matrix<double> ImageObject::colorTexture() const { return colorTextureOf(getPropertyValue("CData")); }

// There are three routes: true colour is clamped and copied, a known named colormap is looked up
// in parallel, and the rest goes through resolveColorData. The first matching route returns.
matrix<double> ImageObject::colorTextureOf(const value_ptr& cdata) const {
    const std::vector<long> d = dimsOf(cdata);
    if (countOf(d) == 0) return matrix<double>(0, 0);
    const long r = d[0], c = d.size() >= 2 ? d[1] : 1;
    const std::size_t n = static_cast<std::size_t>(r * c);
    // A double matrix is read in place by the named-map path; anything else is copied first.
    const double* direct = nullptr;
    // direct points into cdata's own payload, so cdata has to stay alive and unchanged until the
    // worker threads have been joined. The size test makes sure that a whole page can be read
    // through it.
    if (cdata->type() == ZA_DOUBLE && cdata->has_payload() && !trueColour(d)) {
        const auto& m = cdata->payload<matrix<double>>();
        if (static_cast<std::size_t>(m.size()) >= n) direct = m.data();
    }
    std::vector<double> data = direct ? std::vector<double>{} : doublesOf(cdata);
    if (trueColour(d)) {
        matrix<double> t({r, c, 3});
        for (std::size_t k = 0; k < 3 * n; ++k) {
            const double v = data[k];
            // NaN needs its own test because std::clamp would hand it through; it becomes 0 in its
            // colour channel.
            t(static_cast<long>(k)) = std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
        }
        return t;
    }
    const Axis* axes = dynamic_cast<const Axis*>(HandleRegistry::instance().find(parent));
    const value_ptr colormap = axes ? axes->getPropertyValue("Colormap") : nullptr;
    const bool named = colormap && colormap->type() != ZA_DOUBLE && isTextScalar(*colormap);
    // lo and hi are the values that NaN and infinities are replaced by. For a colormap matrix they
    // are its first and last index: 64 rows give 1 to 64, or 0 to 64 before the next step for
    // unsigned CData.
    double lo = 0, hi = 255;
    if (!named) {
        lo = unsignedIntegerCData ? 0 : 1;
        const std::vector<long> md = dimsOf(colormap);
        hi = md.empty() ? 0 : static_cast<double>(md[0]);
    }
    // The range comes from the image's stored CData, not from the cdata argument, so part of an
    // image gets the same replacement values as the whole.
    if (unsignedIntegerCData) queryRangeFirst(&lo, &hi);
    // Colours depend on each value alone, so the values go in storage order and the N-by-3
    // result is already the r-by-c-by-3 texture.
    std::vector<double> values = std::move(data);
    // Cuts the data to its first page, or fills it up with lo, so that exactly n colours result.
    if (!direct) values.resize(n, lo);
    // Scaled mapping takes the limits of the axes and has none without axes; the other mapping
    // uses the index range of the colormap itself.
    std::vector<double> limits;
    if (equalsIgnoringCase(getStringProperty("CDataMapping"), "scaled"))
        limits = axes ? axes->effectiveCLim() : std::vector<double>{};
    else if (named)
        limits = {0, 255};
    else
        limits = {unsignedIntegerCData ? 0.0 : 1.0, hi};
    // Infinities of either sign become hi and NaN becomes lo. The block loop below applies the
    // same rule to data read in place, so the two have to change together.
    const auto cleanValues = [&values, lo, hi](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k)
            if (std::isinf(values[k]))
                values[k] = hi;
            else if (std::isnan(values[k]))
                values[k] = lo;
    };
    const NamedColormap* map = named ? findNamedColormap(lowerAscii(textOf(*colormap).value_or(""))) : nullptr;
    if (map && limits.size() == 2 && limits[0] < limits[1]) {
        // A named map colours each value alone: large images are coloured in slices over
        // threads, straight into the texture.
        matrix<double> t(matrix<double>::for_overwrite({r, c, 3}));
        // Below 1048576 pixels one thread does the work, above that at most 8.
        // hardware_concurrency may return 0, hence the lower bound of 1.
        const std::size_t workers =
            n < (1u << 20) ? 1 : std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), 8);
        // Rounded up so that the slices cover the remainder: 1048577 pixels over 8 workers give
        // slices of 131073, the last one holding 131066. Slices do not overlap, so the threads
        // write without a lock.
        const std::size_t slice = (n + workers - 1) / workers;
        const auto run = [&](std::size_t w) {
            const std::size_t from = std::min(n, w * slice), to = std::min(n, from + slice);
            if (!direct) {
                cleanValues(from, to);
                lookupColors(map->rule, map->anchors, std::span<const double>(values.data() + from, to - from),
                             limits[0], limits[1], t.data() + from, n);
                return;
            }
            // Cleaned block by block into a small buffer instead of a copy of the whole image.
            constexpr std::size_t block = 4096;
            // 4096 doubles take 32 KiB of the stack of each running thread.
            double buffer[block];
            for (std::size_t b = from; b < to; b += block) {
                const std::size_t m = std::min(block, to - b);
                for (std::size_t k = 0; k < m; ++k) {
                    const double v = direct[b + k];
                    buffer[k] = std::isinf(v) ? hi : std::isnan(v) ? lo : v;
                }
                lookupColors(map->rule, map->anchors, std::span<const double>(buffer, m), limits[0], limits[1],
                             t.data() + b, n);
            }
        };
        std::vector<std::thread> pool;
        // The calling thread takes slice 0 itself. The lambda holds references to locals, so the
        // joins have to come before the return.
        for (std::size_t w = 1; w < workers; ++w) pool.emplace_back(run, w);
        run(0);
        for (std::thread& th : pool) th.join();
        return t;
    }
    // resolveColorData takes a vector, so data that was read in place has to be copied after all.
    if (direct) values.assign(direct, direct + n);
    cleanValues(0, n);
    const std::shared_ptr<za_obj> rgb =
        resolveColorData(named ? textOf(*colormap).value_or("") : std::string(), named ? nullptr : colormap.get(), values, limits);
    // The payload is moved out instead of copied, which is allowed just while nothing else shares
    // it. An n-by-3 column-major result already has the texture's element order, so a reshape is
    // enough.
    if (rgb && rgb->type() == ZA_DOUBLE && rgb->payload_use_count() == 1) {
        matrix<double>& m = rgb->payload<matrix<double>>();
        if (m.rows() == static_cast<long>(n) && m.cols() == 3) {
            matrix<double> t(std::move(m));
            t.reshape({r, c, 3});
            return t;
        }
    }
    // Without a usable colour result the texture is black but keeps the size of the image.
    matrix<double> t({r, c, 3});
    for (long k = 0; k < t.size(); ++k) t(k) = 0;
    return t;
}

matrix<double> ImageObject::alphaTexture() const {
    const std::vector<long> d = dimsOf(getPropertyValue("CData"));
    if (countOf(d) == 0) return matrix<double>(0, 0);
    matrix<double> alpha(matrix<double>::for_overwrite({d[0], d.size() >= 2 ? d[1] : 1}));
    const std::size_t n = static_cast<std::size_t>(alpha.size());
    const std::vector<double> source = doublesOf(getPropertyValue("AlphaData"));
    if (source.size() == 1) {
        // One opacity for every pixel: mapped once, written in slices over threads.
        matrix<double> one(1, 1);
        one(0) = 0;
        // The 1-by-1 matrix stands for the whole image, so the mapping runs once instead of n
        // times.
        mapAlphaData(*this, one);
        const double p = one(0);
        const std::size_t workers =
            n < (1u << 20) ? 1 : std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), 8);
        const std::size_t slice = (n + workers - 1) / workers;
        const auto run = [&](std::size_t w) {
            const std::size_t from = std::min(n, w * slice), to = std::min(n, from + slice);
            std::fill(alpha.data() + from, alpha.data() + to, p);
        };
        std::vector<std::thread> pool;
        for (std::size_t w = 1; w < workers; ++w) pool.emplace_back(run, w);
        run(0);
        for (std::thread& th : pool) th.join();
        return alpha;
    }
    // The matrix was made for overwriting, so its elements are set to 0 before mapAlphaData works
    // on it.
    std::fill(alpha.data(), alpha.data() + n, 0.0);
    mapAlphaData(*this, alpha);
    return alpha;
}

}  // namespace zelv::graph
