#include "zelvara/ZxViewBase/zx_buttons.hpp"

#include "zelvara/ZxViewBase/state_image_button.hpp"

#include <QDebug>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QUrl>

namespace {

const QColor kFrameColor(21, 61, 147, 102);

// The whole file as UTF-8, or a null string (with `error` logged) when it cannot be read.
QString readSheet(const QString& path, const char* error) {
    QString text = zxSharedText(path);
    if (text.isNull()) qDebug() << error;
    return text;
}

QString pushSheetPath(PushButtonStyleType style) {
    switch (style) {
    case PUSH_FILLED: return QStringLiteral(":/zxPushButton/zx_none_border.qss");
    case PUSH_BLUE_BORDER: return QStringLiteral(":/zxPushButton/zx_blue_border.qss");
    case PUSH_GRAY_BORDER: return QStringLiteral(":/zxPushButton/zx_gray_border.qss");
    case PUSH_NO_SHEET: break;
    }
    return QString();
}

QString imageSheetPath(ZxImageButton::ButtonType type) {
    switch (type) {
    case ZxImageButton::CheckBox: return QStringLiteral(":/zxImageButton/zx_check_button.qss");
    case ZxImageButton::RadioButton: return QStringLiteral(":/zxImageButton/zx_ratio_button.qss");
    }
    return QString();
}

}  // namespace

// ---- push buttons

ZxPushButton::ZxPushButton(const QString& text, PushButtonStyleType style, QWidget* parent)
    : QPushButton(text, parent) {
    Init(style);
}

ZxPushButton::ZxPushButton(const QIcon& icon, PushButtonStyleType style, QWidget* parent)
    : QPushButton(icon, QString(), parent) {
    Init(style);
}

ZxPushButton::ZxPushButton(const QIcon& icon, const QString& text, PushButtonStyleType style, QWidget* parent)
    : QPushButton(icon, text, parent) {
    Init(style);
}

void ZxPushButton::Init(PushButtonStyleType style) {
    if (style == PUSH_NO_SHEET) return;
    const QString sheet = readSheet(pushSheetPath(style), "ZvPushButton qss read error");
    if (!sheet.isNull()) setStyleSheet(sheet);
}

void ZxPushButton::enterEvent(QEnterEvent* event) {
    emit needUpdate();
    QPushButton::enterEvent(event);
}

void ZxPushButton::leaveEvent(QEvent* event) {
    emit needUpdate();
    QPushButton::leaveEvent(event);
}

void PaintHoverFrame(QPainter& painter, const QSize& area, int kind, int shadowWidth, qreal radius) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kFrameColor, shadowWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    if (kind == 0) {
        const int h = shadowWidth / 2;
        painter.drawRoundedRect(QRect(h, h, area.width() - 2 * h, area.height() - 2 * h), radius, radius,
                                Qt::AbsoluteSize);
    } else if (kind == 1) {
        const int c = (area.width() - shadowWidth) / 2;
        painter.drawEllipse(QRect(area.width() / 2 - c, area.height() / 2 - c, 2 * c, 2 * c));
    }
}

ZxPushButtonContainer::ZxPushButtonContainer(const QString& text, PushButtonSizeType size,
                                             PushButtonStyleType style, QWidget* parent, bool fixed)
    : QWidget(parent), button(new ZxPushButton(text, style, this)) {
    Init(size, fixed);
}

ZxPushButtonContainer::ZxPushButtonContainer(const QIcon& icon, PushButtonSizeType size,
                                             PushButtonStyleType style, QWidget* parent, bool fixed)
    : QWidget(parent), button(new ZxPushButton(icon, style, this)) {
    Init(size, fixed);
}

ZxPushButtonContainer::ZxPushButtonContainer(const QIcon& icon, const QString& text, PushButtonSizeType size,
                                             PushButtonStyleType style, QWidget* parent, bool fixed)
    : QWidget(parent), button(new ZxPushButton(icon, text, style, this)) {
    Init(size, fixed);
}

