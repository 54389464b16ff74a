#pragma once
// Concave and self-intersecting faces cut into triangles (or their boundary loops) by the GLU
// tessellator; the pieces are kept and handed to a draw target.
#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "render/draw_target.hpp"

struct GLUtesselator;

namespace zelv::graph {

struct VertexData {
    std::array<double, 3> vertex{};
    std::vector<double> color;  // RGB, or empty when the vertex has no colour of its own
    std::vector<double> vertexNormal;
    std::vector<double> faceNormal;
    double alpha = 0;
    float ambientStrength = 0, diffuseStrength = 0, specularStrength = 0, specularExponent = 0,
          specularColorReflectance = 0;
};

class PolygonTessellator {
public:
    struct Piece {
        Primitive primitive = Primitive::Triangles;
        std::vector<const VertexData*> vertices;
    };

    PolygonTessellator();
    virtual ~PolygonTessellator();
    PolygonTessellator(const PolygonTessellator&) = delete;
    PolygonTessellator& operator=(const PolygonTessellator&) = delete;

    // fill false keeps only the boundary loops. Pieces of an earlier polygon are dropped.
    void beginPolygon(bool fill);
    void beginContour();
    void addVertex(const VertexData& vertex);
    void endContour();
    void endPolygon();

    const std::vector<Piece>& pieces() const { return pieces_; }
    std::size_t combinedCount() const { return combined_; }
    // Draws the pieces with their vertex colours (black for a vertex without one).
    void draw(DrawTarget& target) const;

protected:
    // interpolate: vertices made where edges cross take the weighted normals and alpha of their
    // sources, not those of the first source.
    explicit PolygonTessellator(bool interpolate);
    bool fill_ = true;

private:
    friend struct TessCallbacks;
    GLUtesselator* tess_ = nullptr;
    bool interpolate_ = false;
    std::deque<VertexData> vertices_;  // stable addresses for GLU
    std::size_t combined_ = 0;
    std::vector<Piece> pieces_;
};

// The material a lit patch vertex of colour c and opacity alpha sends: ambient c·ka; diffuse
// c·kd, specular ((1 - r)·c + r)·ks with the lighting terms on, both {0, 0, 0, alpha} without.
// The fourth element of each is alpha.
std::array<std::array<float, 4>, 3> patchVertexMaterial(const std::vector<double>& c, double alpha, float ka, float kd,
                                                        float ks, float r, bool lighting);

// Faces cut as PolygonTessellator cuts them, drawn vertex by vertex with their own colours,
// normals and lighting materials. Modes: 1 flat, 2 interpolated; normalMode 0 unlit, 1 the face
// normal of each primitive's first vertex, 2 every vertex's normal.
class PatchTessellator : public PolygonTessellator {
public:
    PatchTessellator(int faceMode, int edgeMode, int normalMode, bool lighting, float polygonOffset);
    // Each piece: smooth shading when any mode is 2, the polygon offset around filled pieces.
    void draw(DrawTarget& target) const;
    // The vertex as drawn in a piece: firstVertex true for the piece's first one.
    LitVertex litVertex(const VertexData& v, bool firstVertex) const;

private:
    int faceMode_, edgeMode_, normalMode_;
    bool lighting_;
    int polygonOffset_;
};

}  // namespace zelv::graph
