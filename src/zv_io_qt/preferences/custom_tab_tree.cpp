/*
 * Shows the settings entries as a tree and announces the clicked one through changeTab, with its
 * name and its path from the top. A click first reaches selectionClicked, which keeps the
 * highlight on a leaf and folds or unfolds parents, and then pageClicked, which emits the signal.
 * That order comes from the order of the connections. The file also has a delegate that draws
 * arrows on marked rows, and a filter that keeps the parents of matching rows and expands them.
 */
#include "zelvara/zv_io_qt/preferences/custom_tab_tree.hpp"

#include <zelvara/ZxViewBase/search_box.hpp>

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A resource that cannot be opened gives an empty string, which as a style sheet simply sets no
// rules.
QString resourceText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

// The entry's ancestors, outermost first, each followed by "->", then the entry itself.
QString pagePath(const QModelIndex& index) {
    // Built from the entry outwards by putting each parent in front, so the second-level entry
    // 颜色方案 gives "颜色设置->颜色方案" and a top-level entry gives just its own name.
    QString path = index.data(Qt::DisplayRole).toString();
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        path = up.data(Qt::DisplayRole).toString() + QStringLiteral("->") + path;
    return path;
}

}  // namespace

// Draws an arrow only on rows whose Qt::UserRole value is true, and only when the option's widget
// is a QTreeView, which is needed to ask whether the row is expanded. The arrow is painted before
// the base class paints, so the item's own drawing lies on top of it.
void CustomItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem copy(option);
    initStyleOption(&copy, index);
    const auto* view = qobject_cast<const QTreeView*>(option.widget);
    if (view && index.isValid() && index.model()) {
        const QVariant marked = index.data(Qt::UserRole);
        if (marked.isValid() && marked.toBool()) {
            const QIcon icon(view->isExpanded(index) ? QStringLiteral(":/src/navbar_arrow_right.svg")
                                                     : QStringLiteral(":/src/navbar_arrow_down.svg"));
            const QPixmap arrow = icon.pixmap(QSize(28, 28), QIcon::Normal, QIcon::Off);
            const QRect r = option.rect;
            // Centres the arrow vertically: a 40 pixel row with a 28 pixel arrow leaves 6 pixels
            // above it.
            painter->drawPixmap(r.left() + 5, r.top() + (r.height() - arrow.height()) / 2, arrow);
        }
    }
    QStyledItemDelegate::paint(painter, copy, index);
}

CustomTabTree::CustomTabTree(QWidget* parent) : QWidget(parent) {
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);

    // The search area belongs to the tree but is not laid out with it.
    m_searchArea = new QWidget(this);
    auto* grid = new QGridLayout(m_searchArea);
    grid->setContentsMargins(12, 12, 12, 0);
    m_searchBox = new SearchCompBase(m_searchArea);
    m_searchBox->initStyle(QStringLiteral(":/css/set_view_style.css"));
    m_searchBox->iconButton()->hide();
    m_searchBox->setFixedSize(176, 24);
    // Raises only the maximum that setFixedSize has just set, so the width may range from 176 to
    // 400 while the height stays 24.
    m_searchBox->setMaximumSize(400, 24);
    grid->addWidget(m_searchBox);
    m_searchArea->setStyleSheet(QStringLiteral("background-color:rgba(247, 247, 247, 1);"));
    m_searchArea->hide();

    m_treeArea = new QWidget(this);
    auto* row = new QHBoxLayout(m_treeArea);
    row->setContentsMargins(0, 15, 0, 0);
    // The view is a member object that gets m_treeArea as its parent here. Members are destroyed
    // before QWidget deletes its children, so the view has left its parent by then and is not
    // deleted twice.
    row->addWidget(&m_treeView);
    // selectionClicked already toggles a parent on a click, and the view's own double-click toggle
    // would work against it.
    m_treeView.setExpandsOnDoubleClick(false);
    m_treeView.setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_treeView.setIndentation(25);
    m_treeView.setIconSize(QSize(16, 16));
    m_treeArea->setStyleSheet(QStringLiteral("background-color:#F0F0F0;"));
    m_layout->addWidget(m_treeArea);

    // Has to come before the connection to pageClicked below, since Qt calls slots in the order
    // they were connected.
    initTree();
    m_treeView.setStyleSheet(resourceText(QStringLiteral(":/css/treeViewStyle.css")));
    connect(&m_treeView, &QTreeView::clicked, this, &CustomTabTree::pageClicked);
    m_treeView.setObjectName(QStringLiteral("treeView"));
}