ZxPushButtonContainer::ZxPushButtonContainer(const QString& text, QSize buttonSize, PushButtonStyleType style,
                                             QWidget* parent)
    : QWidget(parent), button(new ZxPushButton(text, style, this)) {
    place(buttonSize, true);
}

ZxPushButtonContainer::~ZxPushButtonContainer() {
    delete button;
    button = nullptr;
}

QSize ZxPushButtonContainer::ButtonSize(PushButtonSizeType size, int hintWidth) {
    if (hintWidth > 88) return {hintWidth + 10, 24};
    switch (size) {
    case PUSH_SIZE_64: return {64, 24};
    case PUSH_SIZE_80: return {80, 24};
    case PUSH_SIZE_88: return {88, 24};
    }
    return {0, 0};
}

void ZxPushButtonContainer::Init(PushButtonSizeType sizeType, bool fixed) {
    place(ButtonSize(sizeType, button->sizeHint().width()), fixed);
}

void ZxPushButtonContainer::place(QSize buttonSize, bool fixed) {
    m_shadowWidth = 2;
    button->move(2, 2);
    button->resize(buttonSize);
    resize(button->width() + 2 * m_shadowWidth, button->height() + 2 * m_shadowWidth);
    if (fixed)
        setFixedSize(size());
    else
        setMaximumSize(size());
    m_frameColor = kFrameColor;
    connect(button, &ZxPushButton::needUpdate, this, qOverload<>(&QWidget::update), Qt::UniqueConnection);
}

void ZxPushButtonContainer::setShadowWidth(int width) {
    if (width > 1) m_shadowWidth = width;
    resize(button->width() + 2 * m_shadowWidth, button->height() + 2 * m_shadowWidth);
    update();
}

void ZxPushButtonContainer::focusInEvent(QFocusEvent* event) {
    button->setFocus(Qt::OtherFocusReason);
    QWidget::focusInEvent(event);
}

void ZxPushButtonContainer::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!button->underMouse() || !button->isEnabled()) return;
    QPainter painter(this);
    PaintHoverFrame(painter, size(), 0, m_shadowWidth, 5);
}

void ZxPushButtonContainer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    button->resize(width() - 2 * m_shadowWidth, height() - 2 * m_shadowWidth);
}

// ---- picture check and radio buttons

ZxImageButton::ZxImageButton(ButtonType type, QWidget* parent) : QPushButton(parent) {
    setProperty("state", QStringLiteral("normal"));
    chosen = false;
    const QString sheet = readSheet(imageSheetPath(type), "ImageButton qss read error");
    if (!sheet.isNull()) setStyleSheet(sheet);
    connect(this, &QPushButton::clicked, this, [this] { setChecked(!chosen); });
}

void ZxImageButton::setChecked(bool value) {
    chosen = value;
    setProperty("state", value ? QStringLiteral("chosen") : QStringLiteral("normal"));
    setStyleSheet(styleSheet());
    QPushButton::setChecked(value);
}

void ZxImageButton::enterEvent(QEnterEvent* event) {
    emit needUpdate();
    QPushButton::enterEvent(event);
}

void ZxImageButton::leaveEvent(QEvent* event) {
    emit needUpdate();
    QPushButton::leaveEvent(event);
}

ZxImageButtonContainer::ZxImageButtonContainer(ZxImageButton::ButtonType type, QWidget* parent)
    : QWidget(parent), button(new ZxImageButton(type, this)) {
    m_shadowWidth = 2;
    button->move(2, 2);
    m_frameKind = type == ZxImageButton::CheckBox ? 0 : type == ZxImageButton::RadioButton ? 1 : 2;
    setFixedSize(16, 16);
    m_frameColor = kFrameColor;
    connect(button, &ZxImageButton::needUpdate, this, qOverload<>(&QWidget::update));
}

ZxImageButtonContainer::~ZxImageButtonContainer() {
    delete button;
    button = nullptr;
}

