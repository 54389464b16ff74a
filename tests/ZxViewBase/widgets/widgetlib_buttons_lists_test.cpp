// The widget library's push and tool buttons, its list model and its list views.
#include "zelvara/ZxViewBase/widgetlib/button.hpp"
#include "zelvara/ZxViewBase/widgetlib/container.hpp"
#include "zelvara/ZxViewBase/widgetlib/list.hpp"
#include "zelvara/ZxViewBase/widgetlib/tooltip.hpp"
#include "zelvara/ZxViewBase/zv_menu.hpp"

#include <QAction>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace zelv::widgets;
using list::model::data::SimpleModel;

// The hint is read before this test resets the sheet, and with a caption that would widen an
// ordinary push button, so the 16 by 16 has to come from the button itself. After the reset, the
// minimum and maximum are equal too, which leaves a layout no room to stretch or shrink it.
TEST(WidgetButtons, CopyButtonIsSixteenSquareWhateverItsText) {
    button::push::decoration::CopyButton copy(nullptr);
    EXPECT_EQ(copy.toolTip(), QStringLiteral("拷贝"));
    copy.setText(QStringLiteral("a rather long caption"));
    EXPECT_EQ(copy.sizeHint(), QSize(16, 16));
    copy.resetStyleSheet();
    EXPECT_EQ(copy.objectName(), QStringLiteral("copyButton"));
    EXPECT_EQ(copy.minimumSize(), QSize(16, 16));
    EXPECT_EQ(copy.maximumSize(), QSize(16, 16));
    EXPECT_TRUE(copy.styleSheet().contains(QStringLiteral("copy_grey_16.svg")));
}

TEST(WidgetButtons, DecorationButtonShowsItsTooltipThroughTheSharedOneAndHidesOnEmptyText) {
    button::push::decoration::DecorationButton button(QStringLiteral("b"), nullptr);
    button.setToolTip(QStringLiteral("说明"));
    // The first point is in the button's own coordinates and the second in screen coordinates.
    // sendEvent() delivers at once, so the shared tooltip can be checked on the next line without
    // running an event loop.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), QPoint(50, 50));
    EXPECT_TRUE(QApplication::sendEvent(&button, &help));
    ASSERT_TRUE(tooltip::SimpleTooltip::current());
    EXPECT_EQ(tooltip::SimpleTooltip::current()->tooltip(), QStringLiteral("说明"));
    EXPECT_TRUE(tooltip::SimpleTooltip::current()->isVisible());

    // Clearing the text must take down a tooltip that is already showing. The event still counts
    // as handled, and current() is dereferenced afterwards, so the shared tooltip has to outlive
    // being hidden.
    button.setToolTip(QString());
    QHelpEvent again(QEvent::ToolTip, QPoint(2, 2), QPoint(50, 50));
    EXPECT_TRUE(QApplication::sendEvent(&button, &again));
    EXPECT_FALSE(tooltip::SimpleTooltip::current()->isVisible());
}

TEST(WidgetButtons, ToolButtonMenuItemsHaveATwoHundredByThirtyTwoContentBox) {
    button::tool::BaseButton tool(nullptr);
    ZvMenu* menu = tool.dropDownMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(tool.menu(), menu);
    EXPECT_EQ(menu->title(), QStringLiteral("菜单"));
    EXPECT_TRUE(menu->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(tool.indicatorSize(), QSize(10, 10));
    EXPECT_FALSE(tool.indicator().isNull());
    QAction* a = menu->addAction(QStringLiteral("短"));
    QAction* b = menu->addAction(QStringLiteral("a much longer entry than the others in this menu"));
    // The style sheet has to be polished in before the menu is laid out, because the item sizes
    // checked below come from the sheet's width and padding.
    menu->ensurePolished();
    menu->adjustSize();
    // The sheet's width bounds the item's content box; the 34 px left padding comes on top, and a
    // long text widens nothing.
    EXPECT_EQ(menu->actionGeometry(a).size(), QSize(200 + 34, 32));
    EXPECT_EQ(menu->actionGeometry(b).size(), QSize(200 + 34, 32));
}

// The box of the pixels the foreground step paints on a transparent 40 by 40 button.
QRect paintedForeground(button::tool::InstantButton& button) {
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Without this fill the scan below could take leftover
    // memory for painted pixels.
    image.fill(Qt::transparent);
    QStyleOptionToolButton option;
    // initFrom() takes the palette, font and state from the button, but also its current
    // rectangle. The next line replaces that rectangle, so that the painted step works in the same
    // 40 by 40 area as the image, whatever size the button has.
    option.initFrom(&button);
    option.rect = QRect(0, 0, 40, 40);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        button.paintForeround(&painter, option);
    }
    // The box starts null, and uniting a null rectangle with a pixel gives just that pixel, so the
    // first hit sets the box and later ones grow it. If nothing was painted it stays null, which
    // the caller tests for.
    QRect box;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (qAlpha(image.pixel(x, y)) > 0) box |= QRect(x, y, 1, 1);
    return box;
}

