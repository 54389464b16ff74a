// The drawing benches' offscreen compatibility-profile GL context with a 640 x 480 frame buffer
// bound, and the renderer drawing into it; made once per process.
#pragma once

#include <GL/gl.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

#include <memory>

#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"

namespace graph_bench {

struct GlFrame {
    static constexpr int width = 640, height = 480;

    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    zelv::graph::GlDrawTarget target;
    std::unique_ptr<zelv::graph::OpenglRender> render;

    explicit GlFrame(const char* program) {
        static int argc = 1;
        static char* argv[] = {const_cast<char*>(program), nullptr};
        if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);
        QSurfaceFormat format;
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setStencilBufferSize(8);
        context = std::make_unique<QOpenGLContext>();
        surface = std::make_unique<QOffscreenSurface>();
        context->setFormat(format);
        context->create();
        surface->setFormat(context->format());
        surface->create();
        context->makeCurrent(surface.get());
        QOpenGLFramebufferObjectFormat fboFormat;
        fboFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        fbo = std::make_unique<QOpenGLFramebufferObject>(width, height, fboFormat);
        fbo->bind();
        render = std::make_unique<zelv::graph::OpenglRender>(target);
        render->setSize(width, height);
        render->cartesian_ = true;
    }

    // The whole picture cleared to white.
    void clear() {
        glViewport(0, 0, width, height);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Cleared, with the box [x0 x1] x [y0 y1] x [z0 z1] filling the picture and clipping to it.
    void clearToBox(double x0, double x1, double y0, double y1, double z0, double z1) {
        clear();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(x0, x1, y0, y1, z0, z1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        render->setClipPlanes(x0, x1, y0, y1, z0, z1);
    }
};

// The process's one frame; the first call names the program for the GUI application.
inline GlFrame& glFrame(const char* program) {
    static GlFrame frame(program);
    return frame;
}

}  // namespace graph_bench
