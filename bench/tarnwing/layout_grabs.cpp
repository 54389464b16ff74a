// Takes a docking widget of five panels through restores, floating and docking by call, closing
// and reopening a floating panel, putting one away from its window, a sheet change while one
// floats and showing the titles' icon labels. After each step it writes, into a folder: the
// window's and each floating window's grab and each docked title's grab (PNG), the docking state
// (XML), each title's parts' colours and fonts, and the layout saved into one ini file.
// Run it against two builds (LD_LIBRARY_PATH) and compare the folders byte for byte: a change meant
// only to be faster draws, saves and styles the same. Usage: output-folder; offscreen.
#include "zelvara/tarnwing/container_widget.hpp"
#include "zelvara/tarnwing/floating_widget.hpp"
#include "zelvara/tarnwing/main_dock_widget.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <cstdio>
#include <memory>

namespace {

// Drives one docking widget through a fixed script in main, where every step ends in
// Snapshots::take writing what the window looks like and what it would save. Two states captured
// early, a and b, are restored again and again between the other steps, so each restore starts
// from a different arrangement. The steps build on each other: the widget is never rebuilt, so
// moving or dropping one changes the output of those after it. Write failures are gathered in ok
// and do not stop the run.
const QStringList titles = {"文件浏览器", "工作区", "编辑器", "命令行窗口", "历史记录"};

// processEvents alone leaves objects passed to deleteLater alive here, since no event loop runs;
// the second call deletes them at once, so no discarded widget lingers into a grab.
void settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Truncation keeps an earlier run's longer file from leaving a tail. A failed write returns -1 and
// a short one fewer bytes, so both give false; empty input succeeds with an empty file.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A null widget gives "none", so a title that lacks one of the looked-up labels or buttons still
// gets its line in the parts file. The colours are those of the widget's own roles, as in
// #ff0000/#ffffff/font.
QString look(const QWidget* w) {
    if (!w) return "none";
    const QPalette& p = w->palette();
    return QString("%1/%2/%3").arg(p.color(w->foregroundRole()).name(), p.color(w->backgroundRole()).name(),
                                   w->font().toString());
}

// Keeps a reference to the dock, which must outlive it; main declares the dock first for that.
class Snapshots {
public:
    Snapshots(MainDockWidget& dock, const QString& dir) : m_dock(dock), m_dir(dir) {}

