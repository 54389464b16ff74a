#include "zelvara/ZxViewBase/input_box.hpp"

#include <QAbstractItemView>
#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

const char* const kNormalFrame = "border: 1px solid #CCCCCC;border-radius: 4px;background: #ffffff";
const char* const kNoBorder = "border: none;";

// Frame label sheet per state; Hovered hides the frame and shows the ring instead.
const char* frameSheet(BaseInputBoxWidget::State s) {
    switch (s) {
    case BaseInputBoxWidget::Normal:
    case BaseInputBoxWidget::Unhovered: return kNormalFrame;
    case BaseInputBoxWidget::Focused:
        return "border: 1px solid #153D93;border-radius: 4px;background: #ffffff";
    case BaseInputBoxWidget::Disabled:
        return "border: 1px solid #CCCCCC;border-radius: 4px;background: #F5F5F5";
    case BaseInputBoxWidget::Error:
        return "border: 1px solid #F74F4F;border-radius: 4px;background: #ffffff";
    case BaseInputBoxWidget::Hovered: return kNoBorder;
    }
    return nullptr;
}

void repolish(QWidget* w) {
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

}  // namespace

BaseInputBoxWidget::BaseInputBoxWidget(QWidget* parent) : QWidget(parent) {
    m_frame = new QLabel(this);
    m_frame->setStyleSheet(kNormalFrame);
    m_overlay = new QLabel(this);
    m_overlay->setStyleSheet("border: 2px solid #153D93;border-radius: 4px;background: #ffffff");
    m_overlay->hide();
}

BaseInputBoxWidget::State BaseInputBoxWidget::nextState(State current, State requested) {
    if (current == Disabled && requested != Normal) return current;
    if (current == Focused && (requested == Hovered || requested == Unhovered)) return current;
    return requested;
}

void BaseInputBoxWidget::setState(State state) {
    const State next = nextState(m_state, state);
    if (next == m_state) return;
    m_state = next;
    m_overlay->setStyleSheet(kNoBorder);
    m_overlay->hide();
    m_frame->show();
    if (const char* sheet = frameSheet(next)) {
        m_frame->setStyleSheet(sheet);
        if (next == Hovered) {
            m_overlay->setStyleSheet(
                "border: 2px solid rgba(21, 61, 147, 0.4);border-radius: 4px;background: #ffffff");
            m_frame->hide();
            m_overlay->show();
        }
    }
    update();
}

void BaseInputBoxWidget::enterEvent(QEnterEvent* event) {
    setState(Hovered);
    QWidget::enterEvent(event);
}

void BaseInputBoxWidget::leaveEvent(QEvent* event) {
    setState(Unhovered);
    QWidget::leaveEvent(event);
}

void BaseInputBoxWidget::mousePressEvent(QMouseEvent* event) { QWidget::mousePressEvent(event); }

void BaseInputBoxWidget::paintEvent(QPaintEvent* event) {
    m_frame->setGeometry(2, 2, width() - 4, height() - 4);
    m_overlay->setGeometry(0, 0, width(), height());
    QWidget::paintEvent(event);
}

QString BaseInputBoxWidget::inputBoxSheet() {
    QFile file(":/InputBox.css");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "Failed to open file:" << file.errorString();
        return QString();
    }
    return QString::fromLatin1(file.readAll());
}

LineEditWidget::LineEditWidget(QWidget* parent, const QString& leftIconPath,
                               const QString& rightIconPath, LineEditWidgetForm form)
    : BaseInputBoxWidget(parent), m_leftPath(leftIconPath), m_rightPath(rightIconPath),
      m_form(form) {}

void LineEditWidget::SetLineEditWidgetProperty(int width, int height, int leftMargin, int spacing) {
    resize(width, height);
    setFixedHeight(height + 4);
    SetWidgetLayout(m_form, leftMargin, spacing);
    show();
}

