/*
 * Builds menu rows from ordinary widgets: a QWidgetAction whose default widget holds a label, a
 * shortcut button and an optional icon, plus a push button that acts as a check box by swapping
 * two images. The row's look hangs on a dynamic "hover" property kept in step on three widgets,
 * which setHover changes and then repolishes. Enabled state reaches the row through the action's
 * changed signal, and hiding the row or its submenu clears the hover.
 */
#include "zelvara/ZxViewBase/custom_action.hpp"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QStyle>
#include <QVBoxLayout>
#include <QDebug>

namespace {

QString readSheet(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "cannot read style sheet" << path;
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// A style sheet is not matched again when a dynamic property changes, so the widget is unpolished
// and polished to make the new value count.
void repolish(QWidget* w) {
    w->style()->unpolish(w);
    w->style()->polish(w);
}

const char* const kCheckedImage = ":src/select_popup_darkbluechoice_selected_10.svg";
const char* const kUncheckedImage = ":src/select_popup_choice_normal_10.svg";

}  // namespace

// size only selects object names, and so which style rules match: 32 gives the "_32" names, and
// another value such as 24 gives the plain ones.
CustomAction::CustomAction(QString text, QString shortcutText, QMenu* parent, int size)
    : QWidgetAction(parent) {
    setText(text);
    m_wasEnabled = isEnabled();

    const bool tall = size == 32;
    // Created without a parent; setDefaultWidget() below hands it to the action, which then owns
    // it and, through it, the label and buttons.
    m_outline = new QWidget;
    m_outline->setObjectName(tall ? "ActionOutline_32" : "ActionOutline");

    m_iconButton = new QPushButton(m_outline);
    m_iconButton->setObjectName("ActionIcon");
    m_iconButton->setMouseTracking(true);
    m_iconButton->setFixedSize(17, 17);
    m_iconButton->setIconSize(QSize(17, 17));
    m_iconButton->hide();

    m_leftLabel = new QLabel(text, m_outline);
    m_leftLabel->setObjectName(tall ? "ActionLeft_32" : "ActionLeft");
    m_leftLabel->setMouseTracking(true);
    m_leftLabel->setSizePolicy(QSizePolicy::Expanding, m_leftLabel->sizePolicy().verticalPolicy());

    m_rightButton = new QPushButton(shortcutText, m_outline);
    m_rightButton->setObjectName(tall ? "ActionRight_32" : "ActionRight");
    m_rightButton->setMouseTracking(true);
    m_rightButton->setIconSize(QSize(17, 17));
    m_rightButton->setFixedHeight(20);

    m_rowLayout = new QHBoxLayout;
    m_rowLayout->addWidget(m_leftLabel);
    m_rowLayout->addStretch();
    m_rowLayout->addWidget(m_rightButton);
    m_rowLayout->setContentsMargins(8, 0, 8, 0);
    m_rowLayout->setSpacing(0);
    auto* column = new QVBoxLayout(m_outline);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch();
    column->addLayout(m_rowLayout);
    column->addStretch();

    m_outline->setMinimumWidth(180);
    setDefaultWidget(m_outline);
    m_leftLabel->setFixedHeight(24);
    m_leftLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    const QString sheet = readSheet(QStringLiteral(":/action/qwidgetActon.css"));
    for (QWidget* w : {m_outline, static_cast<QWidget*>(m_leftLabel), static_cast<QWidget*>(m_rightButton)})
        w->setProperty("hover", false);
    m_outline->setStyleSheet(sheet);
    m_outline->setMouseTracking(true);
    m_outline->installEventFilter(this);

    StatusChangeSlot();
    connect(this, &QAction::changed, this, &CustomAction::StatusChangeSlot);

    // The width must be fixed before setElideText(), which measures the text against the label's
    // current width.
    m_leftLabel->setFixedWidth(120);
    m_leftLabel->setTextFormat(Qt::PlainText);
    m_leftLabel->setWordWrap(false);
    m_leftLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    setElideText(text);
}

void CustomAction::setLeftText(const QString& text) { m_leftLabel->setText(text); }

void CustomAction::setShortCut(const QString& text) { m_rightButton->setText(text); }

void CustomAction::setActionText(const QString& left, const QString& shortcut) {
    setLeftText(left);
    setShortCut(shortcut);
}

QString CustomAction::getText() const { return m_leftLabel->text(); }

// Text wider than the label is cut with an ellipsis, measured in the 14 pixel font built here and
// not in the label's own font. With the label at 120, a text 150 wide is elided to fit 120, while
// one exactly 120 wide is kept whole. m_fullText keeps the uncut string, whereas getText() returns
// what the label shows.
void CustomAction::setElideText(const QString& text) {
    QFont font(QStringLiteral("Source Han Sans CN Regular"));
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    const int width = m_leftLabel->width();
    if (width - 1 < metrics.boundingRect(text).width() - 1)
        m_leftLabel->setText(metrics.elidedText(text, Qt::ElideRight, width));
    else
        m_leftLabel->setText(text);
    m_fullText = text;
}

void CustomAction::ChangeAlignMent(Qt::Alignment alignment) { m_leftLabel->setAlignment(alignment); }

void CustomAction::setHover(bool on) {
    QWidget* const widgets[] = {m_rightButton, m_leftLabel, m_outline};
    // The property goes on all three widgets before one is repolished, because a rule for the
    // label or button may also depend on the outline's value.
    for (QWidget* w : widgets) w->setProperty("hover", on);
    for (QWidget* w : widgets) repolish(w);
    for (QWidget* w : widgets) w->update();
}

void CustomAction::MouserEnterEvent() {
    if (m_outline->property("hover").toBool()) return;
    setHover(true);
}

void CustomAction::MouseLeaveEvent() {
    if (!m_outline->property("hover").toBool()) return;
    setHover(false);
    // A row with a submenu also gets a synthetic leave event. It passes through eventFilter()
    // again, but that reacts to Hide alone, so there is no loop.
    if (menu()) {
        QMouseEvent leave(QEvent::Leave, QPointF(0, 0), QPointF(0, 0), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier, QPointingDevice::primaryPointingDevice());
        QApplication::sendEvent(m_outline, &leave);
    }
}

void CustomAction::SetIcon(const QString& path) {
    m_iconPath = path;
    m_iconButton->setIconSize(QSize(17, 17));
    if (path.isEmpty())
        m_iconButton->setIcon(QIcon());
    else
        m_iconButton->setIcon(QIcon(QIcon(path).pixmap(17, 17)));
}

void CustomAction::SetIconSize(QSize size) { m_iconButton->setIconSize(size); }

void CustomAction::ShowIcon() {
    // The icon joins the layout on the first call only; later calls would otherwise add another 8
    // pixel gap.
    if (m_rowLayout->indexOf(m_iconButton) < 0) {
        m_rowLayout->insertWidget(0, m_iconButton);
        m_rowLayout->insertSpacing(1, 8);
    }
    m_iconButton->show();
}

void CustomAction::SetRightImg(const QString& path, int width, int height) {
    SetRightImg(path.isEmpty() ? QIcon() : QIcon(path), width, height);
}

void CustomAction::SetRightImg(const QIcon& icon, int width, int height) {
    m_rightButton->setFixedSize(width, height);
    m_rightButton->setIcon(icon);
    if (icon.isNull()) m_rightButton->setText(QString());
}

bool CustomAction::GetRigtImageStatus() const { return m_rightButton && !m_rightButton->icon().isNull(); }

void CustomAction::HideRight() {
    bool passedLabel = false;
    for (int i = 0; i < m_rowLayout->count(); ++i) {
        QLayoutItem* item = m_rowLayout->itemAt(i);
        if (QWidget* w = item->widget()) {
            if (w->objectName() == QLatin1String("ActionLeft")) passedLabel = true;
            if (w->objectName() == QLatin1String("ActionRight")) w->hide();
        } else if (passedLabel && item->spacerItem()) {
            // takeAt() gives up ownership, so the spacer is deleted here, and later items move
            // down one place. With label, stretch and button, the stretch goes at i = 1, i steps
            // back to 0, and the loop finds the button at 1.
            delete m_rowLayout->takeAt(i);
            --i;
            passedLabel = false;
        }
    }
}

void CustomAction::setMenu(QMenu* newMenu) {
    // Drops the link to the previous menu first, so that a replaced menu no longer clears this
    // row's hover.
    if (QMenu* old = menu()) disconnect(old, &QMenu::aboutToHide, this, &CustomAction::MouseLeaveEvent);
    QWidgetAction::setMenu(newMenu);
    if (newMenu) {
        SetRightImg(QStringLiteral(":/src/menu/btn_sysPopup_right_normal_16.svg"), 16, 16);
        connect(newMenu, &QMenu::aboutToHide, this, &CustomAction::MouseLeaveEvent);
    }
}

bool CustomAction::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_outline && event->type() == QEvent::Hide) MouseLeaveEvent();
    return QWidgetAction::eventFilter(watched, event);
}

