/*
 * Exercises the listing widget with its model, rename delegate and context menu, and the dialog's
 * line edit, mainly on real files in a scratch folder. A case makes files, shows the folder and
 * waits for its rows, since an index looked up earlier might not be valid; then it sets a current
 * entry, calls the widget and checks the disk, the clipboard or the signals. Message boxes and
 * menus block the call that opens them, so whatever answers or closes them is a timer set up
 * before that call.
 */
#include "support.hpp"

#include "zelvara/ZxViewBase/zx_message_box.hpp"
#include "zelvara/ZxViewBase/zx_buttons.hpp"
#include "zelvara/ZxViewBase/custom_action.hpp"

#include <QClipboard>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>

namespace {

using fdtest::Scratch;

// Answers the next message box with its confirm (true) or cancel button while in scope; records its text.
struct BoxAnswer {
    // The box runs its own event loop inside the call under test, and this timer still fires
    // there. The text is taken before the click, which closes the box. Once it is set, later boxes
    // are left alone, so one object answers one box; if none appears, the text stays null.
    explicit BoxAnswer(bool confirm) {
        QObject::connect(&poll, &QTimer::timeout, [this, confirm] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<ZxMessageBox*>(w); box && box->isVisible() && text.isNull()) {
                    text = box->form()->label()->text();
                    (confirm ? box->form()->okContainer() : box->form()->cancelContainer())->button->click();
                    return;
                }
        });
        poll.start(10);
    }
    QTimer poll;
    QString text;
};

class Listing : public Scratch {
protected:
    // A failed wait returns from this helper but does not stop the calling case.
    void show(const QString& folder, int rows) {
        widget.resize(700, 400);
        widget.show();
        widget.SetPathShow(folder);
        ASSERT_TRUE(fdtest::waitRows(widget.model_, folder, rows));
    }
    QModelIndex at(const QString& path) { return widget.model_->index(path); }
    ZxFileListShowWidget widget;
};

TEST_F(Listing, ModelTypeSizeAndIconColumns) {
    // data.MAT and data.mat are two files here, so the case needs a file system that tells upper
    // from lower case.
    fdtest::make(work, {"README", "data.MAT", "data.mat", "model.zv", "notes.xls", "sub/"});
    show(work, 6);
    ZxFileListShowModel* m = widget.model_;
    auto text = [&](const char* name, int column) {
        // The path gives the row; the wanted column is then read in that row under the same
        // parent.
        return m->index(m->index(work + "/" + name).row(), column, m->index(work)).data().toString();
    };
    EXPECT_EQ(text("README", 2), QString::fromUtf8("未知格式"));
    EXPECT_EQ(text("README", 3), "1.00 B");
    EXPECT_EQ(text("sub", 2), QString::fromUtf8("文件夹"));
    EXPECT_EQ(text("sub", 3), "");
    EXPECT_EQ(text("data.mat", 2), "mat");

    auto icon = [&](const char* name) {
        return m->data(m->index(work + "/" + name), Qt::DecorationRole).value<QPixmap>().toImage();
    };
    auto resource = [&](const char* kind) {
        return m->GetPixMap(QStringLiteral(":/src/icon_navbar_ %1_normal_16.svg").arg(kind)).toImage();
    };
    // Suffixes are matched with their case: .MAT is not taken for .mat and gets the bk icon.
    EXPECT_EQ(icon("data.MAT"), resource("bk"));
    EXPECT_EQ(icon("data.mat"), resource("mat"));
    // If the resources failed to load, the two comparisons above would hold between empty images;
    // this rules that out.
    EXPECT_NE(resource("mat"), resource("bk"));
    EXPECT_EQ(icon("model.zv"), resource("zv_slx"));
    EXPECT_EQ(icon("notes.xls"), resource("xlsx"));
    EXPECT_EQ(icon("sub"), resource("fileopen"));
    EXPECT_EQ(icon("README").width(), 20);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("名称"));
    EXPECT_EQ(m->headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft));

    widget.SetListShow();
    // The model's icon size and alignment depend on which view is shown: 40 pixels and centred in
    // the list, 20 in the table. Switching views therefore has to update the model as well.
    EXPECT_EQ(icon("README").width(), 40);
    EXPECT_EQ(m->data(m->index(work + "/README"), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_FALSE(widget.listView_->isHidden());
    widget.SetTableShow();
    EXPECT_EQ(icon("README").width(), 20);
}

TEST_F(Listing, NewFolderTakesTheFirstFreeNumber) {
    // A file of a candidate name counts as taken too.
    fdtest::make(work, {"新建文件夹/", "新建文件夹 (1)"});
    show(work, 2);
    widget.CreatFileAtPath(work);
    // The plain name is taken by a folder and (1) by a file, so (2) is the first free one; the
    // next line checks that a single call makes a single folder.
    EXPECT_TRUE(QFileInfo(work + QString::fromUtf8("/新建文件夹 (2)")).isDir());
    EXPECT_FALSE(QFileInfo::exists(work + QString::fromUtf8("/新建文件夹 (3)")));
    EXPECT_TRUE(QFileInfo(work + QString::fromUtf8("/新建文件夹 (1)")).isFile());
}

TEST_F(Listing, PasteNamesCopiesOnceAndSkipsLinesThatNameNothing) {
    fdtest::make(work, {"a.tar.gz", "Makefile", ".cfg", "dest/"});
    // Three rows for four entries, because the hidden .cfg is not listed.
    show(work, 3);
    widget.tableView_->setCurrentIndex(at(work + "/a.tar.gz"));
    widget.Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), work + "/a.tar.gz");
    auto* data = new QMimeData;
    // Mixes a CRLF line end, an empty line and a path that does not exist, none of which may stop
    // the lines after it.
    data->setText(work + "/a.tar.gz\r\n\n" + work + "/Makefile\n" + work + "/.cfg\n" + work + "/nothing-here\n");
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
    widget.Paste();
    // The mark goes before the first dot, not the last: a.tar.gz splits into a and tar.gz. The dot
    // is written even without a suffix, so Makefile gets a trailing one, and .cfg has nothing in
    // front of the mark.
    for (const char* made : {"a-副本.tar.gz", "Makefile-副本.", "-副本.cfg"})
        EXPECT_TRUE(QFileInfo(work + "/" + QString::fromUtf8(made)).isFile()) << made;
    EXPECT_FALSE(QFileInfo::exists(work + QString::fromUtf8("/nothing-here-副本.")));
    // Three originals and three copies; dest is a folder and not counted. Without the Hidden flag
    // .cfg would be missing from the count.
    EXPECT_EQ(QDir(work).entryList(QDir::Files | QDir::Hidden).size(), 6);

    // A second paste finds the copies there and overwrites none.
    fdtest::writeAll(work + QString::fromUtf8("/a-副本.tar.gz"), "edited");
    widget.Paste();
    EXPECT_EQ(fdtest::readAll(work + QString::fromUtf8("/a-副本.tar.gz")), "edited");
    EXPECT_EQ(QDir(work).entryList(QDir::Files | QDir::Hidden).size(), 6);
}