void LineEditWidget::SetWidgetLayout(LineEditWidgetForm form, int leftMargin, int spacing) {
    // The row is built once; a second call would stack a second editor on the first.
    if (m_edit) return;
    m_row = new QHBoxLayout;
    m_edit = new BaseLineEdit(this);
    m_edit->setObjectName("m_inputBoxLineEdit");
    m_edit->setEchoMode(QLineEdit::Normal);

    const bool left = form == OnlyLeftIcon || form == LeftIconRightIcon || form == LeftIconRightLabel;
    const bool known = form >= OnlyLineEdit && form <= LeftIconRightLabel;
    if (left) DoOnlyLeftIcon(m_leftPath);
    if (known) m_row->addWidget(m_edit);
    switch (form) {
    case OnlyRightIcon:
    case LeftIconRightIcon: DoOnlyRightIcon(m_rightPath); break;
    case OnlyRightLabel:
    case LeftIconRightLabel: DoOnlyRightLabel(); break;
    case OnlyRightTextButton: DoOnlyRightTextButton(); break;
    default: break;
    }
    m_row->setSpacing(spacing);
    m_row->setContentsMargins(leftMargin, 4, 8, 4);
    setLayout(m_row);
    setStyleSheet(inputBoxSheet());

    connect(m_edit, &BaseLineEdit::SigFocusIn, this, [this] {
        SetIconChange(true);
        setState(Focused);
    });
    connect(m_edit, &BaseLineEdit::SigFocusOut, this, [this] {
        SetIconChange(false);
        setState(Normal);
    });
    connect(m_edit, &QLineEdit::textChanged, this, &LineEditWidget::SigTextChanged);
    if (m_hasButton) {
        m_button->setFocusPolicy(Qt::NoFocus);
        connect(m_button, &QPushButton::pressed, this, [this] { setState(Normal); });
        connect(m_button, &QPushButton::clicked, this, [this] {
            emit SigButtonClicked();
            setState(Focused);
            m_edit->setFocus(Qt::OtherFocusReason);
        });
    }
}

void LineEditWidget::DoOnlyLeftIcon(const QString& path) {
    m_leftIcon = QIcon(path);
    m_leftLabel = new QLabel(this);
    m_leftLabel->setObjectName("m_leftLabel");
    if (m_leftIcon.isNull()) {
        m_leftLabel->setFixedWidth(0);
        qDebug().noquote() << "Mode OnlyLeftIcon << Icon is Null << IconPath: " + path;
        return;
    }
    m_leftLabel->setPixmap(m_leftIcon.pixmap(16, 16));
    m_leftLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_row->addWidget(m_leftLabel);
}

void LineEditWidget::DoOnlyRightIcon(const QString& path) {
    m_rightIcon = QIcon(path);
    m_button = new QPushButton(this);
    m_button->setStyleSheet("background-color: transparent; border: none;");
    if (m_rightIcon.isNull()) {
        m_button->setFixedWidth(0);
        m_button->hide();
        qDebug().noquote() << "Mode OnlyRightIcon << Icon is Null << IconPath: " + path;
        return;
    }
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setIcon(QIcon(m_rightIcon.pixmap(16, 16)));
    m_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_button->setObjectName("m_iconButton");
    m_row->addWidget(m_button);
    m_hasButton = true;
}

void LineEditWidget::DoOnlyRightTextButton() {
    m_button = new QPushButton(this);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setText(QString());
    m_button->setFixedSize(16, 16);
    m_button->setObjectName("m_textButton");
    m_row->addWidget(m_button);
    m_hasButton = true;
}

void LineEditWidget::DoOnlyRightLabel() {
    m_rightLabel = new QLabel("S", this);
    m_rightLabel->setObjectName("m_rightTextLabel");
    m_row->addWidget(m_rightLabel);
}

void LineEditWidget::SetLineEditText(const QString& text) {
    if (m_edit) m_edit->setText(text);
}

QString LineEditWidget::GetLineEditText() const { return m_edit ? m_edit->text() : QString(); }

void LineEditWidget::ClearEditText() {
    if (!m_edit) return;
    m_edit->selectAll();
    m_edit->del();
}

