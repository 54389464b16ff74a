#include "zelvara/ZxViewBase/widgetlib/tabbar.hpp"

#include "zelvara/ZxViewBase/utils.hpp"
#include "zelvara/ZxViewBase/widgetlib/line_edit.hpp"
#include "zelvara/ZxViewBase/widgetlib/tooltip.hpp"
#include "zelvara/ZxViewBase/zv_tab.hpp"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace zelv::widgets::tabbar {

namespace {

enum CloseMark { CloseNormal, CloseHover, CloseSelected };

// Loaded once for the process and kept to its end.
QSvgRenderer& closeMark(CloseMark which) {
    static QSvgRenderer* marks[3] = {
        new QSvgRenderer(QStringLiteral(":/widgets/images/tabbar/close_normal.svg")),
        new QSvgRenderer(QStringLiteral(":/widgets/images/tabbar/close_hover.svg")),
        new QSvgRenderer(QStringLiteral(":/widgets/images/tabbar/close_selected.svg")),
    };
    return *marks[which];
}

}  // namespace

BaseTabBar::BaseTabBar(QWidget* parent) : QTabBar(parent), editor_(new edit::line::InplaceEdit(this)) {
    setupComponents();
}

void BaseTabBar::setupComponents() {
    setDocumentMode(true);
    setDrawBase(false);
    setTabsClosable(true);
    setMovable(true);
    setExpanding(false);
    setIconSize(QSize(12, 12));
    editor_->setContextMenuPolicy(Qt::NoContextMenu);
    editor_->hide();
    installEventFilter(this);
}

void BaseTabBar::resetStyleSheet() {
    utils::qt::qss::setStyleSheet(this, QStringLiteral(":/widgets/qss/tabbar/base_tabbar.css"));
    utils::qt::qss::setStyleSheet(editor_, QStringLiteral(":/widgets/qss/edit/line/inplace_edit.css"));
}

QRect BaseTabBar::paintedTabRect(int index) const {
    return index >= 0 && index < areas_.size() ? areas_[index].tab : QRect();
}

QRect BaseTabBar::paintedCloseRect(int index) const {
    return index >= 0 && index < areas_.size() ? areas_[index].close : QRect();
}

QRect BaseTabBar::closeMarkRect(const QRect& closeRect) {
    const int k = (closeRect.right() - closeRect.left() - 11) >> 1;
    return closeRect.adjusted(k, k, -k, -k);
}

void BaseTabBar::editTabText(int index, std::function<void(const QString&)> callback) {
    editor_->setEditFinishedCallback([this, callback = std::move(callback)](const QString& text) {
        if (callback) callback(text);
        editor_->hide();
    });
    editor_->show(tabRect(index).adjusted(24, 1, -16, -1), tabText(index), true);
}

void BaseTabBar::paintBackground(QPainter* painter, QStyleOptionTab& option) {
    option.shape = shape();
    if (option.tabIndex != hovered_) option.state &= ~QStyle::State_MouseOver;
    style()->drawControl(QStyle::CE_TabBarTabShape, &option, painter, this);
}

void BaseTabBar::paintTabForeground(QPainter* painter, QStyleOptionTab& option) {
    style()->drawControl(QStyle::CE_TabBarTabLabel, &option, painter, this);
}

void BaseTabBar::paintTabCloseIcon(QPainter* painter, QStyleOptionTab& option) {
    if (!tabsClosable() || option.tabIndex < 0) return;
    const QRect close = style()->subElementRect(QStyle::SE_TabBarTabRightButton, &option, this);
    if (option.tabIndex < areas_.size()) areas_[option.tabIndex].close = close;
    const QRect mark = closeMarkRect(close);
    const bool hovered = option.tabIndex == hovered_;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    if (option.state & QStyle::State_Selected) {
        if (hovered && over_close_) {
            painter->setBrush(QColor(204, 204, 204, 128));
            painter->drawRoundedRect(mark, 2, 2);
        }
        closeMark(CloseSelected).render(painter, QRectF(mark));
    } else if (!hovered) {
        closeMark(CloseNormal).render(painter, QRectF(mark));
    } else {
        if (over_close_) {
            painter->setBrush(QColor(172, 172, 172, 128));
            painter->drawRoundedRect(mark, 2, 2);
        }
        closeMark(CloseHover).render(painter, QRectF(mark));
    }
    painter->restore();
}

void BaseTabBar::paintEvent(QPaintEvent* event) {
    QTabBar::paintEvent(event);
    const int n = count();
    while (areas_.size() < n) areas_.append(TabArea{});
    areas_.resize(n);
    QPainter painter(this);
    for (int i = 0; i < n; ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        areas_[i].tab = option.rect;
        paintBackground(&painter, option);
        paintTabForeground(&painter, option);
        paintTabCloseIcon(&painter, option);
    }
}

