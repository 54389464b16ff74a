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
    ~PolygonTessellator();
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

private:
    friend struct TessCallbacks;
    GLUtesselator* tess_ = nullptr;
    bool fill_ = true;
    std::deque<VertexData> vertices_;  // stable addresses for GLU
    std::size_t combined_ = 0;
    std::vector<Piece> pieces_;
};

}  // namespace zelv::graph
