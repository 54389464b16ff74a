/*
 * Runs polygons through the GLU tessellator and hands the resulting triangles or boundary loops to
 * a draw target. A polygon goes in as beginPolygon, then beginContour, addVertex and endContour
 * for each contour, then endPolygon; only after that are the pieces complete and ready to draw, as
 * often as wanted. GLU answers through TessCallbacks, which fills pieces_ with pointers into
 * vertices_, so a piece lasts only until the next beginPolygon or the end of the tessellator.
 * PatchTessellator shares this cutting and differs in how it draws.
 */
#include "render/tessellator.hpp"

#include <GL/glu.h>

#include <cmath>

namespace zelv::graph {

// GLU calls plain functions, so each callback gets its tessellator back from the data pointer that
// beginPolygon passes as this. That argument exists only in the _DATA variants registered in the
// constructor.
struct TessCallbacks {
    static void begin(GLenum type, void* data) {
        auto* t = static_cast<PolygonTessellator*>(data);
        PolygonTessellator::Piece piece;
        piece.primitive = type == GL_LINE_LOOP ? Primitive::LineLoop : Primitive::Triangles;
        t->pieces_.push_back(std::move(piece));
    }
    static void vertex(void* vertexData, void* data) {
        auto* t = static_cast<PolygonTessellator*>(data);
        // The pointer is either the one addVertex gave to GLU or the one combine returned through
        // out.
        if (vertexData && !t->pieces_.empty()) t->pieces_.back().vertices.push_back(static_cast<VertexData*>(vertexData));
    }
    static void end(void*) {}
    // Registering an edge-flag callback makes GLU emit independent triangles.
    static void edgeFlag(GLboolean, void*) {}
    static void error(GLenum, void*) {}
    // Called where contours cross or vertices merge: builds a new vertex at coords from up to four
    // sources and gives GLU its address.
    static void combine(GLdouble coords[3], void* in[4], GLfloat weights[4], void** out, void* data) {
        auto* t = static_cast<PolygonTessellator*>(data);
        const VertexData* const* sources = reinterpret_cast<const VertexData* const*>(in);
        // GLU leaves unused source slots null, so the count stops at the first one.
        int n = 0;
        while (n < 4 && sources[n]) ++n;
        VertexData v;
        // Starting from a copy of the first source carries over the lighting strengths, and also
        // the normals and alpha when interpolate_ is off.
        if (n > 0) v = *sources[0];
        v.vertex = {coords[0], coords[1], coords[2]};
        // Weighted sum per component: red values 0 and 1 with weights 0.25 and 0.75 give 0.75. A
        // source whose field is empty adds nothing.
        const auto mix = [&](std::vector<double> VertexData::*field) {
            std::vector<double> sum(3, 0.0);
            for (int i = 0; i < n; ++i)
                for (std::size_t k = 0; k < 3 && k < (sources[i]->*field).size(); ++k)
                    sum[k] += weights[i] * (sources[i]->*field)[k];
            return sum;
        };
        if (n > 0 && !sources[0]->color.empty()) v.color = mix(&VertexData::color);
        if (n > 0 && t->interpolate_) {
            v.vertexNormal = mix(&VertexData::vertexNormal);
            v.faceNormal = mix(&VertexData::faceNormal);
            v.alpha = 0;
            for (int i = 0; i < n; ++i) v.alpha += weights[i] * sources[i]->alpha;
        }
        // Stored before its address is taken; appending to a deque leaves the addresses of earlier
        // vertices unchanged.
        t->vertices_.push_back(std::move(v));
        ++t->combined_;
        *out = &t->vertices_.back();
    }
};

namespace {
using Callback = void (*)();
// GLU takes every callback as an untyped function pointer, so the compiler cannot check that a
// signature matches the event it is registered for.
template <class F> Callback asCallback(F f) { return reinterpret_cast<Callback>(f); }
}  // namespace

PolygonTessellator::PolygonTessellator() : PolygonTessellator(false) {}

PolygonTessellator::PolygonTessellator(bool interpolate) : tess_(gluNewTess()), interpolate_(interpolate) {
    // Without a GLU object the other methods skip their GLU calls, and no pieces are produced.
    if (!tess_) return;
    gluTessCallback(tess_, GLU_TESS_BEGIN_DATA, asCallback(&TessCallbacks::begin));
    gluTessCallback(tess_, GLU_TESS_VERTEX_DATA, asCallback(&TessCallbacks::vertex));
    gluTessCallback(tess_, GLU_TESS_END_DATA, asCallback(&TessCallbacks::end));
    gluTessCallback(tess_, GLU_TESS_EDGE_FLAG_DATA, asCallback(&TessCallbacks::edgeFlag));
    gluTessCallback(tess_, GLU_TESS_ERROR_DATA, asCallback(&TessCallbacks::error));
    gluTessCallback(tess_, GLU_TESS_COMBINE_DATA, asCallback(&TessCallbacks::combine));
}

PolygonTessellator::~PolygonTessellator() {
    if (tess_) gluDeleteTess(tess_);
}

// Also remembers fill, which PatchTessellator reads later when it draws. Pointers taken from
// pieces() for the previous polygon dangle after this.
void PolygonTessellator::beginPolygon(bool fill) {
    fill_ = fill;
    pieces_.clear();
    vertices_.clear();
    combined_ = 0;
    if (!tess_) return;
    gluTessProperty(tess_, GLU_TESS_BOUNDARY_ONLY, fill ? GL_FALSE : GL_TRUE);
    gluTessBeginPolygon(tess_, this);
}

void PolygonTessellator::beginContour() {
    if (tess_) gluTessBeginContour(tess_);
}

void PolygonTessellator::addVertex(const VertexData& vertex) {
    if (!tess_) return;
    // GLU keeps the pointer until the polygon ends, so it gets the stored copy and not the
    // caller's vertex.
    vertices_.push_back(vertex);
    VertexData& v = vertices_.back();
    gluTessVertex(tess_, v.vertex.data(), &v);
}

void PolygonTessellator::endContour() {
    if (tess_) gluTessEndContour(tess_);
}

void PolygonTessellator::endPolygon() {
    if (tess_) gluTessEndPolygon(tess_);
}

void PolygonTessellator::draw(DrawTarget& target) const {
    for (const Piece& piece : pieces_) {
        if (piece.vertices.empty()) continue;
        std::vector<Point3> points;
        std::vector<std::array<double, 4>> colours;
        for (const VertexData* v : piece.vertices) {
            points.push_back({v->vertex[0], v->vertex[1], v->vertex[2]});
            std::array<double, 4> c{0, 0, 0, v->alpha};
            for (std::size_t k = 0; k < 3 && k < v->color.size(); ++k) c[k] = v->color[k];
            colours.push_back(c);
        }
        target.drawColoured(piece.primitive, points, colours, {static_cast<int>(points.size())});
    }
}

// With c = 0.5, ka = 0.3, kd = 0.6, ks = 0.9 and lighting on, ambient is 0.15 and diffuse 0.3;
// specular is 0.9 for r = 1, where the vertex colour drops out, and 0.45 for r = 0.
std::array<std::array<float, 4>, 3> patchVertexMaterial(const std::vector<double>& c, double alpha, float ka, float kd,
                                                        float ks, float r, bool lighting) {
    const float a = static_cast<float>(alpha);
    std::array<std::array<float, 4>, 3> m{};  // ambient, diffuse, specular
    for (auto& part : m) part = {0, 0, 0, a};
    for (std::size_t i = 0; i < 3 && i < c.size(); ++i) {
        const float ci = static_cast<float>(c[i]);
        m[0][i] = ci * ka;
        if (lighting) {
            m[1][i] = ci * kd;
            m[2][i] = ((1 - r) * ci + r) * ks;
        }
    }
    return m;
}

PatchTessellator::PatchTessellator(int faceMode, int edgeMode, int normalMode, bool lighting, float polygonOffset)
    : PolygonTessellator(true),
      faceMode_(faceMode),
      edgeMode_(edgeMode),
      normalMode_(normalMode),
      lighting_(lighting),
      polygonOffset_(static_cast<int>(polygonOffset)) {}

LitVertex PatchTessellator::litVertex(const VertexData& v, bool firstVertex) const {
    LitVertex out;
    out.position = {v.vertex[0], v.vertex[1], v.vertex[2]};
    // A flat face colour is sent per vertex only for boundary loops; filled flat pieces go out
    // without one unless edgeMode_ is 2.
    const bool coloured = faceMode_ == 2 || edgeMode_ == 2 || (faceMode_ == 1 && !fill_);
    if (coloured && v.color.size() == 3) {
        out.colour = std::array<float, 4>{static_cast<float>(v.color[0]), static_cast<float>(v.color[1]),
                                          static_cast<float>(v.color[2]), static_cast<float>(v.alpha)};
        if (normalMode_ > 0)
            out.material = patchVertexMaterial(v.color, v.alpha, v.ambientStrength, v.diffuseStrength,
                                               v.specularStrength, v.specularColorReflectance, lighting_);
    }
    // In mode 1 the later vertices of a piece carry no normal of their own.
    const std::vector<double>* normal = normalMode_ == 1 && firstVertex ? &v.faceNormal
                                        : normalMode_ == 2             ? &v.vertexNormal
                                                                       : nullptr;
    if (normal && normal->size() == 3)
        out.normal = std::array<float, 3>{static_cast<float>((*normal)[0]), static_cast<float>((*normal)[1]),
                                          static_cast<float>((*normal)[2])};
    return out;
}

void PatchTessellator::draw(DrawTarget& target) const {
    for (const Piece& piece : pieces()) {
        if (piece.vertices.empty()) continue;
        target.setShadeSmooth(faceMode_ == 2 || edgeMode_ == 2 || normalMode_ == 2);
        if (fill_) target.setPolygonOffset(true, polygonOffset_);
        std::vector<LitVertex> run;
        run.reserve(piece.vertices.size());
        for (std::size_t k = 0; k < piece.vertices.size(); ++k) run.push_back(litVertex(*piece.vertices[k], k == 0));
        target.drawLit(piece.primitive, run);
        // Switched off after every piece, so the offset does not carry over to whatever is drawn
        // next.
        target.setPolygonOffset(false, 0);
    }
}

}  // namespace zelv::graph