TEST_F(Listing, CopyPutsOneLinePerSelectedRow) {
    fdtest::make(work, {"a.m", "b.m", "c.m"});
    show(work, 3);
    auto* sel = widget.tableView_->selectionModel();
    for (const char* n : {"c.m", "a.m"})
        sel->select(at(work + "/" + n), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    widget.Copy();
    // The lines follow the order of selection, c.m first, not the order of the rows, and there is
    // no newline at the end.
    EXPECT_EQ(QApplication::clipboard()->text(), work + "/c.m\n" + work + "/a.m");
}

TEST_F(Listing, DeleteAsksFirstAndRemovesOnlyTheCurrentEntry) {
    fdtest::make(work, {"tree/x/y.txt", "tree/z.m", "keep.m", "target/inside.m"});
    ASSERT_TRUE(QFile::link(work + "/target", work + "/link"));
    show(work, 4);
    QSignalSpy deleted(&widget, &ZxFileListShowWidget::SendDeletePath);

    widget.tableView_->setCurrentIndex(at(work + "/tree"));
    {
        // Has to exist before DeleteRow, which does not return until the box is answered. The
        // braces end its timer before the next answer is set up.
        BoxAnswer no(false);
        widget.DeleteRow();
        EXPECT_EQ(no.text, QString::fromUtf8("是否删除所选文件？删除后将无法找回！"));
    }
    EXPECT_TRUE(QFileInfo::exists(work + "/tree/x/y.txt"));
    EXPECT_EQ(deleted.count(), 0);
    {
        BoxAnswer yes(true);
        widget.DeleteRow();
    }
    EXPECT_FALSE(QFileInfo::exists(work + "/tree"));
    EXPECT_EQ(deleted.count(), 1);

    // A link to a folder goes itself; the folder it names keeps its content.
    widget.tableView_->setCurrentIndex(at(work + "/link"));
    {
        BoxAnswer yes(true);
        widget.DeleteRow();
    }
    // Asks about the link itself, as exists() would follow it to its target.
    EXPECT_FALSE(QFileInfo(work + "/link").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(work + "/target/inside.m"));

    // With the selection cleared the shown folder is current: nothing goes.
    widget.tableView_->clearSelection();
    // The root index stands for the shown folder, so a delete that took any valid current index
    // would remove the whole scratch folder.
    widget.tableView_->setCurrentIndex(widget.tableView_->rootIndex());
    const int before = deleted.count();
    {
        // Set to confirm, so if a question did come up, the files would not survive merely because
        // it was declined.
        BoxAnswer yes(true);
        widget.DeleteRow();
    }
    EXPECT_TRUE(QFileInfo::exists(work + "/keep.m"));
    EXPECT_TRUE(QFileInfo::exists(work));
    EXPECT_EQ(deleted.count(), before);
}

TEST_F(Listing, SavingACommonFolderTwiceStoresItOnce) {
    fdtest::make(work, {"proj/", "other/"});
    show(work, 2);
    QSignalSpy saved(&widget, &ZxFileListShowWidget::SendNewCommonUsedPath);
    widget.tableView_->setCurrentIndex(at(work + "/proj"));
    widget.SaveCommonUsedPath();
    widget.SaveCommonUsedPath();
    // The second save adds no line and, as the next check shows, sends no signal, so a receiver
    // does not get the same folder twice.
    EXPECT_EQ(fdtest::readAll(common), work + "/proj\n");
    ASSERT_EQ(saved.count(), 1);
    // The signal carries the folder's name first and its full path second.
    EXPECT_EQ(saved.at(0).at(0).toString(), "proj");
    EXPECT_EQ(saved.at(0).at(1).toString(), work + "/proj");
}

TEST_F(Listing, DoubleClickEntersFoldersAndReportsFiles) {
    fdtest::make(work, {"sub/inner.m", "f.m"});
    show(work, 2);
    QSignalSpy entered(&widget, &ZxFileListShowWidget::CurrentPathChanged);
    QSignalSpy opened(&widget, &ZxFileListShowWidget::DoubleClicked);
    // Emits the view's signal directly, which needs no mouse position and tests just the widget's
    // reaction.
    emit widget.tableView_->doubleClicked(at(work + "/f.m"));
    EXPECT_EQ(entered.count(), 0);
    EXPECT_EQ(opened.count(), 1);
    emit widget.tableView_->doubleClicked(at(work + "/sub"));
    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(entered.at(0).at(0).toString(), work + "/sub");
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(widget.model_->filePath(widget.tableView_->rootIndex()), work + "/sub");
    // The hidden view moves along with the shown one, so switching between them stays in the same
    // folder.
    EXPECT_EQ(widget.model_->filePath(widget.listView_->rootIndex()), work + "/sub");
    // An empty path leaves the current entry as it was.
    const QModelIndex before = widget.tableView_->currentIndex();
    widget.SetCurrentIndex(QString());
    EXPECT_EQ(widget.tableView_->currentIndex(), before);
}

// Records every write the delegate makes.
class RecordingModel : public QStandardItemModel {
public:
    // Records the call before the base class handles it, so writing back an unchanged text counts
    // as a write too.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        writes.append(value.toString());
        return QStandardItemModel::setData(index, value, role);
    }
    QStringList writes;
};

