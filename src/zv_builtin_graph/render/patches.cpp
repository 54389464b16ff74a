/*
 * Turns patches, polygons, bands, boxes, rectangles and ellipses into batches and point lists for
 * the DrawTarget of an OpenglRender. Small helpers first sort loosely typed property values into
 * fixed colours, keywords and opacities; absent or unsuitable values fall back to a default or
 * switch a part off. Coordinates then usually go through toAxesCoordinates, while ellipses are
 * drawn straight in window space. Colour, line style, width, offset, clipping and blending are
 * state of the shared target, so they have to be set before the draw call they belong to. The axes
 * view must already be set up, since scaling, clip planes and camera position are read from the
 * renderer.
 */
#include "render/patches.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/value_text.hpp"
#include "render/tessellator.hpp"

namespace zelv::graph {

namespace {
// A NaN opacity compares false here and so counts as not opaque, which sends it down the blending
// path.
bool nearOne(double alpha, double tolerance) { return std::abs(alpha - 1) <= tolerance; }

std::string lower(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char above 127 can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Lower-cased text of a value, empty for null and for anything that is not text. Comparing the
// result with "none" therefore treats a missing or numeric value as "not none", and several tests
// below rely on that.
std::optional<std::string> keyword(const value_ptr& v) {
    if (!v) return std::nullopt;
    if (auto t = textOf(*v)) return lower(*t);
    return std::nullopt;
}

bool isDouble(const value_ptr& v) { return v && v->type() == ZA_DOUBLE && v->has_payload(); }

// Never fails: null, text and other types give an empty list, so callers test the size instead of
// the type.
std::vector<double> doublesOf(const value_ptr& v) { return isDouble(v) ? numbersOf(*v) : std::vector<double>{}; }

// True for a non-empty row or column. A single number passes too, so callers that need a colour
// also check for three elements or pad the missing ones.
bool doubleVector(const value_ptr& v) {
    if (!isDouble(v)) return false;
    const auto& m = v->payload<matrix<double>>();
    return m.ndims() == 2 && m.size() > 0 && (m.rows() == 1 || m.cols() == 1);
}

// A numeric scalar value, or the fallback.
double scalarOr(const value_ptr& v, double fallback) {
    // Text is turned away before numbersOf is asked, and a list of several numbers also gives the
    // fallback, not its first element.
    if (!v || textOf(*v)) return fallback;
    const std::vector<double> d = numbersOf(*v);
    return d.size() == 1 ? d[0] : fallback;
}

std::array<float, 4> rgba(const std::array<double, 3>& c, double a) {
    return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), static_cast<float>(a)};
}

enum class Mode { None, Fixed, Flat, Interp };

// Sorts a colour property into a drawing mode. A double value is Fixed and fills `fixed`, with
// missing components 0, so [0.5] becomes {0.5, 0, 0}. Null and "none" give None, "flat" gives
// Flat, and any other text counts as Interp. `fixed` is left untouched unless the mode is Fixed.
Mode modeOf(const value_ptr& v, std::array<double, 3>& fixed) {
    if (isDouble(v)) {
        const std::vector<double> d = numbersOf(*v);
        fixed = {0, 0, 0};
        for (std::size_t k = 0; k < 3 && k < d.size(); ++k) fixed[k] = d[k];
        return Mode::Fixed;
    }
    const auto k = keyword(v);
    if (!k || *k == "none") return Mode::None;
    return *k == "flat" ? Mode::Flat : Mode::Interp;
}

// Opacity of a face or edge part: a double value is one value (1 unless a scalar); text takes
// the patch's alpha values.
struct AlphaSource {
    // When true, `value` holds for the whole part; when false, partAlpha in drawPatch looks the
    // opacity up among the patch's values.
    bool single = true;
    double value = 1;
};
// A one-element double gives that opacity, while a double with several elements gives 1 and not a
// list. Only text leads to the patch's own alpha values; null means opaque.
AlphaSource alphaOf(const value_ptr& v) {
    if (isDouble(v)) {
        const std::vector<double> d = numbersOf(*v);
        return {true, d.size() == 1 ? d[0] : 1.0};
    }
    if (v && textOf(*v)) return {false, 1};
    return {true, 1};
}

// `k` holds the ambient, diffuse and specular strengths and then the specular reflectance, in that
// order. The reflectance mixes the highlight between the diffuse colour (0) and white (1): with a
// diffuse channel of 0.2, reflectance 0.5 and specular strength 0.9 the channel is (0.1 + 0.5) *
// 0.9 = 0.54. The opacity goes into all three colours.
void sendMaterial(DrawTarget& t, const std::array<float, 4>& k, const std::array<double, 3>& c, double a) {
    const float al = static_cast<float>(a);
    std::array<float, 4> am{}, di{}, sp{};
    for (std::size_t i = 0; i < 3; ++i) {
        am[i] = static_cast<float>(c[i]) * k[0];
        di[i] = am[i] * k[1];
        sp[i] = (di[i] * (1 - k[3]) + k[3]) * k[2];
    }
    am[3] = di[3] = sp[3] = al;
    t.setMaterial(am, di, sp);
}
}  // namespace

