/*
 * Builds a small pop-up that asks for one line of text, with a confirm and a cancel button. The
 * constructor lays everything out and wires the buttons; the owner may fill the input through
 * setInputBoxText and receives the answer through sigClickedConfirm.
 */
#include "zelvara/zv_io_qt/layout_pop_widget.hpp"

#include <zelvara/ZxViewBase/input_box.hpp>
#include <zelvara/ZxViewBase/zx_buttons.hpp>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

LayoutPopWidget::LayoutPopWidget(const QString& title, POPUPSIZE type, QWidget* parent) : ZxPopUpBase(type, parent) {
    SetTitleText(title);
    SetEnableOptions(ZxTitleBase::Logo | ZxTitleBase::CloseButton);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    layout->setContentsMargins(12, 0, 12, 0);
    m_label = new QLabel(tr("布局名称"), content);
    m_label->setFixedHeight(14);
    m_label->setStyleSheet(
        QStringLiteral("font-size: 12px; font-family: Source Han Sans CN Regular; color:#4d4d4e;"));
    layout->addWidget(m_label);
    layout->addSpacing(-4);
    m_input = new ZxInputBox(content, ZxInputBox::PlainInput, 24, 120);
    m_input->setFixedHeight(28);
    layout->addWidget(m_input);
    layout->addSpacing(8);
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_ok = new ZxPushButtonContainer(tr("确定"), PUSH_SIZE_64, PUSH_FILLED, content);
    row->addWidget(m_ok);
    row->addSpacing(8);
    m_cancel = new ZxPushButtonContainer(tr("取消"), PUSH_SIZE_64, PUSH_BLUE_BORDER, content);
    row->addWidget(m_cancel);
    layout->addLayout(row);
    SetCentralWidget(content);
    // The text is read at the click, so the signal carries what the input holds then, an empty
    // text included. This handler does not close the window; closing after a confirm is left to
    // the receiver, while cancel closes and emits no confirmation.
    connect(m_ok->button, &QPushButton::clicked, this, [this] { emit sigClickedConfirm(m_input->GetBoxText()); });
    connect(m_cancel->button, &QPushButton::clicked, this, &QWidget::close);
}

void LayoutPopWidget::setInputBoxText(const QString& text) { m_input->SetCurrentText(text); }
