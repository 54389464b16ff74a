/*
 * Drives a real figure window with synthetic mouse, wheel, key and hover events and checks what
 * they do to axes properties, signals, callbacks, cursors and exported images. Interaction::show
 * builds a figure under graphicsMutex, posts it to the callback queue and pumps events until the
 * window has drawn a frame. Test bodies then turn data coordinates into window pixels, send events
 * on the GUI thread and read the properties back under the same mutex. The order matters: pixel
 * positions depend on the current limits, so they are worked out again after each change of view.
 * TearDown closes the windows and waits for the handle registry to empty before the next test
 * starts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <future>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "gui_harness.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "objects/value_text.hpp"
#include "queue/callback_queue.hpp"
#include "support/graph_stand_in.hpp"
#include "window/canvas_window.hpp"
#include "window/frameless_helper.hpp"
#include "window/title_bar.hpp"

#if defined(__has_feature)
// Wrapped in a macro because a compiler without __has_feature cannot parse a call to it inside an
// #if, even behind a failed defined() check. With the fallback of 0, the sanitizer test further
// down stays valid on such compilers.
#define ZV_TEST_HAS_FEATURE(x) __has_feature(x)
#else
#define ZV_TEST_HAS_FEATURE(x) 0
#endif

namespace {

using namespace zelv::graph;
using namespace std::chrono_literals;
using graph_test::pumpUntil;

// Holds the handle of the test's axes rather than a pointer, so each access looks the object up
// again in the registry. The members axes and top are set by show(), and the coordinate helpers
// depend on both.
class Interaction : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::startGui();
        graph_test::clearObjects();
        // Objects and output left by an earlier test are dropped before anything is created, so
        // handle lookups and output start from an empty state.
        graph_test::takeOutput();
    }
    void TearDown() override {
        // The condition never holds, so this simply runs events for 50 ms and lets work queued by
        // the test body arrive while its windows still exist.
        pumpUntil([] { return false; }, 50ms);
        std::vector<CanvasWindow*> windows;
        {
            // Window pointers are gathered in this scope and closed after it ends, so no close
            // handler runs inside the registry loop or with this lock held.
            std::lock_guard lock(graphicsMutex);
            HandleRegistry& registry = HandleRegistry::instance();
            for (std::int32_t h : registry.handles())
                if (Figure* f = registry.findFigure(h); f && f->window) windows.push_back(static_cast<CanvasWindow*>(f->window));
        }
        for (CanvasWindow* w : windows) w->close();
        // The lock is retaken for each check and released between checks, which lets other threads
        // reach the registry while the closing is being processed. The wait ends when no handle is
        // left, the figures' children included.
        pumpUntil([] {
            std::lock_guard lock(graphicsMutex);
            return HandleRegistry::instance().handles().empty();
        });
        graph_test::clearObjects();
        std::lock_guard lock(graph_test::standIn().mutex);
        // The callback tests install a handler that captures a local of the test body by
        // reference. Clearing it here keeps a later test from calling into a variable that is
        // gone.
        graph_test::standIn().feval = nullptr;
    }

    // A shown, painted figure (app figure with ui 1) with axes of limits [0 10] x [0 10] when
    // `withAxes`; `setUp` runs on the figure first.
    CanvasWindow* show(int ui, bool withAxes, bool twoD = true, const std::function<void(Figure&)>& setUp = nullptr) {
        // Stays -1 until the figure exists; the wait below finds the figure by this number and not
        // by pointer, so a figure that has vanished gives a null window instead of a dangling one.
        std::int32_t handle = -1;
        {
            std::lock_guard lock(graphicsMutex);
            Figure* f = new Figure(ui);
            // Runs before the axes are made and before the request is posted, so the first display
            // already sees whatever the hook changed.
            if (setUp) setUp(*f);
            if (withAxes) {
                auto* a = new Axes(f->handle, ui ? "UIAxes" : "Axes", twoD);
                // Limits of 0 to 10 on every axis give the expected values in the tests round
                // numbers, and refresh() then makes them the home view that zooming out and
                // restoring return to.
                a->setProperty("XLim", graph_test::row({0, 10}));
                a->setProperty("YLim", graph_test::row({0, 10}));
                a->setProperty("ZLim", graph_test::row({0, 10}));
                // As the builtins end: the refresh takes the home view.
                a->refresh();
                axes = a->handle;
            }
            handle = f->handle;
            // Posted with the lock still held, so the figure and its axes are complete by the time
            // another thread can take the mutex and look at them.
            CallBack::instance().post(handle, -1, -1);
        }
        CanvasWindow* window = nullptr;
        // The window is made in answer to the posted request while events are pumped, so both its
        // existence and its visibility have to be polled. EXPECT does not leave the function,
        // hence the null check after it.
        EXPECT_TRUE(pumpUntil([&] {
            std::lock_guard lock(graphicsMutex);
            Figure* f = HandleRegistry::instance().findFigure(handle);
            window = f ? static_cast<CanvasWindow*>(f->window) : nullptr;
            return window && window->isVisible();
        }));
        if (!window) return nullptr;
        bool painted = false;
        // Visible does not yet mean drawn. The tests map points through the axes' viewport and
        // plot box, so show() also waits for a frame swap that follows an explicit update().
        QObject::connect(window, &QOpenGLWidget::frameSwapped, window, [&painted] { painted = true; });
        window->update();
        EXPECT_TRUE(pumpUntil([&] { return painted; }));
        // The lambda refers to the local painted, so it has to be disconnected before the function
        // returns; a later frame would otherwise write to a dead stack slot. Passing window as
        // context made it the receiver, which is why a null slot is enough to remove the
        // connection.
        QObject::disconnect(window, &QOpenGLWidget::frameSwapped, window, nullptr);
        top = window->drawingTop();
        return window;
    }

    // The caller must hold graphicsMutex for as long as it uses the pointer, because another
    // thread may change or remove the object once the lock is free. The cast gives null when the
    // object found is not an Axes.
    Axes* theAxes() const { return dynamic_cast<Axes*>(HandleRegistry::instance().find(axes)); }
    std::vector<double> get(const char* name) {
        // Returns a copy, so the values can be compared after the lock is released.
        std::lock_guard lock(graphicsMutex);
        return theAxes()->getDoubleVectorProperty(name);
    }
    // The window point of a data point: its drawing-area point below the window's bars.
    QPoint at(double x, double y, double z = 0) {
        std::lock_guard lock(graphicsMutex);
        Axes* a = theAxes();
        // Converts x, y and z in place from data to scaled coordinates, which scaledToScreen then
        // takes to pixels. Rounding to whole pixels moves the point slightly, so tests that click
        // here compare limits with a tolerance.
        dataToScaled(x, y, z, a);
        const Point3 w = a->scaledToScreen({x, y, z});
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)) + top);
    }
    // left, top, right, bottom of the plot box in window pixels.
    std::array<int, 4> box() {
        std::lock_guard lock(graphicsMutex);
        const Axes* a = theAxes();
        // plotBoxRect counts its second entry up from the bottom of the viewport, while window
        // pixels count down from the top. With a viewport 400 high, a rectangle {50, 40, 300, 320}
        // and top 70, the result is left 50, top 400-40-320+70 = 110, right 350 and bottom
        // 400-40+70 = 430.
        const int H = a->viewportHeight;
        return {a->plotBoxRect[0], H - a->plotBoxRect[1] - a->plotBoxRect[3] + top,
                a->plotBoxRect[0] + a->plotBoxRect[2], H - a->plotBoxRect[1] + top};
    }
    // Looks the button up by object name and gives null for an unknown name, so a renamed button
    // shows up as a null pointer in the test that uses it.
    static QPushButton* button(CanvasWindow* w, const char* name) { return w->toolStrip()->findChild<QPushButton*>(name); }
    // The move is sent before the release so that the window sees a pointer in motion with the
    // button down, and the release lands on the same point as the move.
    static void drag(CanvasWindow* w, QPoint from, QPoint to) {
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(w, to);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
    }
    // Takes a fractional position, unlike the QTest mouse helpers, so zoom results can be checked
    // closely. The delta is in Qt's eighths of a degree, where 120 is one notch of a usual wheel,
    // and sendEvent returns only after the event has been handled.
    static void wheel(QWidget* w, QPointF at, int delta) {
        QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &event);
    }
    static void expectLimits(const std::vector<double>& v, double lo, double hi, double tolerance, const char* what) {
        // Guards the indexing below. ASSERT leaves only this helper, so the calling test carries
        // on after a wrong size.
        ASSERT_EQ(v.size(), 2u) << what;
        EXPECT_NEAR(v[0], lo, tolerance) << what;
        EXPECT_NEAR(v[1], hi, tolerance) << what;
    }

    // Remains -1 in tests that call show() without axes; those must not use get(), at() or box().
    std::int32_t axes = -1;
    QPointF wheelAt;
    // Rows of the window above its drawing area.
    int top = 0;
};

TEST_F(Interaction, ToolButtonsSelectOneToolOrNone) {
    CanvasWindow* w = show(0, false);
    ASSERT_NE(w, nullptr);
    QPushButton* amplify = button(w, "glAmplify");
    QPushButton* revolve = button(w, "glRevolve");
    ASSERT_TRUE(amplify && revolve);
    EXPECT_EQ(amplify->toolTip().toStdString(), "放大");
    QTest::mouseClick(amplify, Qt::LeftButton);
    EXPECT_EQ(w->toolMode(), 3);
    // A second click on the active tool switches it off and brings the mode back to 0, and no
    // button may stay checked.
    QTest::mouseClick(amplify, Qt::LeftButton);
    EXPECT_EQ(w->toolMode(), 0);
    for (const char* name : {"glAmplify", "glEduce", "glTranslation", "glRevolve"}) EXPECT_FALSE(button(w, name)->isChecked()) << name;
    QTest::mouseClick(amplify, Qt::LeftButton);
    // Choosing another tool without first leaving the current one must replace it: the mode
    // becomes 1 and the three other buttons are unchecked.
    QTest::mouseClick(revolve, Qt::LeftButton);
    EXPECT_EQ(w->toolMode(), 1);
    EXPECT_TRUE(revolve->isChecked());
    for (const char* name : {"glAmplify", "glEduce", "glTranslation"}) EXPECT_FALSE(button(w, name)->isChecked()) << name;
}

TEST_F(Interaction, TheResourcesStyleTheBars) {
    CanvasWindow* w = show(0, false);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->toolStrip()->styleSheet().contains("toolbar_restore the view_24.svg"));
    EXPECT_TRUE(w->titleBar()->styleSheet().contains("btn_titlebar_windowing_normal_16_ubuntu.svg"));
    // The sheets' type selectors reach the bars: their backgrounds are drawn.
    const QImage bar = w->titleBar()->grab().toImage();
    // Sampling the centre of a grabbed image shows that the style sheet really painted the widget.
    // The string checks above would pass even if its selectors matched nothing.
    EXPECT_EQ(bar.pixelColor(bar.width() / 2, bar.height() / 2).name().toStdString(), "#ebebeb");
    const QImage strip = w->toolStrip()->grab().toImage();
    EXPECT_EQ(strip.pixelColor(strip.width() / 2, strip.height() / 2).name().toStdString(), "#f7f7f7");
    EXPECT_EQ(w->titleBar()->maximizeButton()->minimumWidth(), 24);
    for (const char* path : {":/zvx_glgraph_tool/pictures/toolbar_amplify_24.svg", ":/zvx_glgraph_title/Resources/logo_16.svg",
                             ":/default_image.jpg", ":/uiimage.svg", ":/lamp_mask.png", ":/appStyle/Tree/tree.qss",
                             ":/zvx_glgraph/zx_pop_up_base_mac.qss", ":/uicolorpicker/uicolorpicker_fill.svg"}) {
        // A style sheet cannot be decoded as an image, so .qss entries are only checked for
        // existence, while the pictures must also load.
        const QImage image(path);
        if (QString(path).endsWith(".qss"))
            EXPECT_TRUE(QFile(path).exists()) << path;
        else
            EXPECT_FALSE(image.isNull()) << path;
    }
}

TEST_F(Interaction, TheRotateToolsPressResetsTheCameraUpVector) {
    CanvasWindow* w = show(0, true, false);
    ASSERT_NE(w, nullptr);
    {
        std::lock_guard lock(graphicsMutex);
        // The qualified call runs GraphicsBase's own setProperty and goes past any override in
        // Axes. It plants an up vector other than the expected {0, 0, 1}, so the check cannot pass
        // by default.
        theAxes()->GraphicsBase::setProperty("CameraUpVector", graph_test::row({0, 1, 0}));
    }
    QTest::mouseClick(button(w, "glRevolve"), Qt::LeftButton);
    const auto [left, top, right, bottom] = box();
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint((left + right) / 2, (top + bottom) / 2));
    // Read between press and release, which pins the reset to the press itself; no motion has been
    // sent yet.
    EXPECT_EQ(get("CameraUpVector"), (std::vector<double>{0, 0, 1}));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint((left + right) / 2, (top + bottom) / 2));
}

TEST_F(Interaction, ZoomInByClickAndByDrag) {
    CanvasWindow* w = show(0, true);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(button(w, "glAmplify"), Qt::LeftButton);
    // Allows for at() rounding to whole pixels, which shifts the clicked data point by a small
    // fraction of a unit.
    const double tol = 0.05;
    // A click halves the limits about the clicked point.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at(4, 6));
    expectLimits(get("XLim"), 2, 7, tol, "click x");
    expectLimits(get("YLim"), 3, 8, tol, "click y");
    // So does a drag of 8 pixels.
    {
        std::lock_guard lock(graphicsMutex);
        theAxes()->setProperty("XLim", graph_test::row({0, 10}));
        theAxes()->setProperty("YLim", graph_test::row({0, 10}));
        // The limits are put back by hand before each gesture, and updateView() brings the view in
        // line with them so that at() maps with the new limits.
        theAxes()->updateView();
    }
    const QPoint p = at(4, 6);
    // A movement this short counts as a click at the press point, so the expected limits are those
    // of the click above and not the tiny dragged rectangle.
    drag(w, p, p + QPoint(8, 8));
    expectLimits(get("XLim"), 2, 7, tol, "short drag x");
    // 50 right and 3 down: the dragged x range over the full height.
    {
        std::lock_guard lock(graphicsMutex);
        theAxes()->setProperty("XLim", graph_test::row({0, 10}));
        theAxes()->setProperty("YLim", graph_test::row({0, 10}));
        theAxes()->updateView();
    }
    const QPoint q = at(2, 5);
    const QPoint q2 = q + QPoint(50, 3);
    double x2 = 0;
    {
        std::lock_guard lock(graphicsMutex);
        // The expected right limit is computed before the drag, because the zoom changes the very
        // mapping used here. screenToScaled works in drawing-area pixels, so the rows of the bars
        // are subtracted from y first.
        Point3 s = theAxes()->screenToScaled(q2.x(), q2.y() - top);
        scaledToData(s.x, s.y, s.z, theAxes());
        x2 = s.x;
    }
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, q);
    QTest::mouseMove(w, q2);
    // The band is checked in the middle of the gesture, which is why press, move and release are
    // sent separately here instead of through drag().
    EXPECT_TRUE(w->showsRubberBand());
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, q2);
    EXPECT_FALSE(w->showsRubberBand());
    expectLimits(get("XLim"), 2, x2, tol, "wide drag x");
    expectLimits(get("YLim"), 0, 10, tol, "wide drag y");
    // 3 right and 50 down: the full width.
    {
        std::lock_guard lock(graphicsMutex);
        theAxes()->setProperty("XLim", graph_test::row({0, 10}));
        theAxes()->updateView();
    }
    const QPoint r = at(5, 8);
    // The press is at y = 8 and the drag goes down, so 8 becomes the upper limit, give or take a
    // pixel, and the lower one comes from the release point. The 3 pixels across are too few to
    // narrow x.
    drag(w, r, r + QPoint(3, 50));
    expectLimits(get("XLim"), 0, 10, tol, "tall drag x");
    EXPECT_LT(get("YLim")[1], 8.1);
    EXPECT_GT(get("YLim")[0], 1);
}

TEST_F(Interaction, ZoomInDragInA3DViewZoomsByTwo) {
    CanvasWindow* w = show(0, true, false);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(button(w, "glAmplify"), Qt::LeftButton);
    const auto [left, top, right, bottom] = box();
    const QPoint c((left + right) / 2, (top + bottom) / 2);
    // In a 3D view the dragged rectangle has no influence on the size of the result: the x range
    // goes from 10 to 5 as for a click. Only the width is checked, not where the new range lies.
    drag(w, c, c + QPoint(60, 40));
    const auto x = get("XLim");
    EXPECT_NEAR(x[1] - x[0], 5, 1e-6);
    EXPECT_FALSE(w->showsRubberBand());
}

TEST_F(Interaction, ZoomOutDoublesWithinTheHomeView) {
    CanvasWindow* w = show(0, true);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(button(w, "glAmplify"), Qt::LeftButton);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at(3, 3));
    expectLimits(get("XLim"), 1.5, 6.5, 0.05, "zoomed in");
    QTest::mouseClick(button(w, "glEduce"), Qt::LeftButton);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at(4, 4));
    // Doubling the distances from x = 4 in [1.5 6.5] gives 4-2*2.5 = -1 and 4+2*2.5 = 9; the lower
    // end is cut at the home limit 0.
    expectLimits(get("XLim"), 0, 9, 0.05, "zoomed out, clipped at 0");
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at(4, 4));
    // From [0 9] the same step would give -4 and 14, so both ends are cut. They then equal the
    // home limits exactly, which allows the much tighter tolerance.
    expectLimits(get("XLim"), 0, 10, 1e-9, "never past the home view");
    // The restore button brings the home view back.
    QTest::mouseClick(button(w, "glRestore"), Qt::LeftButton);
    expectLimits(get("YLim"), 0, 10, 1e-9, "restored");
}

TEST_F(Interaction, TheWheelZoomsInsideThePlotBoxOnly) {
    CanvasWindow* w = show(0, true);
    ASSERT_NE(w, nullptr);
    {
        // The exact window point of (2, 3).
        std::lock_guard lock(graphicsMutex);
        // at() is not used because its rounding would exceed the tolerance of 5e-4 in the checks
        // below, so the unrounded point is kept in wheelAt.
        double x = 2, y = 3, z = 0;
        dataToScaled(x, y, z, theAxes());
        const Point3 s = theAxes()->scaledToScreen({x, y, z});
        wheelAt = QPointF(s.x, s.y + top);
    }
    wheel(w, wheelAt, 120);
    // One notch divides the distances to the pointer by 1.12. For x = 2 this is 2-2/1.12 = 0.2143
    // and 2+8/1.12 = 9.1429; for y = 3 it is 3-3/1.12 = 0.3214 and 3+7/1.12 = 9.25.
    expectLimits(get("XLim"), 0.2143, 9.1429, 5e-4, "x");
    expectLimits(get("YLim"), 0.3214, 9.25, 5e-4, "y");
    const auto [left, top, right, bottom] = box();
    // Twenty pixels left of the plot box the wheel must do nothing, so the limits of the first
    // notch are expected again. The local top from box() hides the fixture's member of that name
    // here and already includes it.
    wheel(w, QPointF(left - 20, top + 10), 120);
    expectLimits(get("XLim"), 0.2143, 9.1429, 5e-4, "outside the box");
}

TEST_F(Interaction, PanNearTheXRulerMovesOnlyXLim) {
    CanvasWindow* w = show(0, true);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(button(w, "glTranslation"), Qt::LeftButton);
    const auto [left, top, right, bottom] = box();
    // Three pixels above the lower edge of the box is close enough to the ruler for the press to
    // choose the x axis alone. That choice is made at the press and holds for the whole drag.
    const QPoint nearRuler((left + right) / 2, bottom - 3);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, nearRuler);
    EXPECT_EQ(w->panAxis(), "x");
    QTest::mouseMove(w, nearRuler + QPoint(40, 30));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, nearRuler + QPoint(40, 30));
    EXPECT_LT(get("XLim")[0], -0.5);
    // Compared exactly: although the pointer also moves 30 pixels down, y must not be touched at
    // all, not even by a rounding step.
    EXPECT_EQ(get("YLim"), (std::vector<double>{0, 10}));
    const QPoint inside((left + right) / 2, (top + bottom) / 2);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(w->panAxis(), "all");
    QTest::mouseMove(w, inside + QPoint(0, 30));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, inside + QPoint(0, 30));
    // The content follows the pointer, so a drag downwards brings larger y values into view and
    // the lower limit rises; in the same way the drag to the right above lowered XLim.
    EXPECT_GT(get("YLim")[0], 0.5);
}

TEST_F(Interaction, GridToggle) {
    CanvasWindow* w = show(0, true);
    ASSERT_NE(w, nullptr);
    {
        std::lock_guard lock(graphicsMutex);
        // A single minor grid is enough for the button to regard the grid as shown, so the first
        // click turns everything off instead of on.
        theAxes()->setProperty("XMinorGrid", graph_test::text("on"));
    }
    QTest::mouseClick(button(w, "glGrid"), Qt::LeftButton);
    {
        std::lock_guard lock(graphicsMutex);
        for (const char* n : {"XGrid", "YGrid", "ZGrid", "XMinorGrid", "YMinorGrid", "ZMinorGrid"})
            EXPECT_EQ(theAxes()->getStringProperty(n), "off") << n;
    }
    QTest::mouseClick(button(w, "glGrid"), Qt::LeftButton);
    std::lock_guard lock(graphicsMutex);
    for (const char* n : {"XGrid", "YGrid", "ZGrid"}) EXPECT_EQ(theAxes()->getStringProperty(n), "on") << n;
    // Switching on again brings back the major grids only; the minor grid that was on at the start
    // is not remembered.
    for (const char* n : {"XMinorGrid", "YMinorGrid", "ZMinorGrid"}) EXPECT_EQ(theAxes()->getStringProperty(n), "off") << n;
}

TEST_F(Interaction, AGraphicsFigureSignalsEveryReleaseAndNoPress) {
    CanvasWindow* w = show(0, false);
    ASSERT_NE(w, nullptr);
    QSignalSpy up(w, &CanvasWindow::windowButtonUpFcnSignal), down(w, &CanvasWindow::windowButtonDownFcnSignal);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(310, 300));
    // Each click is a press and a release, so two clicks give two release signals, while a figure
    // made with ui 0 reports none of its presses.
    EXPECT_EQ(up.count(), 2);
    EXPECT_EQ(down.count(), 0);
}

TEST_F(Interaction, AnAppFigureReleasedOutsideSignalsMotion) {
    CanvasWindow* w = show(1, false);
    ASSERT_NE(w, nullptr);
    QSignalSpy up(w, &CanvasWindow::windowButtonUpFcnSignal), motion(w, &CanvasWindow::windowButtonMotionFcnSignal),
        down(w, &CanvasWindow::windowButtonDownFcnSignal);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    EXPECT_EQ(down.count(), 1);
    // Forty pixels past the right edge the release is outside the window, and an app figure then
    // reports motion in place of a button release. The click that follows shows that a release
    // inside is still reported as one.
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() + 40, 300));
    EXPECT_EQ(up.count(), 0);
    EXPECT_EQ(motion.count(), 1);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    EXPECT_EQ(up.count(), 1);
}

TEST_F(Interaction, APressOnAnInsetMakesItCurrent) {
    CanvasWindow* w = show(0, true);
    ASSERT_NE(w, nullptr);
    std::int32_t inset = -1;
    {
        std::lock_guard lock(graphicsMutex);
        Figure* f = HandleRegistry::instance().findFigure(w->figureHandle());
        auto* a = new Axes(f->handle, "Axes", true);
        a->setProperty("Position", graph_test::row({0.5, 0.5, 0.2, 0.2}));
        inset = a->handle;
        CallBack::instance().post(f->handle, -1, -1);
    }
    // The inset has no usable plot box until its posted request has been handled, so a positive
    // width is the sign that it has been laid out and can be clicked.
    bool placed = pumpUntil([&] {
        std::lock_guard lock(graphicsMutex);
        return dynamic_cast<Axes*>(HandleRegistry::instance().find(inset))->plotBoxRect[2] > 0;
    });
    ASSERT_TRUE(placed);
    QPoint centre;
    {
        std::lock_guard lock(graphicsMutex);
        auto* a = dynamic_cast<Axes*>(HandleRegistry::instance().find(inset));
        Figure* f = HandleRegistry::instance().findFigure(w->figureHandle());
        // Makes the first axes current again before the click. Without this the final check could
        // hold merely because the inset was the last axes created.
        f->setCurrentAxes(axes);
        centre = QPoint(a->plotBoxRect[0] + a->plotBoxRect[2] / 2, a->viewportHeight - a->plotBoxRect[1] - a->plotBoxRect[3] / 2);
    }
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, centre);
    std::lock_guard lock(graphicsMutex);
    EXPECT_EQ(HandleRegistry::instance().findFigure(w->figureHandle())->currentAxes(), inset);
}

// The event struct of the invocation that the stand-in's feval receives.
struct Calls {
    // Guards events, which the feval handler fills and the test body reads. Holding shared
    // pointers keeps every event alive after the call that delivered it.
    std::mutex mutex;
    std::vector<std::shared_ptr<const zelv::za_obj>> events;
};

std::string fieldText(const zelv::za_obj& event, const char* name) {
    const auto f = event.payload<zelv::structure>().get_field(name);
    const auto t = f ? textOf(*f) : std::nullopt;
    return t ? *t : "<none>";
}

TEST_F(Interaction, KeyCallbacksSeeTheirOwnKeys) {
    Calls calls;
    {
        std::lock_guard lock(graph_test::standIn().mutex);
        graph_test::standIn().feval = [&calls](graph_test::inputs& in, graph_test::outputs&) {
            std::lock_guard lock(calls.mutex);
            // The event is the third input. Calls with fewer inputs are ignored, so indexing stays
            // in range.
            if (in.size() >= 3) calls.events.push_back(in[2]);
        };
    }
    CanvasWindow* w = show(1, false);
    ASSERT_NE(w, nullptr);
    {
        // App figures' properties come with the app side; the callback entry is set directly.
        std::lock_guard lock(graphicsMutex);
        HandleRegistry::instance().findFigure(w->figureHandle())->setCallbackProperty(
            "KeyPressFcn", graph_test::cell({graph_test::handleTo("onKey")}), true);
    }
    QApplication::setActiveWindow(w);
    w->setFocus();
    // Key handling depends on focus, which arrives only through processed events, so the test
    // stops here if the window does not get it in time.
    ASSERT_TRUE(pumpUntil([w] { return w->hasFocus(); }, 5s));
    // Two presses before either callback runs.
    QKeyEvent shiftA(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
    QApplication::sendEvent(w, &shiftA);
    QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    QApplication::sendEvent(w, &b);
    // Both key events are already handled at this point and only their callbacks are still to run.
    // If callbacks read one shared last key, both would report b; the checks below require each to
    // carry its own.
    graph_test::runTasks();
    std::lock_guard lock(calls.mutex);
    ASSERT_EQ(calls.events.size(), 2u);
    EXPECT_EQ(fieldText(*calls.events[0], "Character"), "A");
    // Character keeps the case that Shift produced, while Key names the key itself in lower case.
    EXPECT_EQ(fieldText(*calls.events[0], "Key"), "a");
    const auto modifier = calls.events[0]->payload<zelv::structure>().get_field("Modifier");
    ASSERT_TRUE(modifier && modifier->type() == zelv::ZA_CELL);
    ASSERT_EQ(modifier->payload<zelv::cell_array>().dim_vec(), (std::vector<long>{1, 1}));
    EXPECT_EQ(textOf(*modifier->payload<zelv::cell_array>().as_std_vector_c()[0]).value_or(""), "shift");
    EXPECT_EQ(fieldText(*calls.events[1], "Key"), "b");
    const auto none = calls.events[1]->payload<zelv::structure>().get_field("Modifier");
    // Without modifiers the field is still a cell, of size 1 by 0, so callback code can treat it
    // as a cell in either case.
    EXPECT_EQ(none->payload<zelv::cell_array>().dim_vec(), (std::vector<long>{1, 0}));
}

TEST_F(Interaction, AnAppFiguresWheelCallbackGetsTheScrollCount) {
    Calls calls;
    {
        std::lock_guard lock(graph_test::standIn().mutex);
        graph_test::standIn().feval = [&calls](graph_test::inputs& in, graph_test::outputs&) {
            std::lock_guard lock(calls.mutex);
            if (in.size() >= 3) calls.events.push_back(in[2]);
        };
    }
    CanvasWindow* w = show(1, false);
    ASSERT_NE(w, nullptr);
    {
        // App figures' properties come with the app side; the callback entry is set directly.
        std::lock_guard lock(graphicsMutex);
        HandleRegistry::instance().findFigure(w->figureHandle())->setCallbackProperty(
            "WindowScrollWheelFcn", graph_test::cell({graph_test::handleTo("onWheel")}), true);
    }
    // One notch each way: the expected counts are 1 and -1, with the sign of the wheel's delta,
    // while the first event's amount is 3 separately from its count.
    wheel(w, QPointF(300, 300), 120);
    wheel(w, QPointF(300, 300), -120);
    graph_test::runTasks();
    std::lock_guard lock(calls.mutex);
    ASSERT_EQ(calls.events.size(), 2u);
    const auto number = [](const zelv::za_obj& e, const char* name) {
        const auto f = e.payload<zelv::structure>().get_field(name);
        return f ? numbersOf(*f) : std::vector<double>{};
    };
    EXPECT_EQ(number(*calls.events[0], "VerticalScrollCount"), std::vector<double>{1});
    EXPECT_EQ(number(*calls.events[0], "VerticalScrollAmount"), std::vector<double>{3});
    EXPECT_EQ(number(*calls.events[1], "VerticalScrollCount"), std::vector<double>{-1});
}

TEST_F(Interaction, CopyPutsTheCanvasBelowTheBarsOnTheClipboard) {
    CanvasWindow* w = show(0, true);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(button(w, "glCopy"), Qt::LeftButton);
    const QImage image = QApplication::clipboard()->image();
    // The 70 rows taken off are those of the bars, in logical pixels, so they are subtracted
    // before scaling. A window 600 high gives 530 rows at a pixel ratio of 1 and 795 at 1.5.
    EXPECT_EQ(image.height(), static_cast<int>((w->height() - 70) * w->devicePixelRatioF()));
    EXPECT_EQ(image.width(), w->width());
}

TEST(FramelessGeometry, EdgesCursorsAndResizes) {
    const auto rects = QFramelessHelper::edgeRects(800, 600, 8);
    EXPECT_TRUE(rects[QFramelessHelper::Left].contains(QPoint(3, 300)));
    EXPECT_EQ(QFramelessHelper::edgeCursor(QFramelessHelper::Left), Qt::SizeHorCursor);
    EXPECT_TRUE(rects[QFramelessHelper::TopLeft].contains(QPoint(7, 7)));
    // The point (3, 7) lies within 8 pixels of both the left and the top edge, so it belongs to
    // the corner alone. The rectangles must not overlap there, or the choice of cursor would
    // depend on the order of testing.
    EXPECT_FALSE(rects[QFramelessHelper::Left].contains(QPoint(3, 7)));
    EXPECT_EQ(QFramelessHelper::edgeCursor(QFramelessHelper::TopLeft), Qt::SizeFDiagCursor);
    const QRect pressed(100, 100, 400, 300);
    const QSize minimum(200, 100);
    // Moving the left edge by 250 would leave a width of 400-250 = 150, below the minimum of 200,
    // and an invalid rectangle stands for no change. A move of 50 is allowed and keeps the right
    // edge at 500.
    EXPECT_FALSE(QFramelessHelper::resizedGeometry(QFramelessHelper::Left, pressed, 250, 0, minimum).isValid());
    EXPECT_EQ(QFramelessHelper::resizedGeometry(QFramelessHelper::Left, pressed, 50, 0, minimum), QRect(150, 100, 350, 300));
    // A corner past the minimum width stops its left edge there while the top edge follows.
    EXPECT_EQ(QFramelessHelper::resizedGeometry(QFramelessHelper::TopLeft, pressed, 250, 20, minimum),
              QRect(300, 120, 200, 280));
    EXPECT_EQ(QFramelessHelper::resizedGeometry(QFramelessHelper::BottomRight, pressed, 10, 20, minimum),
              QRect(100, 100, 410, 320));
    // Restoring a maximised window of width 1280 to 800 pixels.
    EXPECT_EQ(ZxTitleBase::restoredPressX(300, 800, 1280), 300);
    EXPECT_EQ(ZxTitleBase::restoredPressX(1200, 800, 1280), 720);
    EXPECT_EQ(ZxTitleBase::restoredPressX(640, 800, 1280), -1);
}

TEST_F(Interaction, TheFrameShowsResizeCursorsOnlyWhileNormal) {
    CanvasWindow* w = show(0, false);
    ASSERT_NE(w, nullptr);
    const auto hover = [w](QPoint p) {
        // Sent directly to the window, so the cursor can be read as soon as sendEvent returns,
        // without moving the real pointer.
        QHoverEvent event(QEvent::HoverMove, p, w->mapToGlobal(p), p);
        QApplication::sendEvent(w, &event);
        return w->cursor().shape();
    };
    // Old and new size are equal; the event only makes sure that code reacting to resizes has seen
    // the window's present size before the edges are probed.
    QResizeEvent resize(w->size(), w->size());
    QApplication::sendEvent(w, &resize);
    EXPECT_EQ(hover(QPoint(3, 300)), Qt::SizeHorCursor);
    EXPECT_EQ(hover(QPoint(4, 4)), Qt::SizeFDiagCursor);
    EXPECT_EQ(hover(QPoint(300, 300)), Qt::ArrowCursor);
    QSignalSpy maximized(w->framelessHelper(), &QFramelessHelper::maximizedChanged);
    w->showMaximized();
    ASSERT_TRUE(pumpUntil([&] { return maximized.count() > 0; }, 5s));
    // takeFirst also empties the spy, so the second wait below needs a fresh signal and cannot be
    // satisfied by this one.
    EXPECT_TRUE(maximized.takeFirst().at(0).toBool());
    EXPECT_EQ(hover(QPoint(3, 300)), Qt::ArrowCursor);
    w->showNormal();
    ASSERT_TRUE(pumpUntil([&] { return maximized.count() > 0; }, 5s));
    EXPECT_FALSE(maximized.takeFirst().at(0).toBool());
}

TEST_F(Interaction, TheTitleBarToggleAndClick) {
    CanvasWindow* w = show(0, false);
    ASSERT_NE(w, nullptr);
    ZxTitleBase* bar = w->titleBar();
    QSignalSpy finished(bar, &ZxTitleBase::moveFinish);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(200, 15));
    // A press and release without movement is not a move, so it must not announce the end of one.
    EXPECT_EQ(finished.count(), 0);
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(200, 15));
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(bar->maximizeButton()->toolTip().toStdString(), "还原");
    EXPECT_EQ(bar->maximizeButton()->property("state").toString().toStdString(), "restore");
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(200, 15));
    EXPECT_FALSE(w->isMaximized());
    EXPECT_EQ(bar->maximizeButton()->toolTip().toStdString(), "最大化");
    // A drag moves the window and finishes with one signal.
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(200, 15));
    QTest::mouseMove(bar, QPoint(230, 25));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(230, 25));
    // The spy has been counting since the start of the test, so a total of one also shows that
    // neither double click reported a finished move.
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(Interaction, AScreenChangeRefitsTheBars) {
    CanvasWindow* w = show(0, false);
    ASSERT_NE(w, nullptr);
    // Both bars are first forced to a wrong width; otherwise the comparison with the window's
    // width would hold even if the slot did nothing.
    w->titleBar()->setFixedWidth(100);
    w->toolStrip()->setFixedWidth(100);
    // Called by name through the meta-object system, which returns false if no invokable method
    // with this signature exists, so a renamed slot fails here and not silently.
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "onScreenChanged", Q_ARG(QScreen*, QGuiApplication::primaryScreen())));
    EXPECT_EQ(w->titleBar()->width(), w->width());
    EXPECT_EQ(w->toolStrip()->width(), w->width());
}

}  // namespace



namespace {

// Drags and wheel zooms on the GUI thread while another thread, as builtins do, changes the same
// axes under the lock; run in the thread-checking build too.
TEST_F(Interaction, GesturesAndTheInterpreterShareTheAxes) {
    CanvasWindow* w = show(0, true);
    ASSERT_NE(w, nullptr);
    std::atomic<bool> stop{false};
    std::atomic<int> changes{0};
    // A copy of the handle, so the second thread uses its own constant and does not read the
    // fixture's member while the test runs.
    const std::int32_t target = axes;
    std::thread interpreter([&] {
        for (int i = 0; !stop.load() && i < 400; ++i) {
            {
                std::lock_guard lock(graphicsMutex);
                // Looked up again on every pass, under the lock, because a pointer kept from an
                // earlier pass could outlive the object.
                if (auto* a = dynamic_cast<Axes*>(HandleRegistry::instance().find(target))) {
                    // The upper limit cycles through 10 to 16, so the limits keep changing under
                    // the gestures instead of settling on one value.
                    a->setProperty("XLim", graph_test::row({0.0, 10.0 + i % 7}));
                    a->setProperty("View", graph_test::row({0, 90}));
                    a->refresh();
                    CallBack::instance().post(a->parent, -1, -1);
                }
            }
            ++changes;
            std::this_thread::sleep_for(1ms);
        }
    });
    QTest::mouseClick(button(w, "glTranslation"), Qt::LeftButton);
    const auto [left, top, right, bottom] = box();
    const QPoint c((left + right) / 2, (top + bottom) / 2);
    for (int k = 0; k < 40; ++k) {
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, c);
        for (int s = 1; s <= 5; ++s) QTest::mouseMove(w, c + QPoint(4 * s, 3 * s));
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, c + QPoint(20, 15));
        // Odd passes zoom one way and even ones the other, so the range does not drift steadily to
        // an extreme over the forty passes.
        wheel(w, QPointF(c), k % 2 ? 120 : -120);
        graph_test::pumpFor(2ms);
    }
    stop = true;
    EXPECT_TRUE(pumpUntil([&] { return changes.load() > 0; }));
    interpreter.join();
    // Until the worker has handed every request to the GUI thread.
    auto drained = std::async(std::launch::async, [] { CallBack::instance().waitDrained(); });
    EXPECT_TRUE(pumpUntil([&] { return drained.wait_for(0s) == std::future_status::ready; }));
    const auto x = get("XLim");
    ASSERT_EQ(x.size(), 2u);
    // The final limits depend on how the two threads interleave, so only what must hold for any
    // order is checked: finite values in ascending order.
    EXPECT_TRUE(std::isfinite(x[0]) && std::isfinite(x[1]) && x[0] < x[1]);
}

}  // namespace

namespace {

// The export button's save dialog, driven as a user would: a typed name with the PNG filter.
TEST_F(Interaction, TheExportDialogWritesTheTypedName) {
    CanvasWindow* w = show(0, true);
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString base = dir.filePath("typed");
    bool typed = false;
    // The dialog is modal: the timer fires inside its event loop, once the dialog is up.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QFileDialog* dialog = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(top); d && d->isVisible()) dialog = d;
        // The timer keeps firing every 50 ms, before the dialog appears and possibly again while
        // it closes; the flag makes sure that it is filled in only once.
        if (!dialog || typed) return;
        typed = true;
        EXPECT_EQ(dialog->windowTitle().toStdString(), "导出图片");
        dialog->selectNameFilter("PNG file(*.png)");
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (!name) {
            // Ends the modal loop when the name field cannot be found; without it the click below
            // would not return and the test would hang instead of failing.
            dialog->reject();
            return;
        }
        // The name as typed; the completer's pop-up would take keys sent one by one.
        name->setText(base);
        // QFileDialog::accept is protected, so it is reached through the meta-object system.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll.start(50);
    // Does not return until the dialog has closed, so typed and the written file can be checked
    // right after it.
    QTest::mouseClick(button(w, "glExport"), Qt::LeftButton);
    EXPECT_TRUE(typed);
    // The name was typed without a suffix, so finding the file here shows that the chosen filter
    // supplied .png.
    const QImage written(base + ".png");
    EXPECT_EQ(written.size(), QSize(w->width(), w->height() - 70));
}

}  // namespace

namespace {

// With a window manager, maximising really changes the geometry; a drag by the left half of the
// bar restores the normal size with the pointer as far from the left edge as it was.
TEST_F(Interaction, AMaximisedWindowDraggedByItsLeftHalfRestoresUnderThePointer) {
    if (QStandardPaths::findExecutable("openbox").isEmpty()) GTEST_SKIP() << "no openbox";
#if defined(__SANITIZE_THREAD__) || ZV_TEST_HAS_FEATURE(thread_sanitizer)
    // The thread checker's runtime cannot follow the clone() a process start makes here.
    GTEST_SKIP() << "starting a process is not checked under the thread checker";
#endif
    QProcess manager;
    manager.start("openbox", {"--sm-disable"});
    ASSERT_TRUE(manager.waitForStarted());
    // waitForStarted only tells that the process runs; the pause gives the window manager time to
    // take over the display before the window is shown.
    graph_test::pumpFor(700ms);
    CanvasWindow* w = show(0, false);
    ASSERT_NE(w, nullptr);
    const QSize normal = w->size();
    ZxTitleBase* bar = w->titleBar();
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(200, 15));
    const bool grown = pumpUntil([&] { return w->width() > normal.width(); }, 5s);
    // The drag is tried only if the window really grew. The skip is put off to the end so that the
    // window manager is stopped in either case.
    if (grown) {
        const QPoint press(300, 15);
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, press);
        // Taken before the move, because the drag relocates the window and mapToGlobal would then
        // give a different point for the same local position.
        const QPoint global = bar->mapToGlobal(press + QPoint(5, 5));
        QTest::mouseMove(bar, press + QPoint(5, 5));
        EXPECT_TRUE(pumpUntil([&] { return !w->isMaximized() && w->size() == normal; }, 5s));
        // The pointer was pressed at 300 and moved by 5, so it is 305 pixels from the left edge;
        // after restoring, the window must start that far to the left of it.
        EXPECT_TRUE(pumpUntil([&] { return w->x() == global.x() - 305; }, 5s)) << w->x() << " " << global.x();
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, press + QPoint(5, 5));
    }
    manager.terminate();
    manager.waitForFinished(3000);
    if (!grown) GTEST_SKIP() << "the window manager did not maximise the window";
}

}  // namespace
