#pragma once
// The drawing operations the renderer sends to a surface. The GL surface draws them; the
// recording target keeps each call with its arguments and draws nothing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "objects/axes.hpp"

namespace zelv::graph {

enum class Primitive { LineStrip, Lines, LineLoop, Polygon, Triangles, TriangleFan };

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
    // The same with one RGBA colour per vertex.
    virtual void drawColoured(Primitive primitive, const std::vector<Point3>& vertices,
                              const std::vector<std::array<double, 4>>& colours, const std::vector<int>& counts) = 0;
    // Lines of text, one under the other, the block's lower-left corner at (x, y) of the current
    // space, turned by `rotation` degrees about that corner.
    virtual void drawText(const std::vector<std::string>&, const GraphFont&, const std::array<double, 4>&, double,
                          double, double) {}
    // An image (ARGB rows from the top) with its lower-left corner at (x, y).
    virtual void drawImage(int, int, const std::vector<std::uint32_t>&, double, double, double) {}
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

    // "text": x, y, rotation, r, g, b, a, font size; "image": x, y, width, height, rotation.
    void drawText(const std::vector<std::string>& lines, const GraphFont& font, const std::array<double, 4>& colour,
                  double x, double y, double rotation) override;
    void drawImage(int width, int height, const std::vector<std::uint32_t>& pixels, double x, double y,
                   double rotation) override;

    void setProjectionScale(double scale) { scale_ = scale; }
    const std::vector<Call>& calls() const { return calls_; }
    // The calls of one operation, in order.
    std::vector<Call> callsOf(const std::string& op) const;
    void clear() { calls_.clear(); }

private:
    void record(const char* op, std::vector<double> args) { calls_.push_back({op, std::move(args), {}, {}, {}}); }
    std::vector<Call> calls_;
    bool clipEnabled_[6] = {false, false, false, false, false, false};
    double scale_ = 1;
    int maxLights_ = 8;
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
    void drawColoured(Primitive primitive, const std::vector<Point3>& vertices,
                      const std::vector<std::array<double, 4>>& colours, const std::vector<int>& counts) override;
    void drawText(const std::vector<std::string>& lines, const GraphFont& font, const std::array<double, 4>& colour,
                  double x, double y, double rotation) override;
    void drawImage(int width, int height, const std::vector<std::uint32_t>& pixels, double x, double y,
                   double rotation) override;

private:
    double modelview_[16] = {}, projection_[16] = {};
    int viewport_[4] = {};
    int savedViewport_[4] = {};
    bool depthWasOn_ = false;
};

}  // namespace zelv::graph
