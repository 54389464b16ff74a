// An offscreen compatibility-profile GL context drawing into a frame buffer, and the renderer
// fixture on it whose axes box [0 10] x [0 10] fills a 100 x 100 picture.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

#include <memory>

#include "gui_harness.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"

namespace graph_test {

// Owns the context, its surface and the frame buffer. Call open first, then draw and take the
// picture, which needs the buffer, and finally close.
class GlFrame {
public:
    // Makes the context current and binds a width x height buffer cleared to (r, g, b). Needs the
    // GUI application (startGui) first.
    void open(int width, int height, float r, float g, float b) {
        QSurfaceFormat format;
        // The fixed matrix calls of the fixture, such as glOrtho, need the compatibility profile.
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setStencilBufferSize(8);
        context = std::make_unique<QOpenGLContext>();
        surface = std::make_unique<QOffscreenSurface>();
        context->setFormat(format);
        ASSERT_TRUE(context->create());
        // The surface takes the format the context really got, which may differ from the one
        // requested.
        surface->setFormat(context->format());
        surface->create();
        ASSERT_TRUE(context->makeCurrent(surface.get()));
        QOpenGLFramebufferObjectFormat fboFormat;
        // Without this the frame buffer would have colour only, and depth and stencil tests would
        // have nothing to work on.
        fboFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        fbo = std::make_unique<QOpenGLFramebufferObject>(width, height, fboFormat);
        ASSERT_TRUE(fbo->bind());
        glViewport(0, 0, width, height);
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void close() {
        // The buffer goes first, while the context it belongs to is still current. After an open
        // that failed half way the unset pointers are null and the calls do nothing.
        fbo.reset();
        if (context) context->doneCurrent();
        context.reset();
        surface.reset();
    }
    // The pixels with y upwards, as GL counts them.
    QImage picture() const { return fbo->toImage().mirrored(false, true); }

private:
    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
};

class GlBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGui();
        frame.open(100, 100, 1, 1, 1);
        // A failed ASSERT only leaves open, not its caller; without this check the GL calls below
        // could run with no current context.
        if (HasFatalFailure()) return;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One data unit is 10 pixels, so the data point (3, 7) is at pixel (30, 70) of the
        // picture, whose y also runs upwards.
        glOrtho(0, 10, 0, 10, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        render = std::make_unique<zelv::graph::OpenglRender>(target);
        render->setSize(100, 100);
        render->cartesian_ = true;
        render->setClipPlanes(0, 10, 0, 10, -1, 1);
    }
    void TearDown() override {
        // The renderer is destroyed while the context is still current and before the target it
        // was built on.
        render.reset();
        frame.close();
    }
    QImage picture() const { return frame.picture(); }
    // White, the clear colour, fails through its green and blue parts; the margins still accept
    // slightly blended pixels.
    static bool red(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }
    static bool blue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 80; }
    // The test's bool adds 1 for each matching pixel; red and blue above fit as the test.
    static int count(const QImage& image, bool (*test)(QRgb)) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += test(image.pixel(x, y));
        return n;
    }

    GlFrame frame;
    zelv::graph::GlDrawTarget target;
    std::unique_ptr<zelv::graph::OpenglRender> render;
};

}  // namespace graph_test
