/*
 * Checks a menu bar whose buttons open menus, and a tool bar that has a style object of its own.
 * The menu bar tests add buttons, read layout, size and style sheet back through the bar, then
 * open a menu and look at it from a timer while it is up. The tool bar test changes the handle
 * settings in sequence, because what is shown depends on the icon set earlier, and then destroys
 * the bar to see when its style goes.
 */
#include "zelvara/ZxViewBase/custom_menubar.hpp"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QSpacerItem>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(CustomMenubar, ButtonsLeftToRightThenTheSpacer) {
    CustomMenubar bar;
    QMenu file, edit;
    bar.addMenuBtn("File", &file);
    bar.addMenuBtn("Edit", &edit);
    bar.resize(400, 32);
    bar.show();
    QHBoxLayout* layout = bar.layoutOfButtons();
    // Two buttons and the spacer, which stays last although both buttons were added after the bar
    // was built. The assert also keeps itemAt(2) from returning null below.
    ASSERT_EQ(layout->count(), 3);
    EXPECT_EQ(layout->itemAt(2)->spacerItem(), bar.spacer());
    EXPECT_EQ(layout->spacing(), 10);
    EXPECT_EQ(layout->contentsMargins(), QMargins(0, 6, 0, 6));
    const char* texts[] = {"File", "Edit"};
    // Starts at -1 so that a first button at x = 0 still passes the strict comparison.
    int lastRight = -1;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(texts[i]);
        auto* button = qobject_cast<QPushButton*>(layout->itemAt(i)->widget());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), texts[i]);
        // The width is the text's advance plus 20. The height of 20 is what the 6 pixel margins
        // leave of a 32 pixel bar.
        EXPECT_EQ(button->size(), QSize(QFontMetrics(button->font()).horizontalAdvance(texts[i]) + 20, 20));
        EXPECT_GT(button->x(), lastRight);
        // QRect::right() is the last column inside the button, so a greater x for the next one
        // means no overlap.
        lastRight = button->geometry().right();
        EXPECT_EQ(button->objectName(), "menuBtn");
        EXPECT_EQ(button->property("clicktn").toString(), "TwoAry");
        EXPECT_TRUE(button->isCheckable());
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(button->styleSheet().isEmpty());
        EXPECT_EQ(button->styleSheet(), bar.styleOfButtons());
    }
    EXPECT_EQ(file.focusPolicy(), Qt::NoFocus);

    QFont big = bar.actions()[0].button->font();
    // Three times the size would clearly change the text width, so an unchanged button size shows
    // that a new font does not resize the buttons.
    big.setPointSize(big.pointSize() * 3);
    const QSize before = bar.actions()[0].button->size();
    bar.setMenuBarFont(big);
    EXPECT_EQ(bar.actions()[0].button->font(), big);
    EXPECT_EQ(bar.actions()[1].button->font(), big);
    EXPECT_EQ(bar.actions()[0].button->size(), before);
}

TEST(CustomMenubar, ClickOpensTheMenuBelowThePressedButton) {
    CustomMenubar bar;
    QMenu menu;
    menu.addAction("打开");
    bar.addMenuBtn("文件", &menu);
    bar.show();
    QPushButton* button = bar.actions()[0].button;
    QPoint shownAt;
    QString styleWhileOpen;
    // Set before the click because click() does not return until the menu has closed. The timer
    // fires in the menu's own event loop, records the open state and hides the menu, which lets
    // the click finish.
    QTimer::singleShot(50, [&] {
        shownAt = menu.pos();
        styleWhileOpen = button->styleSheet();
        menu.hide();
    });
    button->click();
    EXPECT_EQ(shownAt, button->mapToGlobal(QPoint(0, button->height())));
    EXPECT_EQ(styleWhileOpen, CustomMenubar::pressedStyle());
    EXPECT_EQ(button->styleSheet(), bar.styleOfButtons());
    // Lets late events run, to show that nothing marks the button again after the menu has closed.
    QTest::qWait(150);
    EXPECT_EQ(button->styleSheet(), bar.styleOfButtons());

    // Opened another way the menu still marks its button.
    menu.popup(QPoint(10, 10));
    EXPECT_EQ(button->styleSheet(), CustomMenubar::pressedStyle());
    menu.hide();
    EXPECT_EQ(button->styleSheet(), bar.styleOfButtons());
}

TEST(ZvToolBar, HandleSheetsAndExtensionExtent) {
    QPointer<ExTendStyle> style;
    {
        ZvToolBar bar;
        style = bar.proxyStyle();
        EXPECT_EQ(bar.style(), style.data());
        bar.setHandleIcon(":/a.svg", "8", "20");
        EXPECT_EQ(bar.styleSheet(), "QToolBar::handle{image:url(:/a.svg);width:8px;height:20px;}");
        bar.showHandleIcon(true);
        EXPECT_EQ(bar.styleSheet(), "QToolBar::handle{image:url(:/a.svg);width:8px;height:20px;}");
        bar.showHandleIcon(false);
        EXPECT_EQ(bar.styleSheet(), "QToolBar::handle{image:none}");
        // The %2 in the path must survive. Filling the sheet with chained arg() calls would take
        // it for a placeholder and put the width or height there.
        bar.setHandleIcon(":/b%2.svg", "8", "20");
        EXPECT_EQ(bar.styleSheet(), "QToolBar::handle{image:url(:/b%2.svg);width:8px;height:20px;}");

        EXPECT_EQ(style->pixelMetric(QStyle::PM_ToolBarExtensionExtent), 20);
        EXPECT_EQ(style->pixelMetric(QStyle::PM_ToolBarHandleExtent),
                  QApplication::style()->pixelMetric(QStyle::PM_ToolBarHandleExtent));

        QAction* spacer = bar.addSpacer();
        ASSERT_NE(spacer, nullptr);
        QWidget* widget = bar.widgetForAction(spacer);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }
    EXPECT_FALSE(style.isNull());  // deleted from the event loop, after the bar
    // No event loop runs in this test, so the deferred deletion has to be delivered by hand; the
    // null receiver means any object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(style.isNull());
}

}  // namespace
