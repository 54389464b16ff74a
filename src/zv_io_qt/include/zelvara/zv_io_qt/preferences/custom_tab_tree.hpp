#pragma once
// The tree of preference pages on the left of the preferences dialog, its item painter and a
// filter proxy that keeps a parent row while one of its descendants matches.

#include <QModelIndex>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QWidget>

class QVBoxLayout;
class SearchCompBase;

class CustomItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CustomItemDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class CustomTabTree : public QWidget {
    Q_OBJECT

public:
    explicit CustomTabTree(QWidget* parent = nullptr);

    // A click on the plug-in entry: both handlers run, then the entry is selected.
    void PluginClicke();
    void initTree();
    QModelIndex lastSelectedLeaf() const { return m_lastLeaf; }
    SearchCompBase* searchBox() const { return m_searchBox; }

signals:
    void changeTab(const QString& currentTabText, const QString& pathText);

public slots:
    QTreeView* GetTreeViewPtr() { return &m_treeView; }
    QStandardItemModel* GetQStandardItemModelPtr() { return &m_model; }
    // Selects a top-level entry without announcing it.
    void SetDefaultIndex(int row = 0, int col = 0);

private:
    void selectionClicked(const QModelIndex& index);
    void pageClicked(const QModelIndex& index);

    // The model outlives the view that shows it.
    QStandardItemModel m_model;
    QTreeView m_treeView;
    QModelIndex m_lastLeaf;
    CustomItemDelegate* m_delegate = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_searchArea = nullptr;
    SearchCompBase* m_searchBox = nullptr;
    QWidget* m_treeArea = nullptr;
};

class SelectFileSortFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit SelectFileSortFilterProxyModel(QObject* parent = nullptr) : QSortFilterProxyModel(parent) {}

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
