/*
 * Checks the menu widgets without a user: a menu sized by its style sheet, an action with a custom
 * row, a two-state box and a recent-files menu. Each test builds its own objects, calls setters or
 * sends a synthetic event, then reads back labels, layouts, style sheets or grabbed pixels. The
 * CustomAction tests get their action from menuWith, whose returned menu owns it. Pictures and one
 * style sheet are read from the Qt resources under ":/", so these must be linked into the test
 * program.
 */
#include "zelvara/ZxViewBase/custom_action.hpp"
#include "zelvara/ZxViewBase/zv_menu.hpp"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Height of the first item and width of the menu's item row as laid out by the style sheet.
TEST(ZvMenu, ItemSizesFollowTheClasses) {
    // Height value 0 gives 24-pixel items, while 1, 3 and 7 give 32. Width values 0 and 1 fix the
    // item at 180 and 200 pixels; 2 and 5 leave the width free, so the sheet must then hold no
    // min-width at all.
    struct Case {
        int height, width, itemHeight, itemWidth;  // itemWidth 0: no width rule
    } cases[] = {{0, 0, 24, 180}, {1, 0, 32, 180}, {7, 1, 32, 200}, {0, 2, 24, 0}, {3, 5, 32, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << "/" << c.width);
        ZvMenu menu(nullptr, "m", static_cast<HEIGHT_ENUM>(c.height), static_cast<WIDTH_ENUM>(c.width));
        QAction* a = menu.addAction("a");
        menu.addAction("a much longer entry text that is wider than two hundred pixels, surely");
        // The menu is never shown, so its style sheet has to be applied here explicitly; otherwise
        // the geometry below could be measured on unstyled items.
        menu.ensurePolished();
        (void)menu.sizeHint();
        EXPECT_EQ(menu.actionGeometry(a).height(), c.itemHeight);
        const QString sheet = menu.styleSheet();
        EXPECT_EQ(sheet.contains("min-width"), c.itemWidth != 0);
        if (c.itemWidth) {
            EXPECT_TRUE(sheet.contains(QString("max-width: %1px").arg(c.itemWidth)));
        }
        EXPECT_TRUE(menu.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(menu.title(), "m");
    }
}

// Hands the action back through the reference parameter while the menu stays its parent, so the
// pointer is valid only as long as the caller keeps the returned menu.
std::unique_ptr<QMenu> menuWith(CustomAction*& action, QString text, int size = 24) {
    auto menu = std::make_unique<QMenu>();
    action = new CustomAction(text, "Ctrl+C", menu.get(), size);
    menu->addAction(action);
    return menu;
}

// Shown text and stored text are separate: getText returns what fits the 120-pixel label, cut and
// ended with U+2026, while fullText returns the whole string. A text that fits, such as the two
// characters set last, gets no ellipsis.
TEST(CustomAction, LongTextIsShortenedWithAnEllipsis) {
    CustomAction* a = nullptr;
    const QString longText = "一段很长很长很长很长很长很长很长很长的菜单文字";
    auto menu = menuWith(a, longText);
    EXPECT_EQ(a->leftLabel()->width(), 120);
    EXPECT_TRUE(a->getText().endsWith(QChar(0x2026))) << a->getText().toStdString();
    EXPECT_LT(a->getText().size(), longText.size());
    EXPECT_EQ(a->fullText(), longText);
    a->setElideText("复制");
    EXPECT_EQ(a->getText(), "复制");
}

TEST(CustomAction, ShowIconTwiceKeepsOneIconAndOneGap) {
    CustomAction* a = nullptr;
    auto menu = menuWith(a, "复制");
    a->ShowIcon();
    a->ShowIcon();
    QHBoxLayout* row = a->rowLayout();
    int icons = 0, gaps = 0;
    for (int i = 0; i < row->count(); ++i) {
        if (row->itemAt(i)->widget() == a->iconButton()) ++icons;
        // The gap is recognised by its 8-pixel size hint alone, so any other spacer of that width
        // in the row would be counted too.
        if (auto* s = row->itemAt(i)->spacerItem(); s && s->sizeHint().width() == 8) ++gaps;
    }
    EXPECT_EQ(icons, 1);
    EXPECT_EQ(gaps, 1);
    EXPECT_EQ(row->itemAt(0)->widget(), a->iconButton());
    // isHidden tells whether the button itself was hidden; isVisible would be false here in any
    // case, because the menu is never shown.
    EXPECT_FALSE(a->iconButton()->isHidden());
}

TEST(CustomAction, HideRightOnlyForTheSmallSize) {
    for (int size : {24, 32}) {
        CustomAction* a = nullptr;
        auto menu = menuWith(a, "复制", size);
        // Taken before the call so the check is relative: at size 24 one item leaves the layout,
        // at size 32 the call changes nothing.
        const int before = a->rowLayout()->count();
        a->HideRight();
        EXPECT_EQ(a->rightButton()->isHidden(), size == 24) << size;
        EXPECT_EQ(a->rowLayout()->count(), size == 24 ? before - 1 : before) << size;
    }
}

TEST(CustomAction, RightPictureAndItsRemoval) {
    CustomAction* a = nullptr;
    auto menu = menuWith(a, "复制");
    a->SetRightImg(":/src/menu/btn_sysPopup_right_normal_16.svg", 16, 16);
    EXPECT_TRUE(a->GetRigtImageStatus());
    EXPECT_EQ(a->rightButton()->size(), QSize(16, 16));
    a->SetRightImg("", 20, 20);
    EXPECT_FALSE(a->GetRigtImageStatus());
    EXPECT_TRUE(a->rightButton()->text().isEmpty());

    QMenu sub;
    a->setMenu(&sub);
    // A submenu alone turns the status on again; no picture is set in between.
    EXPECT_TRUE(a->GetRigtImageStatus());
    // sub is declared after menu and is therefore destroyed first, so it is detached while both
    // still exist.
    a->setMenu(nullptr);
}

TEST(CustomAction, DisablingWashesTheIconOutAndEnablingReloadsIt) {
    CustomAction* a = nullptr;
    auto menu = menuWith(a, "复制");
    const QString path = ":/src/select_popup_darkbluechoice_selected_10.svg";
    a->SetIcon(path);
    a->ShowIcon();
    const QImage normal = a->iconButton()->icon().pixmap(16, 16).toImage();
    a->setEnabled(false);
    const QImage washed = a->iconButton()->icon().pixmap(16, 16).toImage();
    EXPECT_NE(normal, washed);
    // The centre is dark blue in the picture, much lighter once washed.
    EXPECT_GT(qGray(washed.pixel(8, 2)), qGray(normal.pixel(8, 2)) + 60);
    a->setEnabled(true);
    // The reloaded picture must equal the first one pixel for pixel, so nothing of the washing is
    // carried over into the enabled state.
    EXPECT_EQ(a->iconButton()->icon().pixmap(16, 16).toImage(), normal);
    EXPECT_EQ(a->iconButton()->iconSize(), QSize(17, 17));
}

TEST(CustomAction, HoverLookFollowsEnterAndLeave) {
    CustomAction* a = nullptr;
    auto menu = menuWith(a, "复制");
    a->MouserEnterEvent();
    for (QWidget* w : {a->outline(), static_cast<QWidget*>(a->leftLabel()), static_cast<QWidget*>(a->rightButton())})
        EXPECT_TRUE(w->property("hover").toBool());
    a->MouseLeaveEvent();
    EXPECT_FALSE(a->leftLabel()->property("hover").toBool());
}

TEST(ZxCheckBox, ClickTogglesAndReportsOnce) {
    ZxCheckBox box;
    QSignalSpy spy(&box, &ZxCheckBox::CheckedStateChanged);
    EXPECT_TRUE(box.IsChecked());
    EXPECT_TRUE(box.styleSheet().contains("darkbluechoice_selected"));
    box.resize(10, 10);
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_FALSE(box.IsChecked());
    EXPECT_TRUE(box.styleSheet().contains("choice_normal"));
    EXPECT_EQ(spy.count(), 1);
    // Setting the state from code changes it silently: the signal count stays at the one from the
    // click.
    box.SetCheckBoxState(true);
    EXPECT_TRUE(box.IsChecked());
    EXPECT_EQ(spy.count(), 1);
}

// The table-view sheet that sits beside the check-box pictures; tables apply it, the box does not.
TEST(ZxCheckBox, TableSheetStylesAView) {
    QFile file(":/zx_checkBox.css");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromUtf8(file.readAll());
    for (const char* path : {":/src/select_popup_darkbluechoice_selected_10.svg", ":/src/select_popup_choice_normal_10.svg"})
        EXPECT_TRUE(QFile::exists(path)) << path;

    QStandardItemModel model(3, 2);
    QTableView table;
    table.setModel(&model);
    table.setStyleSheet(sheet);
    table.resize(240, 160);
    table.show();
    table.selectRow(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(table.horizontalHeader()->height(), 25);
    const QImage image = table.grab().toImage();
    const auto cellColour = [&](int row) {
        // visualRect is relative to the viewport, but the grabbed image covers the whole table
        // including its headers, so the cell is shifted by the viewport's position. The model's
        // cells are empty, so the centre pixel shows plain background.
        const QRect cell = table.visualRect(model.index(row, 1)).translated(table.viewport()->pos());
        return QColor(image.pixel(cell.center()));
    };
    EXPECT_EQ(cellColour(0), QColor("pink"));
    EXPECT_EQ(cellColour(1), QColor("#FFFFFF"));
    EXPECT_EQ(QColor(image.pixel(table.horizontalHeader()->geometry().center())), QColor("#EFF4F9"));

    ZxCheckBox box;
    EXPECT_FALSE(box.styleSheet().contains("QTableView"));
}

TEST(ZvRecentMenu, EmptyAfterClear) {
    ZvRecentMenu menu;
    EXPECT_TRUE(menu.actions().isEmpty());
    menu.clearRecentFiles();
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_TRUE(menu.actions()[0]->isSeparator());
    EXPECT_EQ(menu.actions()[1]->text(), "无记录...");
    EXPECT_EQ(menu.height(), 37);
}

TEST(ZvRecentMenu, KeepsTheLastTenNumbered) {
    ZvRecentMenu menu;
    for (int i = 1; i <= 11; ++i) menu.addFile(QString("/tmp/f%1.m").arg(i));
    const auto acts = menu.actions();
    // Ten files, one separator and one clear row. The eleventh file pushed out /tmp/f1.m, so row 0
    // reads number 1 with f2 and row 9 reads number 10 with f11.
    ASSERT_EQ(acts.size(), 12);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(acts[i]->text(), QString("%1\u3001/tmp/f%2.m").arg(i + 1).arg(i + 2));
    EXPECT_TRUE(acts[10]->isSeparator());
    // Ten entries add 320 pixels to the 37 of the empty menu, 32 for each.
    EXPECT_EQ(menu.height(), 357);

    QSignalSpy spy(&menu, &ZvRecentMenu::openPath);
    acts[2]->trigger();
    ASSERT_EQ(spy.count(), 1);
    // Row 2 shows "3" in front of its path, but the signal carries the bare path.
    EXPECT_EQ(spy[0][0].toString(), "/tmp/f4.m");
}

TEST(ZvRecentMenu, DuplicatesAndRebuildsDoNotLeakActions) {
    ZvRecentMenu menu;
    menu.addFile("/a");
    menu.addFile("/a");
    EXPECT_EQ(menu.recentFiles().size(), 2);
    EXPECT_EQ(menu.actions()[1]->text(), "2\u3001/a");
    // Rebuilding deletes the old entries: only the shown ones and the menu's own action remain.
    EXPECT_EQ(menu.findChildren<QAction*>(Qt::FindDirectChildrenOnly).size(), menu.actions().size() + 1);
    // The clear row clears the list once the event loop runs.
    menu.actions().last()->trigger();
    // A rebuild deletes the old entries, the clear row among them. Deferring the clear lets the
    // triggered action finish emitting before it is destroyed, which is why the list is checked
    // only after this call.
    QCoreApplication::processEvents();
    EXPECT_TRUE(menu.recentFiles().isEmpty());
    EXPECT_EQ(menu.height(), 37);
}

}  // namespace
