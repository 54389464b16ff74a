#pragma once
// The window of one figure: a frameless OpenGL widget whose client area is the canvas, with the
// title bar and the tool strip (a plain figure) or the menu bar (an app figure) over its top. It
// keeps only the figure's handle and finds the figure under graphicsMutex when it needs it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QList>
#include <QPoint>
#include <QOpenGLExtraFunctions>
#include <QOpenGLWidget>
#include <QString>

class QFramelessHelper;
class QOpenGLFramebufferObject;
class QPushButton;
class QScreen;
class QToolBar;
// The frameless chrome lives outside the namespace: style sheets select it by its bare class name.
class ZxTitleBase;

namespace zelv::graph {

class GlDrawTarget;
class OpenglRender;

class CanvasWindow : public QOpenGLWidget, protected QOpenGLExtraFunctions {
    Q_OBJECT

public:
    static constexpr int titleBarFixedHeight = 38;
    static constexpr int toolStripFixedHeight = 32;
    static constexpr int menuBarFixedHeight = 28;

    // kind 0 "Figure", 1 "UIFigure". A top-level window asks for 8 samples per pixel.
    explicit CanvasWindow(int kind);
    CanvasWindow(QWidget* parent, int kind);
    ~CanvasWindow() override;

    int kind() const { return kind_; }
    std::int32_t figureHandle() const { return figureHandle_; }
    void setFigureHandle(std::int32_t handle) { figureHandle_ = handle; }

    // The title bar's height plus the tool strip's when it is shown.
    int headerHeight() const;
    int titleBarHeight() const;
    // The menu bar's height when shown plus the heights of the shown toolbars.
    int toolbarAreaHeight() const;
    // Rows of the window above the drawing area (header and toolbar area).
    int drawingTop() const;
    void setResizable(const bool& on);
    bool isResizable() const { return resizable_; }
    // A position set on the figure does not move the window.
    void applyPosition(const std::vector<double>&) {}
    void layoutToolbars();
    void placeToolStrip();
    void createMenuBar();
    void refreshMenuBar();
    void setToolStripVisible(const bool& on);
    // The same without the figure's bookkeeping, which takes the lock: for the window's maker.
    void showToolStrip(bool on);
    bool isToolStripVisible() const;
    void setContentMinimumSize(const int& width, const int& height);
    int referenceWidth() const { return referenceWidth_; }
    int referenceHeight() const { return referenceHeight_; }
    // Set by the close operation of the figure builtins before they close the window.
    void setCloseRequested(bool on) { closeRequested_ = on; }
    ZxTitleBase* titleBar() const { return titleBar_; }
    QWidget* toolStrip() const { return toolStrip_; }
    QFramelessHelper* framelessHelper() const { return frameless_; }

    // Interaction: 0 none, 1 rotate, 2 pan, 3 zoom in, 4 zoom out.
    int toolMode() const { return toolMode_; }
    const std::string& panAxis() const { return panAxis_; }
    bool showsRubberBand() const { return rubberBand_; }
    // The grid names of the current axes all "off" when any is "on", else "on".
    void toggleGrid();
    // The current axes' home view.
    void restoreView();
    // The canvas below the bars, on the clipboard.
    void copyFigure();

    // What the canvas shows below the header and the toolbars, as an RGB image.
    QImage captureCanvas();
    // Writes the capture by the file's extension (png, jpg, bmp, tif, eps); false on failure, with
    // nothing written.
    bool exportImage(const QString& path);
    // The save dialog, its suffix rule and a message on failure.
    void exportImage();
    // The chosen name with the selected filter's extension added unless it has it already.
    static QString exportFileName(const QString& chosen, const QString& selectedFilter);

    // The window title of a figure: "Figure N" (both flags "on"), then "：" and the name.
    static QString figureTitle(const std::string& numberTitle, const std::string& integerHandle, int number,
                               const std::string& name);

    // Ignores a show request once the window was closed.
    void setVisible(bool visible) override;

signals:
    void windowSizeChanged();
    void buttonDownFcnSignal();
    void createFcnSignal();
    void keyPressFcnSignal();
    void keyReleaseFcnSignal();
    void closeRequestFcnSignal();
    void sizeChangedFcnSignal();
    void windowButtonDownFcnSignal();
    void windowButtonMotionFcnSignal();
    void windowButtonUpFcnSignal();
    void windowKeyPressFcnSignal();
    void windowKeyReleaseFcnSignal();
    void windowScrollWheelFcnSignal();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

public:
    // The drawing context of the canvas; null before the first paint.
    OpenglRender* renderer() const { return render_.get(); }
    // The last paint (or export) copied the last frame drawn instead of drawing the scene.
    bool lastPaintReused() const { return lastPaintReused_; }

private slots:
    void onScreenChanged(QScreen* screen);

private:
    // What a frame was drawn from: the figure's scene stamp, the canvas, the bars, the pixel ratio
    // and the frame buffer's pixels.
    struct FrameKey {
        std::uint64_t revision = 0;
        std::uint64_t epoch = 0;
        int width = 0;
        int height = 0;
        int bars = 0;
        int toolbars = 0;
        double ratio = 0;
        int pixelWidth = 0;
        int pixelHeight = 0;
        bool operator==(const FrameKey&) const = default;
    };
    // Copies the kept frame into the canvas when it was drawn under `key`; false otherwise.
    bool restoreFrame(const FrameKey& key);
    // Keeps a copy of the frame just drawn under `key`; `valid` false drops any copy kept.
    void keepFrame(const FrameKey& key, bool valid);
    void dropFrame();

    void setUp();
    void fitBarWidths();
    void buildToolStrip();
    void selectTool(int mode, QPushButton* button);
    // The figure's pixel rectangle written back after a resize or a title-bar drag.
    void writeBackGeometry();
    // Key press or release of an app figure: event data, then the signals of the set callbacks.
    void keyEventCallbacks(QKeyEvent* event, bool press);

    int kind_ = 0;
    std::int32_t figureHandle_ = -1;
    ZxTitleBase* titleBar_ = nullptr;
    QFramelessHelper* frameless_ = nullptr;
    int toolMode_ = 0;
    bool dragging_ = false;
    QPoint lastPoint_;
    QPoint anchorPoint_;
    bool rubberBand_ = false;
    std::string panAxis_ = "all";
    bool buttonPressed_ = false;
    QToolBar* menuToolBar_ = nullptr;
    QWidget* menuBar_ = nullptr;
    bool closeRequested_ = false;
    int referenceWidth_ = 800;
    int referenceHeight_ = 706;
    bool widthLatched_ = false;
    bool heightLatched_ = false;
    QList<QWidget*> toolbars_;
    QWidget* toolStrip_ = nullptr;
    int contentMinWidth_ = 0;
    int contentMinHeight_ = 0;
    bool resizable_ = true;
    // The close handling ran: later show requests are ignored.
    bool closed_ = false;
    QString shownTitle_;
    std::unique_ptr<GlDrawTarget> drawTarget_;
    std::unique_ptr<OpenglRender> render_;
    // The last frame drawn and what it was drawn from. The canvas's own buffer cannot serve: the
    // outline and the rubber band are painted over it after each frame.
    std::unique_ptr<QOpenGLFramebufferObject> lastFrame_;
    FrameKey lastKey_;
    bool lastPaintReused_ = false;
};

}  // namespace zelv::graph
