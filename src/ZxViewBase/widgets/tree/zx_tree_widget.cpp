/*
 * Presents a file tree with its own branch marks, inline renaming and a replaceable model and
 * delegate. The view base paints the marks, the delegate supplies the line editor, and the widget
 * creates one model and one delegate and wires them together. A rename runs from SetItemEdit
 * through the delegate's editor into the model and leaves as commitDataSignal; expanding a row
 * leaves as expandDir with the item's path. The widget owns itemModel and itemDelegate. Either may
 * become null through its setter, so the calls made through itemModel after construction test it
 * first.
 */
#include "zelvara/ZxViewBase/utils.hpp"
#include "zelvara/ZxViewBase/zx_tree.hpp"

#include <QDebug>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QSvgRenderer>

#include <map>
#include <memory>

// ---- view

namespace {

// A branch mark's image, parsed once per process and freed at its exit (GUI thread only).
QSvgRenderer& branchMark(const QString& path) {
    static std::map<QString, std::unique_ptr<QSvgRenderer>> marks;
    // operator[] inserts an empty slot for a new path, which the next line fills. A file that
    // fails to load stays cached as an invalid renderer and is not tried again, so callers test
    // isValid().
    std::unique_ptr<QSvgRenderer>& mark = marks[path];
    if (!mark) mark = std::make_unique<QSvgRenderer>(path);
    return *mark;
}

}  // namespace

ZxTreeView::ZxTreeView(QWidget* parent) : QTreeView(parent) { setHeaderHidden(true); }

void ZxTreeView::mouseDoubleClickEvent(QMouseEvent* event) { QTreeView::mouseDoubleClickEvent(event); }

// Replaces QTreeView's branch drawing without calling it, so the style's own lines and arrows do
// not appear.
void ZxTreeView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
    if (index == currentIndex()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().brush(palette().currentColorGroup(), QPalette::Window));
        painter->drawRect(rect);
        painter->setBrush(Qt::NoBrush);
    }
    // Leaves stop only here, after the background, so a current row without children still gets
    // its branch area filled.
    if (!index.isValid() || !model() || !model()->hasChildren(index)) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.state |= QStyle::State_Item | QStyle::State_Children;
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(option.rect, Qt::transparent);
        option.state &= ~QStyle::State_Selected;
    }
    const int indent = style()->pixelMetric(QStyle::PM_TreeViewIndentation, &option, this);
    // The column term is zero in column 0, where the mark hangs on the right edge of the branch
    // area and so moves right with depth.
    const int x = indent * index.column() + rect.right() - 18;
    // Centres the 17-pixel mark: for a row from 0 to 19 the middle is 9, y is 1 and the mark
    // covers 1 to 17.
    const int y = (rect.top() + rect.bottom()) / 2 - 8;
    QSvgRenderer& renderer = branchMark(isExpanded(index) ? expandedIcon : collapsedIcon);
    if (renderer.isValid()) renderer.render(painter, QRectF(x, y, 17, 17));
}

void ZxTreeView::UpdateNodeHeight(const QModelIndex& index) {
    if (!index.isValid()) return;
    QWidget* w = indexWidget(index);
    if (!w) return;
    setStyleSheet(QStringLiteral("QTreeView::item[row=\"%1\"] { height: %2px; }").arg(index.row()).arg(w->height()));
    update(index);
}

// ---- delegate

TreeDelegate::TreeDelegate() : QStyledItemDelegate(nullptr) {}

void TreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
}

QSize TreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // A rowHeight of 0 means the style's own height; the width comes from the base in both cases.
    if (rowHeight != 0) size.setHeight(rowHeight);
    return size;
}

QWidget* TreeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    const QVariant font = index.data(Qt::FontRole);
    // Without a usable font from the model the editor falls back to the application's default
    // font.
    editor->setFont(font.canConvert<QFont>() ? font.value<QFont>() : QFont());
    return editor;
}

void TreeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setText(index.data(Qt::DisplayRole).toString());
}

void TreeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !model) return;
    const QString text = line->text();
    model->setData(index, text, Qt::DisplayRole);
    // This signal carries the text and is separate from QAbstractItemDelegate's
    // commitData(QWidget*). It follows the model write, so a slot reading the model sees what
    // setData left there.
    emit commitData(text);
}

void TreeDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const {
    const QRect r = option.rect;
    // Both corners are inclusive. With a left margin of 14, a cell starting at 20 gets an editor
    // starting at 34, leaving the space before it uncovered.
    editor->setGeometry(QRect(QPoint(r.left() + editorLeftMargin, r.top()), QPoint(r.right() - editorRightMargin, r.bottom())));
}

// ---- widget

namespace {

// Type selectors match subclasses too, so the QTreeView rule reaches ZxTreeWidget, and the scroll
// bar rules reach the bars as its children.
const char* const kTreeSheet =
    "QTreeView{outline:none;background:white;}"
    "QScrollBar:vertical{border:none;background-color:rgba(204,204,204,20);width:8px;opacity:0.2;margin:0px 0px 0px 0px;}"
    "QScrollBar:horizontal{background-color:rgba(204,204,204,20);height:8px;margin:0px;opacity:0.2;}"
    "QScrollBar::handle:horizontal{background-color:rgba(113,145,190,40);border-radius:4px;opacity:0.4;height:20px;width:6px;}"
    "QScrollBar::add-line:horizontal,QScrollBar::sub-line:horizontal{background-color:#F0F0F0;width:16px;}"
    "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background-color:none;}"
    "QScrollBar::handle:vertical{background-color:rgba(113,145,190,40);border-radius:4px;opacity:0.4;height:20px;width:6px;}"
    "QScrollBar::add-line:horizontal,QScrollBar::add-line:vertical{height:0px;subcontrol-position:bottom;subcontrol-origin:margin;}"
    "QScrollBar::sub-line:horizontal,QScrollBar::sub-line:vertical{height:0px;subcontrol-position:top;subcontrol-origin:margin;}";

}  // namespace

ZxTreeWidget::ZxTreeWidget(QWidget* parent) : ZxTreeWidget(parent, true) {}

ZxTreeWidget::ZxTreeWidget(QWidget* parent, bool listInstallRoot) : ZxTreeView(parent) {
    setAcceptDrops(true);
    setDragEnabled(true);
    setAttribute(Qt::WA_MouseTracking);
    // No click or key opens an editor; renaming starts only through an explicit edit() call, as in
    // SetItemEdit.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::DragDrop);

    itemModel = new ZxItemModel;
    itemModel->AddDropDataType(QStringLiteral("tree/Data"));
    itemModel->itemSizeHint = QSize(100, 20);
    setModel(itemModel);

    itemDelegate = new TreeDelegate;
    setItemDelegate(itemDelegate);
    itemDelegate->editorLeftMargin = 14;

    setIndentation(14);
    setStyleSheet(QString::fromLatin1(kTreeSheet));
    itemDelegate->colorD = QStringLiteral("#FFFFFF");
    itemDelegate->colorB = QStringLiteral("#BFEFFF");
    itemDelegate->colorC = QStringLiteral("#B0E2FF");
    itemDelegate->colorE = QStringLiteral("#4169E1");
    // A right click only emits customContextMenuRequested; the menu itself is left to whoever
    // connects to it.
    setContextMenuPolicy(Qt::CustomContextMenu);

    connect(itemDelegate, &TreeDelegate::commitData, this, [this](const QString& text) {
        qDebug() << "------------rename 2:" << text;
        emit commitDataSignal(text);
    });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        // Relies on the model storing a ZxTreeItem pointer in each index. A proxy model set on
        // this view would break the cast, here and in the other methods that use
        // internalPointer().
        auto* item = static_cast<ZxTreeItem*>(index.internalPointer());
        if (!item) return;
        qDebug() << "------------------expanded item:" << item->GetPath();
        emit expandDir(item->GetPath());
    });

    // The installation root has no trailing "/", so paths below it have no doubled separator.
    if (listInstallRoot) itemModel->InitDirpath(zelv::utils::path::ApplicationPath());
}

ZxTreeWidget::~ZxTreeWidget() {
    // Detach both before deleting them, so the view never holds a pointer to a freed object.
    setModel(nullptr);
    setItemDelegate(nullptr);
    delete itemModel;
    delete itemDelegate;
}

QModelIndex ZxTreeWidget::GetIndex(int row, int column, QModelIndex& parent) const {
    return model() ? model()->index(row, column, parent) : QModelIndex();
}

