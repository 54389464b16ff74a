// Choosing a layout re-docks the desktop's five panels: the frame's built-in and custom layouts
// beside QMainWindow::restoreState of five QDockWidgets in the same two arrangements (three
// columns with the editor over the command window; two columns). Both sides are shown; each
// timing includes the event passes that lay out and paint the new arrangement, and the sides
// alternate between the two arrangements so every run changes something.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_zv_io_qt_layouts_bench
#include "desktop_bench.hpp"

#include <zelvara/ZxViewBase/custom_action.hpp>
#include <zelvara/ZxViewBase/zv_menu.hpp>
#include <zelvara/zv_io_qt/main_frame.hpp>
#include <zelvara/zv_io_qt/main_windows.hpp>
#include <zelvara/tarnwing/container_widget.hpp>
#include <zelvara/tarnwing/main_dock_widget.hpp>

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using desktop_bench::median;
using desktop_bench::ms;
using desktop_bench::settle;

struct PlainDocks {
    QMainWindow window;
    QDockWidget *tree, *assistant, *workspace, *editor, *command;

    PlainDocks() {
        window.resize(1600, 900);
        window.setDockNestingEnabled(true);
        // Docks jump to their places: an animation would spread the move over later frames.
        window.setAnimated(false);
        window.setCentralWidget(nullptr);
        auto dock = [this](const char* name) {
            auto* d = new QDockWidget(QString::fromUtf8(name), &window);
            d->setObjectName(QString::fromUtf8(name));
            d->setWidget(new QLabel(QString::fromUtf8(name)));
            return d;
        };
        tree = dock("tree");
        assistant = dock("assistant");
        workspace = dock("workspace");
        editor = dock("editor");
        command = dock("command");
    }
    // Three columns: tree (assistant tabbed behind, hidden), editor over command, workspace.
    QByteArray threeColumns() {
        window.addDockWidget(Qt::LeftDockWidgetArea, tree);
        window.addDockWidget(Qt::LeftDockWidgetArea, editor, Qt::Horizontal);
        window.addDockWidget(Qt::LeftDockWidgetArea, workspace, Qt::Horizontal);
        window.splitDockWidget(editor, command, Qt::Vertical);
        window.tabifyDockWidget(tree, assistant);
        tree->raise();
        assistant->hide();
        window.resizeDocks({tree, editor, workspace}, {296, 1301, 289}, Qt::Horizontal);
        window.resizeDocks({editor, command}, {615, 235}, Qt::Vertical);
        settle();
        return window.saveState();
    }
    // Two columns: tree (assistant tabbed behind, hidden) over workspace, editor over command.
    QByteArray twoColumns() {
        for (QDockWidget* d : {tree, assistant, workspace, editor, command}) window.removeDockWidget(d);
        window.addDockWidget(Qt::LeftDockWidgetArea, tree);
        window.addDockWidget(Qt::LeftDockWidgetArea, editor, Qt::Horizontal);
        window.splitDockWidget(tree, workspace, Qt::Vertical);
        window.splitDockWidget(editor, command, Qt::Vertical);
        window.tabifyDockWidget(tree, assistant);
        for (QDockWidget* d : {tree, workspace, editor, command}) d->show();
        tree->raise();
        assistant->hide();
        window.resizeDocks({tree, editor}, {319, 1573}, Qt::Horizontal);
        settle();
        return window.saveState();
    }
};

double timed(const std::function<void()>& step) {
    QElapsedTimer t;
    t.start();
    step();
    settle();
    return ms(t);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    desktop_bench::answerDataFolder(home);
    QApplication app(argc, argv);

    PlainDocks plain;
    plain.window.show();
    (void)QTest::qWaitForWindowExposed(&plain.window);
    const QByteArray plainThree = plain.threeColumns();
    const QByteArray plainTwo = plain.twoColumns();

    // The peer really moves its docks between the two arrangements.
    ZelvMainWindow frame(nullptr, nullptr, nullptr);
    frame.resize(1600, 900);
    frame.show();
    (void)QTest::qWaitForWindowExposed(&frame);
    ZvMenu viewMenu;
    frame.attachLayoutMenu(&viewMenu);
    frame.chooseTwoColumnLayout();
    settle();
    frame.saveCustomLayoutNamed(QStringLiteral("cols"));
    CustomAction* custom = qobject_cast<CustomAction*>(viewMenu.actions().value(0));
    if (!custom) {
        std::printf("the custom layout was not saved\n");
        return 1;
    }

    plain.window.restoreState(plainThree);
    settle();
    const bool threeOk = plain.workspace->x() > plain.editor->x() && plain.editor->x() > plain.tree->x() &&
                         plain.command->y() > plain.editor->y();
    plain.window.restoreState(plainTwo);
    settle();
    const bool twoOk = plain.workspace->x() == plain.tree->x() && plain.workspace->y() > plain.tree->y() &&
                       plain.command->x() == plain.editor->x() && plain.editor->x() > plain.tree->x();
    if (!threeOk || !twoOk) {
        std::printf("the plain docks did not take the two arrangements (%d %d)\n", int(threeOk), int(twoOk));
        return 1;
    }

    const int runs = 15;
    std::vector<double> builtIn, customRuns, peer;
    for (int r = 0; r < runs; ++r) {
        builtIn.push_back(timed([&] { frame.chooseDefaultLayout(); }));
        builtIn.push_back(timed([&] { frame.chooseTwoColumnLayout(); }));
        frame.chooseDefaultLayout();
        settle();
        customRuns.push_back(timed([&] { frame.chooseCustomLayout(custom); }));
        peer.push_back(timed([&] { plain.window.restoreState(plainThree); }));
        peer.push_back(timed([&] { plain.window.restoreState(plainTwo); }));
        // The colours re-applied half a second after each choice run outside the timings.
        QTest::qWait(600);
    }
    // The start's restore of the last run's arrangement, the floating panels' check included.
    frame.chooseTwoColumnLayout();
    settle();
    frame.centerWidget()->GetDockWidget()->saveLastUserLayout(QStringLiteral("lastLayOut"), frame.layoutConfigPath(),
                                                              frame.saveGeometry());
    std::vector<double> last;
    for (int r = 0; r < runs; ++r) {
        frame.chooseDefaultLayout();
        settle();
        last.push_back(timed([&] { frame.restoreLastLayout(); }));
        QTest::qWait(600);
    }
    std::printf("last run's layout restored at start (ms), median of %d: %.2f\n", runs, median(last));
    std::printf("re-dock five panels (ms), median of %d: built-in layouts %.2f | custom layout %.2f | "
                "QMainWindow::restoreState %.2f | ratios %.2f and %.2f\n",
                runs, median(builtIn), median(customRuns), median(peer), median(builtIn) / median(peer),
                median(customRuns) / median(peer));
    return 0;
}