// Face normals by Newell's sum over the edges, which also copes with faces that are not quite
// planar. The unit square (0,0), (1,0), (1,1), (0,1) sums to (0, 0, 2): twice the area, pointing
// to +z for anticlockwise order. Vertex normals add the sums of their faces before scaling to
// length 1, so large faces weigh more. Rings hold zero-based vertex indices.
PatchNormals patchNormals(const std::vector<Point3>& vertices, const std::vector<std::vector<std::size_t>>& rings) {
    PatchNormals out;
    out.faces.assign(rings.size(), {0, 0, 0});
    std::vector<std::array<double, 3>> sums(vertices.size(), {0, 0, 0});
    auto unit = [](const std::array<double, 3>& n) {
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // The negated test also catches a NaN length. A face without area gets a zero normal
        // instead of a division by zero.
        if (!(length > 0) || !std::isfinite(length)) return std::vector<double>{0, 0, 0};
        return std::vector<double>{n[0] / length, n[1] / length, n[2] / length};
    };
    for (std::size_t f = 0; f < rings.size(); ++f) {
        const auto& ring = rings[f];
        std::array<double, 3> n{0, 0, 0};
        bool finite = true;
        for (std::size_t k = 0; k < ring.size(); ++k) {
            // An index past the vertices drops the whole face: its normal stays zero and it adds
            // nothing to its vertices.
            if (ring[k] >= vertices.size() || ring[(k + 1) % ring.size()] >= vertices.size()) {
                finite = false;
                break;
            }
            const Point3& a = vertices[ring[k]];
            const Point3& b = vertices[ring[(k + 1) % ring.size()]];
            n[0] += (a.y - b.y) * (a.z + b.z);
            n[1] += (a.z - b.z) * (a.x + b.x);
            n[2] += (a.x - b.x) * (a.y + b.y);
        }
        // One NaN or infinite corner spoils the sum. Skipping the face here keeps it out of the
        // vertex sums, where it would ruin the normals of its neighbours as well.
        finite = finite && std::isfinite(n[0]) && std::isfinite(n[1]) && std::isfinite(n[2]);
        if (!finite) continue;
        out.faces[f] = unit(n);
        for (std::size_t v : ring)
            for (std::size_t i = 0; i < 3; ++i) sums[v][i] += n[i];
    }
    out.vertices.reserve(vertices.size());
    for (const auto& n : sums) out.vertices.push_back(unit(n));
    return out;
}

