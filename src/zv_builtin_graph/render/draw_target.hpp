#pragma once
// The drawing operations the renderer sends to a surface. The GL surface draws them; the
// recording target keeps each call with its arguments and draws nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "objects/axes.hpp"

namespace zelv::graph {

enum class Primitive { LineStrip, Lines, LineLoop, Polygon, Triangles, TriangleFan, Quads };

// One pass of a mesh: vertices drawn as the primitive (one run, or one per entry of counts), with
// optional per-vertex colours, normals and texture coordinates (each empty or one per vertex).
// With lighting and per-vertex colours the material follows each colour through the strengths.
struct MeshBatch {
    Primitive primitive = Primitive::Quads;
    std::vector<Point3> vertices;
    std::vector<int> counts;
    std::vector<std::array<float, 4>> colours;
    std::vector<std::array<float, 3>> normals;
    std::vector<std::array<float, 2>> texCoords;
    bool colourMaterial = false;
    std::array<float, 4> strengths{0.3f, 0.6f, 0.9f, 1.0f};  // ambient, diffuse, specular, reflectance
};

// A vertex of a primitive drawn vertex by vertex: the colour, material (ambient, diffuse,
// specular) and normal that are set go before it, and the unset ones stay as they were.
struct LitVertex {
    Point3 position;
    std::optional<std::array<float, 4>> colour;
    std::optional<std::array<std::array<float, 4>, 3>> material;
    std::optional<std::array<float, 3>> normal;
};

class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    virtual void setColor(double r, double g, double b, double a) = 0;
    virtual void setLineWidth(double pixels) = 0;
    virtual void setLineStipple(int factor, std::uint16_t pattern, bool enabled) = 0;
    virtual void setLineSmooth(bool on) = 0;
    virtual void setClipPlane(int index, const std::array<double, 4>& plane) = 0;
    virtual void enableClipPlane(int index, bool on) = 0;
    virtual bool clipPlaneEnabled(int index) const = 0;
    // Polygons rasterised as outlines (true) or filled.
    virtual void setPolygonOutline(bool outline) = 0;
    virtual void setPolygonOffset(bool on, float amount) = 0;
    // The fixed state of a frame: depth test, source-alpha blending, normalisation, and line
    // smoothing or multisampling.
    virtual void setupFrameState(bool antialias, bool preferMultisample) = 0;
    virtual void beginBlendStencil() = 0;
    virtual void endBlendStencil() = 0;

    // The view of an axes: viewport, orthographic box (left, right, bottom, top, near, far) and
    // model-view matrix (column-major); the depth buffer is cleared.
    virtual void loadAxesView(const std::array<int, 4>& viewport, const std::array<double, 6>& ortho,
                              const std::array<double, 16>& modelView) = 0;
    // Figure space: a viewport of viewportWidth x viewportHeight, x from 0 to width and y from 0
    // to height, depths 17.5 to -82.5 visible.
    virtual void loadFigureSpace(int viewportWidth, int viewportHeight, double width, double height) = 0;
    virtual void setDepthTest(bool on) = 0;
    virtual int maxLights() = 0;
    // Light `index` on (position and colour) or off; ambient colour of light 0.
    virtual void setLight(int index, bool on, const std::array<float, 4>& position, const std::array<float, 4>& colour) = 0;
    virtual void setAmbient(const std::array<float, 4>& colour) = 0;

    // Window coordinates of a point under the view current at the last prepareProjection.
    virtual void prepareProjection() {}
    virtual Point3 project(const Point3& p) const = 0;
    // Device-pixel window space of a surface of width x height device pixels, origin bottom left;
    // leaveWindowSpace restores the viewport, both matrices and the depth test.
    virtual void enterWindowSpace(int width, int height) = 0;
    virtual void leaveWindowSpace() = 0;

