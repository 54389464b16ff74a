/*
 * Tests the folder tree beside the listing and the static functions that open dialogs. The tree
 * cases prepare folders and the common-folder file first, then build a dialog from them and follow
 * a click on an item to the address bar and the file model. The static functions block in a loop
 * of their own, so a polling timer cancels the windows they show. Their dialogs stay in static
 * slots after the call, which lets the cases see when a later request destroys them.
 */
#include "support.hpp"

#include "zelvara/ZxViewBase/custom_action.hpp"
#include "zelvara/ZxViewBase/zx_navi_address.hpp"
#include "zelvara/ZxViewBase/zx_tree.hpp"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>

#include <memory>

namespace {

using fdtest::Scratch;

// A dialog over two existing common folders that share the last name "data", with a missing folder
// listed between them.
class Tree : public Scratch {
protected:
    void SetUp() override {
        Scratch::SetUp();
        fdtest::make(work, {"a/data/", "b/data/sub/inner/"});
        // Written before the dialog is constructed, because the tree is built from this file.
        fdtest::writeAll(common, (work + "/a/data\n" + work + "/gone/place\n" + work + "/b/data\n").toUtf8());
        dialog = std::make_unique<ZxFileDialog>(OPEN);
        model = dialog->fileTree->itemModel;
    }
    // Finds a top-level item by its shown text; an invalid index means there is none.
    QModelIndex top(const char* text) {
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 0).data().toString() == QString::fromUtf8(text)) return model->index(r, 0);
        return {};
    }
    // Destroyed after TearDown but before the base's temporary folder, so the dialog is gone
    // before the folders it lists.
    std::unique_ptr<ZxFileDialog> dialog;
    ZxItemModel* model = nullptr;
};

TEST_F(Tree, CommonFoldersShareAnItemByLastNameAndOpenTheLaterLine) {
    QStringList tops;
    for (int r = 0; r < model->rowCount(); ++r) tops << model->index(r, 0).data().toString();
    // The fixed items come first, and both "data" lines share a single item after them.
    EXPECT_EQ(tops, QStringList({QString::fromUtf8("桌面"), QString::fromUtf8("此电脑"),
                                 QString::fromUtf8("当前安装目录"), "data"}));
    // The missing folder left the file at the rebuild.
    EXPECT_EQ(fdtest::readAll(common), work + "/a/data\n" + work + "/b/data\n");

    emit dialog->fileTree->clicked(top("data"));
    EXPECT_EQ(dialog->addressBar->getPath(), work + "/b/data");
    EXPECT_EQ(dialog->fileModel->rootPath(), work + "/b/data");

    // Deleting the item removes only the line it stands for.
    dialog->fileTree->setCurrentIndex(top("data"));
    // DeleteItem works on the current item, so the index is set first.
    dialog->selectWidget->DeleteItem();
    // The line for a/data stays in the file, yet it does not bring the item back into this tree.
    EXPECT_FALSE(top("data").isValid());
    EXPECT_EQ(fdtest::readAll(common), work + "/a/data\n");
}

// The first part of a tree path picks a top-level item and the rest is appended to its folder:
// "/data/sub" gives b/data plus "/sub". The computer stands for "/", so no second slash may
// appear. An unknown first part gives an empty path.
TEST_F(Tree, TreePathsTranslateToFolders) {
    struct Case {
        const char* tree;
        QString path;
    } cases[] = {
        {"/此电脑", "/"},
        {"/此电脑/home/user", "/home/user"},
        {"/当前安装目录", QCoreApplication::applicationDirPath()},
        {"/当前安装目录/x", QCoreApplication::applicationDirPath() + "/x"},
        {"/桌面", QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)},
        {"/data", work + "/b/data"},
        {"/data/sub", work + "/b/data/sub"},
        {"/nothing", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dialog->TransPathToSystemPath(QString::fromUtf8(c.tree)), c.path) << c.tree;
}

TEST_F(Tree, TheComputerOpensTheRootAndItsChildrenTheirFolders) {
    const QModelIndex computer = top("此电脑");
    const QFileInfoList roots = QDir::root().entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::LocaleAware);
    ASSERT_EQ(model->rowCount(computer), roots.size());
    emit dialog->fileTree->clicked(computer);
    EXPECT_EQ(dialog->fileModel->rootPath(), "/");
    // Row 0 serves when the root has no "home"; the checks below hold for whichever child is
    // chosen.
    int home = 0;
    for (int r = 0; r < model->rowCount(computer); ++r)
        if (model->index(r, 0, computer).data().toString() == "home") home = r;
    const QModelIndex child = model->index(home, 0, computer);
    emit dialog->fileTree->clicked(child);
    EXPECT_EQ(dialog->fileModel->rootPath(), "/" + child.data().toString());
    EXPECT_EQ(dialog->addressBar->getPath(), "/" + child.data().toString());
}

TEST_F(Tree, ExpandingPreparesTheNextLevelExceptForTheComputer) {
    const QModelIndex computer = top("此电脑");
    // Called directly, without expanding the view. The computer's children stay empty, so their
    // folders are not read at this point.
    dialog->ResponseForItemExpanded(computer);
    for (int r = 0; r < model->rowCount(computer); ++r)
        EXPECT_EQ(model->rowCount(model->index(r, 0, computer)), 0) << r;

    QModelIndex data = top("data");
    QList<QString> names = {"sub"};
    // Adds "sub" by hand, still without children, although the folder b/data/sub holds "inner" on
    // disk.
    dialog->fileTree->InsertRows(names, data);
    const QModelIndex sub = model->index(0, 0, data);
    ASSERT_EQ(model->rowCount(sub), 0);
    // Expanding "data" fills the level below its children, so "sub" gets its row before it is
    // opened itself.
    dialog->ResponseForItemExpanded(data);
    ASSERT_EQ(model->rowCount(sub), 1);
    EXPECT_EQ(model->index(0, 0, sub).data().toString(), "inner");
}