// Draws a patch in stages: vertices into drawing units, colour modes, a check of every face,
// normals if something is lit, then edges, faces and markers. Edges and faces each pass through
// the same steps of blending, lighting, shading and batching. Faces name their vertices with
// one-based numbers held as doubles.
void drawPatch(OpenglRender& render, const PatchDrawData& p) {
    if (p.faces.empty() || p.vertices.empty()) return;
    DrawTarget& t = render.target();
    const std::size_t F = p.faces.size(), V = p.vertices.size();
    std::vector<Point3> verts(V);
    for (std::size_t v = 0; v < V; ++v) {
        const auto& r = p.vertices[v];
        // A row without x or y becomes NaN, which later rules out the faces that use it and the
        // edges that touch it. A missing z simply counts as 0.
        Point3 q{r.size() > 0 ? r[0] : std::nan(""), r.size() > 1 ? r[1] : std::nan(""), r.size() > 2 ? r[2] : 0.0};
        std::vector<Point3> one{q};
        render.toAxesCoordinates(one, false);
        if (r.size() < 3) one[0].z = 0;  // a flat vertex keeps z = 0 on any z axis
        verts[v] = one[0];
    }

    std::array<double, 3> faceFixed{}, edgeFixed{};
    Mode faceMode = modeOf(p.faceColor, faceFixed), edgeMode = modeOf(p.edgeColor, edgeFixed);
    const AlphaSource faceAlpha = alphaOf(p.faceAlpha), edgeAlpha = alphaOf(p.edgeAlpha);
    const std::string faceLight = lower(p.faceLighting), edgeLight = lower(p.edgeLighting);

    // Tells whether any part may take its colour from the rows. A marker colour that is absent or
    // numeric counts as wanting rows too, because its keyword is empty and so differs from "none".
    const bool wantRows = faceMode == Mode::Flat || faceMode == Mode::Interp || edgeMode == Mode::Flat ||
                          edgeMode == Mode::Interp || keyword(p.markerEdgeColor) != "none" ||
                          keyword(p.markerFaceColor) != "none";
    bool perFace = false;
    if (wantRows && p.colours.size() == 1) {
        // A single colour row colours the whole patch, so the mode turns into Fixed and no row is
        // looked up per face or vertex any more.
        if (faceMode == Mode::Flat || faceMode == Mode::Interp) faceMode = Mode::Fixed, faceFixed = p.colours[0];
        if (edgeMode == Mode::Flat || edgeMode == Mode::Interp) edgeMode = Mode::Fixed, edgeFixed = p.colours[0];
    } else {
        // With as many faces as vertices the rows are read per face; partAlpha and the flat colour
        // data check settle the same tie in the same way.
        perFace = p.colours.size() == F;
    }
    // Parts coloured from rows need rows to colour them.
    const std::size_t rowsNeeded = perFace ? F : V;
    if ((faceMode == Mode::Flat || faceMode == Mode::Interp) && p.colours.size() < rowsNeeded) faceMode = Mode::None;
    if ((edgeMode == Mode::Flat || edgeMode == Mode::Interp) && p.colours.size() < rowsNeeded) edgeMode = Mode::None;

    // Missing colour data reads as 0, which is neither NaN nor infinite, so a lack of data hides
    // no face and marks none.
    auto cdataOfVertex = [&](std::size_t v) { return v < p.cdata.size() ? p.cdata[v] : 0.0; };
    // Turns a one-based entry into a zero-based index: 1 gives 0, while 0 and NaN give -1, which
    // callers skip. A fraction is cut off, so 2.7 gives 1; whether the entry was whole has to be
    // tested separately.
    auto index = [&](double k) -> long { return std::isnan(k) ? -1 : static_cast<long>(k) - 1; };

    // Per face: invalid (a vertex that cannot be drawn), drawable (its colour data allows it),
    // and the vertex of an infinite colour that marks it.
    // Entries that name no vertex row are skipped; a face left with fewer than three is not filled.
    std::vector<char> invalid(F, 0), drawable(F, 1);
    std::vector<long> marked(F, -1);
    for (std::size_t f = 0; f < F; ++f) {
        const auto& row = p.faces[f];
        long first = -1;
        int named = 0;
        for (double k : row) {
            if (std::isnan(k)) continue;
            const long v = index(k);
            if (v < 0 || static_cast<std::size_t>(v) >= V) continue;
            // A fractional entry stops the whole face from being filled. Its outline is still
            // drawn through the remaining corners, since the edge pass works on `rings`, which
            // merely leave the entry out.
            if (k != std::floor(k)) {
                invalid[f] = 1;
                continue;
            }
            ++named;
            if (first < 0) first = v;
            const Point3& q = verts[static_cast<std::size_t>(v)];
            // Tested on the transformed vertices, so a point that is finite in the data but cannot
            // be placed on the axes also blocks the fill.
            if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) invalid[f] = 1;
            if (faceMode == Mode::Interp) {
                const double c = cdataOfVertex(static_cast<std::size_t>(v));
                // With interpolated colours one corner without a colour value is enough to hide
                // the face.
                if (std::isnan(c)) drawable[f] = 0;
                // When several corners are infinite the last one wins. vertexColour below then
                // uses that corner's row for every corner, so the face is not blended towards the
                // infinite value.
                if (std::isinf(c)) marked[f] = v;
            }
        }
        if (named < 3) invalid[f] = 1;
        if (faceMode == Mode::Flat) {
            // Flat faces look at one value: their own when there is one per face, otherwise that
            // of the first vertex they name. With 2 faces and 4 values, a face [3 4 1] is judged
            // by the value of vertex 3.
            const double c = p.cdata.size() == F ? p.cdata[f] : first >= 0 ? cdataOfVertex(static_cast<std::size_t>(first)) : 0.0;
            if (std::isnan(c)) drawable[f] = 0;
        }
    }

    // The drawable vertex indices of each face, and the normals lit parts need.
    std::vector<std::vector<std::size_t>> rings(F);
    for (std::size_t f = 0; f < F; ++f)
        for (double k : p.faces[f]) {
            const long v = index(k);
            // Keeps the corners in their given order as zero-based indices, so everything that
            // reads a ring can index `verts` without checking again.
            if (v >= 0 && static_cast<std::size_t>(v) < V && k == std::floor(k)) rings[f].push_back(static_cast<std::size_t>(v));
        }
    const bool litFaces = faceLight != "none" && p.lights > 0 && faceMode != Mode::None;
    const bool litEdges = edgeLight != "none" && p.lights > 0 && edgeMode != Mode::None;
    PatchNormals normals;
    // Normals are worked out from the transformed vertices and only when a lit part needs them.
    // Normals supplied with the patch replace them only if there is exactly one per face or per
    // vertex.
    if (litFaces || litEdges) {
        normals = patchNormals(verts, rings);
        if (p.faceNormals.size() == F) normals.faces = p.faceNormals;
        if (p.vertexNormals.size() == V) normals.vertices = p.vertexNormals;
    }
    const std::string backFace = lower(p.backFaceLighting);
    // Any text other than "lit" and "unlit" selects mode 1.
    const int backFaceMode = backFace == "lit" ? 0 : backFace == "unlit" ? 2 : 1;
    // emitNormal gets the camera position because the normal to send can depend on the side being
    // viewed. Without stored normals the result is empty, and toNormal in the edge pass has to
    // deal with that.
    auto sentNormal = [&](const GridRows& rows, std::size_t k) {
        return k < rows.size() ? emitNormal(backFaceMode, rows[k], render.cameraPosition_) : std::vector<double>{};
    };
    auto faceNormal = [&](std::size_t f) { return sentNormal(normals.faces, f); };
    auto vertexNormal = [&](std::size_t v) { return sentNormal(normals.vertices, v); };

    const bool anyLight = faceLight != "none" || edgeLight != "none";
    if (anyLight) t.setShininess(static_cast<float>(p.specularExponent));
    const std::array<float, 4> strengths{static_cast<float>(p.ambientStrength), static_cast<float>(p.diffuseStrength),
                                         static_cast<float>(p.specularStrength),
                                         static_cast<float>(p.specularColorReflectance)};
    render.enableClipPlanes(p.clipping);
    const bool facesOn = faceMode != Mode::None;
    const bool edgesOn = edgeMode != Mode::None && lower(p.lineStyle) != "none";
    // A missing row gives black, so a short colour list is never read past its end.
    auto rowColour = [&](std::size_t f, std::size_t v) {
        const std::size_t r = perFace ? f : v;
        return r < p.colours.size() ? p.colours[r] : std::array<double, 3>{0, 0, 0};
    };
    // Order matters when faces and vertices are equal in number: the values then count as one per
    // face. A list that fits neither count leaves the part opaque.
    auto partAlpha = [&](const AlphaSource& a, std::size_t f, std::size_t v) {
        if (a.single) return a.value;
        if (p.alphas.size() == F) return p.alphas[f];
        if (p.alphas.size() == V) return p.alphas[v];
        return 1.0;
    };
    // One opacity stands for the whole part when deciding whether it is drawn between
    // beginBlendStencil and endBlendStencil. The fixed edge colour uses it as well.
    const double firstEdgeAlpha = edgeAlpha.single ? edgeAlpha.value : p.alphas.empty() ? 1.0 : p.alphas[0];
    const double firstFaceAlpha = faceAlpha.single ? faceAlpha.value : p.alphas.empty() ? 1.0 : p.alphas[0];

    if (facesOn || edgesOn) {
        t.setPolygonOffset(true, 1);
        const double w = pointsToPixels(p.lineWidth, render.dpi_);
        render.setLineStyle(p.lineStyle, false, w);
        t.setLineWidth(w);
    }
    if (edgesOn) {
        const bool blend = !nearOne(firstEdgeAlpha, 1e-8);
        if (blend) t.beginBlendStencil();
        const bool lit = edgeLight != "none" && p.lights > 0;
        if (lit) t.setLighting(true);
        const bool smooth = edgeMode == Mode::Interp || (edgeLight != "none" && edgeLight != "flat");
        t.setShadeSmooth(smooth);
        // A fixed colour is sent once as current colour and material, and the batch then carries
        // no colours at all.
        if (edgeMode == Mode::Fixed) {
            t.setColor(edgeFixed[0], edgeFixed[1], edgeFixed[2], firstEdgeAlpha);
            if (lit) sendMaterial(t, strengths, edgeFixed, firstEdgeAlpha);
        }
        MeshBatch batch;
        batch.primitive = Primitive::Lines;
        // Only row colours need the material to follow the batch; for a fixed colour sendMaterial
        // has already set it.
        batch.colourMaterial = lit && edgeMode != Mode::Fixed;
        batch.strengths = strengths;
        // An empty normal becomes (0, 0, 1), so the batch still has one normal for each vertex.
        auto toNormal = [](const std::vector<double>& n) {
            return n.size() == 3 ? std::array<float, 3>{static_cast<float>(n[0]), static_cast<float>(n[1]),
                                                        static_cast<float>(n[2])}
                                 : std::array<float, 3>{0, 0, 1};
        };
        for (std::size_t f = 0; f < F; ++f) {
            const std::vector<std::size_t>& ring = rings[f];
            // Two corners are enough for an edge, though never for a fill.
            if (ring.size() < 2) continue;
            for (std::size_t e = 0; e < ring.size(); ++e) {
                // The modulo closes the outline: a ring 0, 1, 2 gives the segments 0-1, 1-2 and
                // 2-0. An edge shared by two faces is sent once for each of them.
                const std::size_t a = ring[e], b = ring[(e + 1) % ring.size()];
                auto bad = [&](std::size_t v) {
                    const Point3& q = verts[v];
                    return !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z);
                };
                // Only the segment with an undrawable end is left out; the other edges of the face
                // remain.
                if (bad(a) || bad(b)) continue;
                if (edgeMode == Mode::Interp && (std::isnan(cdataOfVertex(a)) || std::isnan(cdataOfVertex(b)))) continue;
                if (edgeMode == Mode::Flat && std::isnan(cdataOfVertex(a))) continue;
                if (edgeMode != Mode::Fixed) {
                    const auto ca = rgba(rowColour(f, a), partAlpha(edgeAlpha, f, a));
                    batch.colours.push_back(ca);
                    batch.colours.push_back(smooth ? rgba(rowColour(f, b), partAlpha(edgeAlpha, f, b)) : ca);
                }
                batch.vertices.push_back(verts[a]);
                batch.vertices.push_back(verts[b]);
                if (lit) {
                    // Flat lighting gives both ends the face normal, so the edge is lit evenly.
                    // Any other lighting takes the normal of each vertex.
                    const bool gouraud = edgeLight != "flat";
                    batch.normals.push_back(toNormal(gouraud ? vertexNormal(a) : faceNormal(f)));
                    batch.normals.push_back(toNormal(gouraud ? vertexNormal(b) : faceNormal(f)));
                }
            }
        }
        if (!batch.vertices.empty()) t.drawMesh(batch);
        if (lit) t.setLighting(false);
        if (blend) t.endBlendStencil();
    }
    if (facesOn) {
        const bool blend = !nearOne(firstFaceAlpha, 1e-8);
        if (blend) t.beginBlendStencil();
        const bool lit = faceLight != "none" && p.lights > 0;
        if (lit) t.setLighting(true);
        t.setMultisample(true);
        const auto alphaKey = keyword(p.faceAlpha);
        // Opacity alone can make this true: with a fixed face colour and "interp" opacity the
        // corners share a colour but may each have their own alpha, so they can no longer share
        // one colour setting.
        const bool colourPerVertex = (alphaKey && *alphaKey != "flat") || faceMode == Mode::Interp;
        const bool smooth = (faceLight != "none" && faceLight != "flat") || colourPerVertex;
        // Colour and opacity of corner `u` of face `f`. A fixed colour comes first, then the row
        // of the infinite corner that marks the face, then the corner's own row.
        auto vertexColour = [&](std::size_t f, std::size_t u) {
            const std::array<double, 3> c = faceMode == Mode::Fixed ? faceFixed
                                            : marked[f] >= 0      ? rowColour(f, static_cast<std::size_t>(marked[f]))
                                                                  : rowColour(f, u);
            return std::pair{c, partAlpha(faceAlpha, f, u)};
        };
        if (lit) {
            // Lit faces go through the tessellator, which sends each vertex with its normal and
            // material; concave faces are cut into triangles on the way.
            const int normalMode = faceLight == "flat" ? 1 : 2;
            // One tessellator serves all faces, so each face has to be drawn before the next
            // polygon begins.
            PatchTessellator tess(colourPerVertex ? 2 : 1, 0, normalMode, true, 1);
            for (std::size_t f = 0; f < F; ++f) {
                // The test for an empty ring guards the call to front() just below.
                if (invalid[f] || !drawable[f] || rings[f].empty()) continue;
                if (!colourPerVertex) {
                    // Flat colour: the face's first vertex colour and material, set once.
                    const auto [c, a] = vertexColour(f, rings[f].front());
                    t.setColor(c[0], c[1], c[2], a);
                    const auto m = patchVertexMaterial({c[0], c[1], c[2]}, a, strengths[0], strengths[1],
                                                       strengths[2], strengths[3], true);
                    t.setMaterial(m[0], m[1], m[2]);
                }
                tess.beginPolygon(true);
                tess.beginContour();
                for (std::size_t u : rings[f]) {
                    const auto [c, a] = vertexColour(f, u);
                    VertexData v;
                    v.vertex = {verts[u].x, verts[u].y, verts[u].z};
                    v.color = {c[0], c[1], c[2]};
                    v.alpha = a;
                    v.faceNormal = faceNormal(f);
                    v.vertexNormal = vertexNormal(u);
                    v.ambientStrength = strengths[0];
                    v.diffuseStrength = strengths[1];
                    v.specularStrength = strengths[2];
                    v.specularExponent = static_cast<float>(p.specularExponent);
                    v.specularColorReflectance = strengths[3];
                    tess.addVertex(v);
                }
                tess.endContour();
                tess.endPolygon();
                // Drawn face by face, because the flat colour and material set above hold only
                // until the next face sets its own.
                tess.draw(t);
            }
        } else {
            t.setShadeSmooth(smooth);
            MeshBatch batch;
            batch.primitive = Primitive::Polygon;
            for (std::size_t f = 0; f < F; ++f) {
                // Faces with fractional entries are already ruled out here, so index() cuts
                // nothing off in the loop below.
                if (invalid[f] || !drawable[f]) continue;
                int count = 0;
                std::array<float, 4> first{};
                for (double k : p.faces[f]) {
                    const long v = index(k);
                    if (v < 0 || static_cast<std::size_t>(v) >= V) continue;
                    const std::size_t u = static_cast<std::size_t>(v);
                    const auto [c, a] = vertexColour(f, u);
                    auto colour = rgba(c, a);
                    if (count == 0) first = colour;
                    // Flat shading shows the first vertex's colour over the whole face.
                    batch.colours.push_back(smooth ? colour : first);
                    batch.vertices.push_back(verts[u]);
                    ++count;
                }
                // The batch holds the corners of all faces in one list and `counts` tells where
                // each polygon ends: a quad followed by a triangle gives {4, 3}.
                if (count > 0) batch.counts.push_back(count);
            }
            if (!batch.counts.empty()) t.drawMesh(batch);
        }
        t.setMultisample(false);
        if (lit) t.setLighting(false);
        if (blend) t.endBlendStencil();
    }
    // Puts line style, width, clipping and multisampling back whether or not a part was drawn, so
    // the markers and the next object do not inherit the patch's settings.
    render.setLineStyle("-", false, 0.5);
    t.setLineWidth(0.5);
    render.enableClipPlanes(false);
    t.setMultisample(false);
    render.setupGlState(true, false);

    if (lower(p.marker) != "none") {
        std::vector<Point3> points;
        const bool perVertex = p.cdata.size() == V;
        for (std::size_t v = 0; v < V; ++v) {
            // A NaN colour value hides the marker of its vertex, but only when there is one value
            // per vertex; per-face data says nothing about a single vertex.
            if (perVertex && std::isnan(p.cdata[v])) continue;
            const auto& r = p.vertices[v];
            // Takes the untransformed data again, because drawMarkers is asked to do the
            // transform. Passing `verts` would scale the points twice.
            points.push_back({r.size() > 0 ? r[0] : std::nan(""), r.size() > 1 ? r[1] : std::nan(""), r.size() > 2 ? r[2] : 0.0});
        }
        MarkerDrawStyle style = p.markerStyle;
        style.marker = p.marker;
        render.drawMarkers(points, style, true, true);
    }
}