    // Draws `vertices` as consecutive runs of the primitive, one run per entry of `counts`.
    virtual void draw(Primitive primitive, const std::vector<Point3>& vertices, const std::vector<int>& counts) = 0;
    // Runs of points in the plane z = 0, given as floats (what the surface takes them as).
    virtual void drawPlanar(Primitive primitive, const std::vector<std::array<float, 2>>& vertices,
                            const std::vector<int>& counts) {
        std::vector<Point3> points;
        points.reserve(vertices.size());
        for (const auto& v : vertices) points.push_back({v[0], v[1], 0});
        draw(primitive, points, counts);
    }
    // The same with one RGBA colour per vertex.
    virtual void drawColoured(Primitive primitive, const std::vector<Point3>& vertices,
                              const std::vector<std::array<double, 4>>& colours, const std::vector<int>& counts) = 0;
    // Planar runs with one RGBA colour per vertex.
    virtual void drawPlanarColoured(Primitive primitive, const std::vector<std::array<float, 2>>& vertices,
                                    const std::vector<std::array<float, 4>>& colours, const std::vector<int>& counts) {
        std::vector<Point3> points;
        points.reserve(vertices.size());
        for (const auto& v : vertices) points.push_back({v[0], v[1], 0});
        std::vector<std::array<double, 4>> rgba;
        rgba.reserve(colours.size());
        for (const auto& c : colours) rgba.push_back({c[0], c[1], c[2], c[3]});
        drawColoured(primitive, points, rgba, counts);
    }

    // Faces, surfaces and boxes.
    virtual void setShadeSmooth(bool) {}
    virtual void setLighting(bool) {}
    virtual void setMaterial(const std::array<float, 4>&, const std::array<float, 4>&, const std::array<float, 4>&) {}
    virtual void setShininess(float) {}
    virtual void setDepthMask(bool) {}
    // Multisampling with alpha-to-coverage.
    virtual void setMultisample(bool) {}
    virtual void setBlend(bool) {}
    virtual void setTexturing(bool) {}
    virtual int maxTextureSize() { return 0; }
    // A texture of width x height texels of `channels` (3 or 4) floats, row by row, bound for
    // drawing; 0 when it could not be made.
    virtual std::uint32_t uploadTexture(int, int, int, const std::vector<float>&) { return 0; }
    virtual void bindTexture(std::uint32_t) {}
    virtual void deleteTexture(std::uint32_t) {}
    virtual void drawMesh(const MeshBatch&) {}
    virtual void drawLit(Primitive, const std::vector<LitVertex>&) {}
    // Lines of text, one under the other, turned by `rotation` degrees counter-clockwise, the
    // lower-left corner of the turned block's bounding box at (x, y) of the current space.
    virtual void drawText(const std::vector<std::string>&, const GraphFont&, const std::array<double, 4>&, double,
                          double, double) {}
    // An image (ARGB rows from the top) with its lower-left corner at (x, y).
    virtual void drawImage(int, int, const std::vector<std::uint32_t>&, double, double, double) {}
    // One line with raised "^{...}" and lowered "_{...}" groups, placed as drawText places it.
    virtual void drawScriptText(const std::string& line, const GraphFont& font, const std::array<double, 4>& colour,
                                double x, double y, double rotation) {
        drawText({line}, font, colour, x, y, rotation);
    }
};

class RecordingDrawTarget : public DrawTarget {
public:
    struct Call {
        std::string op;
        std::vector<double> args;
        std::vector<Point3> vertices;
        std::vector<int> counts;
        std::vector<std::array<double, 4>> colours;
        std::vector<std::string> texts{};
    };

