/*
 * Lays out the logo, title, file name and buttons in one row, and turns clicks and drags on the
 * bar into moves and state changes of the window given to setWindow. A press records the grab
 * point, each move places the window relative to it, and the release ends the drag. ShowTransition
 * and the drag share normalGeometry_, the geometry saved just before maximising. They also share
 * the maximise button's "state" property, which takes effect only after a restyle.
 */
#include "window/title_bar.hpp"

#include <cmath>

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QEnterEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

// The title bar's bundle; registering it again is harmless.
static void registerTitleResources() { Q_INIT_RESOURCE(glgraph_title); }

namespace {

QPoint rounded(const QPointF& p) { return QPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))); }

// The parent owns the button. NoFocus keeps a click from taking the keyboard focus away from the
// window's content.
QPushButton* titleButton(QWidget* parent, const char* name, const QString& tip) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

ZxTitleBase::ZxTitleBase(QWidget* parent) : QWidget(parent) {
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    minButton_ = titleButton(this, "TitleBaseMin", tr("最小化"));
    maxButton_ = titleButton(this, "TitleBaseMax", tr("最大化"));
    closeButton_ = titleButton(this, "TitleBaseClose", tr("关闭"));
    // Created without a parent; mainLayout_ takes it over in addLayout below.
    buttonLayout_ = new QHBoxLayout;
    buttonLayout_->setSpacing(10);
    buttonLayout_->setContentsMargins(0, 0, 0, 0);
    buttonLayout_->addWidget(minButton_);
    buttonLayout_->addWidget(maxButton_);
    buttonLayout_->addWidget(closeButton_);
    logoButton_ = new QPushButton(this);
    logoButton_->setObjectName("TitleBaseLogo");
    logoButton_->setEnabled(false);
    titleLabel_ = new QLabel(this);
    titleLabel_->setObjectName("TitleBaseTitle");
    titleLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fileNameLabel_ = new QLabel(this);
    fileNameLabel_->setObjectName("lableFileName_");
    mainLayout_ = new QHBoxLayout(this);
    mainLayout_->addWidget(logoButton_);
    mainLayout_->addWidget(titleLabel_);
    mainLayout_->addWidget(fileNameLabel_);
    fileNameLabel_->hide();
    // The stretch takes the spare width, so the buttons stay at the right end.
    mainLayout_->addStretch();
    mainLayout_->addLayout(buttonLayout_);
    mainLayout_->setContentsMargins(12, 1, 12, 1);
    registerTitleResources();
    QFile sheet(":/zvx_glgraph_title/zx_title_base_ubuntu.qss");
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));
    else
        qDebug() << "zx_title_base.qss read error";
}

void ZxTitleBase::setWindow(QWidget* window) {
    // Dropping the old connections keeps a second call from making one click run its slot twice.
    if (window_) {
        disconnect(minButton_, &QPushButton::clicked, this, nullptr);
        disconnect(maxButton_, &QPushButton::clicked, this, nullptr);
        disconnect(closeButton_, &QPushButton::clicked, this, nullptr);
    }
    window_ = window;
    if (!window_) return;
    maxButton_->setProperty("state", "max");
    connect(minButton_, &QPushButton::clicked, this, &ZxTitleBase::ShowMini);
    connect(maxButton_, &QPushButton::clicked, this, &ZxTitleBase::ShowTransition);
    connect(closeButton_, &QPushButton::clicked, this, &ZxTitleBase::onCustomCloseButtonClicked);
}

void ZxTitleBase::setTitle(const QString& text) { titleLabel_->setText(text); }

// A style sheet's property selectors are evaluated when a widget is polished, so a changed "state"
// shows only after this unpolish and polish.
void ZxTitleBase::reapplyStyle(QWidget* widget) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void ZxTitleBase::ShowMini() {
    // The button drops its hover look before the window goes.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(minButton_, &leave);
    minButton_->update();
    if (window_) window_->showMinimized();
}

