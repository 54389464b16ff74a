/*
 * Exercises single ZvTabItem widgets with no strip around them: their width, their menu, renaming
 * and the signals they send. Menu entries are looked up by name and triggered directly, and a spy
 * on the item catches what comes out. Renaming works on real files in a temporary folder, so
 * title, signal and disk can be compared after each attempt. Menus and message boxes may hold the
 * calling code until they close, so timers set up beforehand inspect and close them.
 */
#include "tab_fixture.hpp"

#include "zelvara/ZxViewBase/custom_action.hpp"
#include "zelvara/ZxViewBase/zv_menu.hpp"
#include "zelvara/ZxViewBase/zx_message_box.hpp"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

int textWidth(const QString& text) {
    // Measured instead of fixed, because the font Qt finds for this family can differ between
    // machines. Family and pixel size must match those of the item, or the expected widths drift.
    QFont font("Source Han Sans CN Regular");
    font.setPixelSize(12);
    return QFontMetrics(font).horizontalAdvance(text);
}

// The texts of the message boxes that opened, each closed as soon as it shows.
struct BoxWatcher {
    QStringList texts;
    QTimer timer;
    BoxWatcher() {
        timer.setInterval(5);
        // Runs inside the event loop of a box that waits for an answer, which lets the rename call
        // return. Closing the box hides it, so the next tick does not record it again. The slot
        // holds this, so a watcher must not be copied or moved.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<ZxMessageBox*>(w); box && box->isVisible()) {
                    texts << box->form()->label()->text();
                    box->close();
                }
        });
        timer.start();
    }
};

void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(ZvTabItem, WidthFollowsTheTitleAndTheIcon) {
    ZvTabItem plain(nullptr, makeRecord("abc.m", "", 2, false));
    EXPECT_EQ(plain.titleButton()->width(), textWidth("abc.m") + 10);
    EXPECT_EQ(plain.width(), textWidth("abc.m") + 47);
    ZvTabItem icon(nullptr, makeRecord("abc.m", "", 2, false, true));
    // An icon adds 10 to the item. The list row below, made with true as third argument, has a
    // width with no text term in it.
    EXPECT_EQ(icon.width(), textWidth("abc.m") + 57);
    ZvTabItem row(nullptr, makeRecord("abc.m", "", 2, false), true);
    EXPECT_EQ(row.width(), 197);
}

TEST(ZvTabItem, RenameChecksTheNameAndTheFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    touch(dir.filePath("abc.m"));
    touch(dir.filePath("other.m"));
    // The cases share one folder and each starts from abc.m, so the one that succeeds must stay
    // last: it moves that file away and nothing puts it back. Names are entered without the
    // extension, so other collides with other.m and 脚本_1 becomes 脚本_1.m. Entering the unchanged
    // name abc ends quietly, with no box and no signal.
    struct Case {
        const char* entered;
        const char* title;
        const char* box;  // empty: no box
        bool renamed;
    } cases[] = {
        {"a b", "abc.m", "无效脚本名！\n请以汉字或字母开头，后跟汉字、字母、数字或下划线。", false},
        {"1abc", "abc.m", "无效脚本名！\n请以汉字或字母开头，后跟汉字、字母、数字或下划线。", false},
        {"x—y", "abc.m", "无效脚本名！\n请以汉字或字母开头，后跟汉字、字母、数字或下划线。", false},
        {"other", "abc.m", "文件名冲突！", false},
        {"abc", "abc.m", "", false},
        {"脚本_1", "脚本_1.m", "", true},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath("abc.m");
        ZvTabItem item(nullptr, makeRecord("abc.m", path, 2, false));
        QSignalSpy renamed(&item, &ZvTabItem::RenameFinished);
        item.action("重命名")->trigger();
        EXPECT_EQ(item.lineEdit()->text(), "abc") << c.entered;
        BoxWatcher boxes;
        item.lineEdit()->setText(QString::fromUtf8(c.entered));
        emit item.lineEdit()->editingFinished();
        EXPECT_EQ(item.titleButton()->text(), QString::fromUtf8(c.title)) << c.entered;
        EXPECT_EQ(boxes.texts, *c.box ? QStringList{QString::fromUtf8(c.box)} : QStringList{}) << c.entered;
        ASSERT_EQ(renamed.size(), c.renamed ? 1 : 0) << c.entered;
        if (c.renamed) {
            EXPECT_EQ(renamed[0][0].toString(), "abc.m");
            EXPECT_EQ(renamed[0][1].toString(), QString::fromUtf8(c.title));
            EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromUtf8(c.title))));
            EXPECT_FALSE(QFile::exists(path));
        } else {
            EXPECT_TRUE(QFile::exists(path)) << c.entered;
        }
    }
}

TEST(ZvTabItem, AFailedRenameOnDiskKeepsTheTitleAndSendsNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No file behind the tab: the rename on disk fails.
    ZvTabItem item(nullptr, makeRecord("abc.m", dir.filePath("abc.m"), 2, false));
    // The title may change only once the file has really moved. No BoxWatcher runs here, so a box
    // that waited for an answer on this path would hang the test.
    QSignalSpy renamed(&item, &ZvTabItem::RenameFinished);
    item.action("重命名")->trigger();
    item.lineEdit()->setText("fresh");
    emit item.lineEdit()->editingFinished();
    EXPECT_EQ(item.titleButton()->text(), "abc.m");
    EXPECT_EQ(renamed.size(), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("fresh.m")));
}

