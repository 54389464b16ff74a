// A styled menu of 50 entries against a plain QMenu with the same actions, from popup() to the first
// paint; the rich tooltip from its show step to the first paint against QToolTip::showText of the
// same text; and the timer and paint events of the tips while idle. Run under an X server:
// tests/support/with_xvfb.sh bench/bench_ZxViewBase_widgets_bench
#include "zelvara/ZxViewBase/zv_menu.hpp"
#include "zelvara/ZxViewBase/zx_tips.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <QGraphicsEffect>
#include <QLabel>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Notes the first paint of a window (or of a top-level widget of a class), and counts timer and
// paint events of a watched window.
class PaintWatch : public QObject {
public:
    QWidget* window = nullptr;
    const char* className = nullptr;
    bool painted = false;
    int timers = 0;
    int paints = 0;

    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        const bool ours = w && ((window && w->window() == window) ||
                                (className && w->window()->inherits(className)));
        if (window && (o == window || o->parent() == window) && e->type() == QEvent::Timer) ++timers;
        if (ours && e->type() == QEvent::Paint) {
            painted = true;
            ++paints;
        }
        return false;
    }
};

double untilPainted(PaintWatch& watch, const std::function<void()>& start) {
    watch.painted = false;
    QElapsedTimer t;
    t.start();
    start();
    while (!watch.painted && t.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return double(t.nsecsElapsed()) / 1e6;
}

double menuOpen(QMenu& menu, PaintWatch& watch, int runs) {
    watch.window = &menu;
    std::vector<double> ms;
    for (int i = 0; i < runs + 5; ++i) {
        const double m = untilPainted(watch, [&] { menu.popup(QPoint(100, 100)); });
        if (i >= 5) ms.push_back(m);
        menu.hide();
        QApplication::processEvents();
    }
    return median(ms);
}

// Milliseconds from `start` until the window it shows is exposed and has painted once.
double untilExposedAndPainted(const std::function<QWidget*()>& find, const std::function<void()>& start) {
    QElapsedTimer t;
    t.start();
    start();
    QWidget* w = nullptr;
    while (t.elapsed() < 2000) {
        if (!w) w = find();
        if (w && w->windowHandle() && w->windowHandle()->isExposed()) {
            w->repaint();
            break;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return double(t.nsecsElapsed()) / 1e6;
}

QWidget* visibleTipLabel() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QTipLabel")) return w;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PaintWatch watch;
    app.installEventFilter(&watch);
    const int runs = 30;

    ZvMenu styled;
    QMenu plain;
    for (int i = 0; i < 50; ++i) {
        const QString text = QStringLiteral("菜单项 %1").arg(i + 1);
        styled.addAction(text);
        plain.addAction(text);
    }
    // The first open of each builds its window; reported apart. What a process pays once, for
    // whatever comes first (in the desktop, its main window), is paid here so that neither first
    // open is charged with it: the font database and the fallback font of the entries' script,
    // read by measuring the entries' text in the default font, and the first pop-up window with
    // the menu style, from a throwaway menu of one other entry.
    QElapsedTimer fontClock;
    fontClock.start();
    (void)QFontMetrics(QApplication::font()).boundingRect(QStringLiteral("warm 菜单项"));
    const double fontDatabase = double(fontClock.nsecsElapsed()) / 1e6;
    {
        QMenu throwaway;
        throwaway.addAction(QStringLiteral("warm"));
        watch.window = &throwaway;
        (void)untilPainted(watch, [&] { throwaway.popup(QPoint(100, 100)); });
        throwaway.hide();
        QApplication::processEvents();
    }
    watch.window = &styled;
    const double styledFirst = untilPainted(watch, [&] { styled.popup(QPoint(100, 100)); });
    styled.hide();
    watch.window = &plain;
    const double plainFirst = untilPainted(watch, [&] { plain.popup(QPoint(100, 100)); });
    plain.hide();
    QApplication::processEvents();
    const double s = menuOpen(styled, watch, runs), p = menuOpen(plain, watch, runs);
    std::printf(
        "menu of 50 entries, popup to first paint (median of %d, ms): ZvMenu %.2f | QMenu %.2f | ratio %.2f "
        "| first open: ZvMenu %.2f QMenu %.2f (after reading the fonts, %.2f, and a first pop-up)\n",
        runs, s, p, s / p, styledFirst, plainFirst, fontDatabase);

    const QString text = QStringLiteral("在命令行窗口中运行当前脚本 (F5)");
    QCursor::setPos(400, 400);
    // Qt's tooltip without its fade or roll-in, which would paint a stand-in window instead.
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    Zx_ToolTipWidget tip(text);
    const auto showTip = [&] {
        tip.ShowToolTipWidget();
        Zx_ToolTipWidget::ShowTimer()->start(0);  // the show step without the hover delay
    };
    watch.window = &tip;
    const double tipFirst = untilPainted(watch, showTip);
    tip.hide();
    std::vector<double> rich, qt;
    for (int i = 0; i < runs + 5; ++i) {
        const double r = untilExposedAndPainted([&]() -> QWidget* { return tip.isVisible() ? &tip : nullptr; }, showTip);
        tip.hide();
        QApplication::processEvents();
        const double q = untilExposedAndPainted(visibleTipLabel, [&] { QToolTip::showText(QPoint(400, 400), text); });
        // hideText only starts the toolkit's hide delay, and a showText while its tip is still up
        // just changes that tip's text: each show is waited for until the tip is gone.
        QToolTip::hideText();
        QElapsedTimer gone;
        gone.start();
        while (visibleTipLabel() && gone.elapsed() < 2000) QTest::qWait(10);
        if (i >= 5) {
            rich.push_back(r);
            qt.push_back(q);
        }
    }
    {
        std::vector<double> direct;
        for (int i = 0; i < runs; ++i) {
            direct.push_back(untilExposedAndPainted([&]() -> QWidget* { return tip.isVisible() ? &tip : nullptr; }, [&] { tip.show(); }));
            tip.hide();
            QApplication::processEvents();
        }
        std::printf("  reference: tip.show() alone %.2f\n", median(direct));
    }
    watch.className = nullptr;
    std::printf(
        "tooltip, show until exposed and painted once (median of %d, ms): Zx_ToolTipWidget %.2f | QToolTip::showText %.2f | "
        "ratio %.2f | first show with measuring %.2f\n",
        runs, median(rich), median(qt), median(rich) / median(qt), tipFirst);

    // Idle: one second hidden, then one second shown (the auto-hide is two seconds away).
    watch.window = &tip;
    watch.timers = watch.paints = 0;
    QTest::qWait(1000);
    const int hiddenTimers = watch.timers, hiddenPaints = watch.paints;
    const bool sharedActive = Zx_ToolTipWidget::ShowTimer()->isActive() || Zx_ToolTipWidget::HideTimer()->isActive();
    untilPainted(watch, showTip);
    QTest::qWait(100);
    watch.timers = watch.paints = 0;
    QTest::qWait(1000);
    std::printf(
        "idle tooltip, events in one second: hidden %d timer %d paint | shown %d timer %d paint | "
        "shared timers active while hidden: %d\n",
        hiddenTimers, hiddenPaints, watch.timers, watch.paints,
        int(sharedActive));
    tip.hide();
    return 0;
}
