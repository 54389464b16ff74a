/*
 * Runs real canvas windows through the life of a figure: shown, resized, painted, exported,
 * changed and closed. A test makes a Figure under graphicsMutex and posts a request to the
 * CallBack queue, then pumps the GUI event loop outside the lock until the window answers. Figures
 * are kept by handle and looked up again in the HandleRegistry under the lock, because a close
 * removes them later. The window's whole height is the bars plus the drawing area, and many
 * expectations rest on that sum. Titles and export names are static functions and are tested
 * without a window.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <mutex>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/graph_builtins.hpp"
#include "gui_harness.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/line_objects.hpp"
#include "queue/callback_queue.hpp"
#include "queue/deferred.hpp"
#include "support/graph_stand_in.hpp"
#include "window/canvas_window.hpp"

namespace {

using namespace zelv::graph;
using namespace std::chrono_literals;
using graph_test::pumpUntil;

class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::startGui();
        // Starting from an empty registry lets a test count on its first figure having number 1,
        // as the title check does.
        graph_test::clearObjects();
        graph_test::takeOutput();
    }
    void TearDown() override {
        // Requests still queued are handled before the objects go.
        pumpUntil([] { return false; }, 50ms);
        closeAll();
        graph_test::clearObjects();
    }

    static void closeAll() {
        // The windows are gathered under the lock but closed after it is released, so that what a
        // close sets off can take the lock itself. The figures leave the registry later, through
        // the event loop, hence the wait for it to be empty.
        std::vector<CanvasWindow*> windows;
        {
            std::lock_guard lock(graphicsMutex);
            HandleRegistry& registry = HandleRegistry::instance();
            for (std::int32_t h : registry.handles())
                if (Figure* f = registry.findFigure(h); f && f->window) windows.push_back(static_cast<CanvasWindow*>(f->window));
        }
        for (CanvasWindow* w : windows) w->close();
        pumpUntil([] {
            std::lock_guard lock(graphicsMutex);
            return HandleRegistry::instance().handles().empty();
        });
    }

    // A figure with a window on screen that painted at least once.
    static CanvasWindow* shownFigure(const std::function<void(Figure&)>& setUp = nullptr) {
        // The handle is what leaves the locked block, not the Figure pointer: the figure is looked
        // up again on each poll, and one that has gone gives a null window.
        std::int32_t handle = -1;
        {
            std::lock_guard lock(graphicsMutex);
            Figure* f = new Figure(0);
            if (setUp) setUp(*f);
            handle = f->handle;
            CallBack::instance().post(handle, -1, -1);
        }
        CanvasWindow* window = nullptr;
        const bool shown = pumpUntil([&] {
            std::lock_guard lock(graphicsMutex);
            Figure* f = HandleRegistry::instance().findFigure(handle);
            window = f ? static_cast<CanvasWindow*>(f->window) : nullptr;
            return window && window->isVisible();
        });
        // The ASSERT macros return without a value and so cannot be used in a function that
        // returns a pointer. A failed wait is recorded here, and callers check for null.
        EXPECT_TRUE(shown);
        if (!window) return nullptr;
        bool painted = false;
        // Disconnected before `painted` goes: later frames must not write to it.
        const QMetaObject::Connection c =
            QObject::connect(window, &QOpenGLWidget::frameSwapped, window, [&painted] { painted = true; });
        // update() merely schedules a paint, which happens while the loop below is pumped. The
        // signal is connected first so that this frame cannot be missed.
        window->update();
        EXPECT_TRUE(pumpUntil([&] { return painted; }));
        QObject::disconnect(c);
        return window;
    }
};

// The share of the image's pixels within `tolerance` of the colour in every channel.
double shareOf(const QImage& image, QRgb colour, int tolerance = 8) {
    long hits = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Each matching pixel adds one, since the bool converts to 1. All three channels must
            // be within the tolerance; one channel that is off rules the pixel out.
            hits += std::abs(qRed(p) - qRed(colour)) <= tolerance && std::abs(qGreen(p) - qGreen(colour)) <= tolerance &&
                    std::abs(qBlue(p) - qBlue(colour)) <= tolerance;
        }
    // An empty image gives 0.0 / 0.0, a NaN, which fails a greater-than check instead of passing
    // it unnoticed.
    return double(hits) / (double(image.width()) * image.height());
}

TEST(WindowTitles, NumberAndNameMakeTheTitle) {
    struct Case {
        const char* numberTitle;
        const char* integerHandle;
        const char* name;
        const char* title;
    };
    // The number appears when both switches are exactly "on"; "ON" does not count. The full-width
    // colon is there when number and name are both shown, and a title with neither is one space,
    // not an empty string.
    const Case cases[] = {{"on", "on", "", "Figure 3"},
                          {"on", "on", "Name", "Figure 3：Name"},
                          {"on", "off", "Name", "Name"},
                          {"off", "on", "Name", "Name"},
                          {"off", "off", "", " "},
                          {"ON", "on", "", " "}};
    for (const Case& c : cases)
        EXPECT_EQ(CanvasWindow::figureTitle(c.numberTitle, c.integerHandle, 3, c.name).toStdString(), c.title)
            << c.numberTitle << "/" << c.integerHandle << "/" << c.name;
}

TEST(WindowExport, TheSelectedFilterAddsItsExtensionUnlessTheNameHasIt) {
    struct Case {
        const char* chosen;
        const char* filter;
        const char* final;
    };
    // The extension is compared without regard to case, so plot.PNG stays, and .tiff passes for
    // *.tif. A different extension is kept and the filter's is added after it, giving
    // plot.jpg.png. An empty filter changes nothing.
    const Case cases[] = {{"plot", "PNG file(*.png)", "plot.png"},
                          {"plot.PNG", "PNG file(*.png)", "plot.PNG"},
                          {"plot.jpg", "PNG file(*.png)", "plot.jpg.png"},
                          {"plot", "EPS file(*.eps)", "plot.eps"},
                          {"scan.tiff", "TIFF file(*.tif)", "scan.tiff"},
                          {"plot", "JPG file(*.jpg)", "plot.jpg"},
                          {"plot.x", "", "plot.x"}};
    for (const Case& c : cases)
        EXPECT_EQ(CanvasWindow::exportFileName(c.chosen, c.filter).toStdString(), c.final) << c.chosen;
}

TEST_F(Windows, AShowRequestMakesAPaintedWindowWithTheFigureTitle) {
    CanvasWindow* w = shownFigure([](Figure& f) { f.setProperty("Name", graph_test::text("Name")); });
    ASSERT_NE(w, nullptr);
    // The 706 pixels of window height are 70 of bars and 636 of canvas. Position carries the
    // canvas height and OuterPosition the height of the whole window, as checked below.
    EXPECT_EQ(w->size(), QSize(800, 706));
    EXPECT_EQ(w->headerHeight(), 70);
    EXPECT_EQ(w->windowTitle().toStdString(), "Figure 1：Name");
    std::lock_guard lock(graphicsMutex);
    Figure* f = HandleRegistry::instance().findFigure(w->figureHandle());
    ASSERT_NE(f, nullptr);
    const std::vector<double> position = f->getDoubleVectorProperty("Position");
    ASSERT_EQ(position.size(), 4u);
    EXPECT_EQ(position[2], 800);
    EXPECT_EQ(position[3], 636);
    EXPECT_EQ(f->getDoubleVectorProperty("OuterPosition")[3], 706);
    EXPECT_FALSE(f->raiseOnShow);
}

TEST_F(Windows, AxesLaidOutBeforeTheWindowComesKeepTheirPositionOnceItIsDrawn) {
    std::int32_t axes = -1;
    std::vector<double> before;
    CanvasWindow* w = shownFigure([&](Figure& f) {
        auto* a = new Axes(f.handle, "Axes", true);
        a->setProperty("XLim", graph_test::row({0, 1}));
        a->refresh();
        axes = a->handle;
        // Read while no window exists, so the layout has to work with assumed bars. If
        // firstWindowBars differed from the real header height, the canvas height would change
        // once the window came and the axes could move.
        before = a->getDoubleVectorProperty("Position");
    });
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->headerHeight(), Figure::firstWindowBars);
    std::lock_guard lock(graphicsMutex);
    const GraphicsBase* a = HandleRegistry::instance().find(axes);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(before.size(), 4u);
    const std::vector<double> after = a->getDoubleVectorProperty("Position");
    ASSERT_EQ(after.size(), 4u);
    // The tolerance allows for floating-point rounding and nothing more; a shift by a single pixel
    // would be far larger.
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(after[k], before[k], 1e-12) << k;
}

TEST_F(Windows, GeometryReportsTakeTheNewWindowsBarsFirstAndTheRealOnesLater) {
    CanvasWindow* w = shownFigure([](Figure&) {});
    ASSERT_NE(w, nullptr);
    const std::int32_t handle = w->figureHandle();
    // Gives -1 when the figure has gone or Position does not hold four numbers, a height that no
    // expectation here matches.
    const auto innerHeight = [handle] {
        std::lock_guard lock(graphicsMutex);
        const Figure* f = HandleRegistry::instance().findFigure(handle);
        const std::vector<double> p = f ? f->getDoubleVectorProperty("Position") : std::vector<double>{};
        return p.size() == 4 ? p[3] : -1.0;
    };
    EXPECT_EQ(innerHeight(), 706 - Figure::firstWindowBars);
    // Without the tool strip the bars are lower; the next report subtracts them.
    w->setToolStripVisible(false);
    const int bars = w->headerHeight();
    ASSERT_LT(bars, Figure::firstWindowBars);
    // The resize brings the next geometry report, which arrives through the event loop. The bars
    // were measured after the strip was hidden, so the expected height uses their new value and
    // not firstWindowBars.
    w->resize(800, 500);
    EXPECT_TRUE(pumpUntil([&] { return innerHeight() == 500 - bars; })) << innerHeight();
}

TEST_F(Windows, TheCanvasBelowTheBarsIsExportedInTheFigureColour) {
    CanvasWindow* w = shownFigure([](Figure& f) { f.setProperty("Color", graph_test::row({1, 0, 0})); });
    ASSERT_NE(w, nullptr);
    const QImage image = w->captureCanvas();
    ASSERT_EQ(image.size(), QSize(800, 636));
    EXPECT_GT(shareOf(image, qRgb(255, 0, 0)), 0.99);

    QTemporaryDir dir;
    const QString png = dir.filePath("red.png");
    ASSERT_TRUE(w->exportImage(png));
    const QImage read(png);
    EXPECT_EQ(read.size(), QSize(800, 636));
    EXPECT_GT(shareOf(read, qRgb(255, 0, 0)), 0.99);
    // The file name's extension selects the format. The wider tolerance of 16 makes room for JPEG,
    // which is lossy and may shift even a plain colour a little.
    for (const char* name : {"red.jpg", "red.bmp", "red.tif"}) {
        ASSERT_TRUE(w->exportImage(dir.filePath(name))) << name;
        const QImage again(dir.filePath(name));
        EXPECT_EQ(again.size(), QSize(800, 636)) << name;
        EXPECT_GT(shareOf(again, qRgb(255, 0, 0), 16), 0.99) << name;
    }
}

// A file that cannot be opened gives an empty array. Two failed reads would therefore compare
// equal, so a caller has to check that one side is not empty.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A frame whose scene and size did not change is copied, not drawn again, and the copy is the
// picture a fresh paint makes (without the outline the window paints over each frame); any holder
// of the lock that may have changed objects, or a new size, makes the next frame a fresh one.
TEST_F(Windows, AnUnchangedSceneIsExportedFromTheLastFrameAsAFreshPaintDrawsIt) {
    CanvasWindow* w = shownFigure([](Figure& f) {
        auto* a = new Axes(f.handle, "Axes", true);
        auto* line = new LineObject(a->handle, "Line", "Plot");
        line->setProperty("XData", graph_test::row({0, 1, 2, 3}));
        line->setProperty("YData", graph_test::row({0, 2, 1, 3}));
        line->setProperty("Marker", graph_test::text("o"));
        a->refresh();
    });
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    // A frame on screen, with the outline over it.
    bool painted = false;
    const QMetaObject::Connection c =
        QObject::connect(w, &QOpenGLWidget::frameSwapped, w, [&painted] { painted = true; });
    w->update();
    EXPECT_TRUE(pumpUntil([&] { return painted; }));
    QObject::disconnect(c);
    // Nothing has held the lock or resized the window since the frame above, so the export can
    // copy it.
    ASSERT_TRUE(w->exportImage(dir.filePath("kept.png")));
    EXPECT_TRUE(w->lastPaintReused());
    {
        // Taking and releasing the lock is enough to make the last frame old, even though nothing
        // is changed: the window cannot tell what a holder did. That forces the second export to
        // paint the same scene afresh.
        std::lock_guard lock(graphicsMutex);
    }
    ASSERT_TRUE(w->exportImage(dir.filePath("fresh.png")));
    EXPECT_FALSE(w->lastPaintReused());
    const QByteArray kept = fileBytes(dir.filePath("kept.png"));
    // Guards the comparison below against two unreadable files passing as identical.
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_TRUE(kept == fileBytes(dir.filePath("fresh.png")));

    // A change is drawn, not copied.
    {
        std::lock_guard lock(graphicsMutex);
        HandleRegistry::instance().findFigure(w->figureHandle())->setProperty("Color", graph_test::row({1, 0, 0}));
    }
    const QImage red = w->captureCanvas();
    EXPECT_FALSE(w->lastPaintReused());
    // The axes cover part of the canvas, so far less than the whole picture has the figure colour.
    EXPECT_GT(shareOf(red, qRgb(255, 0, 0)), 0.2);
    EXPECT_TRUE(w->captureCanvas() == red);
    EXPECT_TRUE(w->lastPaintReused());

    // So is a new size.
    w->resize(700, 500);
    const QImage smaller = w->captureCanvas();
    EXPECT_EQ(smaller.width(), 700);
    {
        // Makes the frame old once more, so that the next capture is a fresh paint at the new size
        // and shows whether `smaller` was already right.
        std::lock_guard lock(graphicsMutex);
    }
    EXPECT_TRUE(w->captureCanvas() == smaller);
    EXPECT_FALSE(w->lastPaintReused());
}

// A request that only shows or updates the window keeps the last frame; one that brings an object
// up to date makes it old.
TEST_F(Windows, ShowRequestsKeepTheLastFrameAndReapplyingRequestsDoNot) {
    CanvasWindow* w = shownFigure([](Figure& f) { f.setProperty("Color", graph_test::row({0, 0, 1})); });
    ASSERT_NE(w, nullptr);
    // Leaves a current frame behind; without one the next capture could not show whether the
    // request kept it.
    w->captureCanvas();
    const std::int32_t handle = w->figureHandle();
    FigureRequest show{-1, handle, -1};
    // Handled directly instead of through the queue, so its effect is there for the very next
    // capture and no pumping is needed.
    handleFigureRequest(&show);
    w->captureCanvas();
    EXPECT_TRUE(w->lastPaintReused());
    // The first field now names an object to bring up to date, here the figure itself, where the
    // show request had -1.
    FigureRequest reapply{handle, handle, 1};
    handleFigureRequest(&reapply);
    w->captureCanvas();
    EXPECT_FALSE(w->lastPaintReused());
}

TEST_F(Windows, RefusedExportsWriteNothing) {
    CanvasWindow* w = shownFigure();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    // Three separate reasons to refuse: a format that cannot be written, a directory that does not
    // exist, and a name without an extension.
    for (const QString& path : {dir.filePath("figure.unknownformat"), dir.filePath("missing/figure.png"),
                                dir.filePath("noextension")}) {
        EXPECT_FALSE(w->exportImage(path)) << path.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    }
    // Listing the directory also catches a file left under another name, which the checks by path
    // would miss.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(Windows, EpsNamesTheProductAndTheFileAndHoldsOnePicture) {
    CanvasWindow* w = shownFigure();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("plot.eps");
    ASSERT_TRUE(w->exportImage(path));
    std::ifstream in(path.toStdString(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto creator = text.find("%%Creator: ");
    ASSERT_NE(creator, std::string::npos);
    const auto lineEnd = text.find('\n', creator);
    const std::string creatorLine = text.substr(creator, lineEnd - creator);
    EXPECT_NE(creatorLine.find(" . Operating System: Linux"), std::string::npos) << creatorLine;
    // rfind with position 0 can match at the start only, so this is a starts-with test: the
    // product name must follow the keyword directly.
    EXPECT_EQ(creatorLine.rfind("%%Creator: Zelvara . Operating System: Linux", 0), 0u) << creatorLine;
    const auto titleEnd = text.find('\n', lineEnd + 1);
    // The title has to be the very next line after the creator, and it holds the full path, not
    // just the file name.
    EXPECT_EQ(text.substr(lineEnd + 1, titleEnd - lineEnd - 1), "%%Title: " + path.toStdString());
    EXPECT_EQ(text.rfind("%!PS-Adobe-", 0), 0u);
    // One picture, not a rectangle per pixel: far smaller than the pixel count.
    EXPECT_LT(text.size(), 800u * 636u / 4);
}

TEST_F(Windows, AClosedFigureHidesAndIgnoresLaterShowRequests) {
    CanvasWindow* w = shownFigure();
    ASSERT_NE(w, nullptr);
    const std::int32_t handle = w->figureHandle();
    w->close();
    EXPECT_FALSE(w->isVisible());
    // The window refuses a direct show() once it is closed, even while its figure may still be
    // registered.
    w->show();
    EXPECT_FALSE(w->isVisible());
    {
        std::lock_guard lock(graphicsMutex);
        CallBack::instance().post(handle, -1, -1);
    }
    // The show request posted after the close must not bring the figure back: its handle still has
    // to leave the registry.
    EXPECT_TRUE(pumpUntil([handle] {
        std::lock_guard lock(graphicsMutex);
        return !HandleRegistry::instance().contains(handle);
    }));
    EXPECT_TRUE(HandleRegistry::instance().figureNumberList().empty());
}

TEST_F(Windows, AFigureThatIsNotVisibleIsHiddenByAShowRequest) {
    std::int32_t handle = -1;
    {
        std::lock_guard lock(graphicsMutex);
        Figure* f = new Figure(0);
        f->setProperty("Visible", graph_test::text("off"));
        handle = f->handle;
        CallBack::instance().post(handle, -1, -1);
    }
    QWidget* window = nullptr;
    // The window object is made even for an invisible figure, so the wait is for its existence and
    // not for it to show.
    EXPECT_TRUE(pumpUntil([&] {
        std::lock_guard lock(graphicsMutex);
        Figure* f = HandleRegistry::instance().findFigure(handle);
        window = f ? f->window : nullptr;
        return window != nullptr;
    }));
    // That something does not happen cannot be waited for, so the loop runs a while to give a
    // wrongly shown window time to appear.
    graph_test::pumpFor(100ms);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    // A window that was never shown still exports what the figure shows.
    EXPECT_EQ(static_cast<CanvasWindow*>(window)->captureCanvas().size(), QSize(800, 636));
}

// setToolBarVisible as the interpreter runs it: under the lock, not waiting for the window.
void showToolBar(Figure& figure, bool on) {
    // The arguments have the form the builtin takes from a script: the figure's handle as a value,
    // then a logical for on or off.
    inputs_t in{handleValueOf(figure), std::make_shared<zelv::za_obj>(on)};
    outputs_t out{zelv::za_obj::make_void(1)};
    setToolBarVisible(in, out);
}

// Takes the lock itself and returns a copy, so the result can be used after the lock is released.
// A missing figure gives an empty vector; check the size before indexing.
std::vector<double> rectangleOf(std::int32_t figure, const char* name) {
    std::lock_guard lock(graphicsMutex);
    const Figure* f = HandleRegistry::instance().findFigure(figure);
    return f ? f->getDoubleVectorProperty(name) : std::vector<double>{};
}
std::vector<double> positionOf(std::int32_t figure) { return rectangleOf(figure, "Position"); }
std::vector<double> outerOf(std::int32_t figure) { return rectangleOf(figure, "OuterPosition"); }

// What is asked of a figure before its window exists is what the window shows and reports: the
// Position read right after the call is the one read once the window has come.
TEST_F(Windows, ToolBarAndPositionAskedBeforeTheWindowAreKeptByIt) {
    struct Case {
        const char* what;
        std::vector<double> position;  // set first when not empty
        bool toolBar;
        int header;
        int drawingHeight;
    };
    // Hiding the strip lowers the bars from 70 to 38 and leaves the outer height alone. The
    // default window of 706 then has 706 - 38 = 668 to draw on. A position 400 high makes a window
    // of 470, which leaves 470 - 38 = 432 once the strip is hidden.
    const Case cases[] = {
        {"tool bar hidden", {}, false, 38, 668},
        {"position set", {100, 100, 500, 400}, true, 70, 400},
        {"position set, then tool bar hidden", {100, 100, 500, 400}, false, 38, 432},
    };
    for (const Case& c : cases) {
        std::vector<double> asked;
        CanvasWindow* w = shownFigure([&](Figure& f) {
            if (!c.position.empty())
                f.setProperty("Position", graph_test::row({c.position[0], c.position[1], c.position[2], c.position[3]}));
            if (!c.toolBar) showToolBar(f, false);
            // Read inside the setup, before the show request is even posted, so this is what a
            // script would see straight after its calls.
            asked = f.getDoubleVectorProperty("Position");
        });
        ASSERT_NE(w, nullptr) << c.what;
        // Later reports of the window's geometry arrive too.
        graph_test::pumpFor(150ms);
        EXPECT_EQ(w->isToolStripVisible(), c.toolBar) << c.what;
        EXPECT_EQ(w->headerHeight(), c.header) << c.what;
        EXPECT_EQ(w->captureCanvas().height(), c.drawingHeight) << c.what;
        ASSERT_EQ(asked.size(), 4u) << c.what;
        EXPECT_EQ(asked[3], c.drawingHeight) << c.what;
        if (!c.position.empty()) {
            // Left, bottom and width stay as they were set; the height alone follows the bars.
            const std::vector<double> kept{c.position[0], c.position[1], c.position[2], double(c.drawingHeight)};
            EXPECT_EQ(asked, kept) << c.what;
        }
        EXPECT_EQ(positionOf(w->figureHandle()), asked) << c.what;
        // The next case makes its own figure, so this one's window and figure go first.
        closeAll();
    }
}

// On a window that is there, the bars change and the window keeps its size: the drawing area,
// and the figure's height, gain or lose the tool strip's 32 pixels, and only once per change.
TEST_F(Windows, ToolBarChangesOnAShownWindowMoveTheHeightOncePerChange) {
    CanvasWindow* w = shownFigure();
    ASSERT_NE(w, nullptr);
    // Lets late reports of the first geometry arrive, so that the values read next are settled and
    // can serve as the baseline.
    graph_test::pumpFor(100ms);
    const std::int32_t handle = w->figureHandle();
    const std::vector<double> before = positionOf(handle);
    ASSERT_EQ(before.size(), 4u);
    const std::vector<double> outer = outerOf(handle);
    ASSERT_EQ(outer.size(), 4u);
    {
        std::lock_guard lock(graphicsMutex);
        Figure* f = HandleRegistry::instance().findFigure(handle);
        showToolBar(*f, false);
        // The second call finds the strip already hidden and must add nothing: the height goes
        // from 636 to 668, not to 700.
        showToolBar(*f, false);
    }
    graph_test::pumpFor(150ms);
    std::vector<double> expected = before;
    expected[3] += 32;
    EXPECT_FALSE(w->isToolStripVisible());
    EXPECT_EQ(outerOf(handle), outer);
    EXPECT_EQ(positionOf(handle), expected);
    {
        std::lock_guard lock(graphicsMutex);
        showToolBar(*HandleRegistry::instance().findFigure(handle), true);
    }
    graph_test::pumpFor(150ms);
    EXPECT_TRUE(w->isToolStripVisible());
    EXPECT_EQ(outerOf(handle), outer);
    // Exactly the starting rectangle again, so hiding and showing the strip leaves no drift
    // behind.
    EXPECT_EQ(positionOf(handle), before);
}

}  // namespace
