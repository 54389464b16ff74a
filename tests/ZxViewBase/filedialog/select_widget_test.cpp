/*
 * Drives the window inside the file dialog: its filter box, recursive switch, button captions,
 * recent-search list and the accept button. Some cases use the bare widget, others go through
 * ZxFileDialog to see the effect on the file model and address bar. The filter pop-up and the
 * search list are made on first use, so the cases check that they are absent before and that the
 * same object serves afterwards. Cases that need real geometry, focus or pop-ups first wait until
 * the window is exposed.
 */
#include "support.hpp"

#include "zelvara/ZxViewBase/zx_list.hpp"
#include "zelvara/ZxViewBase/zx_navi_address.hpp"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

namespace {

using fdtest::Scratch;

QStringList items(QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

TEST(FileSelectWidget, FilterListOperations) {
    ZxFileSelectWidget w;
    QSignalSpy relayed(&w, &ZxFileSelectWidget::SendChangeFileNameCombox);
    w.SetComboxText(false);
    EXPECT_EQ(items(w.fileNameCombox_),
              QStringList({QString::fromUtf8("M文件 （*.m）"), QString::fromUtf8("Txt文件 （*.txt）"),
                           QString::fromUtf8("CSV文件 （*.csv）"), QString::fromUtf8("Mat文件 （*.mat）"),
                           QString::fromUtf8("所有文件 （*.*）")}));
    // Forget whatever filling the box relayed, so the zero below speaks only for the clearing.
    relayed.clear();
    w.ClearAllItem();
    EXPECT_EQ(w.fileNameCombox_->count(), 0);
    EXPECT_EQ(relayed.count(), 0);
    for (const char* t : {"a", "b", "b", "c"}) w.AddComboxItem(t);
    // One call removes both entries with this text.
    w.DeleteComboxItem("b");
    EXPECT_EQ(items(w.fileNameCombox_), QStringList({"a", "c"}));
    // An explicitly hidden box takes no new entries, so "d" is dropped and the count stays 2. The
    // window was never shown, so the earlier additions worked on a box that was not visible
    // either; being hidden is what matters.
    w.fileNameCombox_->hide();
    w.AddComboxItem("d");
    EXPECT_EQ(w.fileNameCombox_->count(), 2);
}

TEST(FileSelectWidget, RecursiveSwitchAndCaptions) {
    ZxFileSelectWidget w;
    w.SetCheckBox(true);
    EXPECT_TRUE(w.recursiveChecked_);
    EXPECT_TRUE(w.checkBox_->styleSheet().contains("select_popup_radio_selected_10.svg"));
    // click() also works on a hidden button, so the switch can be toggled before SetADDPathFile
    // reveals it.
    w.checkBox_->click();
    EXPECT_FALSE(w.recursiveChecked_);
    EXPECT_TRUE(w.checkBox_->styleSheet().contains("select_popup_radio_normal_10.svg"));
    // isHidden() is asked rather than isVisible(), which is false for any child while the window
    // itself is not shown.
    EXPECT_TRUE(w.checkBox_->isHidden());
    w.SetADDPathFile();
    EXPECT_FALSE(w.checkBox_->isHidden());
    EXPECT_FALSE(w.label_->isHidden());
    EXPECT_EQ(w.openPushButton_->text(), QString::fromUtf8("添加"));
    w.SetOpenFile(false);
    EXPECT_EQ(w.openPushButton_->text(), QString::fromUtf8("保存"));
}

class SelectWidget : public Scratch {};

// The window's widgets that Tab reaches, in Tab order.
QList<QWidget*> tabChain(QWidget* window) {
    QList<QWidget*> chain;
    // The focus chain is a ring, so the walk ends when it comes back to the window. The bit test
    // also accepts policies that include Tab, such as Qt::StrongFocus.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) chain.append(w);
    return chain;
}

TEST_F(SelectWidget, FilterPopUpIsMadeWhenFirstOpenedAndPicksAFilter) {
    ZxFileDialog d(OPEN);
    ZxFileSelectWidget* w = d.selectWidget;
    d.ClearAllItem();
    d.AddComboxItem(QString::fromUtf8("M文件 （*.m）"));
    d.AddComboxItem(QString::fromUtf8("所有文件 （*.*）"));
    QSignalSpy picked(w, &ZxFileSelectWidget::SendChangeFileNameCombox);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Recorded before the pop-up exists, to compare with the order after it was opened.
    const QList<QWidget*> tabs = tabChain(w);
    ASSERT_TRUE(tabs.contains(d.filterCombo));
    EXPECT_EQ(w->comboView_, nullptr);
    // The first round creates the pop-up; the second shows that reopening keeps the same view and
    // the same window attributes.
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        d.filterCombo->showPopup();
        QAbstractItemView* view = d.filterCombo->view();
        ASSERT_EQ(view, w->comboView_);
        QWidget* popup = view->window();
        ASSERT_NE(popup, w);
        EXPECT_TRUE(popup->isVisible());
        // Qt::Popup consists of several bits, so the masked flags are compared with the full set
        // instead of being tested for non-zero.
        EXPECT_EQ(popup->windowFlags() & (Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
                  Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        EXPECT_TRUE(popup->testAttribute(Qt::WA_TranslucentBackground));
        EXPECT_EQ(view->model()->rowCount(view->rootIndex()), 2);
        EXPECT_GE(view->sizeHintForRow(0), 24);  // the drop-down's item rule reaches the pop-up
        d.filterCombo->hidePopup();
    }
    // The pop-up is a window of its own: the dialog's Tab order is as before.
    EXPECT_EQ(tabChain(w), tabs);

    d.filterCombo->showPopup();
    QAbstractItemView* view = d.filterCombo->view();
    // The view needs the focus for the keys. Down moves from row 0 to row 1 and Return accepts it,
    // which closes the pop-up.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(view->window()->isVisible());
    EXPECT_EQ(d.filterCombo->currentIndex(), 1);
    ASSERT_FALSE(picked.isEmpty());
    EXPECT_EQ(picked.last().at(0).toString(), QString::fromUtf8("所有文件 （*.*）"));
    // The choice reaches the file model as a bare pattern: the text in brackets, "*.*", turned
    // into "*".
    EXPECT_EQ(d.fileModel->nameFilters(), QStringList{"*"});
    w->close();
}

TEST_F(SelectWidget, RecentSearchListIsMadeWhenFirstShownWithEverySearchSoFar) {
    // The file holds the oldest search first, while the list shows the newest first.
    fdtest::writeAll(searches, "old1\nold2\n");
    ZxFileDialog d(OPEN);
    ZxFileSelectWidget* w = d.selectWidget;
    auto texts = [](ZxList* list) {
        QStringList out;
        for (int i = 0; i < list->RowCount(); ++i) {
            // The stored number of an item must match its row after each refill.
            EXPECT_EQ(list->Data(i).itemNumber, i);
            out << list->Data(i).itemText;
        }
        return out;
    };
    EXPECT_EQ(w->findChild<ZxList*>(QStringLiteral("recentSearchList_")), nullptr);
    // Stored before the list exists.
    d.searchEdit->setText("new");
    d.searchButton->click();
    // The list drops down only under an empty search box, so the text just searched for is
    // removed.
    d.searchEdit->clear();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    emit d.searchEdit->LeftClicked();
    auto* list = w->findChild<ZxList*>(QStringLiteral("recentSearchList_"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list, d.RecentSearchList());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowType(), Qt::ToolTip);
    EXPECT_EQ(texts(list), QStringList({"new", "old2", "old1"}));
    // A click on a row fills the search box.
    emit list->view->clicked(list->model->index(1, 0));
    EXPECT_EQ(d.searchEdit->text(), "old2");
    // Later searches refill the list that now exists.
    d.searchEdit->setText("newer");
    d.searchButton->click();
    // The new search goes on top and the three older ones move down a row.
    EXPECT_EQ(texts(list), QStringList({"newer", "new", "old2", "old1"}));
    w->close();
}

TEST_F(SelectWidget, RecentSearchesDropDownUnderAnEmptySearchBox) {
    ZxFileSelectWidget w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.RecentSearchShow();
    EXPECT_FALSE(w.RecentSearchList()->isVisible());  // no searches yet
    // Writing the file directly is enough, because showing the list reads the searches again.
    fdtest::writeAll(searches, "abc\n");
    w.RecentSearchShow();
    ASSERT_TRUE(w.RecentSearchList()->isVisible());
    EXPECT_EQ(w.RecentSearchList()->height(), 250);
    EXPECT_EQ(w.RecentSearchList()->width(), w.content_->width());
    // The list is a window of its own with screen coordinates, so the lower edge of the content is
    // mapped to the screen before comparing.
    EXPECT_EQ(w.RecentSearchList()->geometry().top(),
              w.content_->mapToGlobal(QPoint(0, 0)).y() + w.content_->height());
    w.searchLineEdit_->setText("x");
    // The list is still open here, so this call has to hide it, not merely refrain from showing
    // it.
    w.RecentSearchShow();
    EXPECT_FALSE(w.RecentSearchList()->isVisible());
}

TEST_F(SelectWidget, FolderSelectionTurnsImportIntoEntering) {
    fdtest::make(work, {"sub/", "d.mat"});
    for (DIALOG mode : {DATA_IN, ADD_SCRIPT}) {
        SCOPED_TRACE(int(mode));
        auto dialog = std::make_unique<ZxFileDialog>(mode);
        ZxFileDialog* d = dialog.get();
        const QString fileCaption = QString::fromUtf8(mode == DATA_IN ? "导入" : "添加");
        EXPECT_EQ(d->openButton->text(), fileCaption);
        // This only queues the step. It runs once GetOpenPath or GetAddPath below has shown the
        // window and entered its loop. A failed ASSERT leaves just the lambda; inLoop then reports
        // the open window and closes it, so the case cannot hang.
        fdtest::inLoop(d, [&] {
            d->addressBar->openPath(work);  // adding starts in the program's folder
            // The model fills in the background, so selecting must wait for both rows, "sub" and
            // "d.mat".
            ASSERT_TRUE(fdtest::waitRows(d->fileModel, work, 2));
            fdtest::select(d, {work + "/sub"});
            EXPECT_EQ(d->openButton->text(), QString::fromUtf8("打开"));
            d->openButton->click();
            // Accepting a folder enters it; the dialog stays open.
            EXPECT_TRUE(d->selectWidget->isVisible());
            EXPECT_EQ(d->addressBar->getPath(), work + "/sub");
            d->addressBar->openPath(work);
            ASSERT_TRUE(fdtest::waitRows(d->fileModel, work, 2));
            fdtest::select(d, {work + "/d.mat"});
            EXPECT_EQ(d->openButton->text(), fileCaption);
            // With a file selected the same button accepts, which ends the loop and lets the call
            // below return.
            d->openButton->click();
        });
        const QStringList got = mode == DATA_IN ? d->GetOpenPath(work, {}) : d->GetAddPath({});
        // Not also the name field joined to the folder entered before.
        EXPECT_EQ(got, QStringList{work + "/d.mat"});
    }
}

}  // namespace