// Draws one set of points in one of three ways: as separate quads with a colour per point when the
// shading is "interp", otherwise as a single filled polygon or as its closed outline, depending on
// `fill`. Interpolated shading wins over `fill`.
void drawFaces(OpenglRender& render, const std::vector<Point3>& points, const LineDrawStyle& style, bool fill,
               bool scaleToSquare, bool clip, bool transform) {
    if (points.empty()) return;
    DrawTarget& t = render.target();
    std::vector<Point3> pts = points;
    if (scaleToSquare && render.width_ > 0 && render.height_ > 0) {
        const double side = std::min(render.width_, render.height_);
        for (auto& q : pts) {
            // Shrinks the longer window direction so that equal x and y steps cover equal pixels.
            // In a 400 by 200 window the side is 200, so x is halved and y stays as it is. It must
            // come before the axes transform.
            q.x *= side / render.width_;
            q.y *= side / render.height_;
        }
    }
    if (transform) render.toAxesCoordinates(pts, true);
    const MarkerDrawStyle& ms = style.markerStyle;
    const double faceAlpha = scalarOr(ms.faceAlpha, 1);
    if (render.cartesian_) render.enableClipPlanes(clip);
    const std::size_t n = pts.size();

    if (lower(ms.shading) == "interp") {
        const auto rows = colourList(ms.faceColor);
        // A single colour vector is excluded and the rows must match the points one to one;
        // otherwise this branch draws nothing.
        const bool perPoint = !doubleVector(ms.faceColor) && rows.size() == n;
        if (perPoint) {
            t.setShadeSmooth(true);
            t.setPolygonOffset(true, 1);
            MeshBatch batch;
            batch.primitive = Primitive::Quads;
            // Only complete groups of four are used: 10 points give two quads and the last two
            // points are ignored.
            for (std::size_t k = 0; k + 4 <= n; k += 4)
                for (std::size_t v = k; v < k + 4; ++v) {
                    batch.vertices.push_back(pts[v]);
                    batch.colours.push_back(rgba(rows[v], 1));
                }
            if (!batch.vertices.empty()) t.drawMesh(batch);
        }
    } else if (fill) {
        const std::vector<double> colour = doubleVector(ms.faceColor) ? doublesOf(ms.faceColor) : std::vector<double>{};
        if (keyword(ms.faceColor) != "none" && colour.size() >= 3) {
            PolygonTessellator tess;
            tess.beginPolygon(true);
            tess.beginContour();
            for (const Point3& q : pts) {
                // Skipped points leave no gap in the polygon; their neighbours are joined
                // directly.
                if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) continue;
                VertexData v;
                v.vertex = {q.x, q.y, q.z};
                v.color = {colour[0], colour[1], colour[2]};
                v.alpha = faceAlpha;
                v.ambientStrength = 0.3f;
                v.diffuseStrength = 0.6f;
                v.specularStrength = 0.9f;
                v.specularExponent = 10;
                v.specularColorReflectance = 1;
                tess.addVertex(v);
            }
            tess.endContour();
            tess.endPolygon();
            if (!nearOne(faceAlpha, 1e-10)) t.beginBlendStencil();
            t.setColor(colour[0], colour[1], colour[2], faceAlpha);
            tess.draw(t);
        }
    } else if (lower(style.lineStyle) != "none") {
        const double edgeAlpha = scalarOr(ms.edgeAlpha, 1);
        const std::vector<double> colour = doublesOf(ms.edgeColor);
        if (!nearOne(edgeAlpha, 1e-10)) t.beginBlendStencil();
        if (keyword(ms.edgeColor) != "none" && colour.size() >= 3) {
            t.setColor(colour[0], colour[1], colour[2], edgeAlpha);
            const double w = pointsToPixels(style.lineWidth, render.dpi_);
            t.setLineWidth(w);
            render.setLineStyle(style.lineStyle, false, w);
            t.draw(Primitive::LineLoop, pts, {static_cast<int>(n)});
            t.endBlendStencil();
            render.setLineStyle("-", false, 0.5);
        }
    }
    if (render.cartesian_) render.enableClipPlanes(false);
}

