/*
 * Drives the file dialog through its blocking calls GetOpenPath, GetSavePath and GetAddPath and
 * checks the paths they return. The steps a user would take are handed to fdtest::inLoop first and
 * run once the dialog's own loop is going, so they must come before the blocking call and end by
 * accepting or closing, or the call would not return. Steps that select entries first wait for the
 * listing to fill. The folder walks, the search and the recent searches are called directly,
 * without a loop.
 */
#include "support.hpp"

#include "zelvara/ZxViewBase/zx_list.hpp"
#include "zelvara/ZxViewBase/zx_navi_address.hpp"
#include "zelvara/ZxViewBase/zx_tree.hpp"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>

#include <memory>

namespace {

using fdtest::Scratch;

class Dialog : public Scratch {
protected:
    // Replaces the dialog of the previous step, so a pointer from an earlier call dangles
    // afterwards. The new dialog is built before the old one is destroyed.
    ZxFileDialog* make(DIALOG mode) {
        dialog = std::make_unique<ZxFileDialog>(mode);
        return dialog.get();
    }
    // Waits inside the loop until the listing shows `rows` entries of the address bar's folder.
    void waitListed(int rows) {
        // A failed assertion leaves just this helper; the calling step goes on, so the dialog
        // still gets closed.
        ASSERT_TRUE(fdtest::waitRows(dialog->fileModel, dialog->currentPath, rows))
            << dialog->currentPath.toStdString() << " rows "
            << dialog->fileModel->rowCount(dialog->fileModel->index(dialog->currentPath));
    }
    std::unique_ptr<ZxFileDialog> dialog;
};

TEST_F(Dialog, CancelAndTheTitleBarCloseGiveNothing) {
    fdtest::make(work, {"a.m", "sub/"});
    for (bool byTitleBar : {false, true}) {
        SCOPED_TRACE(byTitleBar);
        // Reads the member when it runs, not when it is made, so one closer serves each of the
        // three dialogs below.
        auto closer = [&] {
            if (byTitleBar) dialog->selectWidget->titleBar()->closeButton()->click();
            else dialog->cancelButton->click();
        };
        ZxFileDialog* d = make(OPEN);
        fdtest::inLoop(d, [&] {
            waitListed(2);
            fdtest::select(d, {work + "/a.m"});
            // Something is chosen and named before closing, so the empty result shows that the
            // choice is thrown away.
            EXPECT_EQ(d->fileNameEdit->text(), "a.m");
            closer();
        });
        EXPECT_TRUE(d->GetOpenPath(work, {}).isEmpty());

        d = make(ADD_PATH);
        d->SetCheckBox(true);
        fdtest::inLoop(d, [&] {
            d->addressBar->openPath(work);
            // One row of the two entries: this mode lists sub and leaves out a.m.
            waitListed(1);
            fdtest::select(d, {work + "/sub"});
            closer();
        });
        EXPECT_TRUE(d->GetAddPath({}).isEmpty());

        d = make(SAVE);
        fdtest::inLoop(d, closer);
        EXPECT_EQ(d->GetSavePath("data", {}, work), QString());
    }
}

TEST_F(Dialog, SaveBuildsTheNameFromTheFilter) {
    fdtest::make(work, {"sub/", "x.mat"});
    // The brackets are full-width characters, so the suffix has to be found between those and not
    // between ASCII ones.
    const QStringList filters = {QString::fromUtf8("Mat文件 （*.mat）"), QString::fromUtf8("所有文件 （*.*）")};
    // The filter's suffix is added unless the name already ends in it, and it never replaces
    // another one: with *.mat, data.txt becomes data.txt.mat, while data.mat stays. The *.* filter
    // adds nothing, so data stays data.
    struct Case {
        const char* typed;
        int filter;
        const char* placeholder;
        bool intoSub;
        const char* expected;
    } cases[] = {
        {"data", 0, "", false, "/data.mat"},
        {"data.mat", 0, "", false, "/data.mat"},
        {"data.txt", 0, "", false, "/data.txt.mat"},
        {"data.txt", 1, "", false, "/data.txt"},
        {"data", 1, "", false, "/data"},
        {"", 0, "untitled", false, "/untitled.mat"},
        {"data", 0, "", true, "/sub/data.mat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " filter " + std::to_string(c.filter));
        ZxFileDialog* d = make(SAVE);
        d->fileNameEdit->setPlaceholderText(QString::fromUtf8(c.placeholder));
        fdtest::inLoop(d, [&] {
            d->filterCombo->setCurrentIndex(c.filter);
            // A folder selected in the listing becomes the target, so data ends up as
            // /sub/data.mat.
            if (c.intoSub) {
                waitListed(2);
                fdtest::select(d, {work + "/sub"});
                // Choosing a folder keeps the typed name.
                EXPECT_EQ(d->fileNameEdit->text(), QString::fromUtf8(c.typed));
            }
            d->openButton->click();
        });
        EXPECT_EQ(d->GetSavePath(QString::fromUtf8(c.typed), filters, work), work + QString::fromUtf8(c.expected));
    }
}

TEST_F(Dialog, ReturnAndEnterInTheNameFieldAccept) {
    fdtest::make(work, {"a.m", "b.m"});
    // The main Return key and the keypad's Enter have different key codes, and the field must take
    // both.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        ZxFileDialog* d = make(OPEN);
        fdtest::inLoop(d, [&] {
            waitListed(2);
            fdtest::select(d, {work + "/b.m"});
            QTest::keyClick(d->fileNameEdit, Qt::Key(key));
        });
        EXPECT_EQ(d->GetOpenPath(work, {}), QStringList{work + "/b.m"});

        d = make(SAVE_AS);
        fdtest::inLoop(d, [&] { QTest::keyClick(d->fileNameEdit, Qt::Key(key)); });
        // SAVE_AS goes through the same call as SAVE.
        EXPECT_EQ(d->GetSavePath("out.txt", {QString::fromUtf8("所有文件 （*.*）")}, work), work + "/out.txt");
    }
}

TEST_F(Dialog, OpenCollectsTheSelectionInItsOrder) {
    fdtest::make(work, {"a.m", "b.m", "c.m", "sub/"});
    // The folder shown is current, not chosen: accepting with nothing selected opens nothing.
    ZxFileDialog* d = make(OPEN);
    fdtest::inLoop(d, [&] {
        waitListed(4);
        d->openButton->click();
    });
    EXPECT_EQ(d->GetOpenPath(work, {}), QStringList());

    d = make(OPEN);
    fdtest::inLoop(d, [&] {
        waitListed(4);
        // Neither alphabetical nor row order, so a result sorted on the way would be noticed.
        fdtest::select(d, {work + "/c.m", work + "/a.m", work + "/b.m"});
        EXPECT_EQ(d->fileNameEdit->text(), "c.m;a.m;b.m");
        d->openButton->click();
    });
    EXPECT_EQ(d->GetOpenPath(work, {}), QStringList({work + "/c.m", work + "/a.m", work + "/b.m"}));

    d = make(OPEN_ONLY_DIR);
    fdtest::inLoop(d, [&] {
        // Of the four entries just the folder is listed in this mode.
        waitListed(1);
        fdtest::select(d, {work + "/sub"});
        d->openButton->click();
    });
    EXPECT_EQ(d->GetOpenPath(work, {QString::fromUtf8("M文件 （*.m）")}), QStringList{work + "/sub"});
    // The filters passed in are ignored when folders are chosen: the box stays empty, and so there
    // is no suffix to derive.
    EXPECT_EQ(d->filterCombo->count(), 0);
    EXPECT_EQ(d->TransComboBoxTextToSuffix(), "");
}

TEST_F(Dialog, AddPathGivesTheFoldersThenTheShownOneThenSubFoldersDepthFirst) {
    fdtest::make(work, {"p/q/r/", "p/s/", "t/", "f.m"});
    // A link back to an ancestor is listed once and not entered.
    ASSERT_TRUE(QFile::link(work + "/p", work + "/p/q/back"));
    for (bool recursive : {false, true}) {
        SCOPED_TRACE(recursive);
        ZxFileDialog* d = make(ADD_PATH);
        d->SetCheckBox(recursive);
        fdtest::inLoop(d, [&] {
            d->addressBar->openPath(work);
            waitListed(2);
            fdtest::select(d, {work + "/p", work + "/t"});
            // Unlike files, folders chosen here are not written into the name field.
            EXPECT_EQ(d->fileNameEdit->text(), "");
            d->openButton->click();
        });
        const QStringList got = d->GetAddPath({QString::fromUtf8("M文件 （*.m）")});
        EXPECT_EQ(d->filterCombo->count(), 0);
        // Keeps the comparisons below from working on a list that is too short.
        ASSERT_GE(got.size(), 3);
        // The shown folder carries a trailing slash, the chosen ones do not.
        EXPECT_EQ(got.mid(0, 3), QStringList({work + "/p", work + "/t", work + "/"}));
        if (!recursive) {
            EXPECT_EQ(got.size(), 3);
            continue;
        }
        const QStringList below = got.mid(3);
        const QStringList expected = {work + "/p/q", work + "/p/q/r", work + "/p/q/back", work + "/p/s"};
        // Compared as sets because the order among siblings is left open; the size check after it
        // catches a duplicate, which the sets would hide.
        EXPECT_EQ(QSet<QString>(below.begin(), below.end()), QSet<QString>(expected.begin(), expected.end()));
        EXPECT_EQ(below.size(), expected.size());
        // Depth first: q's sub-folders come right after q.
        const qsizetype q = below.indexOf(work + "/p/q");
        ASSERT_GE(q, 0);
        // Guards the indexing below: with four entries q can stand at 0 or 1 but no later. Its two
        // children, r and back, may come in either order.
        ASSERT_LE(q + 2, below.size() - 1);
        EXPECT_TRUE(below[q + 1].startsWith(work + "/p/q/"));
        EXPECT_TRUE(below[q + 2].startsWith(work + "/p/q/"));
    }
}

TEST_F(Dialog, IterateEndsOnLinkCyclesAndAddsEachFolderOnce) {
    fdtest::make(work, {"top/a/b/", "top/c/"});
    ASSERT_TRUE(QFile::link(work + "/top", work + "/top/a/b/up"));
    ASSERT_TRUE(QFile::link(work + "/top/a", work + "/top/c/side"));
    ZxFileDialog* d = make(ADD_PATH);
    // The walk appends to this list. The folder put in beforehand must not be added again when the
    // walk reaches it.
    d->selectedPaths = {work + "/top/c"};
    d->GetIteratePath(work + "/top");
    const QStringList got = d->selectedPaths;
    EXPECT_EQ(got.count(work + "/top/c"), 1);
    // The side link leads to a folder not on its own walk: it is entered, its content listed.
    for (const char* p : {"/top/a", "/top/a/b", "/top/a/b/up", "/top/c/side", "/top/c/side/b", "/top/c/side/b/up"})
        EXPECT_EQ(got.count(work + QString::fromLatin1(p)), 1) << p;
    // The folder set beforehand plus the six above. Both up links lead back to top, an ancestor on
    // the walk, so they are listed and not followed; the start folder itself is not added.
    EXPECT_EQ(got.size(), 7);
}

TEST_F(Dialog, SearchFilePathFindsExactNamesAndEndsOnLinkCycles) {
    fdtest::make(work, {"s/x/target.m", "s/y/target.m/deeper/target.m", "s/z/Target.m"});
    ASSERT_TRUE(QFile::link(work + "/s", work + "/s/x/loop"));
    ZxFileDialog* d = make(OPEN);
    d->SearchFilePath(work + "/s", "target.m");
    QStringList found;
    // A result holds the folder that contains the match, not the path of the match.
    for (const searchFileStr& r : d->searchResults) found << r.folderPath;
    // A matching folder is not entered; the match is case-sensitive.
    EXPECT_EQ(found, QStringList({work + "/s/x", work + "/s/y"}));
    EXPECT_EQ(d->addressBar->getPath(), work + "/s");
}

TEST_F(Dialog, FiltersLimitFilesAndSearchSetsThePattern) {
    fdtest::make(work, {"a.m", "abc.m", "b.txt", "sub/"});
    const QStringList filters = {QString::fromUtf8("M文件 （*.m）"), QString::fromUtf8("所有文件 （*.*）")};
    ZxFileDialog* d = make(OPEN);
    fdtest::inLoop(d, [&] {
        waitListed(3);  // a.m, abc.m and the folder
        EXPECT_EQ(d->fileModel->nameFilters(), QStringList{"*.m"});
        d->filterCombo->setCurrentIndex(1);
        // The *.* of the filter becomes a bare *, so names without a dot are shown too.
        EXPECT_EQ(d->fileModel->nameFilters(), QStringList{"*"});
        waitListed(4);

        d->filterCombo->setCurrentIndex(0);
        d->searchEdit->setText("abc");
        // The typed text and the chosen suffix are combined, so a search stays within the file
        // type.
        EXPECT_EQ(d->fileModel->nameFilters(), QStringList{"*abc*.m"});
        // With AllDirs Qt lists folders whatever the name patterns are; with Dirs they have to
        // match as well. Searching switches to Dirs, so a folder like sub, which does not match,
        // disappears.
        EXPECT_TRUE(d->fileModel->filter() & QDir::Dirs);
        EXPECT_FALSE(d->fileModel->filter() & QDir::AllDirs);
        d->searchEdit->clear();
        // Emptying the field restores the chosen filter, folders visible again.
        EXPECT_EQ(d->fileModel->nameFilters(), QStringList{"*.m"});
        EXPECT_TRUE(d->fileModel->filter() & QDir::AllDirs);
        d->filterCombo->setCurrentIndex(1);
        d->searchEdit->setText("abc");
        // No suffix is added under the all-files filter.
        EXPECT_EQ(d->fileModel->nameFilters(), QStringList{"*abc*"});
        d->cancelButton->click();
    });
    d->GetOpenPath(work, filters);
    // Typing searched; only the search button and a finished edit store the text.
    EXPECT_FALSE(QFile::exists(searches));
    d->searchEdit->setText("abc");
    // Outside the loop, since neither storing the text nor the click needs the dialog to be
    // running.
    d->searchButton->click();
    EXPECT_EQ(fdtest::readAll(searches), "abc\n");
}

TEST_F(Dialog, RecentSearchesShowTheLastTenNewestFirst) {
    QByteArray lines;
    // The file holds the oldest search first. Of eleven lines, s1 falls out and the remaining ten
    // are shown in reverse, from s11 down to s2.
    for (int i = 1; i <= 11; ++i) lines += "s" + QByteArray::number(i) + "\n";
    fdtest::writeAll(searches, lines);
    ZxFileDialog* d = make(OPEN);
    ASSERT_EQ(d->RecentSearchList()->RowCount(), 10);
    EXPECT_EQ(d->RecentSearchList()->Data(0).itemText, "s11");
    EXPECT_EQ(d->RecentSearchList()->Data(9).itemText, "s2");
    // Item numbers count from 0 at the newest entry, in step with the rows.
    EXPECT_EQ(d->RecentSearchList()->Data(9).itemNumber, 9);
}

}  // namespace