TEST_F(Tree, OnlyCommonFoldersOfferTheDeleteMenu) {
    dialog->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog->selectWidget));
    ZxTreeWidget* tree = dialog->fileTree;
    // A row under a collapsed item has an empty visualRect, so the computer must be open for its
    // child to have a position.
    tree->expand(top("此电脑"));
    bool menuShown = false;
    QTimer poll;
    // ShowTreeMenu returns only after its menu closes, so the timer notes the menu and closes it
    // from within that call.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (dialog->selectWidget->treeMenu_->isVisible()) {
            menuShown = true;
            dialog->selectWidget->treeMenu_->close();
        }
    });
    poll.start(10);
    struct Case {
        QModelIndex index;
        bool menu;
    } cases[] = {{top("桌面"), false}, {model->index(0, 0, top("此电脑")), false}, {top("当前安装目录"), false},
                 {top("data"), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index.data().toString().toStdString());
        ASSERT_TRUE(c.index.isValid());
        // Cleared for each row, or a menu seen earlier would count for the next item.
        menuShown = false;
        dialog->selectWidget->ShowTreeMenu(tree->visualRect(c.index).center());
        EXPECT_EQ(menuShown, c.menu);
        EXPECT_EQ(dialog->selectWidget->deletePathAction_->isEnabled(), c.menu);
    }
    dialog->closeDialogue();
}

// Cancels every file dialog that shows while in scope, keeping their titles.
struct CancelEach {
    CancelEach() {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<ZxFileSelectWidget*>(w); s && s->isVisible()) {
                    // The title is taken before the click, which hides the window and so keeps it
                    // from being recorded twice.
                    titles << s->GetTitleText();
                    s->cancelPushButton_->click();
                }
        });
        poll.start(10);
    }
    QTimer poll;
    QStringList titles;
};

int liveSelectWindows() {
    int n = 0;
    // topLevelWidgets() includes hidden windows, so a cancelled dialog that still exists is
    // counted.
    for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<ZxFileSelectWidget*>(w) != nullptr;
    return n;
}

class EntryPoints : public Scratch {
protected:
    void TearDown() override {
        // The slots are static and outlive a case. Deleting and nulling them keeps a dialog from
        // reaching the next case; an empty slot is harmless, since deleting null does nothing.
        for (ZxFileDialog** slot : {&ZxPublicFileDialog::zxOpenFileDialog, &ZxPublicFileDialog::zxDataOutWorkSpaceFileDialog}) {
            delete *slot;
            *slot = nullptr;
        }
        Scratch::TearDown();
    }
};

TEST_F(EntryPoints, ARequestDestroysTheSlotsDialogAndItsWindowFirst) {
    CancelEach cancel;
    EXPECT_TRUE(ZxPublicFileDialog::GetOpenPath(work, {}, QString()).isEmpty());
    QPointer<ZxFileDialog> first = ZxPublicFileDialog::zxOpenFileDialog;
    ASSERT_TRUE(first);
    // Stays -1 if the signal never arrives, which tells that apart from a count of zero.
    int windowsAtDestruction = -1;
    // QObject emits destroyed from its own destructor, after ~ZxFileDialog has run. Zero at that
    // moment means the old window is already gone and the new one not yet made.
    QObject::connect(first, &QObject::destroyed, [&] { windowsAtDestruction = liveSelectWindows(); });
    EXPECT_TRUE(ZxPublicFileDialog::GetOpenPath(work, {}, QString::fromUtf8("选择数据")).isEmpty());
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(windowsAtDestruction, 0);
    EXPECT_EQ(liveSelectWindows(), 1);
    // An empty title keeps the default one.
    EXPECT_EQ(cancel.titles, QStringList({QString::fromUtf8("打开"), QString::fromUtf8("选择数据")}));
}

TEST_F(EntryPoints, BothWorkspaceExportsShareOneSlot) {
    CancelEach cancel;
    // The last argument picks the kind of export, 0 for the workspace and 1 for a variable.
    // Cancelling returns an empty path but leaves the dialog in the slot.
    EXPECT_EQ(ZxPublicFileDialog::GetDataOutWorkSpacePath("ws.mat", {}, 0), QString());
    QPointer<ZxFileDialog> first = ZxPublicFileDialog::zxDataOutWorkSpaceFileDialog;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->dialogType, DATA_OUT_WORKSPACE);
    EXPECT_EQ(ZxPublicFileDialog::GetDataOutWorkSpacePath("ws.mat", {}, 1), QString());
    // The second request destroyed the first dialog although its type differs, so the two kinds
    // never exist side by side here.
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(ZxPublicFileDialog::zxDataOutWorkSpaceFileDialog);
    EXPECT_EQ(ZxPublicFileDialog::zxDataOutWorkSpaceFileDialog->dialogType, DATA_OUT_WORKSPACE_VAR);
    EXPECT_EQ(cancel.titles, QStringList({QString::fromUtf8("保存工作区"), QString::fromUtf8("导出变量")}));
}

}  // namespace