// Fills the area between two curves sampled at the same x positions. False means that the points
// do not form such a band and nothing was drawn; true also covers cases with nothing to draw, such
// as no face colour or fewer than two points. The parameter `lower` hides the helper of that name,
// so text cannot be lower-cased with it in here.
bool fillBand(OpenglRender& render, const std::vector<Point3>& upper, const std::vector<Point3>& lower,
              const LineDrawStyle& style, bool clip) {
    const std::size_t n = upper.size();
    if (n != lower.size()) return false;
    for (std::size_t i = 0; i < n; ++i) {
        // The x values must match exactly and be finite. Repeated x values are allowed, so a curve
        // may contain a vertical step, but it must not run backwards.
        if (upper[i].x != lower[i].x || !std::isfinite(upper[i].x)) return false;
        if (i > 0 && upper[i].x < upper[i - 1].x) return false;
    }
    const MarkerDrawStyle& ms = style.markerStyle;
    const std::vector<double> colour = doubleVector(ms.faceColor) ? doublesOf(ms.faceColor) : std::vector<double>{};
    if (keyword(ms.faceColor) == "none" || colour.size() < 3 || n < 2) return true;
    std::vector<Point3> tri;
    // Either branch below adds two triangles, six points, for each strip between neighbouring
    // samples.
    tri.reserve(6 * (n - 1));
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Point3 &u0 = upper[i], &u1 = upper[i + 1], &l0 = lower[i], &l1 = lower[i + 1];
        const double d0 = u0.y - l0.y, d1 = u1.y - l1.y;
        // A gap in either curve drops only the strips that touch it.
        if (!std::isfinite(d0) || !std::isfinite(d1)) continue;
        // The curves change places within this strip, so a plain quad would fold over itself. It
        // is cut at the crossing: with differences 2 and -1, t = 2 / 3, and two triangles meet in
        // `c`. Curves that merely touch at a sample take the other branch, where one triangle has
        // no area.
        if ((d0 > 0 && d1 < 0) || (d0 < 0 && d1 > 0)) {
            const double t = d0 / (d0 - d1);
            const Point3 c{u0.x + t * (u1.x - u0.x), u0.y + t * (u1.y - u0.y), u0.z + t * (u1.z - u0.z)};
            tri.insert(tri.end(), {u0, c, l0, c, u1, l1});
        } else {
            tri.insert(tri.end(), {u0, u1, l1, u0, l1, l0});
        }
    }
    if (tri.empty()) return true;
    render.toAxesCoordinates(tri, true);
    DrawTarget& t = render.target();
    if (render.cartesian_) render.enableClipPlanes(clip);
    const double faceAlpha = scalarOr(ms.faceAlpha, 1);
    const bool blend = !nearOne(faceAlpha, 1e-10);
    if (blend) t.beginBlendStencil();
    t.setColor(colour[0], colour[1], colour[2], faceAlpha);
    t.draw(Primitive::Triangles, tri, {static_cast<int>(tri.size())});
    if (blend) t.endBlendStencil();
    if (render.cartesian_) render.enableClipPlanes(false);
    return true;
}

