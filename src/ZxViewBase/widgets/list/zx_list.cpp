#include "zelvara/ZxViewBase/zx_list.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

// ---- model

ZxListModel::ZxListModel(QObject* parent) : QAbstractItemModel(parent) {}

QModelIndex ZxListModel::index(int row, int column, const QModelIndex&) const { return createIndex(row, column); }

QModelIndex ZxListModel::parent(const QModelIndex&) const { return {}; }

int ZxListModel::rowCount(const QModelIndex&) const { return int(items.size()); }

int ZxListModel::columnCount(const QModelIndex&) const { return 1; }

QVariant ZxListModel::data(const QModelIndex& index, int role) const {
    if (index.row() < 0 || index.column() < 0 || !index.model() || !valid(index.row())) return {};
    const ZxListItemStr& item = items.at(index.row());
    switch (role) {
    case Qt::TextAlignmentRole: return item.itemAlignment;
    case Qt::DisplayRole:
    case Qt::EditRole: return item.itemText;
    case Qt::DecorationRole: return QVariant(item.itemIcon);
    case Qt::ToolTipRole:
        if (!toolTipShow) return {};
        return item.itemToolTip.isEmpty() ? item.itemText : item.itemToolTip;
    default: return {};
    }
}

bool ZxListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (index.row() < 0 || index.column() < 0 || !index.model() || !valid(index.row())) return false;
    if (data(index, role) == value) return false;
    ZxListItemStr& item = items[index.row()];
    if (role == Qt::EditRole) {
        item.itemText = value.toString();
    } else if (role == Qt::DecorationRole) {
        item.itemIcon = value.canConvert<QIcon>() ? value.value<QIcon>() : QIcon();
    } else if (role == Qt::TextAlignmentRole) {
        item.itemAlignment = value;
    }
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags ZxListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractItemModel::flags(index) | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    if (editEnable) f |= Qt::ItemIsEditable;
    return f;
}

QStringList ZxListModel::mimeTypes() const { return dropTypes; }

QMimeData* ZxListModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty()) return nullptr;
    auto* mime = new QMimeData;
    for (const DragData& d : dragData) mime->setData(d.mimeType, d.payload.toLatin1());
    return mime;
}

ZxListItemStr ZxListModel::GetData(int i) const { return valid(i) ? items.at(i) : ZxListItemStr{}; }

namespace {

void defaultText(ZxListItemStr& item) {
    if (item.itemText.isEmpty()) item.itemText = QCoreApplication::translate("ZxListModel", "新建项");
}

}  // namespace

void ZxListModel::NewItem(ZxListItemStr item) {
    defaultText(item);
    beginResetModel();
    items.append(std::move(item));
    endResetModel();
}

void ZxListModel::InsertItem(int i, ZxListItemStr item) {
    if (items.isEmpty() || i < 0 || i >= items.size()) {
        NewItem(std::move(item));
        return;
    }
    defaultText(item);
    beginResetModel();
    items.insert(i, std::move(item));
    endResetModel();
}

void ZxListModel::SetModelData(ZxListItemStr item) {
    beginResetModel();
    items.append(std::move(item));
    endResetModel();
}

void ZxListModel::SetItem(int i, ZxListItemStr item) {
    if (!valid(i)) return;
    setData(index(i, 0), item.itemText, Qt::EditRole);
    setData(index(i, 0), QVariant(item.itemIcon), Qt::DecorationRole);
    if (valid(i)) items[i].itemAlignment = item.itemAlignment;
}

void ZxListModel::SetItemText(int i, QString text) {
    if (valid(i)) items[i].itemText = std::move(text);
}

void ZxListModel::SetToolTip(int i, QString text) {
    if (valid(i)) items[i].itemToolTip = std::move(text);
}

void ZxListModel::SetIcon(int i, QIcon icon) {
    if (valid(i)) items[i].itemIcon = std::move(icon);
}

void ZxListModel::SetTextAligin(int i, QVariant alignment) {
    if (valid(i)) items[i].itemAlignment = std::move(alignment);
}

void ZxListModel::DeleteItem(int i) {
    if (!valid(i)) return;
    beginResetModel();
    items.removeAt(i);
    endResetModel();
}

void ZxListModel::ClearList() {
    beginResetModel();
    items.clear();
    endResetModel();
}

void ZxListModel::SetDragData(QString type, QString payload) const {
    for (DragData& d : dragData) {
        if (d.mimeType == type) {
            d.payload = std::move(payload);
            return;
        }
    }
    dragData.append({std::move(type), std::move(payload)});
}

