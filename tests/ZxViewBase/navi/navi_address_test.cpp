/*
 * Checks an address bar that splits a folder path into clickable segments, together with the
 * segment widget and a small clickable widget. Setting a path rebuilds the segments, updates the
 * current path, announces it through openDir and records it in a list of recent folders kept in an
 * ini file. Further cases walk the back and forward history, the context menu, typed paths and a
 * file search. The segment tests cover shortened captions and the drop-down list of subfolders.
 * Most cases work in temporary folders, and signals that a user's action would cause are often
 * emitted by hand.
 */
#include "zelvara/ZxViewBase/custom_action.hpp"
#include "zelvara/ZxViewBase/input_box.hpp"
#include "zelvara/ZxViewBase/utils.hpp"
#include "zelvara/ZxViewBase/zv_menu.hpp"
#include "zelvara/ZxViewBase/zx_navi_address.hpp"

#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A bar that keeps its recent folders in a temporary folder of its own. dir is declared before
// bar, so it is created first and removed last; the folder therefore exists for the bar's whole
// life.
struct Bar {
    QTemporaryDir dir;
    ZxCustomNaviAddress bar;

    explicit Bar(int levels = 3) : bar(levels) { bar.setIniPath(dir.path() + "/dirsconfig.ini"); }
    QStringList texts() const {
        QStringList out;
        for (Base* s : bar.segments) out << s->text();
        return out;
    }
    QStringList paths() const {
        QStringList out;
        for (Base* s : bar.segments) out << s->path();
        return out;
    }
};

TEST(ZxCustomNaviAddress, SegmentsOfPaths) {
    struct Case {
        int levels;
        const char* path;
        QStringList texts;
        QStringList paths;
        const char* current;
    };
    // A segment's path runs from the root through its own part and ends in a slash. With 3 levels,
    // /a/b/c/d/e keeps only c, d and e. The empty part in /a//b still makes a segment, with a
    // fixed caption. The current path loses its trailing slash, so "/" becomes an empty string
    // with no segments.
    const Case cases[] = {
        {3, "/home/user/", {"  home", "  user"}, {"/home/", "/home/user/"}, "/home/user"},
        {3, "/a/b/c/d/e", {"  c", "  d", "  e"}, {"/a/b/c/", "/a/b/c/d/", "/a/b/c/d/e/"}, "/a/b/c/d/e"},
        {3, "/", {}, {}, ""},
        {3, "/a//b", {"  a", "此电脑", "  b"}, {"/a/", "/a//", "/a//b/"}, "/a//b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Bar b(c.levels);
        QSignalSpy opened(&b.bar, &ZxCustomNaviAddress::openDir);
        b.bar.setPath(c.path);
        EXPECT_EQ(b.texts(), c.texts);
        EXPECT_EQ(b.paths(), c.paths);
        EXPECT_EQ(b.bar.currentPath, c.current);
        // One openDir per setPath, even for the root, carrying the path without its trailing
        // slash. Going up is possible unless that path is empty.
        ASSERT_EQ(opened.count(), 1);
        EXPECT_EQ(opened.at(0).at(0).toString(), c.current);
        EXPECT_EQ(b.bar.upButton->isEnabled(), QString(c.current) != "");
    }
}

TEST(ZxCustomNaviAddress, RecentFoldersAndHistory) {
    Bar b;
    QTemporaryDir tree;
    const QString one = tree.path() + "/one", two = tree.path() + "/two";
    QDir().mkpath(one);
    QDir().mkpath(two);
    // The first two calls name the same folder, with and without the trailing slash, so it is
    // recorded once. The list runs from oldest to newest.
    b.bar.setPath(one + "/");
    b.bar.setPath(one);
    b.bar.setPath(two);
    EXPECT_EQ(b.bar.recentDirs(), QStringList({one, two}));
    // A separate QSettings object on the same file must read back the same list.
    QSettings ini(b.bar.iniPath, QSettings::IniFormat);
    EXPECT_EQ(ini.value("Group/Array").toStringList(), QStringList({one, two}));

    Bar h;
    // Two opened folders make a history of one, two, with the position at two: back is possible,
    // forward is not. The spy comes later and counts only the button clicks.
    h.bar.openPathWithoutSignal(one);
    h.bar.openPathWithoutSignal(two);
    EXPECT_TRUE(h.bar.backButton->isEnabled());
    EXPECT_FALSE(h.bar.forwardButton->isEnabled());
    QSignalSpy opened(&h.bar, &ZxCustomNaviAddress::openDir);
    h.bar.backButton->click();
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toString(), one);
    EXPECT_TRUE(h.bar.forwardButton->isEnabled());
    h.bar.backButton->click();  // nothing further back
    EXPECT_EQ(opened.count(), 1);
    h.bar.forwardButton->click();
    ASSERT_EQ(opened.count(), 2);
    EXPECT_EQ(opened.at(1).at(0).toString(), two);
    EXPECT_FALSE(h.bar.forwardButton->isEnabled());
}