void BaseTabBar::updateHover() {
    const QPoint pos = mapFromGlobal(QCursor::pos());
    int hovered = -1;
    bool over_close = false;
    for (int i = 0; i < areas_.size(); ++i) {
        if (areas_[i].tab.contains(pos)) {
            hovered = i;
            over_close = areas_[i].close.contains(pos);
            break;
        }
    }
    if (hovered == hovered_ && over_close == over_close_) return;
    hovered_ = hovered;
    over_close_ = over_close;
    update();
}

bool BaseTabBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Leave:
        tooltip::SimpleTooltip::hideTooltip();
        updateHover();
        break;
    case QEvent::HoverMove: updateHover(); break;
    case QEvent::ToolTip: {
        const QPoint global = static_cast<QHelpEvent*>(event)->globalPos();
        if (watched == this) {
            if (elideMode() != Qt::ElideNone && hovered_ >= 0 && hovered_ < count())
                tooltip::SimpleTooltip::showTooltip(tabToolTip(hovered_), global, 3000);
        } else {
            tooltip::SimpleTooltip::showTooltip(
                QCoreApplication::translate("zelv::widgets::tabbar::BaseTabBar", "关闭"), global, 3000);
        }
        event->accept();
        return true;
    }
    case QEvent::Paint:
        // The floating tab QTabBar shows while a tab is dragged draws our picture of the tab.
        if (watched != this && !floating_.isNull() && watched->parent() == this &&
            qstrcmp(watched->metaObject()->className(), "QWidget") == 0) {
            QPainter painter(static_cast<QWidget*>(watched));
            painter.drawPixmap(0, 0, floating_);
            return true;
        }
        break;
    default: break;
    }
    return QTabBar::eventFilter(watched, event);
}

void BaseTabBar::mousePressEvent(QMouseEvent* event) {
    QTabBar::mousePressEvent(event);
    grabMovingTab(tabAt(utils::qt::compatibility::positionOf(event)));
}

void BaseTabBar::grabMovingTab(int index) {
    QStyleOptionTab option;
    if (index >= 0) initStyleOption(&option, index);
    option.position = QStyleOptionTab::OnlyOneTab;
    const qreal ratio = devicePixelRatioF();
    QPixmap whole((QSizeF(size()) * ratio).toSize());
    whole.setDevicePixelRatio(ratio);
    whole.fill(Qt::transparent);
    {
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
        style()->drawControl(QStyle::CE_TabBarTabShape, &option, &painter, this);
        style()->drawControl(QStyle::CE_TabBarTabLabel, &option, &painter, this);
        paintTabCloseIcon(&painter, option);
    }
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarTabOverlap, &option, this);
    const QRect keep = QRectF(QPointF(option.rect.topLeft()) * ratio, QSizeF(option.rect.size()) * ratio)
                           .toRect()
                           .adjusted(-overlap, 0, overlap, 0);
    QPixmap picture((QSizeF(whole.size()) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QPointF(0, 0), whole, QRectF(keep));
    }
    floating_ = picture;
}

void BaseTabBar::mouseMoveEvent(QMouseEvent* event) {
    QTabBar::mouseMoveEvent(event);
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || qstrcmp(w->metaObject()->className(), "QWidget") != 0) continue;
        w->removeEventFilter(this);
        w->installEventFilter(this);
        w->update();
    }
}

void BaseTabBar::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    const int index = tabAt(event->pos());
    std::unique_ptr<QMenu> menu;
    if (index >= 0) {
        if (tab_menu_) menu.reset(tab_menu_(index));
    } else if (empty_menu_) {
        menu.reset(empty_menu_());
    }
    if (menu) menu->exec(QCursor::pos());
    updateHover();
}

void BaseTabBar::tabInserted(int index) {
    QTabBar::tabInserted(index);
    if (elideMode() != Qt::ElideNone) setTabToolTip(index, tabText(index));
    if (QWidget* button = tabButton(index, QTabBar::RightSide)) button->installEventFilter(this);
    updateHover();
    emit tabInsertedAt(index);
}

void BaseTabBar::tabRemoved(int index) {
    QTabBar::tabRemoved(index);
    updateHover();
    updateGeometry();
    adjustSize();
    emit tabRemovedAt(index);
}

void BaseTabBar::tabLayoutChange() {
    QTabBar::tabLayoutChange();
    emit layoutChanged();
}

CreatableTabBar::CreatableTabBar(QWidget* parent) : BaseTabBar(parent) { setupComponents(); }

