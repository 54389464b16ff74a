#include "support.hpp"

#include "zelvara/ZxViewBase/zx_list.hpp"
#include "zelvara/ZxViewBase/zx_navi_address.hpp"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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
    relayed.clear();
    w.ClearAllItem();
    EXPECT_EQ(w.fileNameCombox_->count(), 0);
    EXPECT_EQ(relayed.count(), 0);
    for (const char* t : {"a", "b", "b", "c"}) w.AddComboxItem(t);
    w.DeleteComboxItem("b");
    EXPECT_EQ(items(w.fileNameCombox_), QStringList({"a", "c"}));
    w.fileNameCombox_->hide();
    w.AddComboxItem("d");
    EXPECT_EQ(w.fileNameCombox_->count(), 2);
}

TEST(FileSelectWidget, RecursiveSwitchAndCaptions) {
    ZxFileSelectWidget w;
    w.SetCheckBox(true);
    EXPECT_TRUE(w.recursiveChecked_);
    EXPECT_TRUE(w.checkBox_->styleSheet().contains("select_popup_radio_selected_10.svg"));
    w.checkBox_->click();
    EXPECT_FALSE(w.recursiveChecked_);
    EXPECT_TRUE(w.checkBox_->styleSheet().contains("select_popup_radio_normal_10.svg"));
    EXPECT_TRUE(w.checkBox_->isHidden());
    w.SetADDPathFile();
    EXPECT_FALSE(w.checkBox_->isHidden());
    EXPECT_FALSE(w.label_->isHidden());
    EXPECT_EQ(w.openPushButton_->text(), QString::fromUtf8("添加"));
    w.SetOpenFile(false);
    EXPECT_EQ(w.openPushButton_->text(), QString::fromUtf8("保存"));
}

class SelectWidget : public Scratch {};

TEST_F(SelectWidget, RecentSearchesDropDownUnderAnEmptySearchBox) {
    ZxFileSelectWidget w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.RecentSearchShow();
    EXPECT_FALSE(w.recentSearchList_->isVisible());  // no searches yet
    fdtest::writeAll(searches, "abc\n");
    w.RecentSearchShow();
    ASSERT_TRUE(w.recentSearchList_->isVisible());
    EXPECT_EQ(w.recentSearchList_->height(), 250);
    EXPECT_EQ(w.recentSearchList_->width(), w.content_->width());
    EXPECT_EQ(w.recentSearchList_->geometry().top(),
              w.content_->mapToGlobal(QPoint(0, 0)).y() + w.content_->height());
    w.searchLineEdit_->setText("x");
    w.RecentSearchShow();
    EXPECT_FALSE(w.recentSearchList_->isVisible());
}

TEST_F(SelectWidget, FolderSelectionTurnsImportIntoEntering) {
    fdtest::make(work, {"sub/", "d.mat"});
    for (DIALOG mode : {DATA_IN, ADD_SCRIPT}) {
        SCOPED_TRACE(int(mode));
        auto dialog = std::make_unique<ZxFileDialog>(mode);
        ZxFileDialog* d = dialog.get();
        const QString fileCaption = QString::fromUtf8(mode == DATA_IN ? "导入" : "添加");
        EXPECT_EQ(d->openButton->text(), fileCaption);
        fdtest::inLoop(d, [&] {
            d->addressBar->openPath(work);  // adding starts in the program's folder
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
            d->openButton->click();
        });
        const QStringList got = mode == DATA_IN ? d->GetOpenPath(work, {}) : d->GetAddPath({});
        // Not also the name field joined to the folder entered before.
        EXPECT_EQ(got, QStringList{work + "/d.mat"});
    }
}

}  // namespace
