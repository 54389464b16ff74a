#include "zelvara/ZxViewBase/widgetlib/list.hpp"

#include "zelvara/ZxViewBase/utils.hpp"
#include "zelvara/ZxViewBase/widgetlib/tooltip.hpp"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScrollBar>
#include <QSvgRenderer>

namespace zelv::widgets::list::delegate {

BaseDelegate::BaseDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void BaseDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem copy(option);
    initStyleOption(&copy, index);
    paintBackground(painter, copy, index);
    paintForeground(painter, copy, index);
}

QSize BaseDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(), 24};
}

namespace {
QStyle* styleOf(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}
QSize viewIconSize(const QStyleOptionViewItem& option) {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    return view ? view->iconSize() : QSize(-1, -1);
}
QFont widgetFont(const QStyleOptionViewItem& option) { return option.widget ? option.widget->font() : option.font; }
}  // namespace

void BaseDelegate::paintBackground(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex&) const {
    styleOf(option)->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
}

void BaseDelegate::paintForeground(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    QStyle* style = styleOf(option);
    const QSize icon_size = viewIconSize(option);
    const bool enabled = option.state & QStyle::State_Enabled;
    if (icon_size.width() >= 0 && icon_size.height() >= 0) {
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        if (!icon.isNull()) {
            const QRect r = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, option.widget);
            painter->drawPixmap(r, icon.pixmap(icon_size, enabled ? QIcon::Normal : QIcon::Disabled, QIcon::Off));
        }
    }
    painter->save();
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
        const QPalette::ColorGroup group = !enabled                                ? QPalette::Disabled
                                           : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                                   : QPalette::Inactive;
        const QPalette::ColorRole role =
            (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
        painter->setFont(widgetFont(option));
        painter->setPen(option.palette.color(group, role));
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    painter->restore();
}

namespace simple {

MenuItemDelegate::MenuItemDelegate(QObject* parent) : BaseDelegate(parent) {}

void MenuItemDelegate::paintBackground(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex&) const {
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->fillRect(option.rect, hovered ? QColor(204, 204, 204, 51) : QColor(0xfa, 0xfa, 0xfa));
}

void MenuItemDelegate::paintForeground(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    const QRect r = option.rect;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    const QSize icon_size = viewIconSize(option);
    const int w = icon_size.width(), h = icon_size.height();
    const bool enabled = option.state & QStyle::State_Enabled;
    if (w >= 0 && h >= 0) {
        const int d = (24 - h) >> 1;
        const QString path =
            index.data(enabled ? model::data::SimpleModel::IconNormalRole : model::data::SimpleModel::IconDisabledRole)
                .toString();
        if (!path.isEmpty()) {
            QSvgRenderer renderer(path);
            if (renderer.isValid())
                renderer.render(painter, QRectF(QRect(QPoint(x1 + 8, y1 + d), QPoint(x1 + w + 7, y2 - d))));
        }
    }
    painter->save();
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        const QFont font = widgetFont(option);
        const int e = (24 - QFontMetrics(font).height()) >> 1;
        const QRect text_rect(QPoint(x1 + w + 16, y1 + e), QPoint(x2 - 8, y2 - e));
        painter->setPen(QColor((option.state & QStyle::State_MouseOver) ? 0x010203 : 0x4d4d4e));
        painter->setBrush(Qt::NoBrush);
        painter->setFont(font);
        const QString shown = option.fontMetrics.elidedText(text, Qt::ElideRight, text_rect.width());
        painter->drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
    painter->restore();
}

}  // namespace simple
}  // namespace zelv::widgets::list::delegate

namespace zelv::widgets::list::model::data {

BaseModel::BaseModel(QObject* parent) : QAbstractListModel(parent) {}

Qt::ItemFlags BaseModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractListModel::flags(index);
    if (!index.isValid()) return f;
    f.setFlag(Qt::ItemIsEditable, editable_);
    f.setFlag(Qt::ItemIsSelectable, selectable_);
    return f;
}

SimpleModel::SimpleModel(QObject* parent) : BaseModel(parent) {}

int SimpleModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

bool SimpleModel::validRow(const QModelIndex& index) const {
    return index.isValid() && index.row() >= 0 && index.row() < rowCount();
}

QVariant SimpleModel::data(const QModelIndex& index, int role) const {
    if (!validRow(index)) return {};
    const Item& item = items_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return item.text;
    case IconNormalRole: return item.iconNormal;
    case IconDisabledRole: return item.iconDisabled;
    case DataRole: return item.data;
    default: return {};
    }
}

