/*
 * Asks for the condition of a breakpoint and sets it. The confirm button follows the input's text,
 * and both that button and Return lead to one slot, which builds the command, sends it, marks the
 * line in the editor, hides the dialog and records the line as confirmed. File name and line are
 * held in members that must be set before confirming; lines count from zero inside and from one
 * where shown or sent.
 */
#include "zelvara/zv_io_qt/script_editor/condition_dialog.hpp"

#include "zelvara/zv_io_qt/script_editor/editor_rules.hpp"

#include <zelvara/ZxViewBase/communicate.hpp>
#include <zelvara/ZxViewBase/editor_base.hpp>
#include <zelvara/ZxViewBase/input_box.hpp>
#include <zelvara/ZxViewBase/spd_log.hpp>
#include <zelvara/ZxViewBase/zx_buttons.hpp>

#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

Condition::Condition(EditorBase* editor, ZxPopUpBase* parent) : ZxPopUpBase(S, parent), m_editor(editor) {
    setupUi();
    initSlots();
    connect(m_condition, &ZxInputBox::SigTextChanged, this,
            [this](const QString& text) { m_confirm->button->setEnabled(!text.trimmed().isEmpty()); });
    SetTitleText(tr("设置条件断点"));
    // If the style sheet cannot be opened, the dialog gets an empty one and still works.
    QFile css(":/css/conditionStyle.css");
    GetCentralWidget()->setStyleSheet(css.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(css.readAll())
                                                                                      : QString());
    SetEnableOptions(QFlags<ZxTitleBase::EnableOption>(9));
    // The box starts empty and has sent no change signal yet, so the button has to be disabled by
    // hand.
    m_confirm->button->setEnabled(false);
}

void Condition::setupUi() {
    if (objectName().isEmpty()) setObjectName("Dialog");
    resize(345, 182);
    auto* central = new QWidget(this);
    SetCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setObjectName("verticalLayout_2");
    outer->setContentsMargins(12, 0, 12, 0);
    auto* inner = new QVBoxLayout();
    inner->addSpacing(34);

    auto* row = new QWidget(central);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    m_leftLabel = new QLabel(row);
    // A style sheet can select widgets by object name, so a renamed string here may lose its rule
    // in conditionStyle.css.
    m_leftLabel->setObjectName("leftLable");
    m_lineLabel = new QLabel(row);
    m_lineLabel->setObjectName("lineLable");
    m_rightLabel = new QLabel(row);
    m_rightLabel->setObjectName("rightLable");
    rowLayout->addWidget(m_leftLabel);
    rowLayout->addWidget(m_lineLabel);
    rowLayout->addWidget(m_rightLabel);
    rowLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    inner->addWidget(row);
    inner->addSpacing(4);

    m_condition = new ZxInputBox(central, ZxInputBox::PlainInput, 24, 120);
    inner->addWidget(m_condition);
    inner->addSpacing(14);

    m_alert = new QLabel(central);
    m_alert->setObjectName("alert");
    m_alert->setWordWrap(true);
    inner->addWidget(m_alert);
    inner->addStretch();

    auto* buttons = new QHBoxLayout();
    buttons->setObjectName("horizontalLayout");
    buttons->setSpacing(0);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_confirm = new ZxPushButtonContainer(tr("确认"), PUSH_SIZE_64, PUSH_FILLED, central);
    buttons->addWidget(m_confirm);
    buttons->addSpacing(6);
    m_cancel = new ZxPushButtonContainer(tr("取消"), PUSH_SIZE_64, PUSH_GRAY_BORDER, central);
    buttons->addWidget(m_cancel);
    inner->addLayout(buttons);

    outer->addLayout(inner);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // The free text, the path and the help button are children of the dialog itself and join no
    // layout here.
    m_freeText = new QLabel(this);
    m_pathLabel = new QLabel(this);
    m_pathLabel->setObjectName("pathLabel");
    m_pathLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pathLabel->setSizePolicy(QSizePolicy::Expanding, m_pathLabel->sizePolicy().verticalPolicy());
    m_help = new QPushButton(this);
    m_help->setObjectName("btn_help");
    m_help->setFixedSize(50, 25);
    m_help->hide();
    // Comes after the widgets are created, since it writes to them without null checks.
    retranslateUi();
    // The height is taken from the size hint, which depends on the text, so the texts must be set
    // first.
    m_alert->setFixedHeight(m_alert->sizeHint().height() + 4);
}

void Condition::retranslateUi() {
    setWindowTitle(tr("Dialog"));
    m_leftLabel->setText(tr("为第"));
    m_rightLabel->setText(tr("行的断点设置条件:"));
    m_condition->SetPlaceholderText(tr("求值的表达式，例如：b==1"));
    m_alert->setText(tr("注意：触发该断点前会检查条件。"));
    m_help->setText(tr("帮助"));
    m_freeText->clear();
}

void Condition::initSlots() {
    connect(m_confirm->button, &QPushButton::clicked, this, &Condition::confirmSlot);
    // Cancelling sends nothing and adds no line to m_confirmed.
    connect(m_cancel->button, &QPushButton::clicked, this, &Condition::close);
    connect(m_condition->GetBaseLineEdit(), &QLineEdit::returnPressed, this, &Condition::confirmSlot);
}

// Shows m_line, which must be set beforehand; a stored 4 is shown as 5.
void Condition::setLineNumber(int) { m_lineLabel->setText(QString::number(m_line + 1)); }

void Condition::setLabelText(const QString& text) { m_freeText->setText(text); }

void Condition::setPath(const QString& path) {
    QFont font("Source Han Sans CN Regular");
    font.setPixelSize(14);
    // The path is measured with the font built here, not with the label's own, so the two should
    // agree for the result to fit.
    m_pathLabel->setText(zaio::editor::shortenedPath(path, QFontMetrics(font)));
}

QString Condition::conditionText() const { return m_condition->GetBoxText().trimmed(); }

// A blank condition is refused by Return as by the disabled button: nothing is sent or marked.
void Condition::confirmSlot() {
    const QString condition = conditionText();
    if (condition.isEmpty()) return;
    const auto command = zaio::editor::dbcondCommand(m_fileName, m_line, condition);
    if (!command) return;
    auto* log = SLog::SpdLogLoad::Instance();
    log->PrintLog(SLog::LogDebug, "condition", "confirmSlot", __LINE__, "cmd:%s", command->toUtf8().constData());
    Communicate::sendInstructPrintRst(*command);
    log->PrintLog(SLog::LogDebug, "condition", "confirmSlot", __LINE__, "line:%d", m_line);
    // Without an editor the command has still been sent and the line is still recorded; just the
    // marker is missing.
    if (m_editor) {
        const QImage image = QImage(":/src/scriptEditor/btn_editdashboard_breakpointblue_normal_16.svg")
                                 .scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_editor->AddMarker(kConditionMarker, m_line, image);
    }
    hide();
    m_confirmed.append(m_line);
}