TEST(ZvTabItem, AVariableTabRenamesItsTitleOnlyWithoutTheExtension) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Gives a mistaken rename on disk something to move; without this file the two existence
    // checks at the end could not tell the difference.
    touch(dir.filePath("v"));
    ZvTabItem item(nullptr, makeRecord("v", dir.filePath("v"), 1, false));
    QSignalSpy renamed(&item, &ZvTabItem::RenameFinished);
    item.action("重命名")->trigger();
    item.lineEdit()->setText("w");
    emit item.lineEdit()->editingFinished();
    EXPECT_EQ(item.titleButton()->text(), "w");
    ASSERT_EQ(renamed.size(), 1);
    EXPECT_EQ(renamed[0][1].toString(), "w");
    // No file stands behind a variable tab: nothing on disk moves.
    EXPECT_TRUE(QFile::exists(dir.filePath("v")));
    EXPECT_FALSE(QFile::exists(dir.filePath("w")));
}

TEST(ZvTabItem, MenuEntriesByTypeAndTitle) {
    struct Case {
        int type;
        const char* title;
        bool rename;
        bool duplicate;
    } cases[] = {
        {1, "s.a", false, false},  {1, "c{1}", false, false}, {1, "f(2)", false, false}, {1, "plain", true, true},
        {2, "abc1", false, false}, {2, "abc٣", false, false}, {2, "abc.m", true, false},
    };
    for (const Case& c : cases) {
        ZvTabItem item(nullptr, makeRecord(QString::fromUtf8(c.title), "", c.type, false));
        // Works out the enabled states from type and title. For type 1 a dot, braces or
        // parentheses in the title block both renaming and duplicating; for type 2 a final digit
        // blocks renaming, and the Arabic-Indic digit case shows that this is not limited to 0 to
        // 9.
        item.UpdateMenuState();
        ASSERT_NE(item.action("重命名"), nullptr);
        EXPECT_EQ(item.action("重命名")->isEnabled(), c.rename) << c.title;
        if (c.type == 1) {
            EXPECT_EQ(item.action("生成副本")->isEnabled(), c.duplicate) << c.title;
        }
        EXPECT_EQ(item.action("复制路径") != nullptr, c.type >= 2) << c.title;
    }
    ZvTabItem plain(nullptr, makeRecord("p", "", 0, false));
    QStringList texts;
    for (QAction* a : plain.menu()->actions()) texts << a->objectName();
    EXPECT_EQ(texts, (QStringList{"关闭", "关闭其他", "关闭全部"}));
}

TEST(ZvTabItem, RightClickOnAFileTabEndingInADigitDisablesRename) {
    ZvTabItem item(nullptr, makeRecord("abc1", "", 2, false));
    item.resize(item.width(), 24);
    item.show();
    bool shown = false, enabled = true;
    // Queued before the click because the open menu can hold mouseClick until it is closed. The
    // state is read while the menu is up and UpdateMenuState is not called here, so the right
    // click itself must have refreshed it.
    QTimer::singleShot(20, [&] {
        shown = item.menu()->isVisible();
        enabled = item.action("重命名")->isEnabled();
        item.menu()->close();
    });
    QTest::mouseClick(&item, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(enabled);
    item.SetNoMenu();
    // After SetNoMenu the click can return before the timer fires, and shown is still true from
    // the first click. This flag tells when the second look has happened; the slot also writes to
    // locals, so it must run before the test ends.
    bool looked = false;
    QTimer::singleShot(20, [&] {
        shown = item.menu()->isVisible();
        looked = true;
        item.menu()->close();
    });
    QTest::mouseClick(&item, Qt::RightButton, {}, QPoint(5, 5));
    // A loaded machine may run the timer late: wait for it, not a fixed time.
    for (int i = 0; i < 500 && !looked; ++i) QTest::qWait(10);
    EXPECT_TRUE(looked);
    EXPECT_FALSE(shown);
}

TEST(ZvTabItem, CloseIsReportedAfterTheClickReturns) {
    ZvTabItem item(nullptr, makeRecord("abc.m", "", 2, false));
    QSignalSpy closed(&item, &ZvTabItem::CloseButtonClicked);
    item.closeButton()->click();
    // The signal is queued, not sent from within the click, so a receiver can delete the item
    // without destroying the button while its own click is still running.
    EXPECT_EQ(closed.size(), 0);
    QApplication::processEvents();
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(*closed[0][0].value<TabInfo>().text(), "abc.m");
}

TEST(ZvTabItem, ResizingReportsWhetherItShrank) {
    ZvTabItem item(nullptr, makeRecord("abc.m", "", 2, false));
    item.show();
    // Attached after show() so that only the two text changes are counted. The argument is true
    // when the item became narrower.
    QSignalSpy changed(&item, &ZvTabItem::ItemWidthChangedSmaller);
    item.ChangeText("a.m", "");
    item.ChangeText("a much longer title.m", "");
    ASSERT_EQ(changed.size(), 2);
    EXPECT_TRUE(changed[0][0].toBool());
    EXPECT_FALSE(changed[1][0].toBool());
}

TEST(ZvTabItem, MenuEntriesReportTheRecord) {
    ZvTabItem item(nullptr, makeRecord("v", "/data/v.m", 2, false));
    QSignalSpy open(&item, &ZvTabItem::OpenDir), others(&item, &ZvTabItem::CloseAllWithOneSignal),
        all(&item, &ZvTabItem::CloseAllItemSignal);
    item.action("打开所在位置")->trigger();
    item.action("关闭其他")->trigger();
    item.action("关闭全部")->trigger();
    item.action("复制路径")->trigger();
    // value() falls back to an empty result if a signal never came, so the check fails instead of
    // reading past the end.
    EXPECT_EQ(open.value(0).value(0).toString(), "/data/v.m");
    EXPECT_EQ(others.value(0).value(0).toString(), "/data/v.m");
    EXPECT_EQ(all.size(), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), "/data/v.m");
}

}  // namespace
