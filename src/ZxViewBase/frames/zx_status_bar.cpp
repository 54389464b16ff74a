/*
 * Puts together a status bar, a banner that hides itself after a set time, and a round button that
 * swaps SVG images as the pointer enters, leaves or presses. The bar and the banner each own a
 * single-shot timer, and new progress or new banner content cancels a countdown already running.
 * The banner's countdown starts in its show event, so a plain show() arms it too. The button's
 * events pick a file, load it into one shared renderer and request the repaint that draws it.
 */
#include "zelvara/ZxViewBase/zx_status_bar.hpp"

#include "zelvara/ZxViewBase/zx_progress.hpp"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QSvgRenderer>

namespace {

// A QWidget subclass does not paint its style sheet background by itself; drawing PE_Widget with
// an option filled from the widget makes the style apply those rules.
void paintStyledBackground(QWidget* widget) {
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

}  // namespace

StatusBarWidget::StatusBarWidget(QWidget* parent, QString name) : QWidget(parent) {
    setObjectName(name);
    InitUi();
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, m_progress, &QWidget::hide);
}

void StatusBarWidget::InitUi() {
    setObjectName("startusBar");
    m_icon = new QPushButton(this);
    m_icon->setObjectName("iconBtn");
    m_text = new QLabel(this);
    m_text->setObjectName("textlabel");
    m_text->setStyleSheet("background-color: transparent;");
    m_text->setMinimumWidth(40);
    m_text->setEnabled(false);
    m_progress = new ZxProgressWidget(this);
    m_progress->hide();
    m_left = new QWidget(this);
    m_leftLayout = new QHBoxLayout(m_left);
    m_right = new QWidget(this);
    m_rightLayout = new QHBoxLayout(m_right);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 0, 0);
    layout->setSpacing(10);
    layout->addSpacing(4);
    layout->addWidget(m_text);
    layout->addWidget(m_left);
    // Spare width is split 4 to 1 around the progress display: of 500 pixels left over, 400 go
    // before it and 100 after it.
    layout->addStretch(4);
    layout->addWidget(m_progress);
    layout->addStretch(1);
    layout->addWidget(m_right);
}

void StatusBarWidget::SetStatusBarText(QString text) {
    m_text->setText(text);
    m_text->adjustSize();
}

void StatusBarWidget::SetStatusBarAlertIcon(const QIcon& icon) {
    // A QLabel shows either text or a pixmap, so this replaces the text, and the next
    // SetStatusBarText replaces the icon.
    m_text->setPixmap(icon.pixmap(16, 16, QIcon::Normal, QIcon::Off));
}

void StatusBarWidget::SetStatusBarIcon(QIcon& icon) { m_icon->setIcon(icon); }
void StatusBarWidget::SetStatusBarIconSize(QSize& size) { m_icon->setIconSize(size); }

void StatusBarWidget::SetStatusBarProgress(const QString& description, int value) {
    if (m_progress->isHidden()) m_progress->show();
    // Cancels a hide requested by HideStatusProgress less than 500 ms ago, which would otherwise
    // take away the progress just updated.
    m_hideTimer.stop();
    m_progress->SetStautsProgress(description, value);
}

void StatusBarWidget::HideStatusProgress() {
    if (!m_progress->isHidden()) m_hideTimer.start(500);
}

ZxProgressBar* StatusBarWidget::GetProgressBar() const { return m_progress->GetProgressPtr(); }

void StatusBarWidget::SetCenterWidget(QWidget* widget) {
    m_center = widget;
    // setParent hides the widget, so the caller has to show it afterwards. It joins no layout,
    // which is why UpdateCenterWidget has to place it by hand.
    if (widget) widget->setParent(this);
}

void StatusBarWidget::UpdateCenterWidget() {
    if (!m_center) return;
    m_center->move((width() - m_center->width()) / 2, (height() - m_center->height()) / 2);
}

void StatusBarWidget::addWidget(QWidget* widget, STATUS area) {
    // Null is ignored, and so are area values other than the two below; otherwise the layout
    // reparents the widget to m_left or m_right.
    if (!widget) return;
    if (area == STATUS_LEFT) {
        m_leftLayout->addWidget(widget);
    } else if (area == STATUS_RIGHT) {
        m_rightLayout->addWidget(widget);
    }
}

void StatusBarWidget::paintEvent(QPaintEvent*) { paintStyledBackground(this); }

// ---- prompt banner ----

zxPromptWidget::zxPromptWidget(QWidget* parent) : QWidget(parent) {
    // With a shadow margin of 10, for example, this gives 670 by 66, and the inner widget gets 650
    // by 46 once the outer layout has taken the margin off each side.
    setFixedSize(604 + 2 * m_shadowMargin + 46, 2 * m_shadowMargin + 46);
    SetUi();
    Init();
    SetStyle();
    SingalAndSlot();
}

