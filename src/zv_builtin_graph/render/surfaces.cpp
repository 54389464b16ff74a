/*
 * Draws surfaces as quads, grid lines and markers. Both entry points, drawSurface for given data
 * and drawFunctionSurface for function surfaces, first map the coordinates to drawing units in a
 * Grid, then translate the properties into a Pass, and hand both to drawGrid. Vertices are
 * numbered row by row, and the lists of colours, alphas and vertex normals are read by that same
 * number. A vertex that is not finite after mapping drops the cells and segments touching it. The
 * mapping and camera come from the renderer, so the view of the axes must be set up beforehand.
 */
#include "render/surfaces.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/handle_registry.hpp"
#include "objects/value_text.hpp"

namespace zelv::graph {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool surfaceOpaque(double alpha) { return std::abs(alpha - 1) <= 1e-8; }

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The keyword of a text value, lower case; nullopt for numbers and missing values.
std::optional<std::string> keyword(const value_ptr& v) {
    if (!v) return std::nullopt;
    if (auto t = textOf(*v)) return lower(*t);
    return std::nullopt;
}

bool numeric(const value_ptr& v) { return v && v->type() == ZA_DOUBLE; }

bool finiteColour(const std::array<double, 3>& c) {
    return std::isfinite(c[0]) && std::isfinite(c[1]) && std::isfinite(c[2]);
}

// Turns k colours into a k by 3 matrix stored column by column: with k = 2, the green of the
// second colour lands at 1 + 1 * 2 = 3. An empty list becomes "none" instead of an empty matrix.
value_ptr colourMatrix(const ColourRows& rows) {
    if (rows.empty()) return textValue("none");
    const long k = static_cast<long>(rows.size());
    std::vector<double> data(static_cast<std::size_t>(3 * k));
    for (long r = 0; r < k; ++r)
        for (long c = 0; c < 3; ++c) data[static_cast<std::size_t>(r + c * k)] = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    return std::make_shared<const za_obj>(data.data(), k, 3L);
}

std::array<float, 4> rgba(const std::array<double, 3>& c, double a) {
    return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), static_cast<float>(a)};
}

// How colour is picked: Uniform takes the first list entry, Flat the first vertex of a cell or
// segment, Interp each vertex. Texture is for faces only; FaceColoured is for edges and reads the
// face list.
enum class Colour { None, Uniform, Flat, Interp, Texture, FaceColoured };
enum class Light { Off, Flat, Gouraud };
enum class Alpha { Scalar, Flat, Interp };

// The grid after the axis mapping, with the invalid-vertex mask and the unmapped samples.
struct Grid {
    int m = 0, n = 0;
    std::vector<Point3> data;    // samples, i*n + j
    std::vector<Point3> mapped;  // drawing units
    std::vector<char> invalid;
    std::size_t at(int i, int j) const { return static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j); }
};

// Row i, column j of a row list; a shorter list repeats its last row or column, an empty one is NaN.
double sample(const GridRows& rows, int i, int j) {
    if (rows.empty()) return kNaN;
    const auto& r = rows[std::min<std::size_t>(static_cast<std::size_t>(i), rows.size() - 1)];
    if (r.empty()) return kNaN;
    return r[std::min<std::size_t>(static_cast<std::size_t>(j), r.size() - 1)];
}

