/*
 * Checks the list model on its own, then the list widget that shows it, then a badge with an icon
 * and a caption. The model test cases write rows through its methods and read them back through
 * the items field, the data roles and the drag data. The widget case checks that its switches
 * reach the view and the model, and that a replaced model is really in use. The badge case works
 * at the exact pixel width where shortening begins.
 */
#include "zelvara/ZxViewBase/zx_list.hpp"

#include <QFontMetrics>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

ZxListItemStr item(const QString& text, const QString& tip = QString()) {
    ZxListItemStr i;
    i.itemText = text;
    i.itemToolTip = tip;
    return i;
}

QStringList texts(const ZxListModel& m) {
    QStringList out;
    for (const ZxListItemStr& i : m.items) out << i.itemText;
    return out;
}

TEST(ZxListModel, DefaultTextAndInsertPositions) {
    ZxListModel m;
    m.NewItem(item(""));
    // NewItem replaces an empty text with the default one, while SetModelData stores the empty
    // text as it is.
    m.SetModelData(item(""));
    EXPECT_EQ(texts(m), QStringList({"新建项", ""}));

    struct Case {
        int at;
        QStringList expected;
    };
    // A valid position puts the new row before the one there, so 1 gives a, n, b, c. The length,
    // 3, appends, and so do 5 and -1, which lie outside the list.
    const Case cases[] = {
        {5, {"a", "b", "c", "n"}},
        {3, {"a", "b", "c", "n"}},
        {0, {"n", "a", "b", "c"}},
        {1, {"a", "n", "b", "c"}},
        {-1, {"a", "b", "c", "n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        ZxListModel l;
        for (const char* t : {"a", "b", "c"}) l.NewItem(item(t));
        l.InsertItem(c.at, item("n"));
        EXPECT_EQ(texts(l), c.expected);
    }

    // Positions outside the list change nothing.
    m.DeleteItem(7);
    m.SetItemText(-1, "x");
    m.SetItem(9, item("x"));
    EXPECT_EQ(texts(m), QStringList({"新建项", ""}));
    EXPECT_EQ(m.GetData(9).itemText, "");
}

TEST(ZxListModel, RolesEditsAndDragData) {
    ZxListModel m;
    m.NewItem(item("t"));
    const QModelIndex i = m.index(0, 0);
    // Tooltips stay off until toolTipShow is set. A row without its own tip then answers with its
    // text, "t", and with "tip" once that is set.
    EXPECT_FALSE(m.data(i, Qt::ToolTipRole).isValid());
    m.toolTipShow = true;
    EXPECT_EQ(m.data(i, Qt::ToolTipRole).toString(), "t");
    m.SetToolTip(0, "tip");
    EXPECT_EQ(m.data(i, Qt::ToolTipRole).toString(), "tip");

    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    // Writing the text the row already has returns false and sends no dataChanged, so views are
    // not told of a change that did not happen.
    EXPECT_FALSE(m.setData(i, "t", Qt::EditRole));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(m.setData(i, "u", Qt::EditRole));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(m.GetData(0).itemText, "u");
    EXPECT_TRUE(m.setData(i, "v", Qt::DisplayRole));  // reported, not stored
    EXPECT_EQ(m.GetData(0).itemText, "u");

    EXPECT_FALSE(m.flags(i) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.flags(i) & Qt::ItemIsDragEnabled);
    m.editEnable = true;
    EXPECT_TRUE(m.flags(i) & Qt::ItemIsEditable);

    m.SetDragData("list/x", "a");
    // A second payload under the same format replaces the first, so a single entry holding "b"
    // remains.
    m.SetDragData("list/x", "b");
    ASSERT_EQ(m.dragData.size(), 1);
    EXPECT_EQ(m.dragData.first().payload, "b");
    EXPECT_EQ(m.mimeData({}), nullptr);
    // The caller owns the object mimeData returns, hence the unique_ptr. An empty index list gives
    // null instead.
    std::unique_ptr<QMimeData> mime(m.mimeData({i}));
    EXPECT_EQ(mime->data("list/x"), QByteArray("b"));
}

TEST(ZxList, ModesSwitchesAndModel) {
    struct Case {
        bool iconMode;
        QListView::ViewMode mode;
        const char* cell;
    };
    const Case cases[] = {
        {true, QListView::IconMode, "height: 80px; width: 80px;"},
        {false, QListView::ListMode, "QListView::item { height: 25px; }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iconMode);
        ZxList list(c.iconMode, false);
        EXPECT_EQ(list.view->viewMode(), c.mode);
        EXPECT_TRUE(list.view->styleSheet().contains(c.cell));
        EXPECT_EQ(list.view->flow(), c.iconMode ? QListView::LeftToRight : QListView::TopToBottom);
    }

    ZxList list(false, false);
    list.NewItem(item("a"));
    const QModelIndex i = list.model->index(0, 0);
    // No call here turns tooltips on, yet the row's text answers: the widget enables them, unlike
    // the bare model.
    EXPECT_EQ(list.model->data(i, Qt::ToolTipRole).toString(), "a");
    EXPECT_FALSE(list.model->flags(i) & Qt::ItemIsEditable);
    list.SetEditEnable(true);
    EXPECT_TRUE(list.model->flags(i) & Qt::ItemIsEditable);

    // SetData adds to the rows already there, so "a" stays first, and it keeps an empty text
    // empty.
    list.SetData({item("b"), item("")});
    EXPECT_EQ(texts(*list.model), QStringList({"a", "b", ""}));

    ZxListModel* same = list.model;
    // Setting the model that is already in use must keep it alive with its three rows.
    list.SetModel(same);
    EXPECT_EQ(list.RowCount(), 3);
    auto* other = new ZxListModel;
    list.SetModel(other);
    EXPECT_EQ(list.view->model(), other);
    EXPECT_EQ(list.RowCount(), 0);
}

// Builds a caption of exactly `width` pixels from narrow and wide letters.
QString captionOf(const QFontMetrics& fm, int width) {
    // Returns the first mix that fits, or an empty string. If W took 11 pixels and i took 3, width
    // 100 would be met by 2 wide and 26 narrow letters, 22 + 78. Real widths depend on the font,
    // so the caller has to check for the empty result.
    for (int wide = 0; wide < 40; ++wide) {
        for (int narrow = 0; narrow < 80; ++narrow) {
            const QString s = QString(wide, 'W') + QString(narrow, 'i');
            if (fm.horizontalAdvance(s) == width) return s;
        }
    }
    return QString();
}

TEST(ZxThumbNail, ElidesPastHundredPixels) {
    ZxThumbNail badge;
    const QFontMetrics fm(badge.font());
    // 100 is the last width shown whole and 101 the first to be cut, with the one-character
    // ellipsis at its end.
    for (int width : {100, 101}) {
        SCOPED_TRACE(width);
        const QString caption = captionOf(fm, width);
        ASSERT_FALSE(caption.isEmpty());
        badge.setupthumbnail(QIcon(), caption);
        if (width == 100) {
            EXPECT_EQ(badge.caption()->text(), caption);
        } else {
            EXPECT_NE(badge.caption()->text(), caption);
            EXPECT_TRUE(badge.caption()->text().endsWith(QChar(0x2026)));
        }
        EXPECT_EQ(badge.size(), QSize(140, 34));
    }
    // Even a caption far past the limit must not stretch the badge.
    badge.setupthumbnail(QIcon(), QString(200, 'W'));
    EXPECT_EQ(badge.size(), QSize(140, 34));
}

}  // namespace
