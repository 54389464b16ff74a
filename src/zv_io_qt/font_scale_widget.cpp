/*
 * A small zoom control: a minus and a plus button around a label, each button with a tip that
 * appears after a pause. A click changes nothing here; it is only sent on as a signal. The owner
 * does the zooming and reports the resulting size to ResponseScaleChanged, which updates the
 * label, disables a button at its limit and swaps its tip text.
 */
#include "zelvara/zv_io_qt/font_scale_widget.hpp"

#include <zelvara/ZxViewBase/zx_tips.hpp>

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>

TipToolBtn::TipToolBtn(QWidget* parent) : QPushButton(parent) {
    // Created without a parent, so the destructor has to delete it.
    tipWidget = new ZxTipWidget(QString(), QString());
    tipWidget->SetTipUpCorsor(true);
    tipTimer.setSingleShot(true);
    connect(&tipTimer, &QTimer::timeout, this, &TipToolBtn::ResponseShowTip);
}

TipToolBtn::~TipToolBtn() { delete tipWidget; }

void TipToolBtn::SetTipContent(const QString& text) {
    tipWidget->SetTitleAText(QString(), text);
    tipWidget->UpdateTip();
}

// Skips the hover delay, but only while the pointer is on the button, so a size change made from
// elsewhere brings up no tip.
void TipToolBtn::ShowTip() {
    if (mouseIn) ResponseShowTip();
}

void TipToolBtn::ClearTip() {
    tipTimer.stop();
    tipWidget->hide();
}

void TipToolBtn::ResponseShowTip() {
    tipWidget->FlashTipLaction(0, -35);
    // When ShowTip came first, the hover timer may still be running and would show the tip a
    // second time.
    tipTimer.stop();
}

void TipToolBtn::enterEvent(QEnterEvent* event) {
    mouseIn = true;
    tipTimer.start(1000);
    QPushButton::enterEvent(event);
}

void TipToolBtn::leaveEvent(QEvent* event) {
    mouseIn = false;
    ClearTip();
    QPushButton::leaveEvent(event);
}

FontScaleWidget::FontScaleWidget(QWidget* parent) : QWidget(parent) { Init(); }

void FontScaleWidget::Init() {
    setFixedSize(86, 20);
    // The buttons and the label start without a parent; setLayout below makes them children of
    // this widget, which then owns them.
    scaleBtnMin = new TipToolBtn;
    scaleBtnMin->setObjectName(QStringLiteral("scaleBtnMin"));
    scaleBtnMin->setText(QStringLiteral("\u2014"));
    scaleBtnMin->setFixedSize(20, 20);
    scaleBtnMin->SetTipContent(tr("缩小"));
    scaleBtnMax = new TipToolBtn;
    scaleBtnMax->setObjectName(QStringLiteral("scaleBtnMax"));
    scaleBtnMax->setText(QStringLiteral("+"));
    scaleBtnMax->setFixedSize(20, 20);
    scaleBtnMax->SetTipContent(tr("放大"));
    scaleValue = new QLabel;
    scaleValue->setObjectName(QStringLiteral("scaleValue"));
    // A placeholder until the first size report, which switches the text to points.
    scaleValue->setText(QStringLiteral("100%"));
    scaleValue->setAlignment(Qt::AlignCenter);
    scaleValue->setFixedWidth(40);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(scaleBtnMin);
    row->addWidget(scaleValue);
    row->addWidget(scaleBtnMax);
    setLayout(row);

    // The style sheet is optional: if the resource cannot be opened, the control keeps the
    // inherited look.
    QFile sheet(QStringLiteral(":/css/scaleWidget_linux.css"));
    if (sheet.open(QIODevice::ReadOnly)) setStyleSheet(QString::fromUtf8(sheet.readAll()));

    connect(scaleBtnMax, &QPushButton::clicked, this, [this] { emit plusBtnClickedSig(); });
    connect(scaleBtnMin, &QPushButton::clicked, this, [this] { emit minusBtnClickedSig(); });
}

void FontScaleWidget::ResponseScaleChanged(double value) {
    // Hides tips that still show the old text; the branches below bring one back when a limit has
    // just been reached.
    scaleBtnMin->ClearTip();
    scaleBtnMax->ClearTip();
    // A value is clamped only when it first reaches a limit; later ones beyond it show as they come.
    if (value >= maxSize && scaleBtnMax->isEnabled()) {
        scaleBtnMax->setEnabled(false);
        scaleBtnMax->SetTipContent(tr("已放至最大"));
        scaleBtnMax->ShowTip();
        value = maxSize;
    } else if (value < maxSize && !scaleBtnMax->isEnabled()) {
        scaleBtnMax->setEnabled(true);
        scaleBtnMax->SetTipContent(tr("放大"));
    }
    if (value <= minSize && scaleBtnMin->isEnabled()) {
        scaleBtnMin->setEnabled(false);
        scaleBtnMin->SetTipContent(tr("已缩到最小"));
        scaleBtnMin->ShowTip();
        value = minSize;
    } else if (value > minSize && !scaleBtnMin->isEnabled()) {
        scaleBtnMin->setEnabled(true);
        scaleBtnMin->SetTipContent(tr("缩小"));
    }
    // Whole sizes print without decimals: 12 gives 12pt, 10.5 gives 10.5pt.
    scaleValue->setText(QStringLiteral("%1pt").arg(value, 0, 'g', -1));
}