TEST(WidgetButtons, InstantButtonWithoutIconOrTextPaintsOnlyItsIndicatorFourPixelsDown) {
    button::tool::InstantButton button(nullptr);
    const QRect box = paintedForeground(button);
    ASSERT_FALSE(box.isNull());
    // A 10 px indicator that starts at y = 4 covers rows 4 to 13, as QRect::bottom() is the last
    // row inside. The checks are bounds and not equalities, because the drawn shape may leave the
    // outer pixels of its square transparent.
    EXPECT_GE(box.top(), 4);
    EXPECT_LE(box.bottom(), 4 + 10 - 1);
    EXPECT_GE(box.left(), 15);  // centred: 15 px in from each side for a 10 px indicator
    EXPECT_LE(box.right(), 24);
    button.setText(QStringLiteral("变量"));
    EXPECT_GT(paintedForeground(button).height(), box.height());  // the text comes first, the indicator below it
}

struct ListButtonFixture : ::testing::Test {
    button::tool::ListInstantButton button{nullptr};
    int calls = 0;
    int row = -1;
    // Each test starts with three rows and a button that is really on screen. The wait matters
    // because the tests check the visibility of the popup and click into its list.
    void SetUp() override {
        auto* model = button.menuView()->simpleModel();
        ASSERT_TRUE(model);
        for (const char* t : {"alpha", "beta", "gamma"}) model->addItem({}, {}, QString::fromLatin1(t));
        button.resize(60, 40);
        button.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    }
    // The list must be open when this is called. visualRect() answers in viewport coordinates, so
    // the click goes to the viewport and not to the view, whose frame would shift the point.
    void clickRow(int r) {
        list::view::simple::MenuView* view = button.menuView();
        const QRect rect = view->visualRect(view->model()->index(r, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

TEST_F(ListButtonFixture, ClickingTheOpenButtonClosesTheListWithoutTheCallback) {
    button.setItemPressedCallback([this](const QModelIndex& i) {
        ++calls;
        row = i.row();
    });
    EXPECT_EQ(button.menu(), nullptr);  // the list replaces the menu
    button.click();
    EXPECT_TRUE(button.popupContainer()->isVisible());
    EXPECT_TRUE(button.menuView()->isVisible());
    EXPECT_TRUE(button.isDown());
    // The second click on the button takes the list down again and releases the button. Nothing
    // was chosen, so the callback count has to stay 0.
    button.click();
    EXPECT_FALSE(button.popupContainer()->isVisible());
    EXPECT_FALSE(button.isDown());
    EXPECT_EQ(calls, 0);

    // The list is opened once more for a real choice. Row 1 is "beta": the callback must run
    // exactly once with that row, and the popup and the down state must end just as they do after
    // a plain close.
    button.click();
    ASSERT_TRUE(button.menuView()->isVisible());
    clickRow(1);
    EXPECT_FALSE(button.popupContainer()->isVisible());
    EXPECT_FALSE(button.isDown());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(row, 1);
}

// No callback is set here, so the press on a row has to skip that step and still close the popup
// and release the button.
TEST_F(ListButtonFixture, WithoutACallbackAnItemClickOnlyClosesTheList) {
    button.click();
    ASSERT_TRUE(button.menuView()->isVisible());
    clickRow(0);
    EXPECT_FALSE(button.popupContainer()->isVisible());
    EXPECT_FALSE(button.isDown());
}

TEST(WidgetListModel, AppendsAreAnnouncedOneByOneOutsideABracket) {
    SimpleModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.addItem({}, {}, QStringLiteral("a"));
    ASSERT_EQ(inserted.count(), 1);
    // rowsInserted carries the parent, the first row and the last row, so arguments 1 and 2 are
    // the announced range. A single append to an empty model gives 0 to 0.
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[0][2].toInt(), 0);

    // Opening the reset bracket also drops the rows already there: "a" is gone and the count after
    // it is 3, not 4. The three appends inside are covered by the one modelReset, so the number of
    // insert signals stays at 1.
    model.beginReset();
    for (const char* t : {"x", "y", "z"}) model.addItem({}, {}, QString::fromLatin1(t));
    model.endReset();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(inserted.count(), 1);

    model.addItem({}, {}, QStringLiteral("w"));
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted[1][1].toInt(), 3);
    EXPECT_EQ(inserted[1][2].toInt(), 3);

    // The batch announces its rows in one signal. The model holds x, y, z and w, so two more rows
    // are 4 and 5. The count given must match the appends that follow, since Qt views rely on the
    // announced range being the rows really added.
    model.beginBatchAdd(2);
    model.addItem({}, {}, QStringLiteral("p"));
    model.addItem({}, {}, QStringLiteral("q"));
    model.endBatchAdd();
    ASSERT_EQ(inserted.count(), 3);
    EXPECT_EQ(inserted[2][1].toInt(), 4);
    EXPECT_EQ(inserted[2][2].toInt(), 5);
    model.beginBatchAdd(0);  // ignored: the next append is announced alone
    model.addItem({}, {}, QStringLiteral("r"));
    EXPECT_EQ(inserted.count(), 4);
    // The reset left 3 rows, then came 1 single append, 2 in the batch and 1 after the ignored
    // batch: 7.
    EXPECT_EQ(model.rowCount(), 7);
}

// Reads the rows back through index() and data() with the default display role, the way a view
// would, and so checks the public model and not its storage.
QStringList texts(const SimpleModel& model) {
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r) out << model.index(r, 0).data().toString();
    return out;
}

TEST(WidgetListModel, InsertAndRemoveKeepToTheRows) {
    struct Case {
        const char* what;
        std::function<void(SimpleModel&)> act;
        QStringList expected;
    };
    // Every case starts from the rows "0" to "4". Removal takes a start row and a count: from row
    // 2, a count of 10 is cut to the three rows left, while a start of -1 or 5 removes nothing.
    // Insertion accepts 0 to 5, where 5 is the row count and means append, and ignores -1.
    const Case cases[] = {
        {"remove past the end is clipped", [](SimpleModel& m) { m.removeItems(2, 10); }, {"0", "1"}},
        {"remove one", [](SimpleModel& m) { m.removeItems(1, 1); }, {"0", "2", "3", "4"}},
        {"remove from a negative row", [](SimpleModel& m) { m.removeItems(-1, 3); }, {"0", "1", "2", "3", "4"}},
        {"remove from past the end", [](SimpleModel& m) { m.removeItems(5, 1); }, {"0", "1", "2", "3", "4"}},
        {"remove none", [](SimpleModel& m) { m.removeItems(0, 0); }, {"0", "1", "2", "3", "4"}},
        {"insert at a negative row", [](SimpleModel& m) { m.insertItem(-1, {}, {}, "n"); }, {"0", "1", "2", "3", "4"}},
        {"insert at the count appends",
         [](SimpleModel& m) { m.insertItem(5, {}, {}, "n"); },
         {"0", "1", "2", "3", "4", "n"}},
        {"insert before a row", [](SimpleModel& m) { m.insertItem(1, {}, {}, "n"); }, {"0", "n", "1", "2", "3", "4"}},
    };
    for (const Case& c : cases) {
        // A fresh model for each case keeps one case's edits out of the next one's expected rows.
        SimpleModel model;
        for (int i = 0; i < 5; ++i) model.addItem({}, {}, QString::number(i));
        c.act(model);
        EXPECT_EQ(texts(model), c.expected) << c.what;
    }
}

TEST(WidgetListModel, RolesAndSetDataReportOnlyRealChanges) {
    SimpleModel model;
    model.addItem(QStringLiteral(":/n.svg"), QStringLiteral(":/d.svg"), QStringLiteral("row"), 42);
    const QModelIndex i = model.index(0, 0);
    EXPECT_EQ(i.data(Qt::ToolTipRole).toString(), QStringLiteral("row"));
    EXPECT_EQ(i.data(257).toString(), QStringLiteral(":/n.svg"));
    EXPECT_EQ(i.data(258).toString(), QStringLiteral(":/d.svg"));
    EXPECT_EQ(i.data(259).toInt(), 42);
    // The two icon paths are reachable only under roles 257 and 258. The standard decoration role
    // stays empty even though both are set, so code that draws the icon has to ask for the custom
    // roles.
    EXPECT_FALSE(i.data(Qt::DecorationRole).isValid());
    EXPECT_EQ(model.roleNames().value(0), QByteArray("text"));
    EXPECT_EQ(model.roleNames().value(259), QByteArray("data"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Four writes that must be refused without a signal: the same text, the same data, the tooltip
    // role, which merely mirrors the text, and row 3 of a one-row model, for which index() returns
    // an invalid index.
    EXPECT_FALSE(model.setData(i, QStringLiteral("row"), Qt::DisplayRole));
    EXPECT_FALSE(model.setData(i, 42, 259));
    EXPECT_FALSE(model.setData(i, QStringLiteral("x"), Qt::ToolTipRole));
    EXPECT_FALSE(model.setData(model.index(3, 0), QStringLiteral("x"), Qt::DisplayRole));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(model.setData(i, 43, 259));
    ASSERT_EQ(changed.count(), 1);
    // The third argument of dataChanged lists the affected roles. Naming only 259 spares the views
    // from treating the text as changed.
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{259});
    EXPECT_TRUE(model.setData(i, QStringLiteral("new"), Qt::DisplayRole));
    EXPECT_EQ(i.data().toString(), QStringLiteral("new"));
}

TEST(WidgetListModel, SettingsChangeTheFlagsOfValidRowsOnly) {
    SimpleModel model;
    model.addItem({}, {}, QStringLiteral("a"));
    // The base class is called by its qualified name to get the flags for an invalid index without
    // the model's settings. The model must give the same answer after both settings have changed.
    const Qt::ItemFlags invalid = model.QAbstractListModel::flags(QModelIndex());
    model.setItemSelectable(false);
    model.setItemEditable(true);
    EXPECT_EQ(model.flags(QModelIndex()), invalid);
    const Qt::ItemFlags f = model.flags(model.index(0, 0));
    EXPECT_FALSE(f & Qt::ItemIsSelectable);
    EXPECT_TRUE(f & Qt::ItemIsEditable);
    EXPECT_TRUE(f & Qt::ItemIsEnabled);
    // Both settings are turned back for a row that was added before either was touched, so the
    // flags must follow the current settings and not those at the time of insertion.
    model.setItemSelectable(true);
    model.setItemEditable(false);
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsSelectable);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

TEST(WidgetListViews, MenuListShowsAtMostItsMaximumOfRows) {
    struct Case {
        int rows, max, shown;
    };
    // The rows shown are the smaller of the row count and the maximum. For 30 rows and a maximum
    // of 12 the height is 12 * 24 = 288 plus the frame on both sides, and with no rows only the
    // frame is left.
    for (const Case c : {Case{30, 12, 12}, Case{5, 12, 5}, Case{0, 12, 0}, Case{30, 3, 3}}) {
        list::view::simple::MenuView view;
        view.setupComponents();
        view.setMaxVisibleItems(c.max);
        view.simpleModel()->beginReset();
        for (int i = 0; i < c.rows; ++i) view.simpleModel()->addItem({}, {}, QString::number(i));
        view.simpleModel()->endReset();
        EXPECT_EQ(view.sizeHint().height(), c.shown * 24 + 2 * view.frameWidth()) << c.rows << " rows";
    }
}

TEST(WidgetListViews, TooltipOverARowShowsItsTextAndAnEmptyTextHidesIt) {
    list::view::simple::SimpleView view;
    view.setupComponents();
    view.simpleModel()->addItem({}, {}, QStringLiteral("第一行"));
    view.simpleModel()->addItem({}, {}, QString());
    view.resize(200, 100);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Row rectangles are in viewport coordinates and the help event is sent to the viewport, so
    // the same point serves as the event's local position. Only the global position needs mapping.
    const QPoint first = view.visualRect(view.model()->index(0, 0)).center();
    QHelpEvent help(QEvent::ToolTip, first, view.viewport()->mapToGlobal(first));
    QApplication::sendEvent(view.viewport(), &help);
    ASSERT_TRUE(tooltip::SimpleTooltip::current());
    EXPECT_EQ(tooltip::SimpleTooltip::current()->tooltip(), QStringLiteral("第一行"));
    EXPECT_TRUE(tooltip::SimpleTooltip::current()->isVisible());
    const QPoint second = view.visualRect(view.model()->index(1, 0)).center();
    QHelpEvent empty(QEvent::ToolTip, second, view.viewport()->mapToGlobal(second));
    QApplication::sendEvent(view.viewport(), &empty);
    EXPECT_FALSE(tooltip::SimpleTooltip::current()->isVisible());
}

TEST(WidgetListViews, RoundedMaskFollowsTheSize) {
    list::view::simple::SimpleView view;
    view.setupComponents();
    view.resize(100, 60);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Qt holds back the resize event of a hidden widget until it is shown, so the mask is read
    // only once the window is exposed.
    const QRegion mask = view.mask();
    EXPECT_FALSE(mask.isEmpty());
    EXPECT_TRUE(mask.contains(QPoint(50, 30)));
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));  // the rounded corner is cut
    // A width of 100 makes 99 the last column, and the mask must not reach past it.
    EXPECT_LE(mask.boundingRect().right(), 99);
}

}  // namespace