void ZxImageButtonContainer::setShadowWidth(int width) {
    if (width > 1) m_shadowWidth = width;
    resize(button->width() + 2 * m_shadowWidth, button->height() + 2 * m_shadowWidth);
    update();
}

void ZxImageButtonContainer::focusInEvent(QFocusEvent* event) {
    button->setFocus(Qt::OtherFocusReason);
    QWidget::focusInEvent(event);
}

void ZxImageButtonContainer::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!button->underMouse() || !button->isEnabled() || m_frameKind > 1) return;
    QPainter painter(this);
    PaintHoverFrame(painter, size(), m_frameKind, m_shadowWidth, 4);
}

void InterLabel::setText(QString text) {
    QLabel::setText(text);
    emit textChanged();
}

ZxLinkRatioButtonContainer::ZxLinkRatioButtonContainer(QString text, QWidget* parent)
    : QWidget(parent), radio(new ZxImageButtonContainer(ZxImageButton::RadioButton, this)),
      label(new InterLabel(text, this)) {
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(radio, 0, Qt::AlignVCenter);
    layout->addWidget(label, 0, Qt::AlignVCenter);
    radio->resize(16, 16);
    connect(label, &InterLabel::textChanged, this, [this, layout] {
        label->adjustSize();
        layout->invalidate();
    });
}

ZxLinkRatioButtonContainer::~ZxLinkRatioButtonContainer() {
    delete radio;
    radio = nullptr;
    delete label;
    label = nullptr;
}

void ZxLinkRatioButtonContainer::setShadowWidth(int width) { radio->setShadowWidth(width); }

void ZxLinkRatioButtonContainer::focusInEvent(QFocusEvent* event) {
    radio->setFocus(Qt::OtherFocusReason);
    QWidget::focusInEvent(event);
}

// ---- hyperlink button

ZxHyperLinkBase::ZxHyperLinkBase(QWidget* parent, UNDER_LINE_TYPE type, int gap, QString text, QString url,
                                 QString textColor, QString lineColor, int fontSize)
    : QPushButton(parent), m_text(std::move(text)), m_url(std::move(url)), m_type(type), m_gap(gap),
      m_textColor(std::move(textColor)), m_lineColor(std::move(lineColor)), m_fontSize(fontSize) {
    Init();
    SetStyle();
    SignalAndSlots();
}

void ZxHyperLinkBase::Init() {
    setText(m_text);
    QFont font(QStringLiteral("Source Han Sans CN Regular"));
    font.setPixelSize(m_fontSize);
    setFixedWidth(QFontMetrics(font).horizontalAdvance(m_text));
    setObjectName(QStringLiteral("ZxHyperLinkBaseBtn"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
    m_emitOnly = false;
}

void ZxHyperLinkBase::SetStyle() {
    static const char* const always =
        "border: none; border-bottom: 1px solid %1; padding-bottom: %2px; color: %3;"
        " background-color: transparent; font-family: \"Source Han Sans CN Regular\"; font-size: %4px;";
    static const char* const hover =
        "QPushButton { border: none; padding-bottom: %2px; color: %3; background-color: transparent;"
        " font-family: \"Source Han Sans CN Regular\"; font-size: %4px; }"
        " QPushButton:hover { border-bottom: 1px solid %1; }";
    if (m_type != UNDER_LINE_ALWAYS && m_type != UNDER_LINE_HOVER) return;
    setStyleSheet(QString::fromLatin1(m_type == UNDER_LINE_ALWAYS ? always : hover)
                      .arg(m_lineColor)
                      .arg(m_gap)
                      .arg(m_textColor)
                      .arg(m_fontSize));
}

void ZxHyperLinkBase::SignalAndSlots() { connect(this, &QPushButton::clicked, this, &ZxHyperLinkBase::ResponseClicked); }

void ZxHyperLinkBase::ResponseClicked() {
    if (m_emitOnly) {
        emit ClickedSignal();
        return;
    }
    QDesktopServices::openUrl(QUrl(m_url, QUrl::TolerantMode));
}