TEST(ZxCustomNaviAddress, RecentFileLivesWithTheUser) {
    ZxCustomNaviAddress bar;
    const QString data = zelv::utils::path::AppDataPath();
    // Without a data folder the path stays empty; joining anyway would give /dirsconfig.ini in the
    // file system root.
    EXPECT_EQ(bar.iniPath, data.isEmpty() ? QString() : data + "/dirsconfig.ini");
    EXPECT_FALSE(bar.iniPath.startsWith(zelv::utils::path::ApplicationPath() + "/"));
}

TEST(ZxCustomNaviAddress, MenuAndTypedPaths) {
    Bar b;
    // The rows the menu shows when it opens, the same on a second opening.
    for (int opening = 0; opening < 2; ++opening) {
        // Emitted by hand in place of a right click. Two openings would show rows being added
        // again each time.
        emit b.bar.content->customContextMenuRequested(QPoint(2, 2));
        EXPECT_TRUE(b.bar.menu->isVisible());
        QStringList menuTexts;
        for (QAction* a : b.bar.menu->actions())
            if (auto* c = qobject_cast<CustomAction*>(a)) menuTexts << c->getText();
        EXPECT_EQ(menuTexts, QStringList({"复制路径", "编辑路径"}));
        b.bar.menu->close();
    }

    QTemporaryDir tree;
    b.bar.setPath(tree.path());
    QSignalSpy opened(&b.bar, &ZxCustomNaviAddress::openDir);
    QTest::mouseClick(b.bar.content, Qt::LeftButton);
    EXPECT_TRUE(b.bar.isEditMode());
    BaseLineEdit* edit = b.bar.inputBox->GetBaseLineEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), tree.path());
    // Returning on a folder that does not exist ends the editing but keeps the old path and sends
    // no openDir.
    edit->setText(tree.path() + "/no-such-folder");
    emit edit->returnPressed();
    EXPECT_FALSE(b.bar.isEditMode());
    EXPECT_EQ(b.bar.currentPath, tree.path());
    EXPECT_EQ(opened.count(), 0);
}

// The input box is made on first use: the recent folders can come first, and its edit takes the
// tab place after the bar's own buttons, before what the window made after the bar.
TEST(ZxCustomNaviAddress, InputBoxMadeOnFirstUse) {
    QTemporaryDir tree;
    const QString one = tree.path() + "/one";
    QDir().mkpath(one);
    QWidget window;
    auto* bar = new ZxCustomNaviAddress(3, &window);
    // Created after the bar, so it follows the bar in the window's focus chain. The edit made
    // later has to be moved in front of it.
    auto* after = new QLineEdit(&window);
    bar->setIniPath(tree.path() + "/dirsconfig.ini");
    bar->setPath(one);
    EXPECT_FALSE(bar->isEditMode());

    // This click makes the input box and fills its list from the recent folders, so no earlier
    // step may rely on either.
    bar->recentButton->click();
    EXPECT_TRUE(bar->isEditMode());
    ASSERT_NE(bar->pathList, nullptr);
    ASSERT_EQ(bar->pathList->count(), 1);
    EXPECT_EQ(bar->pathList->item(0)->text(), one);
    emit bar->pathList->itemClicked(bar->pathList->item(0));
    EXPECT_FALSE(bar->isEditMode());
    EXPECT_EQ(bar->currentPath, one);

    BaseLineEdit* edit = bar->inputBox->GetBaseLineEdit();
    ASSERT_NE(edit, nullptr);
    // Follows Qt's circular focus chain and skips widgets that take no focus, such as plain
    // containers, so only real stops are compared.
    auto nextFocusable = [](QWidget* w) {
        do w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus);
        return w;
    };
    EXPECT_EQ(nextFocusable(bar->recentButton), edit);
    EXPECT_EQ(nextFocusable(edit), after);
}

