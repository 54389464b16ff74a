// Carries out drawing requests as fixed-function OpenGL calls on the current context. The setters
// change context state that lasts until another call changes it, so the look of a draw depends on
// the calls before it. The array draws check their run lengths, point GL at the caller's vectors,
// issue the runs through multiDraw and switch the arrays off again. Two pairs depend on order:
// prepareProjection comes before project, and enterWindowSpace before leaveWindowSpace. The define
// has to precede the GL headers, or glMultiDrawArrays is not declared.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>

#include <QOpenGLContext>

#include "render/draw_target.hpp"

namespace zelv::graph {

// Point lists go to GL as packed vertex arrays.
static_assert(sizeof(Point3) == 3 * sizeof(double));

namespace {
// The switch has no default, so a compiler that warns about unhandled enumerators points out a
// newly added primitive. A value outside the cases ends up as GL_POINTS.
GLenum modeOf(Primitive primitive) {
    switch (primitive) {
        case Primitive::LineStrip: return GL_LINE_STRIP;
        case Primitive::Lines: return GL_LINES;
        case Primitive::LineLoop: return GL_LINE_LOOP;
        case Primitive::Polygon: return GL_POLYGON;
        case Primitive::Triangles: return GL_TRIANGLES;
        case Primitive::TriangleFan: return GL_TRIANGLE_FAN;
        case Primitive::Quads: return GL_QUADS;
    }
    return GL_POINTS;
}

// GL_POLYGON has no multi-draw meaning beyond one polygon per run, which glMultiDrawArrays keeps.
void multiDraw(Primitive primitive, const std::vector<int>& counts) {
    // The runs lie back to back in the vertex array, so each start is the sum of the counts before
    // it: counts {3, 2, 4} give firsts {0, 3, 5}. The caller has already enabled and set the
    // arrays.
    std::vector<GLint> firsts(counts.size());
    GLint first = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        firsts[i] = first;
        first += counts[i];
    }
    glMultiDrawArrays(modeOf(primitive), firsts.data(), counts.data(), static_cast<GLsizei>(counts.size()));
}

// Guards the array draws against reading past the vertices. With 5 vertices, {3, 2} passes, while
// {3, 3} and {3, -1} fail, and so does an empty list. Vertices left over at the end are allowed,
// as are runs of length zero.
bool sized(const std::vector<Point3>& vertices, const std::vector<int>& counts) {
    long total = 0;
    for (int c : counts) {
        if (c < 0) return false;
        total += c;
    }
    return total <= static_cast<long>(vertices.size()) && !counts.empty();
}
}  // namespace

// The colour stays current and applies to later draws that bring no colours of their own.
void GlDrawTarget::setColor(double r, double g, double b, double a) { glColor4d(r, g, b, a); }
void GlDrawTarget::setLineWidth(double pixels) { glLineWidth(static_cast<GLfloat>(pixels)); }

void GlDrawTarget::setLineStipple(int factor, std::uint16_t pattern, bool enabled) {
    // Factor and pattern are stored even when stippling is being switched off. GL clamps the
    // factor to the range 1 to 256.
    glLineStipple(factor, pattern);
    if (enabled)
        glEnable(GL_LINE_STIPPLE);
    else
        glDisable(GL_LINE_STIPPLE);
}

void GlDrawTarget::setLineSmooth(bool on) {
    if (on)
        glEnable(GL_LINE_SMOOTH);
    else
        glDisable(GL_LINE_SMOOTH);
}

// GL transforms the plane by the inverse of the modelview matrix current at this call and keeps it
// in eye space. The matrix the plane is meant for must therefore be loaded first; loading another
// one later does not move the plane.
void GlDrawTarget::setClipPlane(int index, const std::array<double, 4>& plane) {
    glClipPlane(GL_CLIP_PLANE0 + static_cast<GLenum>(index), plane.data());
}

