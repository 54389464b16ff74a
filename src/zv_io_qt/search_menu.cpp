/*
 * Builds a pop-up for searching a plain-text editor and runs the searches. setupUi creates the
 * controls under one content widget; the SearchMenu constructor connects them and then passes that
 * widget to the pop-up base. The check boxes set or clear bits in m_flags, the two buttons call
 * find with a direction, and find combines both into one search of the editor that wraps around
 * once. A second pop-up, HelpHint, holds just a label and appears without being activated.
 */
#include "zelvara/zv_io_qt/search_menu.hpp"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

const char* const button_sheet = "width:80px;\nheight:32px;\ncolor:#22496c;";

// The parent owns the returned button. It has no text yet; retranslateUi supplies that.
QPushButton* fixedButton(const char* name, QWidget* parent, const QString& sheet) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(80, 32);
    button->setStyleSheet(sheet);
    return button;
}

}  // namespace

// Creates the controls and stores them in members for the caller to connect. Layouts made without
// a parent are taken over by the layout they are added to, while the controls name KRNSearchWidget
// as their parent directly.
void Ui_KRNSearchMenu::setupUi(QWidget* form) {
    // A name the caller has already given the form is kept.
    if (form->objectName().isEmpty()) form->setObjectName(QStringLiteral("KRNSearchMenu"));
    form->setFixedSize(380, 225);
    // Created without a parent and not attached to form here. The caller has to place it, as
    // SearchMenu does with SetCentralWidget.
    KRNSearchWidget = new QWidget;
    KRNSearchWidget->setObjectName(QStringLiteral("KRNSearchWidget"));
    horizontalLayout_2 = new QHBoxLayout(KRNSearchWidget);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout_3 = new QVBoxLayout;
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);

    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(9, 0, 9, 0);
    findLabel = new QLabel(KRNSearchWidget);
    findLabel->setObjectName(QStringLiteral("findLabel"));
    findLabel->setAlignment(Qt::AlignCenter);
    horizontalLayout->addWidget(findLabel);
    lineEdit = new QLineEdit(KRNSearchWidget);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setFixedSize(200, 30);
    horizontalLayout->addWidget(lineEdit);
    verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    nextButton = fixedButton("nextButton", KRNSearchWidget, QString::fromLatin1(button_sheet));
    // The layout around the two buttons has a spacing of 0, so the gap between them comes from
    // this extra margin. The shared sheet ends in a semicolon, which lets another declaration be
    // appended.
    previousButton =
        fixedButton("previousButton", KRNSearchWidget, QString::fromLatin1(button_sheet) + QStringLiteral("\nmargin-top:8px;"));
    verticalLayout->addWidget(nextButton);
    verticalLayout->addWidget(previousButton);
    horizontalLayout->addLayout(verticalLayout);
    verticalLayout_3->addLayout(horizontalLayout);

    verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    horizontalLayout_3 = new QHBoxLayout;
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setContentsMargins(9, 0, 9, 0);
    caseBox = new QCheckBox(KRNSearchWidget);
    caseBox->setObjectName(QStringLiteral("caseBox"));
    wordBox = new QCheckBox(KRNSearchWidget);
    wordBox->setObjectName(QStringLiteral("wordBox"));
    KRNCloseButton = fixedButton("KRNCloseButton", KRNSearchWidget, QString::fromLatin1(button_sheet));
    horizontalLayout_3->addWidget(caseBox);
    horizontalLayout_3->addWidget(wordBox);
    horizontalLayout_3->addWidget(KRNCloseButton);
    verticalLayout_2->addLayout(horizontalLayout_3);
    verticalLayout_3->addLayout(verticalLayout_2);
    horizontalLayout_2->addLayout(verticalLayout_3);
    // Has to come last, since it writes to controls created above.
    retranslateUi(form);
}

// Sets texts only, so it can be called again after a change of language, but not before setupUi
// has created the controls.
void Ui_KRNSearchMenu::retranslateUi(QWidget* form) {
    form->setWindowTitle(QCoreApplication::translate("KRNSearchMenu", "Form"));
    findLabel->setText(QCoreApplication::translate("KRNSearchMenu", "查找内容:"));
    nextButton->setText(QCoreApplication::translate("KRNSearchMenu", "查找下一处"));
    previousButton->setText(QCoreApplication::translate("KRNSearchMenu", "查找上一处"));
    caseBox->setText(QCoreApplication::translate("KRNSearchMenu", "大小写匹配"));
    wordBox->setText(QCoreApplication::translate("KRNSearchMenu", "全字匹配"));
    KRNCloseButton->setText(QCoreApplication::translate("KRNSearchMenu", "关闭"));
}

