/*
 * Checks the progress display at three levels: the style proxy that computes and paints the chunk,
 * the bar that owns the cycle timer, and the status row that shows a percentage and a text with
 * the bar. The proxy tests paint into images and need no window. The widget tests show, hide or
 * render real widgets, and the cycle test relies on the band moving on with each paint.
 */
#include "zelvara/ZxViewBase/zx_progress.hpp"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionProgressBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records the chunk rectangles the contents step asks for.
class RecordingProxy : public ZxProgressProxy {
public:
    // drawPrimitive is const in QStyle, so the list must be mutable for the override to append to
    // it.
    mutable QList<QRect> chunks;
    void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
        if (e == PE_IndicatorProgressChunk) chunks.append(o->rect);
        ZxProgressProxy::drawPrimitive(e, o, p, w);
    }
};

// Runs one contents step and returns the first chunk it asked for. If there was none, the fallback
// at -100 with width 1 fails the position checks as well as the zero-width checks.
QRect chunkFor(RecordingProxy& proxy, int min, int max, int value, QRect rect = QRect(0, 0, 200, 20)) {
    QImage img(rect.size() + QSize(1, 1), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    QStyleOptionProgressBar o;
    o.rect = rect;
    o.minimum = min;
    o.maximum = max;
    o.progress = value;
    proxy.chunks.clear();
    proxy.DrawProgressBarContent(&o, &painter, nullptr);
    return proxy.chunks.value(0, QRect(-100, -100, 1, 1));
}

TEST(ZxProgressProxy, ChunkFollowsTheValue) {
    RecordingProxy proxy;
    // The 200x20 rectangle loses 6 pixels left and right and 4 above and below, leaving 188x12 at
    // (6, 4). In 50..100 the value 75 is half: 94 pixels, so right is 6 + 94 - 1 = 99. QRect puts
    // the right edge of an empty chunk one before its left, hence 5.
    struct Case {
        int min, max, value, left, right;
    } cases[] = {{0, 100, 100, 6, 193}, {0, 100, 0, 6, 5}, {50, 100, 75, 6, 99}, {0, 100, 50, 6, 99},
                 {10, 10, 10, 6, 5}};  // an empty range paints an empty chunk
    for (const Case& c : cases) {
        const QRect k = chunkFor(proxy, c.min, c.max, c.value);
        EXPECT_EQ(k.left(), c.left) << c.min << ".." << c.max << " " << c.value;
        EXPECT_EQ(k.right(), c.right) << c.min << ".." << c.max << " " << c.value;
        EXPECT_EQ(k.top(), 4);
        EXPECT_EQ(k.bottom(), 15);
    }
    // A track narrower than its margins: no chunk in either mode.
    EXPECT_EQ(chunkFor(proxy, 0, 100, 100, QRect(0, 0, 10, 20)).width(), 0);
    proxy.SetProgressType(ZxProgressProxy::Cycle);
    // In cycle mode the chunk spans the whole track even at value 0; the value does not set its
    // width.
    EXPECT_EQ(chunkFor(proxy, 0, 100, 0).width(), 188);
    // 10 - 12 would be -2, so the width has to stop at 0.
    EXPECT_EQ(chunkFor(proxy, 0, 100, 0, QRect(0, 0, 10, 20)).width(), 0);

    QStyleOption notABar;
    proxy.chunks.clear();
    QImage img(10, 10, QImage::Format_ARGB32);
    QPainter painter(&img);
    // A plain QStyleOption cannot be read as a progress-bar option, so the step must ask for
    // nothing. The list was cleared above because earlier calls left a chunk in it.
    proxy.DrawProgressBarContent(&notABar, &painter, nullptr);
    EXPECT_TRUE(proxy.chunks.isEmpty());
}

TEST(ZxProgressProxy, EmptyNormalChunkPaintsNothing) {
    ZxProgressProxy proxy;
    QImage img(200, 20, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    QStyleOptionProgressBar o;
    o.rect = QRect(6, 4, 0, 12);
    proxy.drawPrimitive(QStyle::PE_IndicatorProgressChunk, &o, &painter, nullptr);
    painter.end();
    // Row 10 lies within the chunk's rows 4 to 15, so a cap or outline drawn despite the zero
    // width would show up here.
    for (int x = 0; x < img.width(); ++x) ASSERT_EQ(qAlpha(img.pixel(x, 10)), 0) << x;
}

TEST(ZxProgressBar, CycleTimerRunsOnlyWhileShownAndCycling) {
    ZxProgressBar bar;
    bar.show();
    bar.setValue(40);
    EXPECT_FALSE(bar.timer().isActive());
    bar.SetProgressType(ZxProgressProxy::Cycle);
    EXPECT_TRUE(bar.timer().isActive());
    EXPECT_EQ(bar.value(), 0);
    // Entering cycle mode resets the value to 0, so a surviving 30 shows that the repeated call
    // returned early.
    bar.setValue(30);
    bar.SetProgressType(ZxProgressProxy::Cycle);  // same mode: nothing
    EXPECT_EQ(bar.value(), 30);
    bar.hide();
    EXPECT_FALSE(bar.timer().isActive());
    bar.show();
    EXPECT_TRUE(bar.timer().isActive());
    bar.SetProgressType(ZxProgressProxy::Normal);
    EXPECT_FALSE(bar.timer().isActive());
    bar.hide();
    bar.show();
    EXPECT_FALSE(bar.timer().isActive());
}

TEST(ZxProgressBar, CycleBandSweepsAndRestarts) {
    ZxProgressBar bar;
    bar.resize(182, 20);  // a 170-pixel track
    bar.SetProgressType(ZxProgressProxy::Cycle);
    QImage img(bar.size(), QImage::Format_ARGB32);
    int paints = 0;
    // Painting comes before the test because position 0 is both the restart mark and a possible
    // starting point. The limit of 1000 ends the loop if the band never comes back to 0.
    do {
        bar.render(&img);
        ++paints;
    } while (bar.proxy()->CyclePosition() != 0 && paints < 1000);
    EXPECT_EQ(paints, 48);  // band 51 wide, travel 272: it passes the right end after 48 steps
}

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        // Returning false passes the event on, so counting does not suppress the painting itself.
        return false;
    }
};

TEST(ZxProgressWidget, StatusRowRepaintsOnlyOnChange) {
    ZxProgressWidget row;
    EXPECT_EQ(row.percentLabel()->text(), "0%");
    QFont font("Source Han Sans CN Regular");
    font.setPixelSize(12);
    EXPECT_EQ(row.percentLabel()->width(),
              int(QFontMetricsF(font).horizontalAdvance("100%") * QGuiApplication::primaryScreen()->devicePixelRatio()));
    row.show();
    // Flushes the paints caused by show before the counter is installed, so they are not counted.
    QCoreApplication::processEvents();
    PaintCounter counter;
    row.GetProgressPtr()->installEventFilter(&counter);
    row.SetStautsProgress("载入", 10);
    EXPECT_GE(counter.paints, 1);  // painted at once, before any event loop
    EXPECT_EQ(row.percentLabel()->text(), "10%");
    EXPECT_EQ(row.statusLabel()->text(), "载入");
    QCoreApplication::processEvents();
    const int after = counter.paints;
    row.SetStautsProgress("载入", 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, after);
}

TEST(ZxProgressBar, ProxyOutlivesTheBar) {
    auto parent = std::make_unique<QWidget>();
    auto* bar = new ZxProgressBar(parent.get());
    EXPECT_EQ(bar->style(), bar->proxy());
    parent->show();
    parent.reset();  // frees the bar, then its style; the sanitizer build checks the order
}

}  // namespace