void LineEditWidget::SetPlaceholderText(const QString& text) {
    if (m_edit) m_edit->setPlaceholderText(text);
}

void LineEditWidget::SetValidator(const QValidator* validator) {
    if (m_edit) m_edit->setValidator(validator);
}

void LineEditWidget::SetEchoMode(QLineEdit::EchoMode mode) {
    if (!m_edit) return;
    m_edit->setEchoMode(mode);
    // "echoMode" is also the editor's own property; the sheet matches its number.
    m_edit->setProperty("echoMode", static_cast<int>(mode));
    repolish(m_edit);
}

QLineEdit::EchoMode LineEditWidget::GetEchoMode() const {
    return m_edit ? m_edit->echoMode() : QLineEdit::Normal;
}

void LineEditWidget::SetShortcutkeysEnable(bool enable) {
    if (m_edit) m_edit->SetShortcutkeysEnable(enable);
}

void LineEditWidget::SetContextMenuOptions(bool undo, bool redo, bool cut, bool copy, bool paste,
                                           bool del, bool selectAll) {
    if (m_edit) m_edit->SetContextMenuOptions(undo, redo, cut, copy, paste, del, selectAll);
}

void LineEditWidget::SetInputLineState(BaseInputBoxWidget::State state) {
    switch (state) {
    case Normal:
        if (m_edit) m_edit->setEnabled(true);
        setState(Normal);
        break;
    case Disabled:
        if (m_edit) m_edit->setEnabled(false);
        setState(Disabled);
        break;
    case Error: setState(Error); break;
    default: break;
    }
}

void LineEditWidget::SetLabelText(const QString& text) {
    if (m_rightLabel) m_rightLabel->setText(text);
}

void LineEditWidget::SetButtonEnable(bool enable) {
    if (m_button) m_button->setEnabled(enable);
}

void LineEditWidget::SetButtonIconVisible(bool visible) {
    if (m_hasButton) m_button->setVisible(visible);
}

void LineEditWidget::SetButtonText(const QString& text) {
    if (!m_hasButton || m_form != OnlyRightTextButton) {
        qDebug().noquote().nospace() << "SetButtonText Faild: layoutform = " << int(m_form);
        return;
    }
    m_button->setText(text);
}

void LineEditWidget::SetButtonIcon(const QString& path) {
    if (!m_hasButton || (m_form != OnlyRightIcon && m_form != LeftIconRightIcon)) {
        qDebug().noquote().nospace() << "SetButtonIcon Faild: layoutform = " << int(m_form) << " "
                                     << (m_hasButton ? "true" : "false");
        return;
    }
    m_button->setIcon(QIcon(path));
}

void LineEditWidget::SetButtonObjectName(const QString& name) {
    if (!m_button) return;
    m_button->setObjectName(name);
    m_button->setIcon(QIcon());
    repolish(m_button);
}

void LineEditWidget::SetFoucsIconPath(const QString& leftPath, const QString& rightPath) {
    m_leftFocusIcon = leftPath.isEmpty() ? QIcon() : QIcon(leftPath);
    m_rightFocusIcon = rightPath.isEmpty() ? QIcon() : QIcon(rightPath);
}

void LineEditWidget::SetIconChange(bool focused) {
    if (!m_leftFocusIcon.isNull() && m_leftLabel)
        m_leftLabel->setPixmap((focused ? m_leftFocusIcon : m_leftIcon).pixmap(16, 16));
    if (!m_rightFocusIcon.isNull() && m_hasButton)
        m_button->setIcon(QIcon((focused ? m_rightFocusIcon : m_rightIcon).pixmap(16, 16)));
}

void LineEditWidget::SetHelper(QWidget* widget) {
    if (m_row && widget) m_row->addWidget(widget);
}

bool LineEditWidget::eventFilter(QObject* watched, QEvent* event) {
    return BaseInputBoxWidget::eventFilter(watched, event);
}

ComBoxWidget::ComBoxWidget(QWidget* parent, ComBoxWidgetFrom form)
    : BaseInputBoxWidget(parent), m_form(form) {}

