// Restoring the state of 20 panels in nested sections, two of them floating, beside
// QMainWindow::restoreState of 20 QDockWidgets in a like arrangement; then the time the drop
// overlays take to follow one drag step. Both sides run in one program, offscreen:
//   env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE QT_QPA_PLATFORM=offscreen bench/bench_tarnwing_restore_bench
#include "zelvara/tarnwing/container_widget.hpp"
#include "zelvara/tarnwing/drop_overlay.hpp"
#include "zelvara/tarnwing/icon_title_widget.hpp"

#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Times two restores side by side: each run builds a new window, lets it settle, and starts the
// clock just before the restore call. The states are made once in main and handed to every run, so
// saving is not timed. Runs of the two sides alternate, which spreads any drift in machine speed
// over both, and medians are compared. A failed restore prints a message but its time still
// counts, so stderr has to be read along with the result. The drag measurement reuses the
// container's XML.
constexpr int panelCount = 20;
// Odd, so the median is a real middle value: index 20, with 20 runs on either side.
constexpr int runs = 41;

// Sorts its own copy, so the caller's order survives. With an even count it takes the upper of the
// two middle values (index 1000 of 2000); an empty vector is not allowed.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Creates the panels but puts none into a section; that is left to the caller. The names sec1 to
// sec20 are the same on every call, so XML saved from one container names panels that the next one
// has too. The list should come in empty, because callers index it from 0.
std::unique_ptr<ContainerWidget> filledContainer(QList<SectionContent::RefPtr>& panels) {
    auto c = std::make_unique<ContainerWidget>();
    c->resize(1200, 800);
    for (int i = 1; i <= panelCount; ++i) {
        const QString title = QString("P%1").arg(i);
        auto sc = SectionContent::newSectionContent(QString("sec%1").arg(i), c.get(), new IconTitleWidget(QIcon(), title),
                                                    new QLabel(title));
        sc->setTitle(title);
        panels.append(sc);
    }
    return c;
}

// Five columns, each split in two rows of two tabs (18 docked panels), and two floating.
QByteArray savedState() {
    QList<SectionContent::RefPtr> p;
    auto c = filledContainer(p);
    c->show();
    SectionWidget* previous = nullptr;
    int next = 0;
    // Each full column uses four panels, so columns 0 to 3 take p[0] to p[15]; the last gets only
    // p[16] and p[17], and the checks on next keep it from touching the two panels meant to float.
    for (int col = 0; col < 5 && next < 18; ++col) {
        // The very first panel has no section to stand beside, hence the centre area with a null
        // section.
        SectionWidget* top = c->addSectionContent(p[next++], previous, previous ? RightDropArea : CenterDropArea);
        c->addSectionContent(p[next++], top, CenterDropArea);
        if (next < 18) {
            SectionWidget* bottom = c->addSectionContent(p[next++], top, BottomDropArea);
            if (next < 18) c->addSectionContent(p[next++], bottom, CenterDropArea);
        }
        previous = top;
    }
    c->addSectionContent(p[18]);
    c->addSectionContent(p[19]);
    c->floatSectionContent(p[18], QRect(100, 100, 300, 200));
    c->floatSectionContent(p[19], QRect(500, 100, 300, 200));
    // Lets pending layout work finish before the state is written.
    QApplication::processEvents();
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    c->saveContainerState(w);
    return xml;
}

// Starts from all twenty panels in one section, an arrangement unlike the saved one, so the
// restore has real work to do. Building, showing and the first round of events stay outside the
// clock.
double restoreKit(const QByteArray& xml) {
    QList<SectionContent::RefPtr> p;
    auto c = filledContainer(p);
    SectionWidget* s = nullptr;
    for (const auto& sc : p) s = c->addSectionContent(sc, s, CenterDropArea);
    c->show();
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    QXmlStreamReader r(xml);
    // Moves the reader onto the root element, where restoreContainerState is to begin; this small
    // parse is part of the measured time.
    r.readNextStartElement();
    const bool ok = c->restoreContainerState(0, r);
    // Timed as well, because layout and painting caused by the restore may only happen when events
    // are processed.
    QApplication::processEvents();
    const double ms = t.nsecsElapsed() / 1e6;
    if (!ok || c->floatings().size() != 2) std::fprintf(stderr, "restore failed\n");
    return ms;
}

