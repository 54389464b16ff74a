/*
 * Builds, paints and closes the window of one figure, and keeps the figure's record in step with
 * the window's size and bars. Both constructors pick a surface format and run setUp, which creates
 * the bars whose heights decide where the drawing area begins. A resize writes those heights and
 * the window's rectangle to the figure; paintGL writes the heights again, then either copies the
 * kept frame or draws the scene and keeps it. The figure is looked up by handle under a lock at
 * each use, and signals are emitted after the lock's scope has ended, so directly connected slots
 * run without it.
 */
#include "window/canvas_window.hpp"

#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "window/frameless_helper.hpp"
#include "window/title_bar.hpp"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

#include <QCloseEvent>
#include <QOffscreenSurface>
#include <QPushButton>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QSurfaceFormat>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "objects/property_map.hpp"
#include "objects/value_text.hpp"
#include "queue/deferred.hpp"

namespace zelv::graph {

namespace {

constexpr double defaultGrey = 0.9686;

// Multisampling costs a software renderer a multiple of the fill and an extra resolve pass per
// frame (a new 800 x 706 window took three times as long to show with 8 samples as without).
bool softwareRenderer() {
    // The probe runs once, at the first call, and its answer is kept for the process. When no
    // context can be created or made current the answer is false, so the caller still asks for
    // samples.
    static const bool software = [] {
        QOpenGLContext context;
        if (!context.create()) return false;
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        if (!context.makeCurrent(&surface)) return false;
        const auto* text = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
        const std::string renderer = text ? text : "";
        context.doneCurrent();
        return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
               renderer.find("Software") != std::string::npos;
    }();
    return software;
}

QSurfaceFormat canvasFormat(int samples) {
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    // Fixed-function drawing: a compatibility context.
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    // The order of the test matters: a canvas that asks for no samples never starts the probe,
    // which would create a context of its own.
    if (samples > 0 && !softwareRenderer()) format.setSamples(samples);
    return format;
}

// Corners of quarter circles (65 points each), top corners of radius 12, bottom ones of 1.
QRegion windowMask(int w, int h) {
    QPolygonF polygon;
    // Angles run counterclockwise with y pointing up, while widget rows grow downward, hence the
    // minus before the sine. Falling angles therefore walk the outline clockwise on screen.
    const auto arc = [&polygon](double cx, double cy, double r, double fromDegrees, double toDegrees) {
        for (int i = 0; i <= 64; ++i) {
            const double a = (fromDegrees + (toDegrees - fromDegrees) * i / 64.0) * M_PI / 180.0;
            polygon << QPointF(cx + r * std::cos(a), cy - r * std::sin(a));
        }
    };
    // From 180 to 90 degrees the points go from (0, 12) to (12, 0). The polygon joins the end of
    // each arc to the start of the next with a straight edge, so the four calls must stay in this
    // order.
    arc(12, 12, 12, 180, 90);
    arc(w - 12, 12, 12, 90, 0);
    arc(w - 1, h - 1.4, 1, 0, -90);
    arc(1, h - 2, 1, -90, -180);
    return QRegion(polygon.toPolygon(), Qt::OddEvenFill);
}

// The background from "Color": a numeric row or column's first three numbers; else grey.
void backgroundOf(const Figure& figure, float rgb[3]) {
    // Grey is stored first, so each early return below leaves a complete colour.
    rgb[0] = rgb[1] = rgb[2] = static_cast<float>(defaultGrey);
    const value_ptr colour = figure.getPropertyValue("Color");
    if (!colour || colour->type() != ZA_DOUBLE) return;
    const std::vector<double> numbers = numbersOf(*colour);
    // Fewer than three numbers leave the grey; numbers after the third are ignored.
    if (numbers.size() < 3) return;
    for (int k = 0; k < 3; ++k) rgb[k] = static_cast<float>(numbers[static_cast<std::size_t>(k)]);
}

}  // namespace

CanvasWindow::CanvasWindow(int kind) : QOpenGLWidget(nullptr), kind_(kind) {
    // The format has to be set before the widget gets its context, so it comes before setUp. On a
    // software renderer the 8 samples are not requested.
    setFormat(canvasFormat(8));
    setUp();
}

CanvasWindow::CanvasWindow(QWidget* parent, int kind) : QOpenGLWidget(parent), kind_(kind) {
    // An embedded canvas asks for no samples, which also lets keepFrame hold a copy of its frames.
    setFormat(canvasFormat(0));
    setUp();
}

CanvasWindow::~CanvasWindow() {
    // The base destroys the context after the members are gone.
    if (QOpenGLContext* c = context()) disconnect(c, nullptr, this, nullptr);
    // Freeing the kept frame needs the context, so it happens here while the context is still
    // alive.
    dropFrame();
    // The tool bar is a child of the menu bar and has to go first: deleting the parent first would
    // delete it too and leave this pointer dangling.
    delete menuToolBar_;
    delete menuBar_;
}

void CanvasWindow::setUp() {
    // The window's sheet before its children: each is polished once, not again for it (the
    // later sheet re-polished every child and loaded the tool strip's pictures again).
    QFile sheet(":/zvx_glgraph/zx_pop_up_base_ubuntu.qss");
    if (sheet.open(QIODevice::ReadOnly)) setStyleSheet(QString::fromUtf8(sheet.readAll()));
    setAttribute(Qt::WA_DeleteOnClose);
    // Only a top-level window gets a helper. For an embedded canvas frameless_ stays null, which
    // is why its uses are tested.
    if (isWindow()) frameless_ = new QFramelessHelper(this, true, this);
    titleBar_ = new ZxTitleBase(this);
    titleBar_->setObjectName("TitleWidgetBase");
    titleBar_->setWindow(this);
    titleBar_->setFixedHeight(titleBarFixedHeight);
    buildToolStrip();
    // Needs the title bar's fixed height from above: with 38 rows the strip starts at y 38. It
    // also needs the strip, which buildToolStrip must have created by now.
    toolStrip_->move(0, titleBarHeight());
    if (kind_ == 1) {
        toolStrip_->hide();
        createMenuBar();
    }
    // The helper is made before the title bar exists and learns of it only here.
    if (frameless_) frameless_->setTitleBar(titleBar_);
    setMinimumHeight(titleBarHeight());
    connect(titleBar_, &ZxTitleBase::moveFinish, this, &CanvasWindow::writeBackGeometry);
}

int CanvasWindow::titleBarHeight() const { return titleBar_ ? titleBar_->height() : 0; }

// A title bar of 38 with a shown strip of 32 gives 70; with the strip hidden it gives 38.
int CanvasWindow::headerHeight() const { return titleBarHeight() + (isToolStripVisible() ? toolStrip_->height() : 0); }

int CanvasWindow::drawingTop() const { return headerHeight() + toolbarAreaHeight(); }

int CanvasWindow::toolbarAreaHeight() const {
    // isHidden tells whether the bar itself was hidden, so the sum is also right before the window
    // is on screen. isVisible would be false for every bar until then.
    int h = menuBar_ && !menuBar_->isHidden() ? menuBar_->height() : 0;
    for (const QWidget* bar : toolbars_)
        if (!bar->isHidden()) h += bar->height();
    return h;
}

bool CanvasWindow::isToolStripVisible() const { return toolStrip_ && !toolStrip_->isHidden(); }

void CanvasWindow::layoutToolbars() {
    const int top = headerHeight() + (menuBar_ && !menuBar_->isHidden() ? menuBar_->height() : 0);
    int k = 0;
    // k counts shown bars only, so a hidden bar leaves no gap. The offset is k times the bar's own
    // height, which relies on the shown toolbars being equally high: from a top of 66, two bars of
    // 28 land at 66 and 94.
    for (QWidget* bar : toolbars_)
        if (!bar->isHidden()) bar->move(0, top + k++ * bar->height());
}

void CanvasWindow::placeToolStrip() {
    // Without a menu bar the strip keeps the place setUp gave it.
    if (toolStrip_ && menuBar_)
        toolStrip_->move(0, titleBarHeight() + (menuBar_->isHidden() ? 0 : menuBar_->height()));
}

void CanvasWindow::createMenuBar() {
    if (menuBar_) return;
    menuBar_ = new QWidget(this);
    auto* layout = new QVBoxLayout(menuBar_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    menuToolBar_ = new QToolBar(menuBar_);
    layout->addWidget(menuToolBar_);
    menuBar_->setStyleSheet(".QWidget{background:white;border-bottom:1px solid gray;margin-left:1px;margin-right:1px;}");
    menuBar_->setFixedHeight(menuBarFixedHeight);
    menuBar_->setFixedWidth(width());
    menuBar_->move(0, titleBarHeight());
    // Stays hidden until refreshMenuBar finds a visible action in it.
    menuBar_->hide();
}

void CanvasWindow::refreshMenuBar() {
    if (!menuToolBar_) return;
    bool visible = false;
    for (const QAction* action : menuToolBar_->actions()) visible = visible || action->isVisible();
    // Taken before the bar is changed, so that the strip is moved only when the bar appeared or
    // disappeared.
    const bool wasShown = menuBar_ && !menuBar_->isHidden();
    if (menuBar_) {
        // With actions the bar follows their visibility, so it is hidden while all of them are
        // invisible; without actions it is deleted.
        if (!menuToolBar_->actions().isEmpty()) {
            menuBar_->setVisible(visible);
        } else {
            // This deletes the child tool bar as well, so both pointers are cleared. Later calls
            // then return at the first test until createMenuBar runs again.
            delete menuBar_;
            menuBar_ = nullptr;
            menuToolBar_ = nullptr;
        }
    }
    const bool shown = menuBar_ && !menuBar_->isHidden();
    if (shown != wasShown) placeToolStrip();
    layoutToolbars();
}

void CanvasWindow::showToolStrip(bool on) {
    // The strip's height is part of the header, so the toolbars below have to be placed again
    // after each change.
    if (toolStrip_) toolStrip_->setVisible(on);
    layoutToolbars();
}

void CanvasWindow::setToolStripVisible(const bool& on) {
    showToolStrip(on);
    {
        // The block releases the mutex before the signal, so a directly connected slot may take
        // it.
        std::lock_guard lock(graphicsMutex);
        if (Figure* figure = HandleRegistry::instance().findFigure(figureHandle_)) figure->barsHeight = headerHeight();
    }
    emit windowSizeChanged();
}

void CanvasWindow::setContentMinimumSize(const int& width, const int& height) {
    widthLatched_ = heightLatched_ = false;
    // The minimum is also the first reference size. In a kind 1 window resizeEvent later replaces
    // the reference, but never with less than this minimum.
    contentMinWidth_ = referenceWidth_ = width;
    contentMinHeight_ = referenceHeight_ = height;
}

QString CanvasWindow::figureTitle(const std::string& numberTitle, const std::string& integerHandle, int number,
                                  const std::string& name) {
    QString title;
    // Number 3 named "Data" gives "Figure 3：Data". With either flag not "on" it gives "Data", and
    // with an empty name as well, a single space.
    if (numberTitle == "on" && integerHandle == "on") title = QStringLiteral("Figure %1").arg(number);
    if (!name.empty()) {
        if (!title.isEmpty()) title += QStringLiteral("：");
        title += QString::fromStdString(name);
    }
    return title.isEmpty() ? QStringLiteral(" ") : title;
}

void CanvasWindow::setVisible(bool visible) {
    // Only showing is refused. Hiding still passes, and closeEvent depends on that because its
    // hide comes after closed_ is set.
    if (visible && closed_) return;
    QOpenGLWidget::setVisible(visible);
}

void CanvasWindow::initializeGL() {
    // Must come before any of the inherited GL functions is used. It runs again for each new
    // context, which then also gets its own connection below.
    initializeOpenGLFunctions();
    // The kept frame belongs to the context: it goes with it (the window moved to another top level).
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &CanvasWindow::dropFrame, Qt::UniqueConnection);
    glClearColor(1.f, 1.f, 1.f, 1.f);
}

void CanvasWindow::resizeGL(int w, int h) {
    update();
    glViewport(0, 0, w, h);
    ::glMatrixMode(GL_PROJECTION);
    ::glLoadIdentity();
}

void CanvasWindow::dropFrame() {
    if (!lastFrame_) return;
    // The frame buffer object can only be freed with its context current. The test above avoids
    // switching contexts when there is nothing to free.
    makeCurrent();
    lastFrame_.reset();
    doneCurrent();
}

bool CanvasWindow::restoreFrame(const FrameKey& key) {
    // Any single difference in the key, such as another pixel ratio at the same size, makes the
    // caller draw the scene.
    if (!lastFrame_ || !(key == lastKey_)) return false;
    const QRect whole(0, 0, key.pixelWidth, key.pixelHeight);
    // A scissor rectangle left by earlier drawing would clip the copy.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // A null target stands for the widget's own canvas. Both rectangles have the same size, so
    // pixels are copied one to one. Depth and stencil are not copied, as no scene drawing follows.
    QOpenGLFramebufferObject::blitFramebuffer(nullptr, whole, lastFrame_.get(), whole, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    return true;
}

void CanvasWindow::keepFrame(const FrameKey& key, bool valid) {
    // A copy into a multisampled canvas cannot be blitted back: such canvases draw every frame.
    if (!valid || format().samples() > 0 || key.pixelWidth <= 0 || key.pixelHeight <= 0) {
        // With no kept frame, restoreFrame fails and the next paint draws the scene.
        lastFrame_.reset();
        return;
    }
    const QSize size(key.pixelWidth, key.pixelHeight);
    // The buffer is reused while the pixel size stays the same.
    if (!lastFrame_ || lastFrame_->size() != size) lastFrame_ = std::make_unique<QOpenGLFramebufferObject>(size);
    const QRect whole(QPoint(0, 0), size);
    glDisable(GL_SCISSOR_TEST);
    QOpenGLFramebufferObject::blitFramebuffer(lastFrame_.get(), whole, nullptr, whole, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    // Stored together with the copy, so that the key describes what lastFrame_ holds.
    lastKey_ = key;
}

void CanvasWindow::paintGL() {
    QString title;
    {
        // Painting changes nothing a later frame shows: the size it writes is part of the key.
        ReadingLock lock;
        Figure* figure = HandleRegistry::instance().findFigure(figureHandle_);
        if (!figure) return;
        // Cleared before the drawing, so a request raised while the scene is drawn survives for
        // the next frame.
        figure->redrawRequested = false;
        figure->raiseOnShow = false;
        title = figureTitle(figure->getStringProperty("NumberTitle"), figure->getStringProperty("IntegerHandle"),
                            figure->number, figure->getStringProperty("Name"));
        // The bars and the canvas size are written before the stamp is taken and before
        // drawingHeight is read, so both see the current values.
        figure->barsHeight = headerHeight();
        figure->toolbarAreaHeight = toolbarAreaHeight();
        figure->setCanvasSize(width(), height());
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        const SceneStamp stamp = sceneStampOf(*figure);
        // The pixel size comes from the viewport, not from width times ratio, because keepFrame
        // and restoreFrame copy exactly that rectangle.
        const FrameKey key{stamp.revision, stamp.epoch, width(), height(), figure->barsHeight, figure->toolbarAreaHeight,
                           devicePixelRatioF(), viewport[2], viewport[3]};
        lastPaintReused_ = restoreFrame(key);
        if (!lastPaintReused_) {
            float rgb[3];
            backgroundOf(*figure, rgb);
            glClearColor(rgb[0], rgb[1], rgb[2], 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            // Made at the first real drawing, when the context is current. The renderer holds a
            // reference to the target, so the target is created first and, by member order,
            // destroyed last.
            if (!render_) {
                drawTarget_ = std::make_unique<GlDrawTarget>();
                render_ = std::make_unique<OpenglRender>(*drawTarget_);
            }
            // The figure is drawn in the canvas rows below the bars, the rows that are exported; GL's
            // origin is the bottom left, so they start at row 0.
            render_->setSize(width(), figure->drawingHeight());
            render_->setPixelRatio(devicePixelRatioF());
            render_->drawObject(figureHandle_);
            // A change marked while drawing: the next frame may differ from this one.
            keepFrame(key, sceneStampOf(*figure) == stamp);
        }
    }
    // Outside the lock: a title change delivers events to the window.
    if (title != shownTitle_) {
        // Stored before the setters run, so a paint they cause finds no difference and does not
        // set the title again.
        shownTitle_ = title;
        titleBar_->setTitle(title);
        setWindowTitle(title);
    }
}

void CanvasWindow::paintEvent(QPaintEvent* event) {
    // The base call runs paintGL, so the frame is drawn and kept before the outline goes on top.
    QOpenGLWidget::paintEvent(event);
    const int w = width(), h = height();
    QPainterPath outline;
    outline.moveTo(1, 12);
    outline.quadTo(1, 0, 13, 0);
    outline.lineTo(w - 12, 0);
    outline.quadTo(w, 0, w, 12);
    outline.lineTo(w, h - 1);
    outline.lineTo(0, h - 1);
    outline.lineTo(1, 12);
    outline.closeSubpath();
    QPainter painter(this);
    painter.setPen(QPen(QColor("#A0A0A0"), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    // The smaller coordinate of each pair is the corner, so a drag in any direction works. Anchor
    // (100, 80) and last point (40, 120) under 70 rows of bars give a rectangle at (40, 150), 60
    // wide and 40 high.
    if (rubberBand_) {
        painter.setPen(QPen(QColor("#CCCCCC"), 1));
        // The points are in the drawing area, below the bars.
        painter.drawRect(std::min(lastPoint_.x(), anchorPoint_.x()), std::min(lastPoint_.y(), anchorPoint_.y()) + drawingTop(),
                         std::abs(lastPoint_.x() - anchorPoint_.x()), std::abs(lastPoint_.y() - anchorPoint_.y()));
    }
}

void CanvasWindow::fitBarWidths() {
    if (titleBar_) titleBar_->setFixedWidth(width());
    if (toolStrip_) toolStrip_->setFixedWidth(width());
    if (menuBar_) menuBar_->setFixedWidth(width());
}

void CanvasWindow::resizeEvent(QResizeEvent* event) {
    // A window lower than its title bar has no room for a canvas: mask, frame buffers and figure
    // keep their last values.
    if (titleBar_ && event->size().height() < titleBar_->height()) {
        event->accept();
        return;
    }
    const int w = event->size().width(), h = event->size().height();
    if (isWindow()) setMask(windowMask(w, h));
    // The base recreates the frame buffers and runs resizeGL with the context current.
    QOpenGLWidget::resizeEvent(event);
    // Holds back repaints while the bars change width. Nothing returns before updates are enabled
    // again below.
    setUpdatesEnabled(false);
    if (titleBar_) {
        const int least = titleBar_->minimizeButton()->minimumWidth() + titleBar_->maximizeButton()->minimumWidth() +
                          titleBar_->closeButton()->minimumWidth() + titleBar_->logoButton()->minimumWidth() + 88;
        if (minimumWidth() != least) setMinimumWidth(least);
    }
    fitBarWidths();
    if (frameless_) frameless_->setResizable(!isMaximized());
    bool resizeOff = false, autoResize = false, haveFigure = false;
    {
        // Writes only what the window's size decides: a frame of that size is still valid, a
        // change of the bars marks the figure.
        ReadingLock lock;
        HandleRegistry& registry = HandleRegistry::instance();
        if (Figure* figure = registry.findFigure(figureHandle_)) {
            haveFigure = true;
            // Compared before the new heights are stored, as afterwards the change could not be
            // seen.
            if (figure->barsHeight != headerHeight() || figure->toolbarAreaHeight != toolbarAreaHeight())
                markSceneChanged(*figure);
            figure->barsHeight = headerHeight();
            figure->toolbarAreaHeight = toolbarAreaHeight();
            const std::vector<double> screen = registry.root(figure->isUi()).getDoubleVectorProperty("ScreenSize");
            const double bottom = screen.size() >= 4 ? screen[3] : 0.0;
            const QPoint at = pos();
            // The figure measures y upward from the screen's bottom. On a screen 1080 high, a
            // window at y 100 with height 706 has its lower edge at 1080 - 806 = 274.
            figure->onWindowGeometry({double(at.x()), bottom - (at.y() + h), double(w), double(h)});
            resizeOff = equalsIgnoringCase(figure->getStringProperty("Resize"), "off");
            autoResize = equalsIgnoringCase(figure->getStringProperty("AutoResizeChildren"), "on");
        }
    }
    setUpdatesEnabled(true);
    if (haveFigure && resizeOff) return;
    // The first resize event has an old size of -1 x -1 and is no change of size for the callback.
    if (haveFigure && kind_ == 1 && event->oldSize().width() >= 0 && event->oldSize().height() >= 0 && !autoResize) {
        // With a minimum width of 640, a window of 500 keeps the reference at 640 and one of 900
        // raises it to 900.
        referenceWidth_ = std::max(w, contentMinWidth_);
        referenceHeight_ = std::max(h, contentMinHeight_);
        emit sizeChangedFcnSignal();
    }
    emit windowSizeChanged();
}

void CanvasWindow::closeEvent(QCloseEvent* event) {
    bool askFigure = false;
    {
        std::lock_guard lock(graphicsMutex);
        HandleRegistry& registry = HandleRegistry::instance();
        if (Figure* figure = registry.findFigure(figureHandle_)) {
            // Only a requested close or the title bar's button may ask the callback; other closes
            // go straight through.
            if (kind_ == 1 && (closeRequested_ || titleBar_->closeByButton())) {
                const auto text = figure->getPropertyValue("CloseRequestFcn")
                                      ? textOf(*figure->getPropertyValue("CloseRequestFcn"))
                                      : std::nullopt;
                // The text "closereq" in any letter case means the plain close. Anything else,
                // including a value without text, is left to the callback.
                askFigure = !(text && equalsIgnoringCase(*text, "closereq"));
            }
            if (!askFigure && !figure->closed) {
                // Set before the callback, so another close of the same figure does not run it a
                // second time.
                figure->closed = true;
                figure->runDeleteCallback();
                // The number may belong to a new figure already: close frees it at once.
                if (registry.figureHandleOfNumber(figure->number) == figure->handle)
                    registry.eraseFigureNumber(figure->number);
                delete_object_call_back(figure->handle);
            }
            if (!askFigure) figure->windowClosed = true;
        }
    }
    // An ignored event stops Qt from closing and deleting the widget itself, so WA_DeleteOnClose
    // does not act. The window is hidden below instead.
    event->ignore();
    if (askFigure) {
        // The figure's callback decides; the window stays.
        closeRequested_ = false;
        titleBar_->clearCloseByButton();
        emit closeRequestFcnSignal();
        return;
    }
    // From here on setVisible refuses to show the window.
    closed_ = true;
    hide();
}

void CanvasWindow::showEvent(QShowEvent* event) {
    if (closed_) return;
    QOpenGLWidget::showEvent(event);
    // An embedded canvas may have no native window to watch. The unique connection keeps repeated
    // shows from adding more slots.
    if (QWindow* native = windowHandle())
        connect(native, &QWindow::screenChanged, this, &CanvasWindow::onScreenChanged, Qt::UniqueConnection);
}

void CanvasWindow::onScreenChanged(QScreen* screen) {
    if (!screen) return;
    setUpdatesEnabled(false);
    fitBarWidths();
    setUpdatesEnabled(true);
    update();
}

void CanvasWindow::setResizable(const bool& on) {
    // Remembered even without a helper, so isResizable also answers for an embedded canvas.
    resizable_ = on;
    if (frameless_) frameless_->setResizable(on);
}

bool CanvasWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    // The frameless helper handles no native event.
    return QOpenGLWidget::nativeEvent(eventType, message, result);
}

void CanvasWindow::writeBackGeometry() {
    std::lock_guard lock(graphicsMutex);
    HandleRegistry& registry = HandleRegistry::instance();
    Figure* figure = registry.findFigure(figureHandle_);
    if (!figure) return;
    const std::vector<double> screen = registry.root(figure->isUi()).getDoubleVectorProperty("ScreenSize");
    const double bottom = screen.size() >= 4 ? screen[3] : 0.0;
    const QPoint at = pos();
    // The same upward y as in resizeEvent, but from the live size, since a title bar drag moves
    // the window without a resize event.
    figure->onWindowGeometry({double(at.x()), bottom - (at.y() + height()), double(width()), double(height())});
}

}  // namespace zelv::graph