namespace decorator {

struct SearchableDecorator::RecordCells {
    QIcon icon;
    QString text;
    QString hoverTitle;
};

SearchableDecorator::SearchableDecorator(QWidget* parent)
    : QWidget(parent),
      popup_(new QPushButton(this)),
      list_(new ZvTabList(this, {}, static_cast<SelfDefineType>(3))),
      bar_(new BaseTabBar(this)),
      layout_(new QHBoxLayout(this)) {
    popup_->setObjectName(QStringLiteral("popupButton"));
    list_->setObjectName(QStringLiteral("m_List"));
    setupComponents();
}

// The rows of the list read the record cells, so the list goes first.
SearchableDecorator::~SearchableDecorator() { delete list_; }

void SearchableDecorator::setupComponents() {
    setObjectName(QStringLiteral("searchableDecorator"));
    layout_->setSpacing(0);
    layout_->setContentsMargins(0, 0, 0, 0);
    static const QIcon* icon = new QIcon(QStringLiteral(":/widgets/images/tabbar/decorator/popup_button_icon.svg"));
    popup_->setCheckable(true);
    popup_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    popup_->setFixedSize(20, 20);
    popup_->setIcon(*icon);
    popup_->setIconSize(QSize(12, 12));
    list_->setWindowFlags(Qt::Dialog);
    list_->setFocusPolicy(Qt::StrongFocus);
    connect(list_, &ZvTabList::Clicked, this, &SearchableDecorator::chooseTab);
    connect(popup_, &QPushButton::pressed, this, [this] {
        popup_->setChecked(false);
        list_->hide();
    });
    connect(popup_, &QPushButton::released, this, &SearchableDecorator::openList);
    bar_->setAutoHide(false);
    bar_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    bar_->setMinimumSize(popup_->size());
    connect(bar_, &BaseTabBar::tabInsertedAt, this, [this] { records_.clear(); });
    connect(bar_, &BaseTabBar::tabRemovedAt, this, [this] { records_.clear(); });
    layout_->addWidget(popup_, 1, Qt::AlignVCenter);
    layout_->addWidget(bar_, 0, Qt::AlignVCenter);
    installEventFilter(this);
}

void SearchableDecorator::chooseTab(const TabInfo& info) {
    popup_->setChecked(false);
    const QString text = info.text() ? *info.text() : QString();
    for (int i = 0; i < bar_->count(); ++i) {
        if (bar_->tabText(i) == text) {
            bar_->setCurrentIndex(i);
            return;
        }
    }
}

void SearchableDecorator::openList() {
    popup_->setChecked(true);
    if (records_.isEmpty()) {
        std::vector<std::unique_ptr<RecordCells>> cells;
        for (int i = 0; i < bar_->count(); ++i) {
            auto c = std::make_unique<RecordCells>(RecordCells{bar_->tabIcon(i), bar_->tabText(i), bar_->tabText(i)});
            records_.append(TabInfo(&c->icon, &c->text, &c->hoverTitle, nullptr, 2));
            cells.push_back(std::move(c));
        }
        list_->SetList(records_);
        cells_ = std::move(cells);  // the old rows are gone, and with them the last readers of the old cells
    } else {
        list_->SetList(records_);
    }
    const QString search = list_->GetSearchText();
    if (!search.isEmpty()) {
        list_->ResponseSearchLineEdit(search);
        list_->SetWarningTextShow(true);
    } else {
        list_->SetWarningTextShow(false);
    }
    const QPoint corner = popup_->mapToGlobal(popup_->rect().bottomLeft());
    list_->setGeometry(QRect(QPoint(corner.x() - 4, corner.y() - 4), QPoint(corner.x() + 192, corner.y() + 287)));
    list_->setFixedHeight(list_->height() + 8);
    list_->show();
    list_->SetFoucusToSearch();
}

void SearchableDecorator::resetStyleSheet() {
    utils::qt::qss::setStyleSheet(this, QStringLiteral(":/widgets/qss/tabbar/decorator/searchable_decorator.css"));
    bar_->resetStyleSheet();
}

bool SearchableDecorator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::WindowActivate) {
        popup_->setChecked(false);
        list_->hide();
    }
    return QWidget::eventFilter(watched, event);
}

CreateableDecorator::CreateableDecorator(QWidget* parent)
    : SearchableDecorator(parent), spacer_(new QWidget), creation_(new QPushButton(this)) {
    spacer_->setObjectName(QStringLiteral("spacingForTabWidgetCreationButton"));
    creation_->setObjectName(QStringLiteral("tabWidgetCreationButton"));
    setupComponents();
}

void CreateableDecorator::setupComponents() {
    const int side = popupButton()->height();
    creation_->setFixedSize(side, side);
    creation_->setIconSize(QSize(12, 12));
    creation_->move(popupButton()->width(), 0);
    tabBar()->setUsesScrollButtons(false);
    connect(tabBar(), &BaseTabBar::layoutChanged, this, &CreateableDecorator::adjustTabWidgetCreationButtonPosition);
    spacer_->setFixedSize(20, 20);
    decoratorLayout()->addWidget(spacer_);
}