// Takes ownership of the model. The view switches over before the old one is deleted; null is
// accepted and leaves the widget without a model.
void ZxTreeWidget::SetModel(ZxItemModel* model) {
    setModel(model);
    // The installed model again is kept, never deleted while in use.
    if (itemModel != model) delete itemModel;
    itemModel = model;
}

void ZxTreeWidget::SetDelegate(TreeDelegate* delegate) {
    setItemDelegate(delegate);
    if (itemDelegate != delegate) delete itemDelegate;
    itemDelegate = delegate;
}

void ZxTreeWidget::SetItemEdit() { edit(currentIndex()); }

void ZxTreeWidget::RemoveItem(QModelIndex& index) {
    if (index.isValid() && itemModel) itemModel->removeRows(index.row(), 1, index.parent());
}

void ZxTreeWidget::UpdateModel() {
    if (itemModel) itemModel->Update();
}

// Appends the names as children of a valid parent; an invalid index, meaning the top level, is
// refused.
void ZxTreeWidget::InsertRows(QList<QString>& names, QModelIndex& parent) {
    if (names.isEmpty() || !itemModel || !parent.isValid()) return;
    auto* item = static_cast<ZxTreeItem*>(parent.internalPointer());
    if (!item) return;
    // Taken before the insertion, as it is also the first new row: with 3 children, two names go
    // to rows 3 and 4.
    const int first = item->ChildCount();
    itemModel->insertRows(first, int(names.size()), parent);
    for (int i = 0; i < names.size(); ++i)
        if (ZxTreeItem* c = item->Child(first + i)) c->SetData(0, names.at(i));
    // The names were written to the items directly, not through the model's setData, so a repaint
    // is requested here.
    viewport()->update();
}

QString ZxTreeWidget::GetCurrentIndexText(const QModelIndex& index) { return index.data(Qt::DisplayRole).toString(); }

void ZxTreeWidget::SetVerticalScroll(int width) {
    // setViewportMargins sets all four sides, so the other three are read back and kept.
    QMargins m = viewportMargins();
    m.setRight(width);
    setViewportMargins(m);
}

void ZxTreeWidget::searchText(const QString& text) {
    if (itemModel) itemModel->searchFile(text);
}

void ZxTreeWidget::openFolder(QString path) {
    if (itemModel) itemModel->InitDirpath(path);
    // Remembered so that refreshTree can list the same folder again.
    folderPath = path;
}

void ZxTreeWidget::refreshTree() {
    if (itemModel) itemModel->InitDirpath(folderPath);
}

// Walks up to the top level, putting each display text in front: "a.cpp" under "widgets" under
// "src" gives "src/widgets/a.cpp". An invalid index gives an empty string.
QString ZxTreeWidget::GetPathFromIndex(const QModelIndex& index) {
    QStringList parts;
    for (QModelIndex i = index; i.isValid(); i = i.parent()) parts.prepend(i.data(Qt::DisplayRole).toString());
    return parts.join(QLatin1Char('/'));
}

// Adds to the map without clearing it; an invalid parent starts at the top level. The keys are
// plain model indexes, so use them before the model changes.
void ZxTreeWidget::getExpandedItems(const QModelIndex& parent, QMap<QModelIndex, bool>* map) {
    if (!map || !model()) return;
    for (int r = 0; r < model()->rowCount(parent); ++r) {
        const QModelIndex i = model()->index(r, 0, parent);
        // A collapsed row ends the descent, so expanded rows hidden beneath it are not recorded.
        if (!isExpanded(i)) continue;
        map->insert(i, true);
        getExpandedItems(i, map);
    }
}

void ZxTreeWidget::ResponseForItemExpanded(const QModelIndex& index) {
    auto* item = static_cast<ZxTreeItem*>(index.internalPointer());
    // Items without a parentItem are left alone; the others have their children updated by the
    // model.
    if (item && item->parentItem && itemModel) itemModel->UpdateItemChild(index);
}

void ZxTreeWidget::dragEnterEvent(QDragEnterEvent* event) { ZxTreeView::dragEnterEvent(event); }
void ZxTreeWidget::dragMoveEvent(QDragMoveEvent* event) { ZxTreeView::dragMoveEvent(event); }
void ZxTreeWidget::dropEvent(QDropEvent* event) { ZxTreeView::dropEvent(event); }