namespace {
// Corners 0 to 3 go round one end of the box and 4 to 7 round the other, with corner k opposite k
// + 4. The first two faces must stay the two ends, because drawBox shades by face number. The
// edges are the four of each end and then the four that join them.
struct BoxTopology {
    int faces[6][4];
    int edges[12][2];
};
// Built once on first use (thread-safe static initialisation).
const BoxTopology& boxTopology() {
    static const BoxTopology topology{
        {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}, {3, 2, 6, 7}, {0, 1, 5, 4}},
        {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}}};
    return topology;
}
}  // namespace

void drawBox(OpenglRender& render, const std::vector<Point3>& corners, const LineDrawStyle& style,
             const std::string& lighting, bool clip, bool scale) {
    // Corners have to come in the order boxTopology expects. With fewer than eight nothing is
    // drawn, and extra ones are ignored.
    if (corners.size() < 8) return;
    DrawTarget& t = render.target();
    if (render.cartesian_) render.enableClipPlanes(clip);
    std::vector<Point3> c(corners.begin(), corners.begin() + 8);
    if (scale) render.toAxesCoordinates(c, true);
    const MarkerDrawStyle& ms = style.markerStyle;
    const bool faceOn = doubleVector(ms.faceColor);
    const bool edgeOn = doubleVector(ms.edgeColor) && lower(style.lineStyle) != "none";
    // The result has exactly four elements, which the code below indexes without checking. A
    // colour [1] without an opacity becomes {1, 0, 0, 1}.
    auto colourOf = [](const value_ptr& colour, const value_ptr& alpha) {
        std::vector<double> d = doublesOf(colour);
        d.resize(3, 0.0);
        const std::vector<double> a = doublesOf(alpha);
        d.push_back(a.empty() ? 1.0 : a[0]);
        return d;
    };
    render.setupGlState(true, false);
    const BoxTopology& topology = boxTopology();
    if (faceOn) {
        const std::vector<double> face = colourOf(ms.faceColor, ms.faceAlpha);
        // "lit" uses no light source: it darkens the four side faces to 0.7 of the colour and
        // leaves the two ends at full strength.
        const double k = lower(lighting) == "lit" ? 0.7 : 1.0;
        const std::array<float, 4> full = rgba({face[0], face[1], face[2]}, face[3]),
                                   side = rgba({face[0] * k, face[1] * k, face[2] * k}, face[3]);
        // Translucent faces do not write depth, since otherwise they could hide the faces behind
        // them and the edges drawn afterwards. Depth writing is switched on again after the mesh.
        t.setDepthMask(!(face[3] < 1));
        t.setPolygonOffset(true, 1);
        MeshBatch batch;
        batch.primitive = Primitive::Quads;
        for (int f = 0; f < 6; ++f)
            for (int v : topology.faces[f]) {
                batch.vertices.push_back(c[static_cast<std::size_t>(v)]);
                batch.colours.push_back(f < 2 ? full : side);
            }
        t.drawMesh(batch);
        t.setDepthMask(true);
    }
    if (edgeOn) {
        const std::vector<double> edge = colourOf(ms.edgeColor, ms.edgeAlpha);
        const double w = pointsToPixels(style.lineWidth, render.dpi_);
        render.setLineStyle(style.lineStyle, false, w);
        t.setLineWidth(w);
        t.setColor(edge[0], edge[1], edge[2], edge[3]);
        std::vector<Point3> segments;
        for (const auto& e : topology.edges) {
            segments.push_back(c[static_cast<std::size_t>(e[0])]);
            segments.push_back(c[static_cast<std::size_t>(e[1])]);
        }
        t.draw(Primitive::Lines, segments, {static_cast<int>(segments.size())});
    }
    render.setupGlState(false, false);
    t.setDepthTest(false);
}

