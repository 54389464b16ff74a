/*
 * Keeps drawing calls as a list of named entries that can be read back in order or filtered by
 * operation. Draws are named after their primitive, and a mesh entry also carries the index of its
 * full batch, stored separately. Clip plane switches and the last texels are remembered besides
 * being recorded.
 */
#include <algorithm>
#include "render/draw_target.hpp"

namespace zelv::graph {

const char* primitiveName(Primitive primitive) {
    switch (primitive) {
        case Primitive::LineStrip: return "lineStrip";
        case Primitive::Lines: return "lines";
        case Primitive::LineLoop: return "lineLoop";
        case Primitive::Polygon: return "polygon";
        case Primitive::Triangles: return "triangles";
        case Primitive::TriangleFan: return "triangleFan";
        case Primitive::Quads: return "quads";
    }
    // Reached only for a value outside the enumeration; drawMesh allows for the empty name.
    return "";
}

void RecordingDrawTarget::enableClipPlane(int index, bool on) {
    // An index outside 0 to 5 is still recorded but changes no flag.
    if (index >= 0 && index < 6) clipEnabled_[index] = on;
    record("enableClipPlane", {double(index), on ? 1.0 : 0.0});
}

// Line strips drawn together are recorded one call a strip, as if drawn one by one.
void RecordingDrawTarget::draw(Primitive primitive, const std::vector<Point3>& vertices, const std::vector<int>& counts) {
    if (primitive != Primitive::LineStrip || counts.size() < 2) {
        calls_.push_back({primitiveName(primitive), {}, vertices, counts, {}});
        return;
    }
    std::size_t first = 0;
    for (int c : counts) {
        // Runs are clamped to the vertices present: 5 vertices with counts 3 and 4 give runs of 3
        // and 2, though the second entry still records 4. A negative count gives an empty run.
        const std::size_t end = std::min(vertices.size(), first + static_cast<std::size_t>(std::max(c, 0)));
        calls_.push_back({primitiveName(primitive), {}, {vertices.begin() + first, vertices.begin() + end}, {c}, {}});
        first = end;
    }
}

void RecordingDrawTarget::drawColoured(Primitive primitive, const std::vector<Point3>& vertices,
                                       const std::vector<std::array<double, 4>>& colours, const std::vector<int>& counts) {
    calls_.push_back({primitiveName(primitive), {}, vertices, counts, colours});
}

std::uint32_t RecordingDrawTarget::uploadTexture(int width, int height, int channels, const std::vector<float>& texels) {
    record("uploadTexture", {double(width), double(height), double(channels)});
    texels_ = texels;
    // Ids start at 1 because 0 stands for a texture that could not be made.
    return nextTexture_++;
}

void RecordingDrawTarget::drawMesh(const MeshBatch& batch) {
    std::string name = primitiveName(batch.primitive);
    if (!name.empty()) name[0] = static_cast<char>(name[0] - 'a' + 'A');
    std::vector<std::array<double, 4>> colours;
    colours.reserve(batch.colours.size());
    for (const auto& c : batch.colours) colours.push_back({c[0], c[1], c[2], c[3]});
    // The index is taken before the batch is appended, so it matches its position. clear() keeps
    // the batches, so numbering continues after it.
    calls_.push_back({"mesh" + name, {double(batches_.size())}, batch.vertices, batch.counts, std::move(colours)});
    batches_.push_back(batch);
}

std::vector<RecordingDrawTarget::Call> RecordingDrawTarget::callsOf(const std::string& op) const {
    std::vector<Call> out;
    for (const auto& c : calls_)
        if (c.op == op) out.push_back(c);
    return out;
}

}  // namespace zelv::graph