TEST(FileDialogDelegates, RenameRefusesOnlyAnExactClash) {
    RecordingModel model;
    for (const char* n : {"a.txt", "b.txt"}) model.appendRow(new QStandardItem(QString::fromLatin1(n)));
    FileSystemShowDelegate delegate(nullptr);
    QLineEdit editor;
    // An unchanged name is neither a clash nor a write. Another row's exact name brings up the box
    // and writes nothing. A.txt differs from a.txt in case alone and is an ordinary rename with
    // one write.
    struct Case {
        const char* typed;
        bool clash;
        int writes;
    } cases[] = {{"a.txt", false, 0}, {"b.txt", true, 0}, {"A.txt", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        model.writes.clear();
        editor.setText(QString::fromLatin1(c.typed));
        // Also present where no box is expected: its text then stays null, which is what the check
        // below compares with.
        BoxAnswer box(true);
        delegate.setModelData(&editor, &model, model.index(0, 0));
        EXPECT_EQ(box.text, c.clash ? QString::fromUtf8("文件名冲突！") : QString());
        EXPECT_EQ(model.writes.size(), c.writes);
        // Gives row 0 its first name back for the next case, since the last rename may have
        // changed it. The model owns the new item and deletes the one it replaces.
        model.setItem(0, new QStandardItem("a.txt"));
    }
}

TEST_F(Listing, RenameInPlaceRenamesOnDisk) {
    fdtest::make(work, {"a.txt"});
    show(work, 1);
    QLineEdit editor;
    editor.setText("A.txt");
    // The delegate just writes to the model; it is the model that renames the file.
    widget.delegate_->setModelData(&editor, widget.model_, at(work + "/a.txt"));
    // Reads the folder's entries instead of testing for existence, which could not tell the two
    // spellings apart where case is ignored.
    EXPECT_TRUE(QDir(work).entryList(QDir::Files).contains("A.txt"));
    EXPECT_FALSE(QDir(work).entryList(QDir::Files).contains("a.txt"));
}

TEST(FileDialogLineEdit, RightClickIsNotALeftClick) {
    MyLineEdit edit;
    edit.show();
    QSignalSpy right(&edit, &MyLineEdit::RightClicked);
    QSignalSpy left(&edit, &MyLineEdit::LeftClicked);
    QTest::mouseClick(&edit, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(right.count(), 1);
    EXPECT_EQ(left.count(), 0);
    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(right.count(), 1);
    EXPECT_EQ(left.count(), 1);
}

}  // namespace

namespace {

// The menu made on its first opening draws the same pixels each time it opens at the same place,
// and a second listing's first opening draws them too.
TEST_F(Listing, ContextMenuDrawsTheSameOnEveryOpening) {
    fdtest::make(work, {"a.txt", "b.m"});
    show(work, 2);
    auto grabs = [&](ZxFileListShowWidget& w) {
        QAbstractItemView* view = w.visibleView();
        const QPoint onRow = view->visualRect(w.model_->index(work + "/a.txt").siblingAtColumn(0)).center();
        QList<QImage> out;
        for (int i = 0; i < 2; ++i) {
            // ShowContextMenu blocks until the menu closes, so the grab is queued first and runs
            // while the menu is open. Without the close() the call would not return.
            QTimer::singleShot(0, [&] {
                out << w.menu_->grab().toImage();
                w.menu_->close();
            });
            w.ShowContextMenu(view, onRow);
        }
        return out;
    };
    const QList<QImage> first = grabs(widget);
    ASSERT_EQ(first.size(), 2);
    // Room for six rows of 24 pixels, 144 in all, so that two equally empty menus cannot pass as
    // the same.
    EXPECT_GE(first[0].height(), 6 * 24);
    EXPECT_EQ(first[0], first[1]);
    ZxFileListShowWidget other;
    other.resize(700, 400);
    other.show();
    other.SetPathShow(work);
    ASSERT_TRUE(fdtest::waitRows(other.model_, work, 2));
    // value(0) gives an empty image if nothing was grabbed, so the comparison fails instead of
    // reading past the list.
    EXPECT_EQ(grabs(other).value(0), first[0]);
}

// The context menu gets its rows on first use: in order, once each however often it opens, sized
// by their own sheet, and enabled by where the click fell.
TEST_F(Listing, ContextMenuRowsJoinOnceInOrder) {
    fdtest::make(work, {"a.txt"});
    show(work, 1);
    QAbstractItemView* view = widget.visibleView();
    const QPoint onRow = view->visualRect(widget.model_->index(work + "/a.txt").siblingAtColumn(0)).center();
    // Near the bottom right corner, well below the single row, so the click hits no entry.
    const QPoint empty(view->viewport()->width() - 5, view->viewport()->height() - 5);
    // The row is clicked again after the empty place, so a state left over from the opening before
    // would show, and so would rows added twice.
    for (const QPoint& pos : {onRow, empty, onRow}) {
        QStringList texts;
        QList<bool> enabled;
        int height = 0;
        QTimer::singleShot(0, [&] {
            for (QAction* a : widget.menu_->actions()) {
                auto* row = qobject_cast<CustomAction*>(a);
                // An action of another kind adds an empty text, so a stray separator would show up
                // in the joined string.
                texts << (row ? row->getText() : QString());
                enabled << a->isEnabled();
                if (row && row->defaultWidget()) height = row->defaultWidget()->minimumHeight();
            }
            widget.menu_->close();
        });
        widget.ShowContextMenu(view, pos);
        EXPECT_EQ(texts.join("|"), QString::fromUtf8("新建|重命名|复制|粘贴|删除|保存为常用路径"));
        const bool onEmpty = pos == empty;
        // On an entry, renaming, copying and deleting are enabled; on empty space, creating and
        // pasting are. The last one is off in both places here.
        EXPECT_EQ(enabled, (QList<bool>{onEmpty, !onEmpty, !onEmpty, onEmpty, !onEmpty, false}));
        EXPECT_EQ(height, 24);
    }
}

}  // namespace