void GlDrawTarget::enableClipPlane(int index, bool on) {
    // The clip plane constants are consecutive, so index 2 gives GL_CLIP_PLANE2. The index must
    // stay below the number of planes the context supports.
    const GLenum cap = GL_CLIP_PLANE0 + static_cast<GLenum>(index);
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

bool GlDrawTarget::clipPlaneEnabled(int index) const {
    return glIsEnabled(GL_CLIP_PLANE0 + static_cast<GLenum>(index)) == GL_TRUE;
}

void GlDrawTarget::setPolygonOutline(bool outline) {
    glPolygonMode(GL_FRONT_AND_BACK, outline ? GL_LINE : GL_FILL);
    // In line mode GL leaves out polygon edges whose flag is false, so the flag is set to get the
    // whole boundary.
    if (outline) glEdgeFlag(GL_TRUE);
}

// The amount serves as both slope factor and constant units. A negative value pulls polygons
// towards the viewer, so -2 lies in front of -1 at equal depth. Fill and line mode have separate
// switches, and both are set so that the offset also holds while setPolygonOutline is on.
void GlDrawTarget::setPolygonOffset(bool on, float amount) {
    if (on) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_POLYGON_OFFSET_LINE);
        glPolygonOffset(amount, amount);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_POLYGON_OFFSET_LINE);
    }
}

namespace {
void baseState() {
    glEnable(GL_DEPTH_TEST);
    // With GL_LEQUAL a later primitive at the same depth replaces the earlier one, so draw order
    // decides between coplanar shapes.
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glAlphaFunc(GL_GREATER, 0);
    // Normals are brought back to unit length after the modelview transform; a scaled axes view
    // would otherwise change the lighting.
    glEnable(GL_NORMALIZE);
    glEnable(GL_BLEND);
}
}  // namespace

// Picks one way of smoothing lines. A surface with one sample buffer and, say, 4 samples returns
// early and leaves the multisample and line smoothing switches as they were. In the other
// antialiased cases multisampling goes off and line smoothing on.
void GlDrawTarget::setupFrameState(bool antialias, bool preferMultisample) {
    baseState();
    if (!antialias) {
        glDisable(GL_LINE_SMOOTH);
        return;
    }
    // Reading the error also clears it. An error still pending from an earlier call sends the
    // frame down the line smoothing path.
    if (preferMultisample && glGetError() == GL_NO_ERROR) {
        GLint buffers = 0, samples = 0;
        glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
        glGetIntegerv(GL_SAMPLES, &samples);
        if (buffers == 1 && samples > 0) return;
    }
    glDisable(GL_MULTISAMPLE);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
}

void GlDrawTarget::beginBlendStencil() {
    // This resets more than blending: the depth test is on afterwards too, whatever the caller had
    // set.
    baseState();
    glEnable(GL_STENCIL_TEST);
    // Writes the reference value 1 where a fragment also passes the depth test; fragments that
    // fail it leave the stencil as it is.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // The test always passes, so the buffer needs no clearing; clearing it for every translucent
    // marker set made a figure of many colours cost a full-surface clear per colour.
    glStencilFunc(GL_ALWAYS, 1, 255);
}

// Blending goes off here although baseState turns it on, so a caller that still needs it runs
// setupFrameState afterwards, as drawMarkers does.
void GlDrawTarget::endBlendStencil() {
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
}