// Turns curvature, a fraction of half a side, into radii. One value is measured on the shorter
// side for both directions: 0.5 on a 4 by 2 rectangle gives 0.5 and 0.5. Two values each use their
// own side: {0.5, 1} gives 1 and 1. Without values the corners stay square.
CornerRadii cornerRadii(const std::vector<double>& curvature, double w, double h) {
    CornerRadii r;
    if (curvature.empty()) return r;
    if (curvature.size() == 1) {
        r.rx = r.ry = curvature[0] * std::min(w, h) / 2;
    } else {
        r.rx = curvature[0] * w / 2;
        r.ry = curvature[1] * h / 2;
    }
    r.rounded = curvature.front() > 0 || curvature.back() > 0;
    return r;
}

// The outline runs anticlockwise and does not repeat its first point, so it needs a primitive that
// closes itself.
std::vector<Point3> rectangleOutline(double x, double y, double w, double h, const CornerRadii& r) {
    if (!r.rounded) return {{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}};
    const double pi = 3.14159265358979323846;
    // Centre and start angle of each corner arc, from the top right round to the bottom right.
    // Every arc is a quarter turn of 21 points, 84 in all, and the straight sides arise where the
    // end of one arc joins the start of the next. With curvature 1 in both directions the four
    // centres coincide and the outline is an ellipse.
    const double centres[4][3] = {{x + w - r.rx, y + h - r.ry, 0},
                                  {x + r.rx, y + h - r.ry, pi / 2},
                                  {x + r.rx, y + r.ry, pi},
                                  {x + w - r.rx, y + r.ry, 3 * pi / 2}};
    std::vector<Point3> out;
    out.reserve(84);
    for (const auto& c : centres)
        for (int k = 0; k <= 20; ++k) {
            const double a = c[2] + k / 20.0 * pi / 2;
            out.push_back({c[0] + r.rx * std::cos(a), c[1] + r.ry * std::sin(a), 0});
        }
    return out;
}

void drawRectangle(OpenglRender& render, const LineDrawStyle& style, const std::vector<double>& curvature, bool fill,
                   bool clip, double x, double y, double w, double h) {
    // The negated tests reject NaN as well as negative sizes; a width or height of zero passes.
    if (!(w >= 0) || !(h >= 0)) return;
    DrawTarget& t = render.target();
    // Corners in the drawing units of lines: log scale, scale exponent and common offset.
    std::vector<Point3> box{{x, y, 0}, {x + w, y + h, 0}};
    render.toAxesCoordinates(box, false);
    // The size is taken after the transform, so the curvature applies to the rectangle as drawn,
    // not to its data units.
    const double x0 = box[0].x, y0 = box[0].y, w0 = box[1].x - box[0].x, h0 = box[1].y - box[0].y;
    // A corner that the axes cannot place leaves the whole rectangle undrawn.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(w0) || !std::isfinite(h0)) return;
    render.enableClipPlanes(clip);
    const std::vector<Point3> outline = rectangleOutline(x0, y0, w0, h0, cornerRadii(curvature, w0, h0));
    const MarkerDrawStyle& ms = style.markerStyle;
    // Returns the colour and reports any keyword through `key`. Text and values that are not
    // doubles give black, so callers have to look at `key` to tell "none" from a real black.
    auto colourOf = [](const value_ptr& v, std::optional<std::string>& key) {
        std::array<double, 3> c{0, 0, 0};
        key = keyword(v);
        if (!key && isDouble(v)) {
            const std::vector<double> d = numbersOf(*v);
            for (std::size_t k = 0; k < 3 && k < d.size(); ++k) c[k] = d[k];
        }
        return c;
    };
    if (fill) {
        t.beginBlendStencil();
        std::optional<std::string> key;
        const auto c = colourOf(ms.faceColor, key);
        const double a = ms.faceAlpha && !textOf(*ms.faceAlpha) && !numbersOf(*ms.faceAlpha).empty()
                             ? numbersOf(*ms.faceAlpha)[0]
                             : 1.0;
        if (lower(ms.marker) == "none" || key == "none") {
            render.enableClipPlanes(false);
            return;
        }
        t.setColor(c[0], c[1], c[2], a);
        // A fan from the first outline point covers the shape because the outline is convex, with
        // or without rounded corners.
        t.draw(Primitive::TriangleFan, outline, {static_cast<int>(outline.size())});
        t.endBlendStencil();
    }
    std::optional<std::string> key;
    const auto c = colourOf(ms.edgeColor, key);
    // An absent edge colour has no keyword, so it passes this test and the edge is drawn black.
    // The edge is drawn opaque whatever edgeAlpha holds.
    if (lower(style.lineStyle) != "none" && key != "none") {
        t.setColor(c[0], c[1], c[2], 1);
        const double px = pointsToPixels(style.lineWidth, render.dpi_);
        t.setLineWidth(px);
        render.setLineStyle(style.lineStyle, false, px);
        t.draw(Primitive::LineLoop, outline, {static_cast<int>(outline.size())});
        render.enableClipPlanes(false);
        render.setLineStyle("-", false, 0.5);
    } else {
        render.enableClipPlanes(false);
    }
}

