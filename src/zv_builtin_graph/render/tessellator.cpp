#include "render/tessellator.hpp"

#include <GL/glu.h>

namespace zelv::graph {

struct TessCallbacks {
    static void begin(GLenum type, void* data) {
        auto* t = static_cast<PolygonTessellator*>(data);
        PolygonTessellator::Piece piece;
        piece.primitive = type == GL_LINE_LOOP ? Primitive::LineLoop : Primitive::Triangles;
        t->pieces_.push_back(std::move(piece));
    }
    static void vertex(void* vertexData, void* data) {
        auto* t = static_cast<PolygonTessellator*>(data);
        if (vertexData && !t->pieces_.empty()) t->pieces_.back().vertices.push_back(static_cast<VertexData*>(vertexData));
    }
    static void end(void*) {}
    // Registering an edge-flag callback makes GLU emit independent triangles.
    static void edgeFlag(GLboolean, void*) {}
    static void error(GLenum, void*) {}
    static void combine(GLdouble coords[3], void* in[4], GLfloat weights[4], void** out, void* data) {
        auto* t = static_cast<PolygonTessellator*>(data);
        const VertexData* const* sources = reinterpret_cast<const VertexData* const*>(in);
        int n = 0;
        while (n < 4 && sources[n]) ++n;
        VertexData v;
        if (n > 0) v = *sources[0];
        v.vertex = {coords[0], coords[1], coords[2]};
        if (n > 0 && !sources[0]->color.empty()) {
            v.color.assign(3, 0.0);
            for (int i = 0; i < n; ++i)
                for (std::size_t k = 0; k < 3 && k < sources[i]->color.size(); ++k)
                    v.color[k] += weights[i] * sources[i]->color[k];
        }
        t->vertices_.push_back(std::move(v));
        ++t->combined_;
        *out = &t->vertices_.back();
    }
};

namespace {
using Callback = void (*)();
template <class F> Callback asCallback(F f) { return reinterpret_cast<Callback>(f); }
}  // namespace

PolygonTessellator::PolygonTessellator() : tess_(gluNewTess()) {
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

}  // namespace zelv::graph