void GlDrawTarget::loadAxesView(const std::array<int, 4>& viewport, const std::array<double, 6>& ortho,
                                const std::array<double, 16>& modelView) {
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The six limits go in glOrtho's order: left, right, bottom, top, near, far. Each pair must
    // differ, or GL reports an error and keeps the identity matrix.
    glOrtho(ortho[0], ortho[1], ortho[2], ortho[3], ortho[4], ortho[5]);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMultMatrixd(modelView.data());
    // Lets these axes draw over earlier ones whatever their depth. The viewport does not limit a
    // clear, so without a scissor the whole surface loses its depth, and with the depth mask off
    // nothing is cleared.
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlDrawTarget::loadFigureSpace(int viewportWidth, int viewportHeight, double width, double height) {
    glViewport(0, 0, viewportWidth, viewportHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The range is symmetric and the eye sits above the middle of the figure, which together put
    // (0, 0) at the lower left corner. With a 400 by 300 figure, (0, 0) becomes (-200, -150) in
    // eye space and (400, 300) becomes (200, 150). The plane z = 0 lies 17.5 from the eye, inside
    // the 0 to 100 depth range.
    glOrtho(-width / 2, width / 2, -height / 2, height / 2, 0, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(width / 2, height / 2, 17.5, width / 2, height / 2, 0, 0, 1, 0);
}

void GlDrawTarget::setDepthTest(bool on) {
    if (on)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
}

// Stays 0 if the query fails.
int GlDrawTarget::maxLights() {
    GLint n = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &n);
    return n;
}

void GlDrawTarget::setLight(int index, bool on, const std::array<float, 4>& position, const std::array<float, 4>& colour) {
    const GLenum light = GL_LIGHT0 + static_cast<GLenum>(index);
    if (!on) {
        glDisable(light);
        return;
    }
    glEnable(light);
    // GL transforms the position by the modelview matrix current at this call, so the view must be
    // loaded first. A fourth component of 0 makes the light directional.
    glLightfv(light, GL_POSITION, position.data());
    glLightfv(light, GL_DIFFUSE, colour.data());
    glLightfv(light, GL_SPECULAR, colour.data());
}

// The ambient part is held by light 0 alone and adds nothing while that light is off. setLight
// leaves it untouched.
void GlDrawTarget::setAmbient(const std::array<float, 4>& colour) { glLightfv(GL_LIGHT0, GL_AMBIENT, colour.data()); }

// Takes a snapshot for project to use. It must be taken after the axes view is loaded and before
// enterWindowSpace replaces the matrices and the viewport.
void GlDrawTarget::prepareProjection() {
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview_);
    glGetDoublev(GL_PROJECTION_MATRIX, projection_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
}

Point3 GlDrawTarget::project(const Point3& p) const {
    Point3 w;
    // gluProject fails when the transformed point has w = 0; the point then comes back unchanged.
    // Otherwise x and y are window pixels counted from the lower left corner.
    if (gluProject(p.x, p.y, p.z, modelview_, projection_, viewport_, &w.x, &w.y, &w.z) != GL_TRUE) return {p.x, p.y, p.z};
    return w;
}

// Sets up a space where one unit is one pixel, with the origin at the lower left. The matrices go
// on GL's stacks, but the depth flag and viewport go into single members, so calls must not be
// nested.
void GlDrawTarget::enterWindowSpace(int width, int height) {
    depthWasOn_ = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    glDisable(GL_DEPTH_TEST);
    glGetIntegerv(GL_VIEWPORT, savedViewport_);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Dividing by 2.0 keeps the half pixel of odd sizes: a width of 401 gives 200.5, where integer
    // division would give 200 and shift the space.
    glOrtho(-width / 2.0, width / 2.0, -height / 2.0, height / 2.0, 0, 100);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    gluLookAt(width / 2.0, height / 2.0, 17.5, width / 2.0, height / 2.0, 0, 0, 1, 0);
}

// Needs a preceding enterWindowSpace, as it pops one matrix from each stack. It ends in modelview
// mode, which the loaders also leave selected.
void GlDrawTarget::leaveWindowSpace() {
    if (depthWasOn_) glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glViewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
}

void GlDrawTarget::draw(Primitive primitive, const std::vector<Point3>& vertices, const std::vector<int>& counts) {
    if (!sized(vertices, counts)) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    // GL keeps just the pointer and reads the vector during the draw, so the vector must live
    // until then. No buffer may be bound to GL_ARRAY_BUFFER, or the pointer would be read as an
    // offset into it.
    glVertexPointer(3, GL_DOUBLE, sizeof(Point3), vertices.data());
    multiDraw(primitive, counts);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void GlDrawTarget::drawPlanar(Primitive primitive, const std::vector<std::array<float, 2>>& vertices,
                              const std::vector<int>& counts) {
    // The same rules as in sized, for two-component vertices. GL fills in z = 0.
    long total = 0;
    for (int c : counts) {
        if (c < 0) return;
        total += c;
    }
    if (counts.empty() || total > static_cast<long>(vertices.size())) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(std::array<float, 2>), vertices.data());
    multiDraw(primitive, counts);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void GlDrawTarget::drawPlanarColoured(Primitive primitive, const std::vector<std::array<float, 2>>& vertices,
                                      const std::vector<std::array<float, 4>>& colours, const std::vector<int>& counts) {
    long total = 0;
    for (int c : counts) {
        if (c < 0) return;
        total += c;
    }
    // Colours are read by vertex index, so there must be at least as many as vertices. After a
    // draw with a colour array the current colour is undefined, and the caller has to set it
    // before drawing without one.
    if (counts.empty() || total > static_cast<long>(vertices.size()) || colours.size() < vertices.size()) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(std::array<float, 2>), vertices.data());
    glColorPointer(4, GL_FLOAT, sizeof(std::array<float, 4>), colours.data());
    multiDraw(primitive, counts);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void GlDrawTarget::drawColoured(Primitive primitive, const std::vector<Point3>& vertices,
                                const std::vector<std::array<double, 4>>& colours, const std::vector<int>& counts) {
    if (!sized(vertices, counts) || colours.size() < vertices.size()) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_DOUBLE, sizeof(Point3), vertices.data());
    glColorPointer(4, GL_DOUBLE, sizeof(std::array<double, 4>), colours.data());
    multiDraw(primitive, counts);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

namespace {
void enableIf(GLenum cap, bool on) {
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}
}  // namespace

void GlDrawTarget::setShadeSmooth(bool smooth) { glShadeModel(smooth ? GL_SMOOTH : GL_FLAT); }
void GlDrawTarget::setLighting(bool on) { enableIf(GL_LIGHTING, on); }

void GlDrawTarget::setMaterial(const std::array<float, 4>& ambient, const std::array<float, 4>& diffuse,
                               const std::array<float, 4>& specular) {
    // These values hold for later lit draws until replaced, for instance by per-vertex materials
    // in drawLit or by the colour tracking in drawMesh.
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular.data());
}

void GlDrawTarget::setShininess(float shininess) {
    // GL caps the exponent at 128.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::min(shininess, 128.0f));
}

// The mask also governs glClear, so it must be on when loadAxesView clears the depth.
void GlDrawTarget::setDepthMask(bool on) { glDepthMask(on ? GL_TRUE : GL_FALSE); }

void GlDrawTarget::setMultisample(bool on) {
    enableIf(GL_MULTISAMPLE, on);
    // Alpha to coverage turns a fragment's alpha into a share of its samples, so translucent
    // surfaces need no sorting.
    enableIf(GL_SAMPLE_ALPHA_TO_COVERAGE, on);
}

void GlDrawTarget::setBlend(bool on) { enableIf(GL_BLEND, on); }
void GlDrawTarget::setTexturing(bool on) { enableIf(GL_TEXTURE_2D, on); }

int GlDrawTarget::maxTextureSize() {
    GLint n = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &n);
    return n;
}

// Returns a texture name owned by the caller, to be released with deleteTexture, or 0 on failure;
// GL never hands out 0 as a name. Texels beyond width * height * channels are ignored. On success
// the new texture stays bound.
std::uint32_t GlDrawTarget::uploadTexture(int width, int height, int channels, const std::vector<float>& texels) {
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        texels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(channels))
        return 0;
    // Empties the error flags first, so that the check after the upload reports this upload's
    // errors and not older ones.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Set explicitly because drawPixelsAt leaves it at 1. Rows of floats are multiples of 4 bytes
    // anyway (5 RGB texels take 60), so no padding is assumed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, channels == 4 ? GL_RGBA : GL_RGB, width, height, 0, channels == 4 ? GL_RGBA : GL_RGB,
                 GL_FLOAT, texels.data());
    // The default minifying filter needs mipmaps. Just level 0 is uploaded, so without this line
    // the texture would be incomplete and not applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Texels are multiplied by the fragment's colour, so lighting and the current colour still
    // show.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &id);
        return 0;
    }
    return id;
}

