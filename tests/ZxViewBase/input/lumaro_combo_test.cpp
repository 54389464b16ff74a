/*
 * Tests a combo box whose list mixes given entries, a row for adding a custom entry, and custom
 * entries with a trash area. Item data roles mark the special rows, and the tests find them by
 * these roles. Adding and deleting are announced by signals that the tests record. Mouse tests
 * open the real list and click at positions computed from the row rectangles, while the separator
 * and trash area are also checked directly on the delegate.
 */
#include "input_fixture.hpp"

#include "zelvara/ZxViewBase/input_box.hpp"

#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include <functional>

namespace {

// The proposed names are this text followed by a hyphen and a number.
const QString kBase = QStringLiteral("自定义模型提供者");

class CustomCombo : public InputWindow {
protected:
    // The base SetUp() has to run first, since it creates the window and layout that host() uses.
    // Each test starts with two given entries and no custom ones.
    void SetUp() override {
        InputWindow::SetUp();
        box = new lumaro_comboxWidget;
        box->SetComBoxWidgetProperty(200, 24);
        host(box);
        combo = box->GetCombobox();
        box->SetComBoxContent(QList<QString>{"provider A", "provider B"});
    }

    // Opens the list and clicks row `row` at the point `at` picks in the row's rectangle.
    void clickRow(int row, const std::function<QPoint(const QRect&)>& at = &QRect::center) {
        // The list must be open before visualRect() is asked, so that the rows are laid out. The
        // rectangle is in viewport coordinates, which is why the mouse events go to the viewport.
        combo->showPopup();
        ASSERT_TRUE(combo->view()->isVisible());
        QWidget* viewport = combo->view()->viewport();
        const QPoint pos = at(combo->listView()->visualRect(combo->model()->index(row, 0)));
        QTest::mouseMove(viewport, pos);
        QTest::mousePress(viewport, Qt::LeftButton, {}, pos);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, pos);
    }

    // Finds the row by its flag instead of its text or a fixed index, and returns -1 if no row has
    // it.
    int addRow() const {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemData(i, Qt::UserRole + 1).toBool()) return i;
        return -1;
    }

    lumaro_comboxWidget* box = nullptr;
    lumaro_ComboBox* combo = nullptr;
};

TEST_F(CustomCombo, ListEndsWithTheAddRowBetweenSeparators) {
    // Rows 0 and 1 are the given entries, 2 and 4 the separators, and 3 the add row. Custom
    // entries come after these, so the first one is row 5.
    ASSERT_EQ(combo->count(), 5);
    EXPECT_EQ(combo->itemText(3), "添加自定义模型");
    EXPECT_EQ(addRow(), 3);
    for (int i : {2, 4})
        EXPECT_EQ(combo->itemData(i, Qt::AccessibleDescriptionRole).toString(), "separator");
    // This list holds custom names alone, so the two given entries do not appear in it.
    EXPECT_TRUE(box->GetComboxItemList().isEmpty());
    EXPECT_FALSE(combo->itemIcon(0).isNull());
}

