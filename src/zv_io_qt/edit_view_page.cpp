#include "zelvara/zv_io_qt/edit_view_page.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

EditViewPage::EditViewPage(QWidget* parent) : ZxPopUpBase(L, parent) {
    SetPopUpWidgetModal(false);
    SetMouseHover(true);
    setFollowMouseMove(true);
    setMinimumSize(400, 180);
    ShowTop();
    SetEnableOptions(ZxTitleBase::Logo | ZxTitleBase::CloseButton);
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::BypassWindowManagerHint |
                   Qt::FramelessWindowHint | Qt::CustomizeWindowHint);

    m_content = new QWidget;
    m_content->setMaximumSize(400, 190);
    m_layout = new QVBoxLayout(m_content);
    m_layout->setSpacing(10);
    m_nameRow = new QHBoxLayout;
    m_nameRow->setSpacing(10);
    m_label = new QLabel(tr("布局名称"), m_content);
    m_label->setObjectName(QStringLiteral("label_1"));
    m_label->setFixedSize(70, 30);
    m_label->setStyleSheet(QStringLiteral("font-size:16px;"));
    m_edit = new QLineEdit(m_content);
    m_edit->setObjectName(QStringLiteral("lineEdit_1"));
    m_edit->setMinimumSize(300, 30);
    m_nameRow->addWidget(m_label);
    m_nameRow->addWidget(m_edit);
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setSpacing(0);
    m_ok = new QPushButton(tr("确 定"), m_content);
    m_ok->setObjectName(QStringLiteral("pushButtonOK_1"));
    m_ok->setMaximumSize(80, 40);
    m_buttonRow->addWidget(m_ok);
    m_layout->addLayout(m_nameRow);
    m_layout->addLayout(m_buttonRow);

    SetCentralWidget(m_content);
    SetTitleText(tr("保存布局"));
    setFocusPolicy(Qt::StrongFocus);
    connect(m_ok, &QPushButton::clicked, this, &EditViewPage::pushSLot);
}

EditViewPage::~EditViewPage() = default;

QString EditViewPage::GetValueEdit() const { return m_edit->text(); }

void EditViewPage::pushSLot() {
    // A second click within the pause is dropped, so one confirmation stores one layout.
    disconnect(m_ok, &QPushButton::clicked, this, &EditViewPage::pushSLot);
    QTimer::singleShot(900, this, [this] {
        connect(m_ok, &QPushButton::clicked, this, &EditViewPage::pushSLot, Qt::UniqueConnection);
    });
    QString text = m_edit->text();
    if (text.isEmpty()) text = QStringLiteral("null");
    emit pushBtnClick(text);
    m_edit->clear();
}

void EditViewPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The keys confirm even during the button's pause.
        pushSLot();
        event->accept();
    }
}