void GlDrawTarget::bindTexture(std::uint32_t id) { glBindTexture(GL_TEXTURE_2D, id); }

void GlDrawTarget::deleteTexture(std::uint32_t id) {
    // A texture outlives no context: without a current one there is nothing left to delete.
    if (id != 0 && QOpenGLContext::currentContext()) {
        const GLuint name = id;
        glDeleteTextures(1, &name);
    }
}

// Draws all vertices as a single primitive run. A vertex without colour, material or normal takes
// over the value in force from the vertex before it, or from before the call for the first one.
// Attributes have to be sent before glVertex3d, which captures them.
void GlDrawTarget::drawLit(Primitive primitive, const std::vector<LitVertex>& vertices) {
    if (vertices.empty()) return;
    glBegin(modeOf(primitive));
    for (const LitVertex& v : vertices) {
        if (v.colour) glColor4fv(v.colour->data());
        if (v.material) {
            glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, (*v.material)[2].data());
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, (*v.material)[1].data());
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, (*v.material)[0].data());
        }
        if (v.normal) glNormal3fv(v.normal->data());
        glVertex3d(v.position.x, v.position.y, v.position.z);
    }
    glEnd();
}

void GlDrawTarget::drawMesh(const MeshBatch& batch) {
    const std::size_t n = batch.vertices.size();
    if (n == 0) return;
    if (!batch.counts.empty() && !sized(batch.vertices, batch.counts)) return;
    // An optional array counts as present when its length equals the vertex count; with any other
    // length it is ignored and the mesh is drawn without it.
    const bool colours = batch.colours.size() == n, normals = batch.normals.size() == n,
               texCoords = batch.texCoords.size() == n;
    // Declared outside the branch that fills it, because glColorPointer keeps just the address and
    // the draw further down reads from it.
    std::vector<std::array<float, 4>> diffuse;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_DOUBLE, sizeof(Point3), batch.vertices.data());
    if (colours) {
        glEnableClientState(GL_COLOR_ARRAY);
        if (batch.colourMaterial) {
            // Ambient and diffuse follow the colour scaled by the diffuse strength; the specular
            // part is set once from the reflectance.
            diffuse.reserve(n);
            const float kd = batch.strengths[1];
            // Alpha is left unscaled: {0.5, 0.5, 0.5, 0.8} with a strength of 0.6 becomes {0.3,
            // 0.3, 0.3, 0.8}.
            for (const auto& c : batch.colours) diffuse.push_back({c[0] * kd, c[1] * kd, c[2] * kd, c[3]});
            const float s = batch.strengths[3] * batch.strengths[2];
            const std::array<float, 4> specular{s, s, s, 1};
            glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular.data());
            // Which material parts follow the colour is chosen before tracking is enabled; in the
            // other order the current colour could overwrite a part tracked earlier.
            glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
            glEnable(GL_COLOR_MATERIAL);
            glColorPointer(4, GL_FLOAT, sizeof(std::array<float, 4>), diffuse.data());
        } else {
            glColorPointer(4, GL_FLOAT, sizeof(std::array<float, 4>), batch.colours.data());
        }
    }
    if (normals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, sizeof(std::array<float, 3>), batch.normals.data());
    }
    if (texCoords) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(std::array<float, 2>), batch.texCoords.data());
    }
    if (batch.counts.empty())
        glDrawArrays(modeOf(batch.primitive), 0, static_cast<GLsizei>(n));
    else
        multiDraw(batch.primitive, batch.counts);
    // An array left enabled would make the next draw read through a pointer into vectors that may
    // be gone.
    if (texCoords) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (normals) glDisableClientState(GL_NORMAL_ARRAY);
    if (colours) {
        glDisableClientState(GL_COLOR_ARRAY);
        // Tracking stops before the final glColor4f, so that call does not alter the material.
        if (batch.colourMaterial) glDisable(GL_COLOR_MATERIAL);
        // The last colour stays current, as after immediate mode.
        const auto& last = colours ? batch.colours.back() : std::array<float, 4>{};
        // Sets the unscaled colour explicitly, because GL leaves the current colour undefined
        // after a draw with a colour array.
        glColor4f(last[0], last[1], last[2], last[3]);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace zelv::graph
