// The styled message box from the call to its painted box against QMessageBox::information with the
// same text, and one repaint of a 1000 by 700 frameless window with its drawn shadow against a plain
// QWidget of that size. Run under an X server: xvfb-run -a bench/bench_ZxViewBase_frames_bench
#include "zelvara/ZxViewBase/frameless_helper.hpp"
#include "zelvara/ZxViewBase/zx_message_box.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Times modal boxes and window repaints in pairs and prints medians and ratios, with three further
// figures for reference. A modal call blocks until its box closes, so showTime queues a zero timer
// before the call; it fires inside the box's own event loop, finds the box among the top-level
// windows, takes the time and closes it. Window repaints need no such detour: repaintMedianAt
// shows the window, lets it settle and calls repaint directly.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds from the call to the modal box painted once inside its loop; `close` ends the box.
template <class Box>
double showTime(const std::function<void()>& call, const std::function<void(Box*)>& close) {
    QElapsedTimer t;
    double ms = 0;
    // Captures locals by reference, so it has to run before showTime returns. Nothing processes
    // events before call(), so the clock is already running when it fires.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<Box*>(w); box && box->isVisible()) {
                box->repaint();
                // Read before close, so that ending the box is not counted.
                ms = double(t.nsecsElapsed()) / 1e6;
                close(box);
                return;
            }
    });
    t.start();
    call();
    // Handles events the closed box left behind, after ms is fixed, to keep them out of the next
    // run.
    QApplication::processEvents();
    return ms;
}

template <class Box>
double showMedian(int runs, const std::function<void()>& call, const std::function<void(Box*)>& close) {
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) showTime<Box>(call, close);  // warm
    for (int i = 0; i < runs; ++i) ms.push_back(showTime<Box>(call, close));
    return median(ms);
}

double repaintMedianAt(QWidget& w, int runs) {
    w.show();
    (void)QTest::qWaitForWindowExposed(&w);
    QApplication::processEvents();
    std::vector<double> ms;
    QElapsedTimer t;
    // The first ten repaints are dropped as warm-up: 200 runs mean 210 repaints and 200 samples.
    for (int i = 0; i < runs + 10; ++i) {
        t.start();
        w.repaint();
        if (i >= 10) ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    w.hide();
    return median(ms);
}

double repaintMedian(QWidget& w, int runs) {
    w.resize(1000, 700);
    return repaintMedianAt(w, runs);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString text = "文件已被修改，是否保存更改？";
    const int runs = 30;
    // The box type is named because it cannot be deduced from lambdas passed as std::function.
    const double styled = showMedian<ZxMessageBox>(
        runs, [&] { ZxMessageBox::information("", text); },
        [](ZxMessageBox* box) { qobject_cast<QPushButton*>(box->form()->getOkBtn())->click(); });
    const double plain = showMedian<QMessageBox>(
        runs, [&] { QMessageBox::information(nullptr, "提示", text); }, [](QMessageBox* box) { box->accept(); });
    std::printf(
        "message box shown and painted (median of %d, ms): ZxMessageBox::information %.2f | "
        "QMessageBox::information %.2f | ratio %.2f\n",
        runs, styled, plain, styled / plain);

    QFramelessWidget frameless(nullptr, true, true);
    QWidget bare;
    // Translucent but without a drawn shadow, which helps tell the cost of a see-through window
    // from that of the shadow.
    QWidget see;
    see.setAttribute(Qt::WA_TranslucentBackground);
    const double shadowed = repaintMedian(frameless, 200);
    const double flat = repaintMedian(bare, 200);
    const double translucent = repaintMedian(see, 200);
    std::printf(
        "repaint of a 1000x700 window (median of 200, ms): frameless with shadow %.3f | plain QWidget %.3f "
        "| ratio %.2f | reference: translucent plain QWidget %.3f\n",
        shadowed, flat, shadowed / flat, translucent);
    // Just the constructor lies within the clock; the delete comes after the sample is stored.
    std::vector<double> build;
    for (int i = 0; i < 30; ++i) {
        QElapsedTimer t;
        t.start();
        auto* box = new ZxMessageBox;
        build.push_back(double(t.nsecsElapsed()) / 1e6);
        delete box;
    }
    ZxPopUpBase popup(XS);
    // The comma expression sets 340 by 200 before measuring. repaintMedianAt keeps that size,
    // where repaintMedian would set 1000 by 700.
    std::printf(
        "  reference: ZxMessageBox construction alone (median of 30, ms) %.2f | one repaint of its "
        "pop-up frame %.3f\n",
        median(build), (popup.SetPopUpWidgetWidth(340), popup.SetPopUpWidgetHeight(200), repaintMedianAt(popup, 50)));
    return 0;
}
