#include "zelvara/ZxViewBase/input_box.hpp"

#include <QDebug>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

constexpr int kAddRole = Qt::UserRole + 1;
constexpr int kCustomRole = Qt::UserRole + 2;

QIcon blankIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}

bool isSeparator(const QModelIndex& index) {
    return index.data(Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

}  // namespace

lumaro_ComboView::lumaro_ComboView(QWidget* parent) : QListWidget(parent) {}

QRect lumaro_ComboView::visualRect(const QModelIndex& index) const {
    QRect rect = QListWidget::visualRect(index);
    const QScrollBar* bar = verticalScrollBar();
    const bool barShown = bar && bar->isVisible();
    rect.setRight(barShown ? rect.left() + width() - bar->width() : rect.left() + width() - 1);
    return rect;
}

ComboBoxDelegate::ComboBoxDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QRect ComboBoxDelegate::trashArea(const QRect& row) {
    return QRect(QPoint(row.right() - 24, row.top() + 5), QPoint(row.right() - 9, row.top() + 20));
}

void ComboBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    if (isSeparator(index)) {
        const int y = (opt.rect.top() + opt.rect.bottom()) / 2;
        painter->save();
        painter->setPen(QPen(QColor("#cccccc"), 1));
        painter->drawLine(opt.rect.left(), y, opt.rect.right(), y);
        painter->restore();
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }
    if ((opt.state & QStyle::State_MouseOver) && index.data(kCustomRole).toBool()) {
        const QIcon trash(m_trashPressed ? ":/src/dropdown_trash_normal_16.svg"
                                         : ":/src/dropdown_trash_disabled_16.svg");
        trash.paint(painter, trashArea(opt.rect), Qt::AlignCenter);
    }
}

bool ComboBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonPress && index.data(kCustomRole).toBool()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (trashArea(option.rect).contains(mouse->position().toPoint())) {
            m_trashPressed = true;
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QSize ComboBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (isSeparator(index)) return QSize(0, 2);
    return QStyledItemDelegate::sizeHint(option, index);
}

lumaro_ComboBox::lumaro_ComboBox(QWidget* parent) : QComboBox(parent) {
    m_view = new lumaro_ComboView(this);
    setModel(m_view->model());
    setView(m_view);
    setEditable(false);
    // After setView, which installs the combo box's own delegate.
    m_delegate = new ComboBoxDelegate(this);
    setItemDelegate(m_delegate);
    setMaxVisibleItems(20);
    // The menu-like popup of the default style switched the bar off; long lists scroll.
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setFocusPolicy(Qt::NoFocus);
}

void lumaro_ComboBox::addCustomItem(const QString& text) {
    auto* item = new QListWidgetItem(blankIcon(), text);
    item->setData(kCustomRole, true);
    m_view->addItem(item);
}

void lumaro_ComboBox::addCustomItem(const QString& iconPath, const QString& text) {
    m_view->addItem(new QListWidgetItem(QIcon(iconPath), text));
}

void lumaro_ComboBox::keyPressEvent(QKeyEvent* event) { event->ignore(); }

void lumaro_ComboBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

void lumaro_ComboBox::showPopup() { QComboBox::showPopup(); }

void lumaro_ComboBox::hidePopup() {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const bool centred = style()->styleHint(QStyle::SH_ComboBox_Popup, &opt, this);
    m_view->scrollTo(m_view->currentIndex(), centred ? QAbstractItemView::PositionAtCenter
                                                     : QAbstractItemView::EnsureVisible);
    QComboBox::hidePopup();
}

lumaro_comboxWidget::lumaro_comboxWidget(QWidget* parent) : BaseInputBoxWidget(parent) {}

void lumaro_comboxWidget::SetComBoxWidgetProperty(int width, int height) {
    resize(width + 4, height + 4);
    setFixedHeight(height + 4);
    setWidgetLayout();
}

void lumaro_comboxWidget::setWidgetLayout() {
    if (m_row) return;
    m_row = new QHBoxLayout;
    m_combo = new lumaro_ComboBox(this);
    m_combo->setObjectName("m_noramlComboBox");
    QWidget* popup = m_combo->view()->window();
    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    m_row->addWidget(m_combo);
    m_row->setContentsMargins(4, 0, 4, 0);
    setLayout(m_row);
    setStyleSheet(inputBoxSheet());
}

void lumaro_comboxWidget::SetComBoxContent(const QList<QString>& texts) {
    if (!m_combo) return;
    for (const QString& text : texts) m_combo->listView()->addItem(new QListWidgetItem(blankIcon(), text));
    appendTail();
}

void lumaro_comboxWidget::SetComBoxContent(const QList<QString>& iconPaths,
                                           const QList<QString>& texts) {
    if (!m_combo) return;
    const int n = static_cast<int>(std::min(iconPaths.size(), texts.size()));
    for (int i = 0; i < n; ++i) {
        if (QIcon(iconPaths[i]).isNull()) {
            qDebug().noquote() << "icon not exist , path:" + iconPaths[i];
            continue;
        }
        m_combo->addCustomItem(iconPaths[i], texts[i]);
    }
    appendTail();
}

void lumaro_comboxWidget::appendSeparator() {
    m_combo->insertSeparator(m_combo->count());
    // A separator is never picked by a click or a hover.
    m_combo->listView()->item(m_combo->count() - 1)->setFlags(Qt::NoItemFlags);
}

void lumaro_comboxWidget::appendTail() {
    appendSeparator();
    m_combo->addItem(QIcon(QIcon(":/src/btn_popup_add_normal_16.svg").pixmap(16, 16)),
                     tr("添加自定义模型"));
    m_combo->setItemData(m_combo->count() - 1, true, kAddRole);
    appendSeparator();
    m_combo->view()->viewport()->installEventFilter(this);
}

QList<QString> lumaro_comboxWidget::GetComboxItemList() const {
    QList<QString> names;
    if (!m_combo) return names;
    for (int i = 0; i < m_combo->count(); ++i)
        if (m_combo->itemData(i, kCustomRole).toBool()) names.append(m_combo->itemText(i));
    return names;
}

void lumaro_comboxWidget::addCustomUserModel() {
    const QList<QString> taken = GetComboxItemList();
    const QString base = tr("自定义模型提供者");
    for (int n = 1;; ++n) {
        const QString name = base + "-" + QString::number(n);
        if (!taken.contains(name)) {
            emit SighAddCustomModel(name);
            return;
        }
    }
}

bool lumaro_comboxWidget::eventFilter(QObject* watched, QEvent* event) {
    if (!m_combo || watched != m_combo->view()->viewport() ||
        event->type() != QEvent::MouseButtonRelease)
        return BaseInputBoxWidget::eventFilter(watched, event);
    lumaro_ComboView* view = m_combo->listView();
    const QModelIndex index = view->currentIndex();
    if (!index.isValid()) return BaseInputBoxWidget::eventFilter(watched, event);
    if (index.data(kAddRole).toBool()) {
        m_combo->hidePopup();
        addCustomUserModel();
        return true;
    }
    m_combo->delegate()->clearTrashPressed();
    const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (ComboBoxDelegate::trashArea(view->visualRect(index)).contains(pos)) {
        emit SigDeleteCustomModel(index);
        view->viewport()->update();
        return true;
    }
    view->viewport()->update();
    return BaseInputBoxWidget::eventFilter(watched, event);
}