void CreateableDecorator::adjustTabWidgetCreationButtonPosition() {
    const int n = tabBar()->count();
    const int popup_width = popupButton()->width();
    if (n == 0) {
        creation_->move(popup_width, 0);
        return;
    }
    creation_->move(tabBar()->tabRect(n - 1).right() + popup_width + 1, 0);
}

void CreateableDecorator::setTabCreationCallback(std::function<void()> callback) {
    connect(creation_, &QPushButton::clicked, this, [callback = std::move(callback)] {
        if (callback) callback();
    });
}

void CreateableDecorator::resetStyleSheet() {
    const QString own =
        utils::qt::qss::readStyleSheet(QStringLiteral(":/widgets/qss/tabbar/decorator/createable_decorator.css"));
    const QString searchable =
        utils::qt::qss::readStyleSheet(QStringLiteral(":/widgets/qss/tabbar/decorator/searchable_decorator.css"));
    const QString sheet = own + QLatin1Char('\n') + searchable;
    if (!sheet.trimmed().isEmpty()) setStyleSheet(sheet);
    tabBar()->resetStyleSheet();
}

}  // namespace decorator
}  // namespace zelv::widgets::tabbar

namespace zelv::widgets::tabwidget {

BaseTabWidget::BaseTabWidget(QWidget* parent)
    : QFrame(parent),
      decorator_(new tabbar::decorator::SearchableDecorator(this)),
      pages_(new QStackedWidget(this)),
      layout_(new QVBoxLayout(this)) {
    setupComponents();
}

void BaseTabWidget::setupComponents() {
    layout_->setSpacing(0);
    layout_->setContentsMargins(0, 0, 0, 0);
    tabbar::BaseTabBar* bar = decorator_->tabBar();
    connect(bar, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
    connect(bar, &QTabBar::tabMoved, this, [this](int from, int to) {
        QWidget* page = pages_->widget(from);
        if (!page) return;
        pages_->removeWidget(page);
        pages_->insertWidget(to, page);
        pages_->setCurrentIndex(to);
    });
    connect(bar, &QTabBar::tabCloseRequested, this, &BaseTabWidget::removeTab);
    layout_->addWidget(decorator_);
    layout_->addWidget(pages_);
}

void BaseTabWidget::resetStyleSheet() { decorator_->resetStyleSheet(); }

tabbar::BaseTabBar* BaseTabWidget::tabBar() const { return decorator_->tabBar(); }

int BaseTabWidget::addTab(QWidget* page, const QString& text) {
    tabBar()->addTab(text);
    return pages_->addWidget(page);
}

int BaseTabWidget::addTab(QWidget* page, const QIcon& icon, const QString& text) {
    tabBar()->addTab(icon, text);
    return pages_->addWidget(page);
}

int BaseTabWidget::insertTab(int index, QWidget* page, const QString& text) {
    tabBar()->insertTab(index, text);
    return pages_->insertWidget(index, page);
}

int BaseTabWidget::insertTab(int index, QWidget* page, const QIcon& icon, const QString& text) {
    tabBar()->insertTab(index, icon, text);
    return pages_->insertWidget(index, page);
}

int BaseTabWidget::count() const { return tabBar()->count(); }
QWidget* BaseTabWidget::widget(int index) const { return pages_->widget(index); }
QString BaseTabWidget::tabText(int index) const { return tabBar()->tabText(index); }
void BaseTabWidget::setCurrentIndex(int index) { tabBar()->setCurrentIndex(index); }

void BaseTabWidget::showPrevTab() {
    const int current = tabBar()->currentIndex();
    if (current > 0) setCurrentIndex(current - 1);
}

void BaseTabWidget::showNextTab() {
    const int current = tabBar()->currentIndex();
    if (current + 1 < count()) setCurrentIndex(current + 1);
}

void BaseTabWidget::removeTab(int index) {
    QWidget* page = pages_->widget(index);
    if (!page) return;
    pages_->removeWidget(page);
    tabBar()->removeTab(index);
    page->deleteLater();
}

void BaseTabWidget::removeCurrentTab() {
    const int current = tabBar()->currentIndex();
    if (current >= 0 && current < count()) removeTab(current);
}

void BaseTabWidget::removeOtherTabs(int keep) {
    for (int i = count() - 1; i > keep; --i) removeTab(i);
    for (int i = keep - 1; i >= 0; --i) removeTab(i);
}

void BaseTabWidget::clear() {
    for (int i = count() - 1; i >= 0; --i) removeTab(i);
}

}  // namespace zelv::widgets::tabwidget