void ComBoxWidget::SetComBoxWidgetProperty(int width, int height, bool editable) {
    resize(width + 4, height + 4);
    setFixedHeight(height + 4);
    SetWidgetLayout(m_form);
    if (QComboBox* combo = current()) combo->setEditable(editable);
}

QComboBox* ComBoxWidget::current() const {
    if (m_combo) return m_combo;
    return m_fontCombo;
}

template <class Combo>
void ComBoxWidget::hookCombo(Combo* combo) {
    QWidget* popup = combo->view()->window();
    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    UpdateComboStytle(combo, false);
    connect(combo, &Combo::SigFocusIn, this, [this, combo] {
        setState(Focused);
        UpdateComboStytle(combo, true);
    });
    // The list opening takes the focus; the box stays focused while it is open.
    connect(combo, &Combo::SigFocusOut, this, [this, combo] {
        if (combo->view()->isVisible()) return;
        setState(Normal);
        UpdateComboStytle(combo, false);
    });
    m_row->addWidget(combo);
    connect(combo, &Combo::SigEnterKeyPress, this, &ComBoxWidget::SlotDoEnterKey);
    connect(combo, &QComboBox::currentTextChanged, this, &ComBoxWidget::SigTextChanged);
}

void ComBoxWidget::SetWidgetLayout(ComBoxWidgetFrom form) {
    if (m_row) return;
    m_row = new QHBoxLayout;
    if (form == NormalComBox) {
        m_combo = new BaseCombox(this);
        m_combo->setObjectName("m_noramlComboBox");
        m_combo->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        hookCombo(m_combo);
    } else if (form == FontComBox) {
        m_fontCombo = new BaseFontCombox(this);
        m_fontCombo->setObjectName("m_fontComboBox");
        m_fontCombo->setContextMenuPolicy(Qt::NoContextMenu);
        hookCombo(m_fontCombo);
    }
    m_row->setContentsMargins(4, 0, 4, 0);
    setLayout(m_row);
    setStyleSheet(inputBoxSheet());
}

void ComBoxWidget::SetComBoxContent(const QList<QString>& texts) {
    if (m_combo) m_combo->addItems(texts);
}

void ComBoxWidget::SetComBoxContent(const QList<QString>& iconPaths, const QList<QString>& texts) {
    if (iconPaths.size() != texts.size()) {
        qDebug().noquote() << QStringLiteral("输入数据不符合要求");
        return;
    }
    if (!m_combo) return;
    for (int i = 0; i < texts.size(); ++i) {
        const QIcon icon(iconPaths[i]);
        if (icon.isNull()) {
            qDebug().noquote() << "icon not exist , path:" + iconPaths[i];
            continue;
        }
        m_combo->addItem(QIcon(icon.pixmap(18, 18)), texts[i]);
    }
}

void ComBoxWidget::SetComBoxText(const QString& text) {
    if (QComboBox* combo = current()) combo->setCurrentText(text);
}

QString ComBoxWidget::GetCurrentText() const {
    if (QComboBox* combo = current()) return combo->currentText();
    return QString();
}

void ComBoxWidget::SetPlaceholderText(const QString& text) {
    if (m_combo) m_combo->SetHintInfo(text);
}

void ComBoxWidget::SetComBoxEnable(bool enable) {
    // Disabling a focused combo box moves the focus, whose loss sets Normal; the state comes last.
    if (QComboBox* combo = current()) combo->setEnabled(enable);
    setState(enable ? Normal : Disabled);
}

void ComBoxWidget::SetComBoxEditEnable(bool enable) {
    QComboBox* combo = current();
    if (combo && combo->lineEdit()) combo->lineEdit()->setReadOnly(!enable);
}

void ComBoxWidget::UpdateComboStytle(QComboBox* combo, bool highlight) {
    if (!combo) return;
    combo->setProperty("highlight", highlight);
    combo->style()->unpolish(combo);
    combo->style()->polish(combo);
}

void ComBoxWidget::SlotDoEnterKey(int, const QString&) {}