    bool take(const char* what) {
        settle();
        ContainerWidget* c = m_dock.findChild<ContainerWidget*>();
        // The counter is padded to two digits so names sort in the order of the steps, and it also
        // keeps repeated labels such as "A" apart. It is raised here, so the files of 00-start go
        // with layout L1 below.
        const QString base = QString("%1/%2-%3").arg(m_dir).arg(m_step++, 2, 10, QChar('0')).arg(what);
        bool ok = m_dock.grab().toImage().save(base + "-main.png");
        int k = 0;
        // The save stands before "&& ok" here and below, so an earlier failure does not skip the
        // remaining files.
        for (FloatingWidget* f : c->floatings()) ok = f->grab().toImage().save(base + QString("-float%1.png").arg(k++)) && ok;
        ok = writeFile(base + ".xml", m_dock.SaveDockState()) && ok;
        QByteArray parts;
        for (const SectionContent::RefPtr& sc : c->contents()) {
            QWidget* title = sc->titleWidget();
            parts += QString("%1 visible=%2 hint=%3x%4\n  title %5\n  label %6\n  icon %7\n  button %8\n")
                         .arg(sc->title())
                         .arg(title->isVisible())
                         .arg(title->sizeHint().width())
                         .arg(title->sizeHint().height())
                         .arg(look(title), look(title->findChild<QLabel*>("titleLabel")),
                              look(title->findChild<QLabel*>("iconLabel")), look(title->findChild<QWidget*>("hideButton")))
                         .toUtf8();
            // Only contents that sectionOf places in a section get a title picture; the text above
            // is written for all of them.
            if (c->sectionOf(sc)) ok = title->grab().toImage().save(base + "-title-" + sc->uniqueName() + ".png") && ok;
        }
        ok = writeFile(base + "-parts.txt", parts) && ok;
        ok = m_dock.saveCustomLayout(QString("L%1").arg(m_step), m_dir + "/layouts.ini", "OUTER") && ok;
        return ok;
    }

private:
    MainDockWidget& m_dock;
    QString m_dir;
    int m_step = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // QApplication has already removed the options it knows, such as -platform, from argc, so only
    // the folder is counted.
    if (argc != 2 || !QDir().mkpath(argv[1])) {
        std::fprintf(stderr, "usage: %s output-folder\n", argv[0]);
        return 2;
    }
    auto dock = std::make_unique<MainDockWidget>();
    dock->resize(1200, 800);
    dock->show();
    SectionWidget* s1 = dock->AddDockWidgetContent(new QLabel(titles[0]), titles[0], nullptr, CenterDropArea);
    dock->AddDockWidgetContent(new QLabel(titles[1]), titles[1], s1, CenterDropArea);
    SectionWidget* s2 = dock->AddDockWidgetContent(new QLabel(titles[2]), titles[2], s1, RightDropArea);
    dock->AddDockWidgetContent(new QLabel(titles[3]), titles[3], s2, BottomDropArea);
    dock->AddDockWidgetContent(new QLabel(titles[4]), titles[4], s2, CenterDropArea);
    settle();
    ContainerWidget* c = dock->findChild<ContainerWidget*>();
    // Copied once, before anything moves, so that p[i] stays the same panel through all later
    // steps. The script counts on this order being that of titles.
    const QList<SectionContent::RefPtr> p = c->contents();
    c->floatSectionContent(p[4], QRect(700, 500, 300, 200));
    Snapshots snap(*dock, QString::fromLocal8Bit(argv[1]));
    bool ok = snap.take("start");
    // State a has p[4] floating and the rest spread over sections; state b, taken below, has p[2]
    // floating and the rest in one section.
    const QByteArray a = dock->SaveDockState();
    // Everything in one section, the editor floating.
    for (int i = 1; i < 5; ++i) c->addSectionContent(p[i], c->sectionOf(p[0]), CenterDropArea);
    c->floatSectionContent(p[2], QRect(700, 500, 300, 200));
    ok = snap.take("rearranged") && ok;
    const QByteArray b = dock->SaveDockState();
    // Restores a, b, a, b, so each restore has to undo the other state.
    for (int i = 0; i < 4; ++i) {
        dock->restoreStateFromXml(i % 2 ? b : a);
        ok = snap.take(i % 2 ? "B" : "A") && ok;
    }
    // Acts first, then takes the snapshot; the run goes on after a failure and reports it in the
    // exit code.
    auto step = [&](const char* what, const auto& action) {
        action();
        ok = snap.take(what) && ok;
    };
    step("float0", [&] { c->floatSectionContent(p[0], QRect(50, 60, 320, 240)); });
    step("redock0", [&] { c->addSectionContent(p[0], c->sectionOf(p[1]), CenterDropArea); });
    step("float1", [&] { c->floatSectionContent(p[1], QRect(80, 60, 320, 240)); });
    step("hidefloat1", [&] { c->hideSectionContent(p[1]); });
    step("showfloat1", [&] { c->showSectionContent(p[1]); });
    step("redock1right", [&] { c->addSectionContent(p[1], c->sectionOf(p[3]), RightDropArea); });
    step("active1", [&] { dock->SetActiveTab(p[1]->title()); });
    step("float3", [&] { c->floatSectionContent(p[3]); });
    step("A2", [&] { dock->restoreStateFromXml(a); });
    step("B2", [&] { dock->restoreStateFromXml(b); });
    step("float0b", [&] { c->floatSectionContent(p[0], QRect(50, 60, 320, 240)); });
    // p[0] is put away while it floats, so the A3 restore has to bring back a closed panel that
    // state a holds docked.
    step("hide0", [&] { c->hideSectionContent(p[0]); });
    step("A3", [&] { dock->restoreStateFromXml(a); });
    step("float2", [&] { c->floatSectionContent(p[2], QRect(50, 60, 320, 240)); });
    // Appended to the present sheet and never taken back, so the red labels apply to every later
    // step too.
    step("restyle", [&] { dock->setStyleSheet(dock->styleSheet() + " SectionWidget QLabel { color: red; }"); });
    step("redock2", [&] { c->addSectionContent(p[2], c->sectionOf(p[0]), CenterDropArea); });
    step("B3", [&] { dock->restoreStateFromXml(b); });
    step("A4", [&] { dock->restoreStateFromXml(a); });
    step("B4", [&] { dock->restoreStateFromXml(b); });
    step("icons", [&] {
        // Needs an iconLabel in every title, as the result of findChild is used unchecked.
        for (const SectionContent::RefPtr& sc : c->contents()) sc->titleWidget()->findChild<QLabel*>("iconLabel")->show();
    });
    step("A5", [&] { dock->restoreStateFromXml(a); });
    if (!ok) std::fprintf(stderr, "some files could not be written\n");
    return ok ? 0 : 1;
}