namespace KRN {

// The cast yields null when editor is null or is not a QPlainTextEdit; find then returns without
// doing anything.
SearchMenu::SearchMenu(QWidget* editor, QWidget* parent, POPUPSIZE size)
    : ZxPopUpBase(size, parent), m_ui(new Ui_KRNSearchMenu), m_editor(qobject_cast<QPlainTextEdit*>(editor)) {
    m_ui->setupUi(this);
    SetTitleText(tr("命令窗口查找"));
    // The search field starts empty, so both buttons stay disabled until something is typed.
    m_ui->nextButton->setEnabled(false);
    m_ui->previousButton->setEnabled(false);
    connect(m_ui->nextButton, &QPushButton::clicked, this, &SearchMenu::nextButton_clicked);
    connect(m_ui->previousButton, &QPushButton::clicked, this, &SearchMenu::previousButton_clicked);
    connect(m_ui->caseBox, &QCheckBox::stateChanged, this, &SearchMenu::caseBox_stateChanged);
    connect(m_ui->wordBox, &QCheckBox::stateChanged, this, &SearchMenu::wordBox_stateChanged);
    // Connected to pressed rather than clicked, so the window closes as the mouse button goes
    // down, not on its release.
    connect(m_ui->KRNCloseButton, &QPushButton::pressed, this, &QWidget::close);
    // textEdited reports the user's edits but not setText, so code that fills the field has to
    // enable the buttons itself.
    connect(m_ui->lineEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_ui->nextButton->setEnabled(!text.isEmpty());
        m_ui->previousButton->setEnabled(!text.isEmpty());
    });
    // These replace the texts setupUi has just set, looked up through tr instead of the
    // "KRNSearchMenu" context. The find label differs: it has no colon here. Calling retranslateUi
    // later would bring the other set back.
    m_ui->findLabel->setText(tr("查找内容"));
    m_ui->nextButton->setText(tr("查找下一处"));
    m_ui->previousButton->setText(tr("查找上一处"));
    m_ui->caseBox->setText(tr("大小写匹配"));
    m_ui->wordBox->setText(tr("全字匹配"));
    m_ui->KRNCloseButton->setText(tr("关闭"));
    SetCentralWidget(m_ui->KRNSearchWidget);
    SetPopUpWidgetModal(false);
}

SearchMenu::~SearchMenu() { delete m_ui; }

// Changes one bit and leaves the others alone; the new value counts from the next find on. A
// search already shown is not repeated.
void SearchMenu::caseBox_stateChanged(int state) {
    if (state != Qt::Unchecked) m_flags |= QTextDocument::FindCaseSensitively;
    else m_flags &= ~int(QTextDocument::FindCaseSensitively);
}

void SearchMenu::wordBox_stateChanged(int state) {
    if (state != Qt::Unchecked) m_flags |= QTextDocument::FindWholeWords;
    else m_flags &= ~int(QTextDocument::FindWholeWords);
}

// Searches from the editor's cursor. On a match QPlainTextEdit::find selects it and moves the
// cursor there, so repeated calls step from match to match.
void SearchMenu::find(bool backward) {
    if (!m_editor) return;
    // The direction bit is rewritten on each call, while the other bits belong to the check boxes.
    // With both boxes checked, a backward search uses 1 + 2 + 4 = 7, and the next forward one
    // clears the 1 and uses 6.
    if (backward) m_flags |= QTextDocument::FindBackward;
    else m_flags &= ~int(QTextDocument::FindBackward);
    const QString text = m_ui->lineEdit->text();
    const auto flags = QTextDocument::FindFlags(m_flags);
    if (m_editor->find(text, flags)) return;
    // Wraps around the end it ran into; nothing found anywhere leaves the cursor where it was.
    const QTextCursor before = m_editor->textCursor();
    // A forward search restarts at the top, a backward one at the bottom. With the cursor at 50
    // and the only match at 10, the first forward search fails and this second one finds it. The
    // saved cursor also brings back the old selection if both fail.
    m_editor->moveCursor(backward ? QTextCursor::End : QTextCursor::Start);
    if (!m_editor->find(text, flags)) m_editor->setTextCursor(before);
}

void SearchMenu::nextButton_clicked() { find(false); }
void SearchMenu::previousButton_clicked() { find(true); }

HelpHint::HelpHint(POPUPSIZE size, QWidget* parent) : ZxPopUpBase(size, parent) {
    // setWindowFlags replaces the whole set of flags, including any set earlier, so each one
    // wanted is listed. It also hides a widget that is already visible, which does not matter
    // during construction.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Showing the hint leaves the active window as it is, so typing there is not interrupted.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_label = new QLabel(this);
    SetCentralWidget(m_label);
    SetEnableOptions(QFlags<ZxTitleBase::EnableOption>(1));
    SetPopUpWidgetModal(false);
}

}  // namespace KRN