// Fills the model, selects the first entry and installs the delegate. PluginClicke relies on the
// plug-in entry staying at row 0.
void CustomTabTree::initTree() {
    m_treeView.setHeaderHidden(true);
    m_treeView.setSelectionMode(QAbstractItemView::SingleSelection);
    auto entry = [](const QString& text) {
        auto* item = new QStandardItem(text);
        item->setEditable(false);
        return item;
    };
    m_model.appendRow(entry(tr("插件管理")));
    m_model.appendRow(entry(tr("语言及字体设置")));
    QStandardItem* colours = entry(tr("颜色设置"));
    colours->appendRow(entry(tr("颜色方案")));
    colours->appendRow(entry(tr("颜色自定义")));
    m_model.appendRow(colours);
    m_model.appendRow(entry(QStringLiteral("智能助手设置")));
    m_model.appendRow(entry(tr("文件备份")));
    // setModel gives the view a new selection model, so the current index can only be set after
    // it.
    m_treeView.setModel(&m_model);
    const QModelIndex first = m_model.index(0, 0);
    m_treeView.setCurrentIndex(first);
    // The first entry has no children, so it can serve as the leaf to return to before anything is
    // clicked.
    m_lastLeaf = first;
    m_delegate = new CustomItemDelegate(&m_treeView);
    m_treeView.setItemDelegate(m_delegate);
    // Made before the page handler's connection, so the selection is settled when the page changes.
    connect(&m_treeView, &QTreeView::clicked, this, &CustomTabTree::selectionClicked, Qt::DirectConnection);
}

// A leaf is remembered and keeps the selection the view gave it. A parent hands the highlight back
// to the last leaf and is expanded or collapsed instead.
void CustomTabTree::selectionClicked(const QModelIndex& index) {
    if (!m_model.hasChildren(index)) {
        m_lastLeaf = index;
        return;
    }
    QItemSelectionModel* selection = m_treeView.selectionModel();
    // The view has already selected the row by the time clicked arrives, so the parent must be
    // deselected explicitly.
    selection->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    if (m_lastLeaf.isValid()) selection->select(m_lastLeaf, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_treeView.setExpanded(index, !m_treeView.isExpanded(index));
}

// Runs for parents as well as leaves, so receivers of changeTab must also expect names such as
// 颜色设置.
void CustomTabTree::pageClicked(const QModelIndex& index) {
    emit changeTab(index.data(Qt::DisplayRole).toString(), pagePath(index));
}

// Reaches top-level rows only, since no parent index is passed. It changes the selection without
// emitting clicked, so neither changeTab nor m_lastLeaf is affected.
void CustomTabTree::SetDefaultIndex(int row, int col) {
    m_treeView.selectionModel()->select(m_model.index(row, col),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_treeView.repaint();
    m_treeView.update();
    m_treeView.show();
}

// Emits the view's own signal, so both click handlers run as for a real click and the page
// changes. The signal alone selects nothing, hence the explicit selection afterwards.
void CustomTabTree::PluginClicke() {
    const QModelIndex first = m_model.index(0, 0);
    emit m_treeView.clicked(first);
    m_treeView.selectionModel()->select(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Accepts a row if it matches itself or if any descendant does, so a match deep in the tree keeps
// its whole chain of parents visible. Expansion takes place only when the proxy's parent object is
// a QTreeView.
bool SelectFileSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent)) return true;
    const QAbstractItemModel* source = sourceModel();
    if (!source) return false;
    const QModelIndex here = source->index(sourceRow, 0, sourceParent);
    for (int child = 0; child < source->rowCount(here); ++child) {
        // The recursive call also queues the expansion of deeper parents, and the first accepted
        // child is enough to decide for this row.
        if (!filterAcceptsRow(child, here)) continue;
        if (auto* view = qobject_cast<QTreeView*>(parent())) {
            // Mapping while the filter runs would filter again; the row is expanded once it exists.
            QPointer<QTreeView> shownIn(view);
            QPointer<SelectFileSortFilterProxyModel> proxy(const_cast<SelectFileSortFilterProxyModel*>(this));
            // A persistent index follows its row if the source model changes before the queued
            // call runs, and becomes invalid if the row is removed.
            const QPersistentModelIndex row(here);
            QMetaObject::invokeMethod(
                view,
                [shownIn, proxy, row] {
                    if (!shownIn || !proxy || !row.isValid()) return;
                    const QModelIndex shown = proxy->mapFromSource(row);
                    // The filter may have changed again in the meantime, in which case the row has
                    // no index in the proxy and is skipped.
                    if (shown.isValid()) shownIn->expand(shown);
                },
                Qt::QueuedConnection);
        }
        return true;
    }
    return false;
}
