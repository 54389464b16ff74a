#include "zelvara/ZxViewBase/search_box.hpp"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kIconNormal =
    "QPushButton#icon {icon: url(:/images/btn_routebar_search_normal_16.svg);icon-size: 12px "
    "12px;margin-left: 2px;}";
const char* const kIconGrey =
    "QPushButton#icon {icon: url(:/images/btn_sysPopup_search_grey_16.svg);icon-size: 12px "
    "12px;margin-left: 2px;}";

}  // namespace

SearchCustomLineEdit::SearchCustomLineEdit(QWidget* parent) : QLineEdit(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
    setPlaceholderText(tr("搜索"));
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.isEmpty())
            emit loseFocusSig();
        else
            emit getFocusSig();
    });
}

void SearchCustomLineEdit::focusInEvent(QFocusEvent* event) {
    if (!text().isEmpty()) emit getFocusSig();
    setFocus(Qt::OtherFocusReason);
    QLineEdit::focusInEvent(event);
}

void SearchCustomLineEdit::focusOutEvent(QFocusEvent* event) {
    emit loseFocusSig();
    if (text().isEmpty()) setPlaceholderText(tr("搜索"));
    QLineEdit::focusOutEvent(event);
}

SearchCustomWidget::SearchCustomWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("display");
    setStyleSheet(
        "QWidget#display{background: #fafafa;border: 1px solid rgba(1,2,3,0.3);border-radius: 2px;}");
}

void SearchCustomWidget::enterEvent(QEnterEvent* event) {
    emit mouseEnterSignal();
    QWidget::enterEvent(event);
}

void SearchCustomWidget::leaveEvent(QEvent* event) {
    emit mouseOutSignal();
    QWidget::leaveEvent(event);
}

SearchCompBase::SearchCompBase(QWidget* parent) : QWidget(parent) {
    initUI();
    initStyle(":/style/style/stylesheet.css");
    initCon();
}

void SearchCompBase::initUI() {
    m_lineEdit = new SearchCustomLineEdit(this);
    m_lineEdit->setFixedHeight(22);
    m_lineEdit->installEventFilter(this);

    m_icon = new QPushButton(this);
    m_icon->setFlat(true);
    m_icon->setObjectName("icon");
    m_icon->setEnabled(false);
    m_icon->setStyleSheet(kIconNormal);

    m_clear = new QPushButton(this);
    m_clear->setFixedSize(12, 12);
    m_clear->setIconSize(QSize(12, 12));
    m_clear->setObjectName("searchclose");
    m_clear->setMouseTracking(true);

    m_row = new QHBoxLayout;
    m_row->addWidget(m_icon);
    m_row->addWidget(m_lineEdit);
    m_row->addSpacing(6);
    m_row->addWidget(m_clear);
    m_row->addSpacing(6);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);

    m_outline = new QWidget(this);
    m_outline->setObjectName("m_outline");
    m_outline->setStyleSheet(
        "QWidget#m_outline{background: #fafafa;border: 1px solid rgba(1,2,3,0.3);border-radius: 4px;}");
    m_outline->setLayout(m_row);
    m_outline->setFixedHeight(24);

    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(9, 0, 9, 0);
    m_outer->addWidget(m_outline);

    m_clear->hide();
}

void SearchCompBase::initStyle(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    setStyleSheet(QString::fromUtf8(file.readAll()));
}

void SearchCompBase::dropFocus() {
    emit hideListSig();
    m_lineEdit->clearFocus();
}

void SearchCompBase::initCon() {
    connect(m_clear, &QPushButton::clicked, this, [this] {
        m_lineEdit->clear();
        m_clear->hide();
    });
    connect(m_lineEdit, &SearchCustomLineEdit::getFocusSig, this, [this] {
        m_clear->show();
        const QString text = m_lineEdit->text();
        if (text.size() >= 2) emit startSearchSig(text);
        emit startSeachTable(text);
    });
    connect(m_lineEdit, &SearchCustomLineEdit::loseFocusSig, this, [this] {
        emit hideListSig();
        if (!m_clear->hasFocus()) m_clear->hide();
    });
    connect(m_lineEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.size() >= 2) emit startSearchSig(m_lineEdit->text());
        emit startSeachTable(m_lineEdit->text());
    });
    Communicate* hub = Communicate::getCommunicateInstance();
    connect(hub, &Communicate::SPlitterGetFocusSignal, this, [this](int, int) { dropFocus(); });
    connect(hub, &Communicate::TabWidgetClicked, this, [this] { dropFocus(); });
    connect(this, &SearchCompBase::mouseEnterSignal, m_clear, &QWidget::show);
    connect(this, &SearchCompBase::mouseOutSignal, m_clear, &QWidget::hide);
}

int SearchCompBase::GetWidth() { return m_outline->width(); }

void SearchCompBase::GetFocus() { m_lineEdit->setFocus(Qt::OtherFocusReason); }

bool SearchCompBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_lineEdit) {
        if (event->type() == QEvent::FocusIn) {
            emit Communicate::getCommunicateInstance()->HighLightWidget(m_highlight, true);
            m_icon->setStyleSheet(kIconNormal);
        } else if (event->type() == QEvent::FocusOut) {
            emit Communicate::getCommunicateInstance()->HighLightWidget(m_highlight, false);
            m_icon->setStyleSheet(kIconGrey);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SearchCompBase::enterEvent(QEnterEvent* event) {
    if (!m_lineEdit->text().isEmpty()) emit mouseEnterSignal();
    QWidget::enterEvent(event);
}

void SearchCompBase::leaveEvent(QEvent* event) {
    if (!m_lineEdit->hasFocus()) emit mouseOutSignal();
    QWidget::leaveEvent(event);
}