void CustomAction::StatusChangeSlot() {
    if (!m_iconButton) return;
    const bool enabled = isEnabled();
    // changed also fires for text, icon and other edits, so work is done only when the enabled
    // state differs from the remembered one.
    if (m_wasEnabled && !enabled) {
        if (!m_iconButton->icon().isNull()) {
            QPixmap picture = m_iconButton->icon().pixmap(16, 16);
            QPainter painter(&picture);
            painter.fillRect(picture.rect(), QColor(250, 250, 250, 153));
            painter.end();
            m_iconButton->setIcon(QIcon(picture));
        }
        m_wasEnabled = false;
    } else if (!m_wasEnabled && enabled) {
        SetIcon(m_iconPath);
        m_wasEnabled = true;
    }
}

ZxCheckBox::ZxCheckBox(QWidget* parent) : QPushButton(parent) {
    SetStyle(QString::fromLatin1(kCheckedImage));
    m_checked = true;
    connect(this, &QPushButton::clicked, this, &ZxCheckBox::ResponseClick);
}

void ZxCheckBox::SetStyle(QString imagePath) {
    setStyleSheet(QStringLiteral("background-color:transparent;border:0;image: url(%1);").arg(imagePath));
}

void ZxCheckBox::ResponseClick() {
    SetCheckBoxState(!m_checked);
    emit CheckedStateChanged();
}

// Sets state and image without a signal; CheckedStateChanged() comes from ResponseClick(), after a
// click.
void ZxCheckBox::SetCheckBoxState(bool checked) {
    SetStyle(QString::fromLatin1(checked ? kCheckedImage : kUncheckedImage));
    m_checked = checked;
}