    void setColor(double r, double g, double b, double a) override { record("color", {r, g, b, a}); }
    void setLineWidth(double pixels) override { record("lineWidth", {pixels}); }
    void setLineStipple(int factor, std::uint16_t pattern, bool enabled) override {
        record("stipple", {double(factor), double(pattern), enabled ? 1.0 : 0.0});
    }
    void setLineSmooth(bool on) override { record("lineSmooth", {on ? 1.0 : 0.0}); }
    void setClipPlane(int index, const std::array<double, 4>& p) override {
        record("clipPlane", {double(index), p[0], p[1], p[2], p[3]});
    }
    void enableClipPlane(int index, bool on) override;
    bool clipPlaneEnabled(int index) const override { return index >= 0 && index < 6 && clipEnabled_[index]; }
    void setPolygonOutline(bool outline) override { record("polygonOutline", {outline ? 1.0 : 0.0}); }
    void setPolygonOffset(bool on, float amount) override { record("polygonOffset", {on ? 1.0 : 0.0, amount}); }
    void setupFrameState(bool antialias, bool preferMultisample) override {
        record("setupFrameState", {antialias ? 1.0 : 0.0, preferMultisample ? 1.0 : 0.0});
    }
    void beginBlendStencil() override { record("beginBlendStencil", {}); }
    void endBlendStencil() override { record("endBlendStencil", {}); }
    void loadAxesView(const std::array<int, 4>& v, const std::array<double, 6>& o, const std::array<double, 16>&) override {
        record("loadAxesView", {double(v[0]), double(v[1]), double(v[2]), double(v[3]), o[0], o[1], o[2], o[3], o[4], o[5]});
    }
    void loadFigureSpace(int vw, int vh, double w, double h) override { record("loadFigureSpace", {double(vw), double(vh), w, h}); }
    void setDepthTest(bool on) override { record("depthTest", {on ? 1.0 : 0.0}); }
    int maxLights() override { return maxLights_; }
    void setLight(int index, bool on, const std::array<float, 4>& p, const std::array<float, 4>& c) override {
        record("light", {double(index), on ? 1.0 : 0.0, p[0], p[1], p[2], p[3], c[0], c[1], c[2], c[3]});
    }
    void setAmbient(const std::array<float, 4>& c) override { record("ambient", {c[0], c[1], c[2], c[3]}); }
    void setMaxLights(int n) { maxLights_ = n; }
    // Window coordinates are the drawing coordinates unless a scale is given.
    Point3 project(const Point3& p) const override { return {p.x * scale_, p.y * scale_, p.z}; }
    void enterWindowSpace(int width, int height) override { record("enterWindowSpace", {double(width), double(height)}); }
    void leaveWindowSpace() override { record("leaveWindowSpace", {}); }
    void draw(Primitive primitive, const std::vector<Point3>& vertices, const std::vector<int>& counts) override;
    void drawColoured(Primitive primitive, const std::vector<Point3>& vertices,
                      const std::vector<std::array<double, 4>>& colours, const std::vector<int>& counts) override;

    void setShadeSmooth(bool smooth) override { record("shadeSmooth", {smooth ? 1.0 : 0.0}); }
    void setLighting(bool on) override { record("lighting", {on ? 1.0 : 0.0}); }
    void setMaterial(const std::array<float, 4>& a, const std::array<float, 4>& d, const std::array<float, 4>& s) override {
        record("material", {a[0], a[1], a[2], a[3], d[0], d[1], d[2], d[3], s[0], s[1], s[2], s[3]});
    }
    void setShininess(float s) override { record("shininess", {s}); }
    void setDepthMask(bool on) override { record("depthMask", {on ? 1.0 : 0.0}); }
    void setMultisample(bool on) override { record("multisample", {on ? 1.0 : 0.0}); }
    void setBlend(bool on) override { record("blend", {on ? 1.0 : 0.0}); }
    void setTexturing(bool on) override { record("texturing", {on ? 1.0 : 0.0}); }
    int maxTextureSize() override { return maxTextureSize_; }
    std::uint32_t uploadTexture(int width, int height, int channels, const std::vector<float>& texels) override;
    void bindTexture(std::uint32_t id) override { record("bindTexture", {double(id)}); }
    void deleteTexture(std::uint32_t id) override { record("deleteTexture", {double(id)}); }
    // Recorded as a call named after the primitive with a "mesh" prefix ("meshQuads"), its
    // colours in the call, the whole batch in batch(call.args[0]).
    void drawMesh(const MeshBatch& batch) override;
    const MeshBatch& batch(double index) const { return batches_.at(static_cast<std::size_t>(index)); }
    // Recorded as "lit" with the primitive's number and its index in litRuns().
    void drawLit(Primitive primitive, const std::vector<LitVertex>& vertices) override {
        record("lit", {double(static_cast<int>(primitive)), double(litRuns_.size())});
        litRuns_.push_back(vertices);
    }
    const std::vector<std::vector<LitVertex>>& litRuns() const { return litRuns_; }
    // The texels of the last upload.
    const std::vector<float>& lastTexels() const { return texels_; }
    void setMaxTextureSize(int n) { maxTextureSize_ = n; }
    // "text": x, y, rotation, r, g, b, a, font size; "image": x, y, width, height, rotation.
    void drawText(const std::vector<std::string>& lines, const GraphFont& font, const std::array<double, 4>& colour,
                  double x, double y, double rotation) override;
    void drawImage(int width, int height, const std::vector<std::uint32_t>& pixels, double x, double y,
                   double rotation) override;
    // Recorded as "text" with a ninth argument 1.
    void drawScriptText(const std::string& line, const GraphFont& font, const std::array<double, 4>& colour, double x,
                        double y, double rotation) override;