void ZxTitleBase::ShowTransition() {
    maxButton_->update();
    if (!window_) return;
    if (window_->isMaximized()) {
        window_->showNormal();
        maxButton_->setProperty("state", "max");
        reapplyStyle(maxButton_);
        maxButton_->setToolTip(tr("最大化"));
    } else {
        // Saved before maximising, since afterwards geometry() would give the maximised size. A
        // later drag restores to this size.
        normalGeometry_ = window_->geometry();
        window_->showMaximized();
        maxButton_->setProperty("state", "restore");
        reapplyStyle(maxButton_);
        maxButton_->setToolTip(tr("还原"));
    }
}

void ZxTitleBase::onCustomCloseButtonClicked() {
    // Set before close(), which delivers the close event at once, so a handler can already read
    // it. It stays set until clearCloseByButton.
    closeByButton_ = true;
    if (window_) window_->close();
}

void ZxTitleBase::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    const int shape = cursor().shape();
    // The range relies on the order of Qt's enum: vertical, horizontal, the two diagonals, then
    // SizeAll. With such a cursor on a window that is not maximised, the press belongs to resizing
    // and starts no drag.
    if (shape >= Qt::SizeVerCursor && shape <= Qt::SizeAllCursor) {
        if (!(window_ && window_->isMaximized())) {
            pressedOnResizeCursor_ = true;
            return;
        }
    } else if (event->button() != Qt::LeftButton) {
        return;
    }
    if (!window_) return;
    dragging_ = firstMove_ = true;
    pressPos_ = rounded(event->position());
}

// With normalWidth 800 and maxWidth 1920, x = 300 stays 300. x = 1700 gives 800 + 1700 - 1920 =
// 580, still 220 from the right edge. x = 960 is near neither end and gives -1.
int ZxTitleBase::restoredPressX(int x, int normalWidth, int maxWidth) {
    if (x < normalWidth / 2) return x;
    if (maxWidth - x + 1 < normalWidth / 2) return normalWidth + x - maxWidth;
    return -1;
}

void ZxTitleBase::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    if (!dragging_ || !window_) return;
    // Done on the first move rather than on the press, so a plain click leaves the button's look
    // alone, and only once per drag.
    if (firstMove_) {
        maxButton_->setProperty("state", "max");
        reapplyStyle(maxButton_);
        firstMove_ = false;
    }
    const QPoint global = rounded(event->globalPosition());
    if (window_->isMaximized()) {
        // normalGeometry_ is still null if ShowTransition never maximised the window; Qt's own
        // record is used then.
        const QSize normal = normalGeometry_.isNull() ? window_->normalGeometry().size() : normalGeometry_.size();
        const int x = rounded(event->position()).x();
        const int pressX = restoredPressX(x, normal.width(), window_->width());
        window_->resize(normal);
        // Set before showNormal() so that code reacting to the state change can tell a restore by
        // drag from one by the button.
        restoredByDrag_ = true;
        window_->showNormal();
        pressPos_ = geometry().center();
        if (pressX < 0) {
            window_->move(global - QPoint(normal.width() / 2, pressPos_.y()));
            return;
        }
        pressPos_.setX(pressX);
    } else {
        // Only moves of an unmaximised window count, so a drag that merely restores it emits no
        // moveFinish.
        moved_ = true;
        restoredByDrag_ = false;
    }
    // pressPos_ is in the bar's coordinates, so this keeps the grab point under the pointer when
    // the bar sits at the window's top left corner.
    window_->move(global - pressPos_);
}

void ZxTitleBase::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    if (window_) dragging_ = false;
    pressedOnResizeCursor_ = false;
    if (moved_) {
        moved_ = false;
        emit moveFinish();
    }
}

void ZxTitleBase::mouseDoubleClickEvent(QMouseEvent* event) {
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && (buttonMask_ & 4) && maxButton_->isEnabled()) ShowTransition();
}