TEST(ZxCustomNaviAddress, FindFilesEndsOnLinkCycle) {
    QTemporaryDir tree;
    QDir().mkpath(tree.path() + "/a/b");
    for (const char* f : {"/a/xa.m", "/a/b/xb.m", "/a/b/other.m"}) {
        QFile file(tree.path() + f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The link a/b/up leads back to a, so a search that followed it blindly would go through
    // a/b/up/b/up without end. Each matching file must be found once, under its direct path.
    ASSERT_TRUE(QFile::link(tree.path() + "/a", tree.path() + "/a/b/up"));
    Bar b;
    QStringList found = b.bar.findFiles(tree.path(), "x");
    // Sorted so that the check does not depend on the order in which folders are read.
    found.sort();
    EXPECT_EQ(found, QStringList({tree.path() + "/a/b/xb.m", tree.path() + "/a/xa.m"}));
}

TEST(Base, TextWidthsAndDropDown) {
    Base seg;
    seg.setPath("/x/");
    const QFontMetrics fm(seg.GetPathBtn()->font());
    // Two leading spaces and 12 letters make 14 characters. They are shown whole, yet the button
    // is only as wide as the first 12.
    const QString fourteen = "  abcdefghijkl";
    seg.setText(fourteen);
    EXPECT_EQ(seg.GetPathBtn()->text(), fourteen);
    EXPECT_EQ(seg.GetPathBtn()->width(), fm.horizontalAdvance(fourteen.left(12)));
    // With 16 characters the button shows the first 12 and three dots, while text() still returns
    // the full caption.
    const QString sixteen = "  abcdefghijklmn";
    seg.setText(sixteen);
    EXPECT_EQ(seg.GetPathBtn()->text(), sixteen.left(12) + "...");
    EXPECT_EQ(seg.text(), sixteen);

    struct Case {
        int folders;
        bool capped;
    };
    for (const Case c : {Case{30, true}, Case{5, false}}) {
        SCOPED_TRACE(c.folders);
        QTemporaryDir tree;
        // The number is padded to two digits, giving d00, d01 and so on.
        for (int i = 0; i < c.folders; ++i) QDir().mkpath(tree.path() + QString("/d%1").arg(i, 2, 10, QChar('0')));
        Base s;
        s.setPath(tree.path());
        CustomListWidget* list = s.getPathListPtr();
        QSignalSpy shown(&s, &Base::hidePathListWidget);
        s.GetIconBtn()->click();
        EXPECT_EQ(shown.count(), 1);
        ASSERT_EQ(list->count(), c.folders);
        // The height is one row more than the folders, less 18, up to a cap of 422. With rows of
        // 20 pixels, 5 folders give 6 * 20 - 18 = 102 and a shadow of 110, while 30 folders would
        // give 602 and hit the cap.
        const int r = list->sizeHintForRow(0);
        if (c.capped) {
            EXPECT_GT((c.folders + 1) * r, 422);
            EXPECT_EQ(list->maximumHeight(), 422);
            EXPECT_NE(list->height(), (c.folders + 1) * r - 18);
        } else {
            EXPECT_EQ(list->height(), (c.folders + 1) * r - 18);
            EXPECT_EQ(s.getShadowListPtr()->height(), list->height() + 8);
        }
    }
}

TEST(Base, RootAndVolumesPick) {
    Base root;
    root.setPath("/");
    QSignalSpy changed(&root, &Base::changePath);
    root.GetIconBtn()->click();
    CustomListWidget* list = root.getPathListPtr();
    ASSERT_GT(list->count(), 0);
    emit list->clicked(list->model()->index(0, 0));
    ASSERT_EQ(changed.count(), 1);
    const QString picked = changed.at(0).at(0).toString();
    // The root already ends in a slash, so the picked name must be joined without a second one.
    EXPECT_TRUE(picked.startsWith("/") && !picked.startsWith("//")) << picked.toStdString();

    Base volumes;
    volumes.setPath("");
    QSignalSpy vchanged(&volumes, &Base::changePath);
    volumes.GetIconBtn()->click();
    CustomListWidget* vlist = volumes.getPathListPtr();
    ASSERT_GT(vlist->count(), 0);
    const QString first = vlist->item(0)->text();
    // With an empty path, the picked row's text is sent on as the new path, with no separator put
    // in front.
    emit vlist->clicked(vlist->model()->index(0, 0));
    ASSERT_EQ(vchanged.count(), 1);
    EXPECT_EQ(vchanged.at(0).at(0).toString(), first == "/" ? "/" : first);
}

TEST(CustomWidget, LeftPressOnly) {
    CustomWidget w;
    w.resize(50, 20);
    QSignalSpy pressed(&w, &CustomWidget::doubleClicked);
    // Despite the signal's name, a single left press is enough, with no release or second click; a
    // right press sends nothing.
    QTest::mousePress(&w, Qt::RightButton);
    EXPECT_EQ(pressed.count(), 0);
    QTest::mousePress(&w, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
}

}  // namespace
