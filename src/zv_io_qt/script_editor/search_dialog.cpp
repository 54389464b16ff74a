/*
 * Builds a find-and-replace panel that does no searching itself. It gathers the texts and options
 * and sends them out through the signals search, replace and replaceAll, and whoever is connected
 * does the work. The slots behind these signals return early on an empty search text and clear the
 * last result message first. The direction is kept in m_backward, which follows the radio buttons,
 * while the other options are read from their boxes at the moment of the request. Results come
 * back as the signals' return values and through searchSetText.
 */
#include "zelvara/zv_io_qt/script_editor/search_dialog.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

SearchDialog::SearchDialog(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    m_find = new QLineEdit(this);
    m_find->setObjectName("lineEdit_Search");
    m_replacement = new QLineEdit(this);
    m_replacement->setObjectName("lineEdit_Replace");
    m_matchCase = new QCheckBox(tr("区分大小写"), this);
    m_regExp = new QCheckBox(tr("正则表达式"), this);
    // Both radio buttons have this widget as parent, so Qt makes them exclusive: checking one
    // unchecks the other.
    m_forwardButton = new QRadioButton(tr("向下"), this);
    m_backwardButton = new QRadioButton(tr("向上"), this);
    m_forwardButton->setChecked(true);
    m_searchButton = new QPushButton(tr("查找"), this);
    m_searchButton->setObjectName("pushButton_Search");
    m_replaceButton = new QPushButton(tr("替换"), this);
    m_replaceAllButton = new QPushButton(tr("全部替换"), this);
    m_counter = new QLabel(this);
    m_result = new QLabel(this);

    grid->addWidget(new QLabel(tr("查找"), this), 0, 0);
    grid->addWidget(m_find, 0, 1);
    grid->addWidget(m_counter, 0, 2);
    grid->addWidget(m_searchButton, 0, 3);
    grid->addWidget(new QLabel(tr("替换为"), this), 1, 0);
    grid->addWidget(m_replacement, 1, 1);
    grid->addWidget(m_replaceButton, 1, 3);
    grid->addWidget(m_replaceAllButton, 1, 4);
    auto* options = new QHBoxLayout;
    // The casts give the braced list a single element type; QCheckBox* and QRadioButton* together
    // would not deduce one.
    for (QWidget* w : {static_cast<QWidget*>(m_matchCase), static_cast<QWidget*>(m_regExp),
                       static_cast<QWidget*>(m_forwardButton), static_cast<QWidget*>(m_backwardButton)})
        options->addWidget(w);
    // The stretch of 1 gives the result label the width the options leave over.
    options->addWidget(m_result, 1);
    grid->addLayout(options, 2, 0, 1, 5);

    connect(m_searchButton, &QPushButton::clicked, this, &SearchDialog::on_pushButton_Search_clicked);
    connect(m_replaceButton, &QPushButton::clicked, this, &SearchDialog::replaceSlot);
    connect(m_replaceAllButton, &QPushButton::clicked, this, &SearchDialog::replaceAllSlot);
    connect(m_find, &QLineEdit::textChanged, this, &SearchDialog::findStrSlot);
    // Watching one button is enough, because choosing the forward one unchecks this one and so
    // delivers false.
    connect(m_backwardButton, &QRadioButton::toggled, this, &SearchDialog::RadioButtonToggled);
    // The field starts empty and textChanged has not fired yet, so the disabled state has to be
    // set by hand.
    NoText();
}

QString SearchDialog::searchText() const { return m_find->text(); }
QString SearchDialog::replaceText() const { return m_replacement->text(); }
QString SearchDialog::counterText() const { return m_counter->text(); }
bool SearchDialog::matchCase() const { return m_matchCase->isChecked(); }
bool SearchDialog::regExp() const { return m_regExp->isChecked(); }

void SearchDialog::searchSlot() {
    if (m_find->text().isEmpty()) return;
    m_result->clear();
    emit search(m_find->text(), m_backward, matchCase(), regExp());
}

void SearchDialog::replaceSlot() {
    if (m_find->text().isEmpty()) return;
    m_result->clear();
    // The signal returns a bool: the value from the connected slot, or false when nothing is
    // connected. The message therefore appears only when the receiver reports success.
    if (emit replace(m_find->text(), m_replacement->text(), m_backward, matchCase(), regExp())) ShowReplaceResult();
}

void SearchDialog::replaceAllSlot() {
    if (m_find->text().isEmpty()) return;
    m_result->clear();
    if (emit replaceAll(m_find->text(), m_replacement->text(), matchCase(), regExp())) ShowReplaceAll();
}

// The buttons only act on a text to look for.
void SearchDialog::findStrSlot() {
    if (m_find->text().isEmpty())
        NoText();
    else
        HasText();
}

void SearchDialog::on_pushButton_Search_clicked() { searchSlot(); }

// Enter searches (Shift+Enter the other way round); Escape closes the panel.
void SearchDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const bool turn = event->modifiers() & Qt::ShiftModifier;
        // Shift reverses the direction for this one search and leaves the radio buttons alone.
        // With m_backward false, Shift+Enter emits search with true, and the second flip restores
        // false.
        if (turn) m_backward = !m_backward;
        searchSlot();
        if (turn) m_backward = !m_backward;
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        emit searchHide();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// QTextCursor::selectedText separates paragraphs with U+2029 instead of a newline, hence the two
// tests. An empty str passes them and empties the field.
void SearchDialog::CopySelectText(QString str) {
    // A selection over several lines is no search text.
    if (str.contains(QChar::ParagraphSeparator) || str.contains('\n')) return;
    // A changed text fires textChanged, so findStrSlot updates the buttons without a call here.
    m_find->setText(str);
    m_find->selectAll();
}

void SearchDialog::NoText() {
    for (QPushButton* b : {m_searchButton, m_replaceButton, m_replaceAllButton}) b->setEnabled(false);
    m_counter->clear();
}

void SearchDialog::HasText() {
    for (QPushButton* b : {m_searchButton, m_replaceButton, m_replaceAllButton}) b->setEnabled(true);
}

void SearchDialog::ShowReplaceResult() { m_result->setText(tr("已替换")); }

void SearchDialog::ShowReplaceAll() { m_result->setText(tr("已全部替换")); }

void SearchDialog::RadioButtonToggled(bool checked) { m_backward = checked; }

// Both numbers arrive as text and are inserted as they are: "3" and "12" show as 3/12.
void SearchDialog::searchSetText(QString m_Current, QString m_Total) {
    m_counter->setText(QStringLiteral("%1/%2").arg(m_Current, m_Total));
}