void zxPromptWidget::SetUi() {
    // No window type is among these flags, so a banner with a parent remains its child and
    // UpdatePos can work in the parent's coordinates.
    setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* inner = new QWidget(this);
    inner->setObjectName("prompt_widget");
    auto* innerLayout = new QHBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    m_content = new QHBoxLayout;
    m_content->setContentsMargins(24, 17, 0, 17);
    innerLayout->addLayout(m_content);
    innerLayout->addStretch();
    auto* closeLayout = new QHBoxLayout;
    closeLayout->setContentsMargins(0, 15, 8, 15);
    m_close = new QPushButton(inner);
    m_close->setObjectName("close_button");
    closeLayout->addWidget(m_close);
    innerLayout->addLayout(closeLayout);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(m_shadowMargin, m_shadowMargin, m_shadowMargin, m_shadowMargin);
    outer->addWidget(inner);
}

void zxPromptWidget::Init() { m_hideTimer.setSingleShot(true); }

void zxPromptWidget::SetStyle() {
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(1, 2);
    shadow->setColor(QColor(150, 150, 150, 150));
    shadow->setBlurRadius(m_shadowMargin);
    setGraphicsEffect(shadow);
    QFile file(":/css/prompt_widget.css");
    if (file.open(QIODevice::ReadOnly)) setStyleSheet(QString::fromUtf8(file.readAll()));
}

void zxPromptWidget::SingalAndSlot() {
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

void zxPromptWidget::SetContent(const QList<PromptContent>& contents) {
    if (!m_content) return;
    while (QLayoutItem* item = m_content->takeAt(0)) {
        // A layout item does not own its widget, so the label is deleted separately; spacers have
        // no widget and only the item goes.
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    m_labels.clear();
    for (const PromptContent& line : contents) {
        auto* label = new QLabel(line.text, this);
        label->setObjectName(line.type == 1 ? "striking_info" : "normal_info");
        m_labels.append(label);
    }
    for (QLabel* label : m_labels) {
        m_content->addWidget(label);
        m_content->addSpacing(16);
    }
}

void zxPromptWidget::UpdateContent(const QList<PromptContent>& contents) {
    m_hideTimer.stop();
    SetContent(contents);
    ShowFlash(5000);
}

void zxPromptWidget::ShowFlash(int milliseconds) {
    // Stored before show(), because showEvent reads it to start the countdown.
    m_displayTime = milliseconds;
    // A banner already shown gets no show event: its time restarts here.
    if (isVisible()) m_hideTimer.start(m_displayTime);
    show();
}

void zxPromptWidget::UpdatePos() {
    // Centres the banner horizontally, 5 pixels below the parent's top edge: a parent 1000 wide
    // and a banner 670 wide give x = 500 - 335 = 165.
    if (QWidget* parent = parentWidget()) move(parent->width() / 2 - width() / 2, 5);
}

void zxPromptWidget::showEvent(QShowEvent* event) {
    m_hideTimer.start(m_displayTime);
    UpdatePos();
    QWidget::showEvent(event);
}

// ---- circular image button ----

// The renderer is made once every member exists: adding a child already sends this button an event.
RoundHead::RoundHead(QWidget* parent) : QPushButton(parent) { m_renderer = new QSvgRenderer(this); }

RoundHead::~RoundHead() = default;

void RoundHead::load(const QString& path) {
    m_renderer->load(path);
    m_loaded = path;
    update();
}

// Remembers folder and base name here and not in load, so loading a hover image leaves the stem
// alone: /img/head.svg is kept as /img and head, from which event builds /img/head_hover.svg.
void RoundHead::SetImage(const QString& path) {
    load(path);
    const QFileInfo info(path);
    m_baseName = info.completeBaseName();
    m_folder = info.absolutePath();
}

bool RoundHead::event(QEvent* event) {
    if (m_statusControl) {
        const QString stem = m_folder + "/" + m_baseName;
        switch (event->type()) {
            case QEvent::Enter:
                load(stem + "_hover.svg");
                break;
            case QEvent::Leave:
                load(stem + ".svg");
                break;
            case QEvent::MouseButtonPress:
                load(stem + "_click.svg");
                break;
            default:
                break;
        }
    }
    return QPushButton::event(event);
}

void RoundHead::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int m = m_margin;
    m_path = QPainterPath();
    m_path.addEllipse(QRectF(m, m, width() - m, height() - m));
    // Set on this painter after the base class has painted, so the clip limits the SVG and not the
    // button's own drawing.
    painter.setClipPath(m_path);
    m_renderer->render(&painter, QRectF(m, m, width() - 2 * m, height() - 2 * m));
}
