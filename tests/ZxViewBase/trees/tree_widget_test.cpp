/*
 * Checks the tree widget together with the model and delegate it holds. The first test opens a
 * folder, expands and collapses items, and follows the resulting signals, relative paths and
 * lazily loaded rows. The second works on a hand-made item and covers row insertion, calls with an
 * invalid index, the scroll margin, the row height and the reinstalling of the current model and
 * delegate.
 */
#include "zelvara/ZxViewBase/zx_tree.hpp"

#include <QDir>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Opens the viewport margins to the test.
struct MarginTree : ZxTreeWidget {
    using ZxTreeWidget::setViewportMargins;
    using ZxTreeWidget::viewportMargins;
};

TEST(ZxTreeWidget, ExpansionPathsAndExpandedItems) {
    QTemporaryDir dir;
    for (const char* d : {"x/a/deep", "y/b"}) QDir().mkpath(dir.path() + "/" + d);
    ZxTreeWidget tree;
    EXPECT_EQ(tree.itemModel->data(tree.itemModel->index(0, 0), 13).toSize(), QSize(100, 20));
    EXPECT_FALSE(tree.itemModel->rootItem->Data().toString().endsWith('/'));

    tree.openFolder(dir.path());
    EXPECT_EQ(tree.folderPath, dir.path());
    // The test makes this connection itself. The exact count of three signals further down also
    // rules out a second connection inside the widget, which would double them.
    QObject::connect(&tree, &QTreeView::expanded, &tree, &ZxTreeWidget::ResponseForItemExpanded);
    QSignalSpy expandDir(&tree, &ZxTreeWidget::expandDir);
    QModelIndex root;
    const QModelIndex x = tree.GetIndex(0, 0, root);
    QModelIndex xi = x;
    const QModelIndex a = tree.GetIndex(0, 0, xi);
    const QModelIndex y = tree.GetIndex(1, 0, root);
    tree.expand(x);
    tree.expand(a);
    tree.expand(y);
    tree.collapse(y);
    // Three expansions give three signals; collapsing y adds none.
    ASSERT_EQ(expandDir.count(), 3);
    EXPECT_EQ(expandDir.at(1).at(0).toString(), dir.path() + "/x/a");
    // The path is relative to the opened folder, whereas the signal above carries the full one.
    EXPECT_EQ(tree.GetPathFromIndex(a), "x/a");
    EXPECT_EQ(tree.GetPathFromIndex(QModelIndex()), "");
    // Expanding x loaded a's children.
    EXPECT_EQ(tree.itemModel->rowCount(a), 1);

    QMap<QModelIndex, bool> expanded;
    // Starts from the invalid index, which stands for the root. Of the three items opened, y was
    // closed again, so x and a remain.
    tree.getExpandedItems(QModelIndex(), &expanded);
    EXPECT_EQ(expanded.size(), 2);
    EXPECT_TRUE(expanded.contains(x));
    EXPECT_TRUE(expanded.contains(a));
}

TEST(ZxTreeWidget, RowsMarginsAndDelegate) {
    MarginTree tree;
    // Leaves the item added next as the only top-level row, which the count after the invalid
    // calls relies on.
    tree.itemModel->ClearData();
    tree.itemModel->AppendTopLevelItem(QStringLiteral("top"));
    ZxTreeItem* top = tree.itemModel->GetTopLevelItem(0);
    for (const char* n : {"a", "b", "c"}) {
        auto* c = new ZxTreeItem(nullptr);
        c->SetData(0, n);
        top->AppendChild(c);
    }
    QModelIndex root;
    QModelIndex t = tree.GetIndex(0, 0, root);
    QList<QString> names{"p", "q"};
    // New rows go behind the existing children: a, b and c hold rows 0 to 2, so p and q become 3
    // and 4.
    tree.InsertRows(names, t);
    ASSERT_EQ(top->ChildCount(), 5);
    EXPECT_EQ(top->Child(3)->Data().toString(), "p");
    EXPECT_EQ(top->Child(4)->Data().toString(), "q");
    QModelIndex invalid;
    tree.RemoveItem(invalid);
    tree.InsertRows(names, invalid);
    // One count covers both calls: the invalid index neither removed the top item nor took the
    // names in as top-level rows.
    EXPECT_EQ(tree.itemModel->rowCount(), 1);

    tree.setViewportMargins(1, 2, 3, 4);
    // Only the right margin is replaced, 3 becoming 12; the other three have to survive.
    tree.SetVerticalScroll(12);
    EXPECT_EQ(tree.viewportMargins(), QMargins(1, 2, 12, 4));

    QStyleOptionViewItem option;
    const QModelIndex child = tree.itemModel->index(0, 0, t);
    const QSize base = tree.itemDelegate->sizeHint(option, child);
    tree.itemDelegate->rowHeight = 30;
    // A row height set on the delegate overrides the height alone and leaves the width as computed
    // before.
    EXPECT_EQ(tree.itemDelegate->sizeHint(option, child), QSize(base.width(), 30));

    // Installing what is installed keeps it alive.
    ZxItemModel* model = tree.itemModel;
    TreeDelegate* delegate = tree.itemDelegate;
    tree.SetModel(model);
    tree.SetItemDelegate(delegate);
    // A setter that deleted the old object before storing the new one would leave a dangling
    // pointer here. The row and the height of 30 set earlier show that both objects are still the
    // same.
    EXPECT_EQ(tree.itemModel->rowCount(), 1);
    EXPECT_EQ(tree.itemDelegate->rowHeight, 30);
}

}  // namespace
