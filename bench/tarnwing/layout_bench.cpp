// Saving a layout of five panels to an ini file and restoring another one from it, beside
// QMainWindow::saveState and restoreState of five QDockWidgets in a like arrangement (bare, and
// through an ini file as a caller would keep them). All sides run in one program, offscreen:
//   env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE QT_QPA_PLATFORM=offscreen bench/bench_tarnwing_layout_bench
#include "zelvara/tarnwing/container_widget.hpp"
#include "zelvara/tarnwing/main_dock_widget.hpp"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int runs = 101;
const QStringList titles = {"文件浏览器", "工作区", "编辑器", "命令行窗口", "历史记录"};

// Events, then the widgets given up with deleteLater: outside an event loop nothing else
// deletes them, and their deletion is part of the cost.
void settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// [files workspace] beside [editor] over [command window], history floating.
std::unique_ptr<MainDockWidget> dockWidget() {
    auto w = std::make_unique<MainDockWidget>();
    w->resize(1200, 800);
    w->show();
    SectionWidget* s1 = w->AddDockWidgetContent(new QLabel(titles[0]), titles[0], nullptr, CenterDropArea);
    w->AddDockWidgetContent(new QLabel(titles[1]), titles[1], s1, CenterDropArea);
    SectionWidget* s2 = w->AddDockWidgetContent(new QLabel(titles[2]), titles[2], s1, RightDropArea);
    w->AddDockWidgetContent(new QLabel(titles[3]), titles[3], s2, BottomDropArea);
    w->AddDockWidgetContent(new QLabel(titles[4]), titles[4], s2, CenterDropArea);
    settle();
    auto* c = w->findChild<ContainerWidget*>();
    c->floatSectionContent(c->contents()[4], QRect(700, 500, 300, 200));
    settle();
    return w;
}

// The other arrangement: all in one section, the editor floating.
void rearrange(MainDockWidget& w) {
    auto* c = w.findChild<ContainerWidget*>();
    const auto p = c->contents();
    SectionWidget* into = c->sectionOf(p[0]);
    for (int i = 1; i < 5; ++i) c->addSectionContent(p[i], into, CenterDropArea);
    c->floatSectionContent(p[2], QRect(700, 500, 300, 200));
    settle();
}

std::unique_ptr<QMainWindow> dockWindow(bool first, std::vector<QDockWidget*>& d) {
    auto w = std::make_unique<QMainWindow>();
    w->resize(1200, 800);
    w->setCentralWidget(new QLabel("centre"));
    for (int i = 0; i < 5; ++i) {
        auto* dock = new QDockWidget(titles[i], w.get());
        dock->setObjectName(QString("dock%1").arg(i));
        dock->setWidget(new QLabel(titles[i]));
        w->addDockWidget(Qt::LeftDockWidgetArea, dock);
        d.push_back(dock);
    }
    w->show();
    if (first) {
        w->tabifyDockWidget(d[0], d[1]);
        w->splitDockWidget(d[0], d[2], Qt::Horizontal);
        w->splitDockWidget(d[2], d[3], Qt::Vertical);
        d[4]->setFloating(true);
        d[4]->setGeometry(700, 500, 300, 200);
    } else {
        for (int i = 1; i < 5; ++i) w->tabifyDockWidget(d[0], d[i]);
        d[2]->setFloating(true);
        d[2]->setGeometry(700, 500, 300, 200);
    }
    settle();
    return w;
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtWarningMsg || !text.startsWith("This plugin does not support"))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    QTemporaryDir dir(QDir::currentPath() + "/layout-bench-XXXXXX");
    if (!dir.isValid()) return 1;
    const QString templ = dir.filePath("template.ini");
    const QString ini = dir.filePath("layouts.ini");

    // Both arrangements stored once; each run saves the current one and restores the other.
    auto dock = dockWidget();
    dock->saveCustomLayout("A", templ, "OUTER");
    rearrange(*dock);
    dock->saveCustomLayout("B", templ, "OUTER");
    std::vector<QDockWidget*> d;
    auto window = dockWindow(true, d);
    const QByteArray stateA = window->saveState();
    std::vector<QDockWidget*> d2;
    const QByteArray stateB = dockWindow(false, d2)->saveState();

    QByteArray stateXmlA, stateXmlB;
    {
        QSettings s(templ, QSettings::IniFormat);
        stateXmlA = s.value("A/DockingState").toByteArray();
        stateXmlB = s.value("B/DockingState").toByteArray();
    }
    std::vector<double> ours, bare, throughIni, stateOnly;
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        const char* target = i % 2 ? "A" : "B";
        QFile::remove(ini);
        QFile::copy(templ, ini);
        QElapsedTimer t;
        t.start();
        failures += !dock->saveCustomLayout("Saved", ini, "OUTER");
        failures += !dock->restoreCustomLayout(target, ini);
        settle();
        ours.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        failures += dock->SaveDockState().isEmpty();
        failures += !dock->restoreStateFromXml(i % 2 ? stateXmlB : stateXmlA);
        settle();
        stateOnly.push_back(t.nsecsElapsed() / 1e6);
        // Back to where the restore above left it, outside the timing.
        dock->restoreStateFromXml(i % 2 ? stateXmlA : stateXmlB);
        settle();

        const QByteArray& next = i % 2 ? stateA : stateB;
        t.restart();
        const QByteArray saved = window->saveState();
        failures += !window->restoreState(next) || saved.isEmpty();
        settle();
        bare.push_back(t.nsecsElapsed() / 1e6);
        // Back outside the timing, so the restore through the file below changes the
        // arrangement too.
        window->restoreState(i % 2 ? stateB : stateA);
        settle();

        QFile::remove(ini);
        QFile::copy(templ, ini);
        {
            QSettings s(ini, QSettings::IniFormat);
            s.setValue(QString(target) + "/State", next);
            s.sync();
        }
        t.restart();
        {
            QSettings s(ini, QSettings::IniFormat);
            s.setValue("Saved/Geometry", window->saveGeometry());
            s.setValue("Saved/State", window->saveState());
            s.sync();
        }
        {
            QSettings s(ini, QSettings::IniFormat);
            window->restoreGeometry(s.value("Saved/Geometry").toByteArray());
            failures += !window->restoreState(s.value(QString(target) + "/State").toByteArray());
        }
        settle();
        throughIni.push_back(t.nsecsElapsed() / 1e6);
    }
    if (failures) std::fprintf(stderr, "%d operations failed\n", failures);
    std::printf("save + restore a layout of 5 panels (1 floating), medians over %d runs:\n", runs);
    std::printf("  MainDockWidget through the ini file   %.3f ms\n", median(ours));
    std::printf("  QMainWindow saveState/restoreState    %.3f ms (ratio %.2f)\n", median(bare), median(ours) / median(bare));
    std::printf("  the same through an ini file          %.3f ms (ratio %.2f)\n", median(throughIni),
                median(ours) / median(throughIni));
    std::printf("  MainDockWidget max %.3f ms\n", *std::max_element(ours.begin(), ours.end()));
    std::printf("  of it the docking state alone (save + restore, no file) %.3f ms (ratio %.2f to the bare peer)\n",
                median(stateOnly), median(stateOnly) / median(bare));
    return failures ? 1 : 0;
}