void ZxListModel::refrushModel() {
    beginResetModel();
    endResetModel();
}

// ---- view

ZxListView::ZxListView(bool iconMode, bool alternatingRows, QWidget* parent) : QListView(parent) {
    setAttribute(Qt::WA_StyledBackground);
    SetQssStyleSheet(iconMode);
    setAlternatingRowColors(alternatingRows);
    if (iconMode) {
        setViewMode(QListView::IconMode);
        setFlow(QListView::LeftToRight);
        setResizeMode(QListView::Adjust);
    }
}

void ZxListView::SetQssStyleSheet(bool iconMode) {
    setViewMode(iconMode ? QListView::IconMode : QListView::ListMode);
    QFile file(iconMode ? QStringLiteral(":/styleSheet/zx_left_to_right.qss")
                        : QStringLiteral(":/styleSheet/zx_top_to_bottom.qss"));
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "qss read error";
        return;
    }
    setStyleSheet(QString::fromUtf8(file.readAll()));
}

void ZxListView::dragEnterEvent(QDragEnterEvent* event) {
    setStyleSheet(QStringLiteral("QListView { background-color: rgb(211, 211, 211); }"));
    QListView::dragEnterEvent(event);
}

void ZxListView::dragLeaveEvent(QDragLeaveEvent* event) {
    setStyleSheet(QString());
    QListView::dragLeaveEvent(event);
}

void ZxListView::resizeEvent(QResizeEvent* event) { QListView::resizeEvent(event); }

// ---- list

ZxList::ZxList(bool iconMode, bool alternatingRows, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground);
    setAttribute(Qt::WA_MouseTracking);
    view = new ZxListView(iconMode, alternatingRows, this);
    view->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    model = new ZxListModel;
    view->setModel(model);
    setWindowIcon(QIcon(QStringLiteral("../resource/Resources/vezado.png")));
    view->setMovement(QListView::Static);
    model->toolTipShow = true;
    setAcceptDrops(true);
    view->setDragEnabled(true);
    view->setMouseTracking(true);
    view->setDragDropMode(QAbstractItemView::DragOnly);
    view->show();
}

ZxList::~ZxList() {
    view->setModel(nullptr);
    delete model;
}

void ZxList::SetModel(ZxListModel* m) {
    if (!m) return;
    view->setModel(m);
    if (m != model) delete model;
    model = m;
}

int ZxList::RowCount() const { return model->rowCount(QModelIndex()); }

int ZxList::ColumnCount() const { return model->columnCount(QModelIndex()); }

void ZxList::Resize(int w, int h) {
    view->resize(w, h);
    resize(w, h);
}

void ZxList::SetData(const QList<ZxListItemStr>& list) {
    for (const ZxListItemStr& item : list) model->SetModelData(item);
}

// ---- badge

ZxThumbNail::ZxThumbNail(QWidget* parent) : QWidget(parent) { initUi(); }

void ZxThumbNail::initUi() {
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(140, 34);

    m_button = new QPushButton(this);
    m_button->setFixedSize(20, 20);
    m_button->setIconSize(QSize(20, 20));
    m_button->setFlat(true);
    m_button->setStyleSheet(QStringLiteral("QPushButton{border:0px solid rgb(0, 0, 0);}"));
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->move(7, 7);

    m_label = new QLabel(this);
    m_label->setFixedSize(100, 20);
    m_label->setAlignment(Qt::AlignVCenter);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPointSize(8);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    m_label->setFont(font);
    m_label->setStyleSheet(QStringLiteral("QLabel{color:rgba(255, 255, 255, 255); border:0px solid rgb(0, 0, 0);}"));
    m_label->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(34, 0, 0, 2);
    layout->addWidget(m_label);
}

void ZxThumbNail::setupthumbnail(QIcon icon, QString text) {
    m_button->setIcon(icon);
    const QFontMetrics fm(font());
    m_label->setText(fm.horizontalAdvance(text) > 100 ? fm.elidedText(text, Qt::ElideRight, 100) : text);
}

void ZxThumbNail::setIconSize(int size) { m_button->setIconSize(QSize(size, size)); }

void ZxThumbNail::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width(), height()), 17, 17, Qt::AbsoluteSize);
    path.addEllipse(QRectF(5, 5, 24, 24));
    painter.setBrush(QColor(114, 164, 250, 200));
    painter.drawPath(path);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(QRectF(5, 5, 24, 24));
}