// The lowest free number counts, starting at 1. With -1 and -3 taken the proposal is -2, and with
// -2 and "other" it is -1.
TEST_F(CustomCombo, ProposesTheFirstFreeName) {
    struct Case {
        QList<QString> custom;
        QString proposed;
    } cases[] = {{{}, kBase + "-1"},
                 {{kBase + "-1", kBase + "-3"}, kBase + "-2"},
                 {{kBase + "-2", "other"}, kBase + "-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed.toStdString());
        // Removes the custom rows of the previous case. Going from the end keeps the indexes of
        // the rows still to be visited valid.
        for (int i = combo->count() - 1; i >= 0; --i)
            if (combo->itemData(i, Qt::UserRole + 2).toBool()) combo->removeItem(i);
        for (const QString& name : c.custom) combo->addCustomItem(name);
        EXPECT_EQ(box->GetComboxItemList(), c.custom);
        QSignalSpy add(box, &lumaro_comboxWidget::SighAddCustomModel);
        box->addCustomUserModel();
        ASSERT_EQ(add.count(), 1);
        EXPECT_EQ(add.at(0).at(0).toString(), c.proposed);
    }
}

TEST_F(CustomCombo, AddRowClosesTheListAndKeepsTheEntry) {
    combo->setCurrentIndex(1);
    QSignalSpy add(box, &lumaro_comboxWidget::SighAddCustomModel);
    clickRow(addRow());
    EXPECT_FALSE(combo->view()->isVisible());
    ASSERT_EQ(add.count(), 1);
    EXPECT_EQ(add.at(0).at(0).toString(), kBase + "-1");
    // The add row is an action, not a value, so the entry chosen before must still be current.
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST_F(CustomCombo, TrashAreaAsksForDeletionAndKeepsTheListOpen) {
    combo->addCustomItem("mine");
    const int row = combo->count() - 1;
    combo->setCurrentIndex(0);
    QSignalSpy del(box, &lumaro_comboxWidget::SigDeleteCustomModel);
    // The click only asks for deletion. The row is still there afterwards, and the last part of
    // this test picks it.
    clickRow(row, [](const QRect& r) { return ComboBoxDelegate::trashArea(r).center(); });
    ASSERT_EQ(del.count(), 1);
    EXPECT_EQ(del.at(0).at(0).value<QModelIndex>().row(), row);
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(combo->currentIndex(), 0);
    // The press mark must be gone after the release, before the next click on the row.
    EXPECT_FALSE(combo->delegate()->trashPressed());
    combo->hidePopup();

    // Elsewhere on the row: picked, list closed.
    clickRow(row, [](const QRect& r) { return QPoint(r.left() + 10, r.center().y()); });
    EXPECT_EQ(del.count(), 1);
    EXPECT_EQ(combo->currentIndex(), row);
    EXPECT_FALSE(combo->view()->isVisible());
}

TEST_F(CustomCombo, SeparatorsAreThinGreyLines) {
    const QModelIndex separator = combo->model()->index(2, 0);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 50, 2);
    EXPECT_EQ(combo->delegate()->sizeHint(option, separator), QSize(0, 2));
    EXPECT_GT(combo->delegate()->sizeHint(option, combo->model()->index(0, 0)).height(), 2);
    QImage image(50, 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&image);
        combo->delegate()->paint(&painter, option, separator);
    }
    // Of the 2 pixel height, the upper line is grey and the lower one stays background.
    EXPECT_EQ(image.pixelColor(25, 0), QColor("#cccccc"));
    EXPECT_EQ(image.pixelColor(25, 1), QColor(Qt::white));

    // A click on a separator picks nothing.
    combo->setCurrentIndex(1);
    clickRow(2, [](const QRect& r) { return QPoint(r.center().x(), r.top()); });
    EXPECT_EQ(combo->currentIndex(), 1);
    combo->hidePopup();
}

TEST_F(CustomCombo, WheelAndKeysLeaveTheClosedBoxAlone) {
    // Row 0 is current and another row lies below, so one wheel step, Down, End or a typed P would
    // move a plain QComboBox. Space would open its list.
    combo->setCurrentIndex(0);
    combo->setFocus();
    const QPoint centre = combo->rect().center();
    QWheelEvent wheel(centre, combo->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_P, Qt::Key_Space})
        QTest::keyClick(combo, key);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_FALSE(combo->view()->isVisible());
}

TEST_F(CustomCombo, RowsEndAtTheScrollBar) {
    combo->showPopup();
    lumaro_ComboView* view = combo->listView();
    const QModelIndex first = combo->model()->index(0, 0);
    // QRect::right() is the last pixel inside, hence the -1. For a 200 pixel wide view and left at
    // 0, the row ends at 199, and with a 10 pixel scroll bar at 190.
    EXPECT_EQ(view->visualRect(first).right(), view->visualRect(first).left() + view->width() - 1);
    // 40 more rows make the list long enough for a scroll bar. It is closed and opened again so
    // that it is laid out with the new rows.
    for (int i = 0; i < 40; ++i) combo->addCustomItem(QString("mine %1").arg(i));
    combo->hidePopup();
    combo->showPopup();
    QTest::qWait(50);
    ASSERT_TRUE(view->verticalScrollBar()->isVisible());
    EXPECT_EQ(view->visualRect(first).right(),
              view->visualRect(first).left() + view->width() - view->verticalScrollBar()->width());
    combo->hidePopup();
}

TEST(CustomComboRows, TrashAreaIsTheSixteenPixelSquareAtTheRight) {
    // 175 + 16 = 191 leaves 9 pixels up to the row's end at 200. The square starts 5 pixels below
    // the row's top, 10 + 5 = 15, and is not centred in the height of 30.
    EXPECT_EQ(ComboBoxDelegate::trashArea(QRect(0, 10, 200, 30)), QRect(175, 15, 16, 16));
}

}  // namespace