namespace {
// Colours of an ellipse part: a double vector of at least three elements is one colour, a double
// matrix of more than two columns one per row, anything else none.
std::vector<std::array<double, 3>> ellipseColours(const value_ptr& v) {
    if (!isDouble(v)) return {};
    const auto& m = v->payload<matrix<double>>();
    if (m.ndims() != 2) return {};
    // Comes before the matrix case, so a vector longer than three still gives one colour, made of
    // its first three elements.
    if ((m.rows() == 1 || m.cols() == 1) && m.size() >= 3) return {{m(0), m(1), m(2)}};
    if (m.rows() > 1 && m.cols() > 2) return colourList(v);
    return {};
}
}  // namespace

// Draws one ellipse per centre, in window units and without the axes transform. Radii, colours and
// opacities may each be a single value for all ellipses or one per centre; any other count of
// radii or opacities draws nothing, while a wrong count of colours only switches off the face or
// the rim.
void drawEllipses(OpenglRender& render, const std::vector<Point3>& centres, const MarkerDrawStyle& style,
                  const std::vector<double>& xRadii, const std::vector<double>& yRadii) {
    const std::size_t n = centres.size();
    auto fits = [n](std::size_t k) { return k == 1 || k == n; };
    if (n == 0 || xRadii.empty() || yRadii.empty() || !fits(xRadii.size()) || !fits(yRadii.size())) return;
    const auto faces = ellipseColours(style.faceColor), edges = ellipseColours(style.edgeColor);
    const bool faceOn = fits(faces.size()), edgeOn = fits(edges.size());
    const std::vector<double> faceAlpha = doublesOf(style.faceAlpha), edgeAlpha = doublesOf(style.edgeAlpha);
    // Both opacity lists must fit even if only one part is drawn. Null or text gives an empty
    // list, which does not fit.
    if (!fits(faceAlpha.size()) || !fits(edgeAlpha.size())) return;
    if (!faceOn && !edgeOn) return;
    DrawTarget& t = render.target();
    // Window space is sized in device pixels: a logical width of 300 at a pixel ratio of 2 gives
    // 600.
    t.enterWindowSpace(static_cast<int>(render.width_ * render.pixelRatio_),
                       static_cast<int>(render.height_ * render.pixelRatio_));
    const double w = pointsToPixels(style.lineWidth, render.dpi_);
    auto pick = [](const auto& list, std::size_t i) { return list.size() == 1 ? list[0] : list[i]; };
    // For ellipses `marker` holds the line style of the rim, which is passed to setLineStyle
    // below; "none" leaves the rim out.
    const bool outlined = lower(style.marker) != "none";
    for (std::size_t i = 0; i < n; ++i) {
        const double rx = pick(xRadii, i), ry = pick(yRadii, i);
        std::vector<Point3> pts;
        pts.reserve(100);
        for (int k = 0; k < 100; ++k) {
            // The step is a hundredth of a full turn. The last point stops one step short of the
            // first, and the polygon and the line loop close the gap.
            const double a = k * 0.06283185307179587;
            pts.push_back({static_cast<float>(centres[i].x + rx * std::cos(a)),
                           static_cast<float>(centres[i].y + ry * std::sin(a)), 0});
        }
        if (faceOn) {
            const auto c = pick(faces, i);
            const double a = pick(faceAlpha, i);
            t.setLineWidth(w);
            t.setColor(c[0], c[1], c[2], a);
            if (!nearOne(a, 1e-10)) t.beginBlendStencil();
            t.setPolygonOffset(true, -1);
            t.draw(Primitive::Polygon, pts, {100});
        }
        if (edgeOn) {
            const auto c = pick(edges, i);
            const double a = pick(edgeAlpha, i);
            t.setColor(c[0], c[1], c[2], a);
            if (!nearOne(a, 1e-10)) t.beginBlendStencil();
            t.setPolygonOutline(true);
            t.setPolygonOffset(true, -2);
            t.setLineWidth(w);
            if (outlined) {
                render.setLineStyle(style.marker, false, w);
                t.draw(Primitive::LineLoop, pts, {100});
                render.setLineStyle("-", false, 0.5);
            }
            t.setPolygonOutline(false);
        }
        t.setPolygonOffset(false, 0);
    }
    t.leaveWindowSpace();
    t.endBlendStencil();
    render.setLineStyle("-", false, 0.5);
}

}  // namespace zelv::graph