// Takes the grid size from z and fits x and y to it. False means there is nothing to draw, because
// a list or the first row of z is empty.
bool buildGrid(const OpenglRender& render, const GridRows& x, const GridRows& y, const GridRows& z, bool zeroAsTiny,
               Grid& g) {
    if (x.empty() || y.empty() || z.empty() || z[0].empty()) return false;
    g.m = static_cast<int>(z.size());
    g.n = static_cast<int>(z[0].size());
    GridRows xs(static_cast<std::size_t>(g.m), std::vector<double>(static_cast<std::size_t>(g.n)));
    GridRows ys = xs, zs = xs;
    for (int i = 0; i < g.m; ++i)
        for (int j = 0; j < g.n; ++j) {
            xs[i][j] = sample(x, i, j);
            ys[i][j] = sample(y, i, j);
            zs[i][j] = sample(z, i, j);
        }
    g.data.resize(static_cast<std::size_t>(g.m) * static_cast<std::size_t>(g.n));
    for (int i = 0; i < g.m; ++i)
        for (int j = 0; j < g.n; ++j) g.data[g.at(i, j)] = {xs[i][j], ys[i][j], zs[i][j]};
    // Log axes are mapped here and linear ones in the loop below, so no coordinate is converted
    // twice.
    logScaleGrid(render, xs, ys, zs, zeroAsTiny);
    // Linear axes as lines draw them: scale exponent and common offset.
    GridRows* rows[3] = {&xs, &ys, &zs};
    for (int a = 0; a < 3; ++a)
        if (!render.axes_[static_cast<std::size_t>(a)].logScale) {
            const DrawingUnits units(render.axes_[static_cast<std::size_t>(a)], false);
            for (auto& r : *rows[a])
                for (double& v : r) v = units(v);
        }
    g.mapped.resize(g.data.size());
    g.invalid.resize(g.data.size());
    for (int i = 0; i < g.m; ++i)
        for (int j = 0; j < g.n; ++j) {
            const Point3 p{xs[i][j], ys[i][j], zs[i][j]};
            g.mapped[g.at(i, j)] = p;
            // Checked after the mapping, so a value that only turns infinite or NaN there is
            // masked as well as a NaN sample.
            g.invalid[g.at(i, j)] = !(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        }
    return true;
}

// Everything one grid pass needs besides the grid.
struct Pass {
    // A fresh pass draws nothing until faces or edges is set. The pointers do not own their lists,
    // so the draw data must outlive the pass.
    bool faces = false;
    Colour faceMode = Colour::None;
    Alpha faceAlphaMode = Alpha::Scalar;
    double faceAlpha = 1;
    const ColourRows* faceColours = nullptr;
    const std::vector<double>* faceAlphas = nullptr;  // null: every corner has faceAlpha
    Light faceLight = Light::Off;
    const TextureRep* texture = nullptr;

    bool edges = false;
    Colour edgeMode = Colour::None;
    double edgeAlpha = 1;
    const ColourRows* edgeColours = nullptr;
    const std::vector<double>* edgeAlphas = nullptr;  // null: opaque edges
    Light edgeLight = Light::Off;
    bool rows = true, columns = true;
    std::string lineStyle = "-";
    double lineWidth = 1;

    const GridRows* vertexNormals = nullptr;
    const GridRows* faceNormals = nullptr;
    int backFaceMode = 0;
    int lights = 0;
    std::array<float, 4> strengths{0.3f, 0.6f, 0.9f, 1.0f};
};

// Missing colours come back as NaN, which finiteColour rejects. An index past the end gets the
// last entry, so a list of one colours every vertex.
std::array<double, 3> listColour(const ColourRows* list, std::size_t k) {
    if (!list || list->empty()) return {kNaN, kNaN, kNaN};
    return (*list)[std::min(k, list->size() - 1)];
}
// Null and empty differ: null gives the fallback, empty gives NaN, which makes flat and
// interpolated cells be skipped.
double listAlpha(const std::vector<double>* list, std::size_t k, double fallback) {
    if (!list) return fallback;
    if (list->empty()) return kNaN;
    return (*list)[std::min(k, list->size() - 1)];
}

// The reflectance s blends the highlight from the surface colour at 0 to white at 1. With r = 0.5,
// s = 0.5 and a specular strength of 0.9, red becomes 0.9 * 0.75 = 0.675.
void sendMaterial(DrawTarget& t, const std::array<float, 4>& k, const std::array<double, 3>& c, double a) {
    const float r = static_cast<float>(c[0]), g = static_cast<float>(c[1]), b = static_cast<float>(c[2]),
                al = static_cast<float>(a);
    const float s = k[3];
    t.setMaterial({k[0] * r, k[0] * g, k[0] * b, al}, {k[1] * r, k[1] * g, k[1] * b, al},
                  {k[2] * (r * (1 - s) + s), k[2] * (g * (1 - s) + s), k[2] * (b * (1 - s) + s), al});
}

std::array<float, 3> toNormal(const std::vector<double>& v) {
    if (v.size() < 3) return {0, 0, 0};
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

// An index out of range gives an empty row; emitNormal passes that on, and the callers then keep
// the last normal.
std::vector<double> normalRow(const GridRows* rows, std::size_t k) {
    if (!rows || k >= rows->size()) return {};
    return (*rows)[k];
}

// Collects all cells into one quad batch and sends it once. The arrays for colours, normals and
// texture coordinates get one entry per vertex or stay empty, so they have to grow in step with
// the vertices.
void drawCells(OpenglRender& render, const Grid& g, const Pass& p) {
    DrawTarget& t = render.target();
    // A non-scalar alpha needs a colour at each corner even when the colour itself is uniform,
    // because alpha travels as its fourth component.
    const bool perCorner = p.faceAlphaMode != Alpha::Scalar || p.faceMode == Colour::Flat || p.faceMode == Colour::Interp;
    const bool interp = p.faceAlphaMode == Alpha::Interp || p.faceMode == Colour::Interp;
    const bool lit = p.faceLight != Light::Off;
    const bool textured = p.faceMode == Colour::Texture && p.texture && p.texture->valid;

    if (!surfaceOpaque(p.faceAlpha)) t.beginBlendStencil();
    // One colour for the whole pass. A texture gets white, so that an image multiplied by it keeps
    // its own colours.
    if (!perCorner || p.faceMode == Colour::Texture) {
        const auto c = p.faceMode == Colour::Texture ? std::array<double, 3>{1, 1, 1} : listColour(p.faceColours, 0);
        t.setColor(c[0], c[1], c[2], p.faceAlpha);
        if (lit) sendMaterial(t, p.strengths, c, p.faceAlpha);
    }
    // With lighting asked for but no lights present, it stays off and the cells show their plain
    // colours.
    const bool lighting = lit && p.lights > 0;
    if (lighting) t.setLighting(true);
    t.setShadeSmooth(p.faceLight == Light::Gouraud || p.faceMode == Colour::Interp || p.faceAlphaMode == Alpha::Interp);
    // Faces are pushed back a little in depth so that the grid lines, which use the same vertices
    // and are drawn afterwards, stay visible.
    t.setPolygonOffset(true, 1);
    if (textured) {
        t.bindTexture(p.texture->textureId);
        t.setTexturing(true);
    }

    MeshBatch batch;
    batch.primitive = Primitive::Quads;
    batch.colourMaterial = lit && perCorner && p.faceMode != Colour::Texture;
    batch.strengths = p.strengths;
    if (g.m >= 2 && g.n >= 2) {
        const std::size_t cells = static_cast<std::size_t>(g.m - 1) * static_cast<std::size_t>(g.n - 1);
        batch.vertices.reserve(4 * cells);
        std::array<float, 3> lastNormal{0, 0, 1};
        auto colourOf = [&](std::size_t k) {
            return p.faceMode == Colour::Uniform ? listColour(p.faceColours, 0) : listColour(p.faceColours, k);
        };
        auto usable = [&](std::size_t k) {
            return finiteColour(colourOf(k)) && std::isfinite(listAlpha(p.faceAlphas, k, p.faceAlpha));
        };
        for (int j = 0; j + 1 < g.n; ++j)
            for (int i = 0; i + 1 < g.m; ++i) {
                // The corners go round the cell, so the quad does not cross itself. With n = 4,
                // cell (1, 2) uses vertices 6, 7, 11 and 10.
                const std::size_t c0 = g.at(i, j), c1 = g.at(i, j + 1), c2 = g.at(i + 1, j + 1), c3 = g.at(i + 1, j);
                if (g.invalid[c0] || g.invalid[c1] || g.invalid[c2] || g.invalid[c3]) continue;
                // A flat cell takes its colour from the first corner, so only that one has to be
                // finite; an interpolated cell needs all four.
                if (p.faceMode == Colour::Flat && !usable(c0)) continue;
                if (p.faceMode == Colour::Interp && !(usable(c0) && usable(c3) && usable(c1) && usable(c2))) continue;
                const std::size_t corners[4] = {c0, c1, c2, c3};
                const int rowsOf[4] = {i, i, i + 1, i + 1}, colsOf[4] = {j, j + 1, j + 1, j};
                std::array<float, 4> first{};
                for (int k = 0; k < 4; ++k) {
                    const std::size_t v = corners[k];
                    // The grid spans the used part of the texture, not its padding: with n = 5 and
                    // sMax = 0.75, column 2 gets 2 / 4 * 0.75 = 0.375.
                    if (textured)
                        batch.texCoords.push_back(
                            {static_cast<float>(colsOf[k] / double(g.n - 1) * p.texture->sMax),
                             static_cast<float>(rowsOf[k] / double(g.m - 1) * p.texture->tMax)});
                    if (perCorner && p.faceMode != Colour::Texture) {
                        if (k == 0 || interp) {
                            const auto colour = rgba(colourOf(v), listAlpha(p.faceAlphas, v, p.faceAlpha));
                            if (k == 0) first = colour;
                            batch.colours.push_back(colour);
                        } else {
                            batch.colours.push_back(first);
                        }
                    }
                    if (lit) {
                        // Gouraud reads a normal per vertex; flat lighting reads one per cell at
                        // the first corner and repeats it. Face normals are numbered i * (n - 1) +
                        // j, since a row has one cell fewer than vertices.
                        if (p.faceLight == Light::Gouraud || k == 0) {
                            const auto row = p.faceLight == Light::Gouraud
                                                 ? normalRow(p.vertexNormals, v)
                                                 : normalRow(p.faceNormals, static_cast<std::size_t>(i) * static_cast<std::size_t>(g.n - 1) +
                                                                                    static_cast<std::size_t>(j));
                            const auto sent = emitNormal(p.backFaceMode, row, render.cameraPosition_);
                            if (!sent.empty()) lastNormal = toNormal(sent);
                        }
                        batch.normals.push_back(lastNormal);
                    }
                    batch.vertices.push_back(g.mapped[v]);
                }
            }
    }
    if (!batch.vertices.empty()) t.drawMesh(batch);
    t.setPolygonOffset(false, 0);
    if (textured) t.setTexturing(false);
    if (lighting) t.setLighting(false);
}

void drawSegments(OpenglRender& render, const Grid& g, const Pass& p) {
    DrawTarget& t = render.target();
    const bool lit = p.edgeLight != Light::Off;
    const bool interp = p.edgeMode == Colour::Interp;
    const ColourRows* colours = p.edgeMode == Colour::FaceColoured ? p.faceColours : p.edgeColours;
    if (!surfaceOpaque(p.edgeAlpha)) t.beginBlendStencil();
    if (p.edgeMode == Colour::Uniform) {
        const auto c = listColour(colours, 0);
        t.setColor(c[0], c[1], c[2], 1);
        if (lit) sendMaterial(t, p.strengths, c, p.edgeAlpha);
    }
    const bool lighting = lit && p.lights > 0;
    if (lighting) t.setLighting(true);
    t.setShadeSmooth(p.edgeLight == Light::Gouraud || interp);
    const double w = pointsToPixels(p.lineWidth, render.dpi_);
    render.setLineStyle(p.lineStyle, false, w);
    t.setLineWidth(w);

    auto colourOf = [&](std::size_t k) { return p.edgeMode == Colour::Uniform ? listColour(colours, 0) : listColour(colours, k); };
    auto alphaOf = [&](std::size_t k) { return listAlpha(p.edgeAlphas, k, 1.0); };
    auto usable = [&](std::size_t k) { return finiteColour(colourOf(k)) && std::isfinite(alphaOf(k)); };
    MeshBatch batch;
    batch.primitive = Primitive::Lines;
    batch.colourMaterial = lit;
    batch.strengths = p.strengths;
    std::array<float, 3> lastNormal{0, 0, 1};
    // The cell number matters only for flat lighting. Vertex a gives the colour of the whole
    // segment unless colours are interpolated, so a flat segment is dropped when the colour of a
    // is unusable, whatever that of b.
    auto segment = [&](std::size_t a, std::size_t b, std::size_t cell) {
        if (g.invalid[a] || g.invalid[b]) return;
        if (p.edgeMode == Colour::Flat && !usable(a)) return;
        if (interp && !(usable(a) && usable(b))) return;
        const auto first = rgba(colourOf(a), alphaOf(a));
        batch.colours.push_back(first);
        batch.colours.push_back(interp ? rgba(colourOf(b), alphaOf(b)) : first);
        if (lit) {
            const auto row = p.edgeLight == Light::Gouraud ? normalRow(p.vertexNormals, a) : normalRow(p.faceNormals, cell);
            auto sent = emitNormal(p.backFaceMode, row, render.cameraPosition_);
            if (!sent.empty()) lastNormal = toNormal(sent);
            batch.normals.push_back(lastNormal);
            if (p.edgeLight == Light::Gouraud) {
                sent = emitNormal(p.backFaceMode, normalRow(p.vertexNormals, b), render.cameraPosition_);
                if (!sent.empty()) lastNormal = toNormal(sent);
            }
            batch.normals.push_back(lastNormal);
        }
        batch.vertices.push_back(g.mapped[a]);
        batch.vertices.push_back(g.mapped[b]);
    };
    const std::size_t cellCols = g.n >= 2 ? static_cast<std::size_t>(g.n - 1) : 0;
    auto cellIndex = [&](int i, int j) {
        // A grid of one row or column has no cells. The huge index is outside the face normals, so
        // normalRow returns nothing and the starting normal stays.
        if (g.m < 2 || g.n < 2) return std::numeric_limits<std::size_t>::max();
        // The last row and column of lines have no cell after them and borrow the one before: with
        // m = 3 and n = 4, line (2, 1) uses cell 1 * 3 + 1 = 4.
        return static_cast<std::size_t>(std::clamp(i, 0, g.m - 2)) * cellCols + static_cast<std::size_t>(std::clamp(j, 0, g.n - 2));
    };
    if (p.columns)
        for (int j = 0; j < g.n; ++j)
            for (int i = 1; i < g.m; ++i) segment(g.at(i - 1, j), g.at(i, j), cellIndex(i - 1, j));
    if (p.rows)
        for (int i = 0; i < g.m; ++i)
            for (int j = 0; j + 1 < g.n; ++j) segment(g.at(i, j), g.at(i, j + 1), cellIndex(i, j));
    if (!batch.vertices.empty()) t.drawMesh(batch);
    render.setLineStyle("-", false, 0.5);
    t.setLineWidth(0.5);
    if (lighting) t.setLighting(false);
}

// Cells, segments, then markers at every sample; the clip planes as asked for the first two.
void drawGrid(OpenglRender& render, const Grid& g, const Pass& p, bool clipping, const std::string& marker,
              double markerSize, const ColourRows& markerEdge, const ColourRows& markerFace) {
    DrawTarget& t = render.target();
    render.enableClipPlanes(clipping);
    t.setMultisample(true);
    render.setupGlState(true, true);
    // Blending is turned off after the state setup and before the passes, because a pass that is
    // not opaque starts its own with beginBlendStencil.
    t.setBlend(false);
    if (p.faces) drawCells(render, g, p);
    if (p.edges) drawSegments(render, g, p);
    render.enableClipPlanes(false);
    t.setMultisample(false);
    render.setupGlState(true, false);

    if (lower(marker) == "none" || (markerEdge.empty() && markerFace.empty())) return;
    std::vector<Point3> points;
    points.reserve(g.data.size());
    for (int j = 0; j < g.n; ++j)
        for (int i = 0; i < g.m; ++i) points.push_back(g.data[g.at(i, j)]);
    MarkerDrawStyle style;
    style.edgeColor = colourMatrix(markerEdge);
    style.faceColor = colourMatrix(markerFace);
    style.markerSize = std::make_shared<const za_obj>(markerSize);
    style.marker = marker;
    style.lineWidth = p.lineWidth;
    render.drawMarkers(points, style, true, true);
}

// Any text other than "none" or "flat" means Gouraud. A mode whose normals are not usable falls
// back to no lighting.
Light lightMode(const std::string& text, bool flatUsable, bool gouraudUsable) {
    const std::string k = lower(text);
    if (k == "none") return Light::Off;
    if (k == "flat") return flatUsable ? Light::Flat : Light::Off;
    return gouraudUsable ? Light::Gouraud : Light::Off;
}

// Only the first row is measured. A shorter row further down is caught by emitNormal, which
// returns nothing for it.
bool normalsUsable(const GridRows& rows, std::size_t count) {
    return count > 0 && rows.size() == count && rows[0].size() == 3;
}

// The texture map of a surface, made again only when its colour data changed.
const TextureRep* surfaceTexture(OpenglRender& render, std::int32_t handle, const value_ptr& cdata) {
    auto& cache = render.surfaceTextures_;
    // Drops textures of objects that no longer exist. Letting go of the last reference runs the
    // TextureRep destructor, which deletes the texture from its target.
    for (auto it = cache.begin(); it != cache.end();)
        it = it->first != handle && !HandleRegistry::instance().find(it->first) ? cache.erase(it) : std::next(it);
    auto found = cache.find(handle);
    // Compares the pointers, not the numbers, so an equal copy of the data is uploaded again. The
    // cache holds on to the data, so its address cannot be reused meanwhile.
    if (found != cache.end() && found->second.first == cdata) return found->second.second.get();
    auto rep = std::make_shared<TextureRep>();
    TextureImage image;
    DrawTarget& t = render.target();
    // A refused image or failed upload leaves the rep invalid but is cached all the same, so it is
    // not tried again until the data changes. drawCells then falls back to its white base colour.
    if (textureImage(cdata, t.maxTextureSize(), image)) {
        rep->textureId = t.uploadTexture(image.textureWidth, image.textureHeight, image.channels, image.texels);
        if (rep->textureId != 0) {
            rep->target = &t;
            rep->width = image.cols;
            rep->height = image.rows;
            rep->textureWidth = image.textureWidth;
            rep->textureHeight = image.textureHeight;
            rep->sMax = double(image.cols) / image.textureWidth;
            rep->tMax = double(image.rows) / image.textureHeight;
            rep->valid = true;
        }
    }
    cache[handle] = {cdata, rep};
    return rep.get();
}
}  // namespace

TextureRep::~TextureRep() {
    if (valid && target) target->deleteTexture(textureId);
}

// Accepts an array of doubles, rows by columns by 3 or 4 channels, with neither side longer than
// maxSide. On false the image is untouched.
bool textureImage(const value_ptr& cdata, int maxSide, TextureImage& image) {
    if (!cdata || cdata->type() != ZA_DOUBLE || !cdata->has_payload()) return false;
    const auto& m = cdata->payload<matrix<double>>();
    const auto& dims = m.dim_vec();
    if (dims.size() != 3 || (dims[2] != 3 && dims[2] != 4) || dims[0] < 1 || dims[1] < 1) return false;
    if (dims[0] > maxSide || dims[1] > maxSide) return false;
    image.rows = static_cast<int>(dims[0]);
    image.cols = static_cast<int>(dims[1]);
    image.channels = static_cast<int>(dims[2]);
    image.textureWidth = textureExtent(image.cols);
    image.textureHeight = textureExtent(image.rows);
    const std::size_t ch = static_cast<std::size_t>(image.channels), tw = static_cast<std::size_t>(image.textureWidth);
    image.texels.assign(static_cast<std::size_t>(image.textureHeight) * tw * ch, 0.0f);
    // The source is stored column by column, one plane per channel, the texels row by row with
    // channels together. In a 2 by 3 image, row 1, column 2, channel 1 is read at 1 + 2 * 2 + 6 =
    // 11.
    const long plane = dims[0] * dims[1];
    for (long k = 0; k < dims[0]; ++k)
        for (long l = 0; l < dims[1]; ++l)
            for (std::size_t c = 0; c < ch; ++c)
                image.texels[(static_cast<std::size_t>(k) * tw + static_cast<std::size_t>(l)) * ch + c] =
                    static_cast<float>(m(k + l * dims[0] + static_cast<long>(c) * plane));
    return true;
}

void logScaleGrid(const OpenglRender& render, GridRows& x, GridRows& y, GridRows& z, bool zeroAsTiny) {
    GridRows* rows[3] = {&x, &y, &z};
    for (std::size_t a = 0; a < 3; ++a) {
        const AxisMapping& axis = render.axes_[a];
        if (!axis.logScale) continue;
        const DrawingUnits units(axis, zeroAsTiny);
        for (auto& r : *rows[a])
            for (double& v : r) v = units(v);
    }
}

// Gives a unit normal, or nothing for fewer than three components. In mode 1, a normal of (0, 0,
// -2) with the camera at (0, 0, 10) has a product of -20, is turned round and returns (0, 0, 1).
// In mode 2 it would return zeros.
std::vector<double> emitNormal(int backFaceMode, const std::vector<double>& normal, const std::vector<double>& camera) {
    if (normal.size() < 3) return {};
    double x = normal[0], y = normal[1], z = normal[2];
    const double length = std::sqrt(x * x + y * y + z * z);
    if (backFaceMode > 0 && camera.size() >= 3 && x * camera[0] + y * camera[1] + z * camera[2] < 0) {
        if (backFaceMode == 1)
            x = -x, y = -y, z = -z;
        else
            x = y = z = 0;
    }
    // A zero-length normal stays zero.
    if (length == 0) return {0, 0, 0};
    return {x / length, y / length, z / length};
}

void drawSurface(OpenglRender& render, const SurfaceDrawData& s) {
    Grid g;
    if (!buildGrid(render, s.x, s.y, s.z, false, g)) return;
    const std::size_t vertices = g.data.size();
    const std::size_t cells = g.m >= 2 && g.n >= 2 ? static_cast<std::size_t>(g.m - 1) * static_cast<std::size_t>(g.n - 1) : 0;
    const bool vertexNormals = normalsUsable(s.vertexNormals, vertices), faceNormals = normalsUsable(s.faceNormals, cells);

    Pass p;
    p.faceColours = &s.faceColors;
    p.faceAlphas = &s.faceAlphas;
    p.edgeColours = &s.edgeColors;
    p.edgeAlphas = &s.edgeAlphas;
    p.vertexNormals = &s.vertexNormals;
    p.faceNormals = &s.faceNormals;
    p.lights = s.lights;
    p.strengths = {static_cast<float>(s.ambientStrength), static_cast<float>(s.diffuseStrength),
                   static_cast<float>(s.specularStrength), static_cast<float>(s.specularColorReflectance)};
    p.lineStyle = s.lineStyle;
    p.lineWidth = s.lineWidth;
    const std::string back = lower(s.backFaceLighting);
    p.backFaceMode = back == "lit" ? 0 : back == "reverselit" ? 1 : 2;

    // Faces: a FaceColor text outside the modes, or none at all, draws no faces.
    const auto faceKey = keyword(s.faceColor);
    if (numeric(s.faceColor))
        p.faceMode = Colour::Uniform;
    else if (faceKey == "flat")
        p.faceMode = Colour::Flat;
    else if (faceKey == "interp")
        p.faceMode = Colour::Interp;
    else if (faceKey == "texturemap")
        p.faceMode = Colour::Texture;
    // A number or a missing alpha has no keyword and is scalar; an unknown word suppresses the
    // faces.
    const auto alphaKey = keyword(s.faceAlpha);
    bool faceAlphaDrawn = true;
    if (alphaKey == "flat")
        p.faceAlphaMode = Alpha::Flat;
    else if (alphaKey == "interp")
        p.faceAlphaMode = Alpha::Interp;
    else if (alphaKey)
        faceAlphaDrawn = false;
    else
        p.faceAlphaMode = Alpha::Scalar;
    p.faceAlpha = numeric(s.faceAlpha) && !s.faceAlphas.empty() ? s.faceAlphas[0] : 1;
    p.faceLight = lightMode(s.faceLighting, faceNormals, vertexNormals);
    // A texture map brings its own colours, so it is drawn even with an empty colour list.
    p.faces = p.faceMode != Colour::None && faceAlphaDrawn && (p.faceMode == Colour::Texture || !s.faceColors.empty());

    // Besides the known modes, any word except "none" makes the edges take the face colours, but
    // only if the faces are flat or interpolated. With uniform or textured faces no edges are
    // drawn for it.
    const auto edgeKey = keyword(s.edgeColor);
    if (numeric(s.edgeColor))
        p.edgeMode = Colour::Uniform;
    else if (edgeKey == "flat")
        p.edgeMode = Colour::Flat;
    else if (edgeKey == "interp")
        p.edgeMode = Colour::Interp;
    else if (edgeKey && *edgeKey != "none" && (p.faceMode == Colour::Flat || p.faceMode == Colour::Interp))
        p.edgeMode = Colour::FaceColoured;
    const auto edgeAlphaKey = keyword(s.edgeAlpha);
    const bool edgeAlphaDrawn = !edgeAlphaKey || edgeAlphaKey == "flat" || edgeAlphaKey == "interp";
    p.edgeAlpha = s.edgeAlphas.empty() ? 1 : s.edgeAlphas[0];
    p.edgeLight = lightMode(s.edgeLighting, faceNormals, vertexNormals);
    const std::string mesh = lower(s.meshStyle);
    p.columns = mesh == "both" || mesh == "column";
    p.rows = mesh == "both" || mesh == "row";
    const ColourRows* edgeList = p.edgeMode == Colour::FaceColoured ? &s.faceColors : &s.edgeColors;
    p.edges = p.edgeMode != Colour::None && lower(s.lineStyle) != "none" && edgeAlphaDrawn && !edgeList->empty();

    if (p.faceLight != Light::Off || p.edgeLight != Light::Off)
        render.target().setShininess(static_cast<float>(s.specularExponent * 5));
    if (p.faces && p.faceMode == Colour::Texture) p.texture = surfaceTexture(render, s.handle, s.cdata);
    drawGrid(render, g, p, s.clipping, s.marker, s.markerSize, s.markerEdgeColors, s.markerFaceColors);
}

// Cuts to a whole number and keeps it within 3 to 60: 2.9 gives 3, 35.7 gives 35 and 75 gives 60.
// The negated test also sends NaN to 3.
int meshSampleCount(double meshDensity) {
    const double k = std::trunc(meshDensity);
    if (!(k > 2)) return 3;
    return k > 60 ? 60 : static_cast<int>(k);
}

// True for a named map outside the banded list, whatever its letter case. A map given as numbers
// has no name and is not smooth.
bool smoothColormap(const value_ptr& colormap) {
    const auto name = keyword(colormap);
    if (!name) return false;
    for (const char* banded : {"lines", "prism", "flag", "white", "colorcube"})
        if (*name == banded) return false;
    return true;
}

// False is returned only for a density that rounds to 1, such as 1.4, and then nothing is drawn.
// An empty grid also draws nothing but returns true.
bool drawFunctionSurface(OpenglRender& render, const FunctionSurfaceDrawData& s) {
    if (std::round(s.meshDensity) == 1) return false;
    Grid g;
    if (!buildGrid(render, s.x, s.y, s.z, true, g)) return true;
    const bool smooth = smoothColormap(s.colormap);
    // With a smooth colormap, "interp" is the only word that draws; with any other map every word
    // except "none" becomes flat.
    auto modeOf = [&](const value_ptr& v) {
        if (numeric(v)) return Colour::Uniform;
        const auto k = keyword(v);
        if (!k || *k == "none") return Colour::None;
        if (!smooth) return Colour::Flat;
        return *k == "interp" ? Colour::Interp : Colour::None;
    };
    // The alpha lists stay null and lighting stays off, so every corner uses the single alpha and
    // no normals are sent.
    Pass p;
    p.faceColours = &s.faceColors;
    p.edgeColours = &s.edgeColors;
    p.faceMode = modeOf(s.faceColor);
    p.faceAlpha = numeric(s.faceAlpha) && !s.faceAlphas.empty() ? s.faceAlphas[0] : 1;
    p.faces = p.faceMode != Colour::None && !s.faceColors.empty();
    p.edgeMode = modeOf(s.edgeColor);
    p.edges = p.edgeMode != Colour::None && lower(s.lineStyle) != "none" && !s.edgeColors.empty();
    p.lineStyle = s.lineStyle;
    p.lineWidth = s.lineWidth;
    drawGrid(render, g, p, true, s.marker, s.markerSize, s.markerEdgeColors, s.markerFaceColors);
    return true;
}

}  // namespace zelv::graph