bool SimpleModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!validRow(index)) return false;
    Item& item = items_[static_cast<std::size_t>(index.row())];
    auto store = [&](QString& field) {
        const QString s = value.toString();
        if (s == field) return false;
        field = s;
        return true;
    };
    bool changed = false;
    switch (role) {
    case Qt::DisplayRole: changed = store(item.text); break;
    case IconNormalRole: changed = store(item.iconNormal); break;
    case IconDisabledRole: changed = store(item.iconDisabled); break;
    case DataRole:
        if (value == item.data) return false;
        item.data = value;
        changed = true;
        break;
    default: return false;
    }
    if (changed) emit dataChanged(index, index, {role});
    return changed;
}

QHash<int, QByteArray> SimpleModel::roleNames() const {
    return {{IconNormalRole, "iconNormal"},
            {IconDisabledRole, "iconDisabled"},
            {Qt::DisplayRole, "text"},
            {DataRole, "data"}};
}

void SimpleModel::beginReset() {
    beginResetModel();
    items_.clear();
    batch_ = true;
}

void SimpleModel::endReset() {
    endResetModel();
    batch_ = false;
}

void SimpleModel::beginBatchAdd(int n) {
    if (n <= 0) return;
    batch_ = true;
    const int count = rowCount();
    beginInsertRows(QModelIndex(), count, count + n - 1);
}

void SimpleModel::endBatchAdd() {
    if (!batch_) return;
    batch_ = false;
    endInsertRows();
}

void SimpleModel::addItem(const QString& iconNormal, const QString& iconDisabled, const QString& text,
                          const QVariant& data) {
    if (batch_) {
        items_.push_back({iconNormal, iconDisabled, text, data});
        return;
    }
    beginBatchAdd(1);
    items_.push_back({iconNormal, iconDisabled, text, data});
    endBatchAdd();
}

void SimpleModel::insertItem(int row, const QString& iconNormal, const QString& iconDisabled, const QString& text,
                             const QVariant& data) {
    if (row < 0) return;
    if (row >= rowCount()) {
        addItem(iconNormal, iconDisabled, text, data);
        return;
    }
    beginInsertRows(QModelIndex(), row, row);
    items_.insert(items_.begin() + row, Item{iconNormal, iconDisabled, text, data});
    endInsertRows();
}

void SimpleModel::removeItems(int first, int n) {
    const int count = rowCount();
    if (first < 0 || first >= count || n <= 0) return;
    const int last = std::min(first + n - 1, count - 1);
    beginRemoveRows(QModelIndex(), first, last);
    items_.erase(items_.begin() + first, items_.begin() + last + 1);
    endRemoveRows();
}

}  // namespace zelv::widgets::list::model::data

namespace zelv::widgets::list::view {

BaseView::BaseView(QWidget* parent) : QListView(parent) {}

void BaseView::setupComponents() {
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [] { tooltip::SimpleTooltip::hideTooltip(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [] { tooltip::SimpleTooltip::hideTooltip(); });
    createDataModel();
    createSelectionModel();
    createItemDelegate();
}

void BaseView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    QPainterPath path;
    path.addRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 4, 4);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

bool BaseView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave) {
        tooltip::SimpleTooltip::hideTooltip();
    } else if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid()) {
            const QString tip = index.data(Qt::ToolTipRole).toString();
            if (tip.isEmpty())
                tooltip::SimpleTooltip::hideTooltip();
            else
                tooltip::SimpleTooltip::showTooltip(tip, help->globalPos(), 3000);
            event->accept();
            return true;
        }
    }
    return QListView::viewportEvent(event);
}

namespace simple {

SimpleView::SimpleView(QWidget* parent) : BaseView(parent) {}

void SimpleView::createDataModel() {
    model_ = new model::data::SimpleModel(this);
    setModel(model_);
}

void SimpleView::resetStyleSheet() {
    utils::qt::qss::setStyleSheet(this, QStringLiteral(":/widgets/qss/list/view/simple/simple_view.css"));
}

MenuView::MenuView(QWidget* parent) : SimpleView(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void MenuView::createDataModel() {
    SimpleView::createDataModel();
    connect(simpleModel(), &QAbstractItemModel::modelReset, this, [this] { updateGeometry(); });
}

void MenuView::createSelectionModel() { setSelectionMode(QAbstractItemView::NoSelection); }

void MenuView::createItemDelegate() { setItemDelegate(new delegate::simple::MenuItemDelegate(this)); }

QSize MenuView::sizeHint() const {
    const int rows = model() ? model()->rowCount() : 0;
    const int shown = std::min(rows, max_visible_);
    const int row_height = rows > 0 ? sizeHintForIndex(model()->index(0, 0)).height() : 0;
    return {QAbstractScrollArea::sizeHint().width(), shown * row_height + 2 * frameWidth()};
}

}  // namespace simple
}  // namespace zelv::widgets::list::view