    void setProjectionScale(double scale) { scale_ = scale; }
    const std::vector<Call>& calls() const { return calls_; }
    // The calls of one operation, in order.
    std::vector<Call> callsOf(const std::string& op) const;
    void clear() {
        calls_.clear();
        litRuns_.clear();
    }

private:
    void record(const char* op, std::vector<double> args) { calls_.push_back({op, std::move(args), {}, {}, {}}); }
    std::vector<Call> calls_;
    bool clipEnabled_[6] = {false, false, false, false, false, false};
    double scale_ = 1;
    int maxLights_ = 8;
    std::vector<MeshBatch> batches_;
    std::vector<std::vector<LitVertex>> litRuns_;
    std::vector<float> texels_;
    int maxTextureSize_ = 4096;
    std::uint32_t nextTexture_ = 1;
};

const char* primitiveName(Primitive primitive);

// Draws into the OpenGL context current on the calling thread (compatibility profile).
class GlDrawTarget : public DrawTarget {
public:
    void setColor(double r, double g, double b, double a) override;
    void setLineWidth(double pixels) override;
    void setLineStipple(int factor, std::uint16_t pattern, bool enabled) override;
    void setLineSmooth(bool on) override;
    void setClipPlane(int index, const std::array<double, 4>& plane) override;
    void enableClipPlane(int index, bool on) override;
    bool clipPlaneEnabled(int index) const override;
    void setPolygonOutline(bool outline) override;
    void setPolygonOffset(bool on, float amount) override;
    void setupFrameState(bool antialias, bool preferMultisample) override;
    void beginBlendStencil() override;
    void endBlendStencil() override;
    void loadAxesView(const std::array<int, 4>& viewport, const std::array<double, 6>& ortho,
                      const std::array<double, 16>& modelView) override;
    void loadFigureSpace(int viewportWidth, int viewportHeight, double width, double height) override;
    void setDepthTest(bool on) override;
    int maxLights() override;
    void setLight(int index, bool on, const std::array<float, 4>& position, const std::array<float, 4>& colour) override;
    void setAmbient(const std::array<float, 4>& colour) override;
    void prepareProjection() override;
    Point3 project(const Point3& p) const override;
    void enterWindowSpace(int width, int height) override;
    void leaveWindowSpace() override;
    void draw(Primitive primitive, const std::vector<Point3>& vertices, const std::vector<int>& counts) override;
    void drawPlanar(Primitive primitive, const std::vector<std::array<float, 2>>& vertices,
                    const std::vector<int>& counts) override;
    void drawPlanarColoured(Primitive primitive, const std::vector<std::array<float, 2>>& vertices,
                            const std::vector<std::array<float, 4>>& colours, const std::vector<int>& counts) override;
    void drawColoured(Primitive primitive, const std::vector<Point3>& vertices,
                      const std::vector<std::array<double, 4>>& colours, const std::vector<int>& counts) override;
    void setShadeSmooth(bool smooth) override;
    void setLighting(bool on) override;
    void setMaterial(const std::array<float, 4>& ambient, const std::array<float, 4>& diffuse,
                     const std::array<float, 4>& specular) override;
    void setShininess(float shininess) override;
    void setDepthMask(bool on) override;
    void setMultisample(bool on) override;
    void setBlend(bool on) override;
    void setTexturing(bool on) override;
    int maxTextureSize() override;
    std::uint32_t uploadTexture(int width, int height, int channels, const std::vector<float>& texels) override;
    void bindTexture(std::uint32_t id) override;
    void deleteTexture(std::uint32_t id) override;
    void drawMesh(const MeshBatch& batch) override;
    void drawLit(Primitive primitive, const std::vector<LitVertex>& vertices) override;
    void drawText(const std::vector<std::string>& lines, const GraphFont& font, const std::array<double, 4>& colour,
                  double x, double y, double rotation) override;
    void drawImage(int width, int height, const std::vector<std::uint32_t>& pixels, double x, double y,
                   double rotation) override;
    void drawScriptText(const std::string& line, const GraphFont& font, const std::array<double, 4>& colour, double x,
                        double y, double rotation) override;

private:
    double modelview_[16] = {}, projection_[16] = {};
    int viewport_[4] = {};
    int savedViewport_[4] = {};
    bool depthWasOn_ = false;
};

}  // namespace zelv::graph