// The window owns the docks as their parent, so the raw pointers handed out are valid only while
// the returned window lives.
std::unique_ptr<QMainWindow> dockWindow(std::vector<QDockWidget*>& docks) {
    auto w = std::make_unique<QMainWindow>();
    w->resize(1200, 800);
    w->setCentralWidget(new QLabel("centre"));
    for (int i = 1; i <= panelCount; ++i) {
        auto* d = new QDockWidget(QString("P%1").arg(i), w.get());
        // QMainWindow matches docks by object name when it saves and restores, so these names must
        // be set and equal in every window.
        d->setObjectName(QString("dock%1").arg(i));
        d->setWidget(new QLabel(d->windowTitle()));
        w->addDockWidget(Qt::LeftDockWidgetArea, d);
        docks.push_back(d);
    }
    return w;
}

QByteArray savedDockState() {
    std::vector<QDockWidget*> d;
    auto w = dockWindow(d);
    w->show();
    int next = 0;
    for (int col = 0; col < 5 && next < 18; ++col) {
        QDockWidget* top = d[next++];
        // next has already moved past top, so top is d[next - 1] and the first dock of the
        // previous column lies four before it: in column 1, next is 5, top is d[4] and this is
        // d[0].
        if (col > 0) w->splitDockWidget(d[next - 5], top, Qt::Horizontal);
        w->tabifyDockWidget(top, d[next++]);
        if (next < 18) {
            QDockWidget* bottom = d[next++];
            w->splitDockWidget(top, bottom, Qt::Vertical);
            if (next < 18) w->tabifyDockWidget(bottom, d[next++]);
        }
    }
    d[18]->setFloating(true);
    // Set after floating, since the main window's layout decides the geometry of a docked widget.
    d[18]->setGeometry(100, 100, 300, 200);
    d[19]->setFloating(true);
    d[19]->setGeometry(500, 100, 300, 200);
    QApplication::processEvents();
    return w->saveState();
}

// Keeps the same timed span as restoreKit, restore call plus event processing, so the two medians
// can be compared.
double restoreDocks(const QByteArray& state) {
    std::vector<QDockWidget*> d;
    auto w = dockWindow(d);
    w->show();
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    const bool ok = w->restoreState(state);
    QApplication::processEvents();
    const double ms = t.nsecsElapsed() / 1e6;
    if (!ok || !d[18]->isFloating()) std::fprintf(stderr, "dock restore failed\n");
    return ms;
}

void dragFollow(const QByteArray& xml) {
    QList<SectionContent::RefPtr> p;
    auto c = filledContainer(p);
    for (const auto& sc : p) c->addSectionContent(sc);
    c->show();
    QXmlStreamReader r(xml);
    r.readNextStartElement();
    c->restoreContainerState(0, r);
    QApplication::processEvents();
    c->beginDrag(p[0], c->mapToGlobal(QPoint(10, 10)));
    std::vector<double> steps;
    const QPoint origin = c->mapToGlobal(QPoint(0, 0));
    for (int i = 0; i < 2000; ++i) {
        // Moves 7 right and 13 down each step and wraps inside the 1200x800 container: step 61 is
        // at (427, 793), step 62 at (434, 6). The path thus mixes small moves with jumps across
        // the window.
        const QPoint at = origin + QPoint((i * 7) % 1200, (i * 13) % 800);
        QElapsedTimer t;
        t.start();
        c->dragMoveTo(at);
        QApplication::processEvents();
        steps.push_back(t.nsecsElapsed() / 1e6);
    }
    // Lets go outside the container's top left corner, away from its sections.
    c->endDrag(origin + QPoint(-50, -50));
    std::printf("drag step (overlays follow the cursor): median %.3f ms, max %.3f ms over %zu steps\n",
                median(steps), *std::max_element(steps.begin(), steps.end()), steps.size());
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform says for every window what it cannot do; that is no result.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Drops only warnings with this beginning; all other messages still reach stderr, the
        // failure reports of Qt included.
        if (type != QtWarningMsg || !text.startsWith("This plugin does not support"))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    const QByteArray xml = savedState();
    const QByteArray dockState = savedDockState();
    std::vector<double> kit, docks;
    for (int i = 0; i < runs; ++i) {
        kit.push_back(restoreKit(xml));
        docks.push_back(restoreDocks(dockState));
    }
    // A ratio above 1 means the container is the slower side.
    std::printf("restore 20 panels, 2 floating: container state median %.2f ms; QMainWindow::restoreState median %.2f ms "
                "(ratio %.2f)\n",
                median(kit), median(docks), median(kit) / median(docks));
    dragFollow(xml);
    return 0;
}
