#include "zelvara/ZxViewBase/zx_message_box.hpp"

#include "zelvara/ZxViewBase/state_image_button.hpp"
#include "zelvara/ZxViewBase/zx_buttons.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPicture>
#include <QPixmap>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <utility>

int ZxMessageBox::status = 3;

namespace {

QString readText(const QString& path) { return zxSharedText(path); }

// Made in the row that holds it: a polished button moved into a styled parent is polished again.
// Its size is given, so it is first polished under the box's sheets.
ZxPushButtonContainer* makeContainer(const QString& text, const char* name, QWidget* row, bool looksFromSheet) {
    auto* container =
        new ZxPushButtonContainer(text, QSize(64, 24), looksFromSheet ? PUSH_NO_SHEET : PUSH_FILLED, row);
    container->setFixedSize(68, 28);
    container->button->setFixedSize(64, 24);
    container->setObjectName(name);
    return container;
}

const QString kFilledSheet = QStringLiteral(":/zxPushButton/zx_none_border.qss");
const QString kBorderedSheet = QStringLiteral(":/zxPushButton/zx_gray_border.qss");

// A button sheet's rules for buttons whose "look" property is `look`. Only these rules match the
// box's buttons, so each draws as under the sheet of its own.
QString lookRules(const QString& sheet, const char* look) {
    return zxSharedText(sheet).replace(QLatin1String("QPushButton"),
                                       QStringLiteral("QPushButton[look=\"%1\"]").arg(QLatin1String(look)));
}

// The box's form sheet: the message rules and both button looks, parsed once per box instead of
// a sheet per button parsed before its polish and again by it.
const QString& boxSheet() {
    static const QString sheet = zxSharedText(":/alertStyle.css") + QLatin1Char('\n') +
                                 lookRules(kFilledSheet, "filled") + QLatin1Char('\n') +
                                 lookRules(kBorderedSheet, "bordered");
    return sheet;
}

// The message: a word-wrapped label that keeps its heights for the last widths asked. The box's
// layout passes ask again after each invalidation, whether or not anything the label lays out
// has changed, and each answer lays the whole text out again.
class MessageLabel : public QLabel {
public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override {
        Inputs now = inputs();
        if (!(now == m_inputs)) {
            m_inputs = std::move(now);
            m_count = 0;
        }
        for (int i = 0; i < m_count; ++i)
            if (m_widths[i] == width) return m_heights[i];
        const int height = QLabel::heightForWidth(width);
        const int slot = m_count < kSlots ? m_count++ : (m_oldest++ % kSlots);
        m_widths[slot] = width;
        m_heights[slot] = height;
        return height;
    }

private:
    // Everything the label's text layout reads.
    struct Inputs {
        QString text, font;
        qint64 pixmap = 0;
        int format = -1, margin = 0, indent = 0, alignment = 0, frame = 0, dpi = 0, direction = 0;
        bool wrap = false, picture = false, movie = false;
        QMargins contents;
        bool operator==(const Inputs& o) const {
            return text == o.text && font == o.font && pixmap == o.pixmap && format == o.format &&
                   margin == o.margin && indent == o.indent && alignment == o.alignment && frame == o.frame &&
                   dpi == o.dpi && direction == o.direction && wrap == o.wrap && picture == o.picture &&
                   movie == o.movie && contents == o.contents;
        }
    };

    Inputs inputs() const {
        Inputs in;
        in.text = text();
        in.font = font().toString();
        in.pixmap = pixmap().cacheKey();
        in.format = int(textFormat());
        in.margin = margin();
        in.indent = indent();
        in.alignment = int(alignment());
        in.frame = frameWidth();
        in.dpi = logicalDpiY();
        in.direction = int(layoutDirection());
        in.wrap = wordWrap();
        in.picture = !picture().isNull();
        in.movie = movie() != nullptr;
        in.contents = contentsMargins();
        return in;
    }

    static constexpr int kSlots = 4;
    mutable Inputs m_inputs;
    mutable int m_widths[kSlots] = {};
    mutable int m_heights[kSlots] = {};
    mutable int m_count = 0;
    mutable int m_oldest = 0;
};

}  // namespace

// ---- content ----

Form::Form(QWidget* parent) : Form(parent, false) {}

Form::Form(QWidget* parent, bool looksFromSheet) : QWidget(parent) {
    m_layout = new QVBoxLayout;
    m_layout->setObjectName("verticalLayout");
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(12, 16, 12, 0);
    m_label = new MessageLabel(this);
    m_label->setObjectName("alertText");
    m_label->setWordWrap(true);

    m_row = new QHBoxLayout;
    m_row->setContentsMargins(0, 0, 0, 16);
    m_row->setSpacing(0);
    m_bar = new QWidget(this);
    m_spacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_ok = makeContainer(tr("确认"), "ok", m_bar, looksFromSheet);
    m_close = makeContainer(tr("关闭"), "close", m_bar, looksFromSheet);
    m_cancel = makeContainer(tr("取消"), "cancel", m_bar, looksFromSheet);
    m_row->addItem(m_spacer);
    m_row->addWidget(m_ok);
    m_row->addWidget(m_close);
    m_row->addSpacing(-4);
    m_row->addWidget(m_cancel);
    m_bar->setLayout(m_row);
    m_row->addSpacing(4);

    m_layout->addWidget(m_label);
    m_layout->addSpacing(4);
    m_layout->addWidget(m_bar);
    setLayout(m_layout);
    setTabOrder(m_ok, m_close);
}

void Form::setText(const QString& text) {
    // An unquoted value ends at the tag's '>' too, so it cannot run on into a later anchor.
    static const QRegularExpression anchor(
        R"(<a\s+[^>]*?href\s*=\s*(["'][^"']*["']|[^\s>]+)[^>]*>(.*?)</a>)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString shown = text;
    shown.replace(anchor, "\\2");
    m_label->setText(shown);
}

QWidget* Form::getOkBtn() const { return m_ok->button; }
QWidget* Form::getCancelBtn() const { return m_cancel->button; }
QWidget* Form::getCloseBtn() const { return m_close->button; }
void Form::setConfirmBtnText(const QString& text) { m_ok->button->setText(text); }
void Form::setCancelBtnText(const QString& text) { m_cancel->button->setText(text); }
void Form::setCloseBtnText(const QString& text) { m_close->button->setText(text); }
void Form::setOkBtnIcon(const QString& path) { m_ok->button->setIcon(QIcon(path)); }
void Form::setCancelBtnIcon(const QString& path) { m_cancel->button->setIcon(QIcon(path)); }

void Form::removeBtn(ZxPushButtonContainer* container) {
    if (!container) return;
    m_row->removeWidget(container);
    container->hide();
    m_row->setAlignment(Qt::AlignRight);
    if (m_row->count() > 0)
        if (QWidget* last = m_row->itemAt(m_row->count() - 1)->widget()) last->setStyleSheet("margin-left:16px");
}

void Form::RemoveSpacer() {
    if (!m_spacer) return;
    m_row->removeItem(m_spacer);
    delete m_spacer;
    m_spacer = nullptr;
}

void Form::keyPressEvent(QKeyEvent* event) {
    QWidget* focused = QApplication::focusWidget();
    if (focused) qDebug() << "Current focused widget: " << focused->objectName();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        qDebug() << "Enter key pressed!";
        if (auto* button = qobject_cast<QPushButton*>(focused)) {
            qDebug() << "Enter key pressed on button: " << button->text();
            ZxPushButtonContainer* targets[] = {m_ok, m_cancel, m_close};
            if (m_enterTarget >= 0 && m_enterTarget <= 2) targets[m_enterTarget]->button->click();
        }
    }
    QWidget::keyPressEvent(event);
}

// ---- box ----

// The box shows only the close button of its title bar; the others are made if asked for.
ZxMessageBox::ZxMessageBox(QWidget* parent) : ZxMessageBox(parent, false) {}

ZxMessageBox::ZxMessageBox(QWidget* parent, bool looksFromSheet)
    : ZxPopUpBase(XS, ZxTitleBase::CloseButton, parent) {
    SetEnableOptions(QFlags<ZxTitleBase::EnableOption>(9));
    // Made in the frame it is shown in, so it is not moved (and polished again) there.
    m_form = new Form(frameWidget(), looksFromSheet);
    SetCentralWidget(m_form);
    status = 3;
    connect(m_form->okContainer()->button, &QPushButton::clicked, this, &ZxMessageBox::myAccept);
    connect(m_form->cancelContainer()->button, &QPushButton::clicked, this, &ZxMessageBox::myRejct);
    connect(m_form->closeContainer()->button, &QPushButton::clicked, this, &ZxMessageBox::MyClose);
}

void ZxMessageBox::finish(int code) {
    m_result = code;
    status = code;
    close();
}

void ZxMessageBox::myAccept() { finish(0); }
void ZxMessageBox::myRejct() { finish(1); }
void ZxMessageBox::MyClose() { finish(2); }

QString ZxMessageBox::getStyleSheet(const QString& path) { return readText(path); }

void ZxMessageBox::closeEvent(QCloseEvent* event) {
    event->accept();
    ZxPopUpBase::closeEvent(event);
}

int ZxMessageBox::information(const QString& title, const QString& text, ZxMessageBoxSatus::MESSAGE_TPYE type,
                              bool confirm, bool showCancel, bool showClose, const QString& confirmText,
                              const QString& cancelText, const QString& closeText, QWidget* parent, bool wide,
                              ZxMessageBoxSatus::DEFAULT_SELECTED_BTN defaultButton) {
    auto* box = new ZxMessageBox(nullptr, true);
    Form* form = box->m_form;
    // Styled first, before anything reads the form's sheet: each later change then polishes
    // against the final sheets once.
    form->setStyleSheet(boxSheet());
    QHBoxLayout* row = form->getQHBoxLayout();
    box->SetTitleText(title);
    form->setText(text);
    // Keeps the box a window of its own under the parent. Reparenting re-polishes the whole
    // styled box, so it is skipped when the parent is the one it already has.
    if (parent != box->parentWidget()) box->setParent(parent, box->windowFlags());

    if (!showCancel) {
        form->removeBtn(form->cancelContainer());
        row->setSpacing(12);
        row->insertSpacerItem(0, new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Preferred));
    }
    if (!showClose) {
        form->removeBtn(form->closeContainer());
        row->setSpacing(12);
        row->insertSpacerItem(1, new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Preferred));
        if (!showCancel) row->addSpacing(4);
    }
    form->setCancelBtnText(cancelText.isEmpty() ? tr("取消") : cancelText);
    form->setConfirmBtnText(confirmText.isEmpty() ? tr("确认") : confirmText);
    form->setCloseBtnText(closeText.isEmpty() ? tr("关闭") : closeText);

    QPushButton* ok = form->okContainer()->button;
    QPushButton* cancel = form->cancelContainer()->button;
    QPushButton* close = form->closeContainer()->button;
    form->setFocus();
    ok->setFocusPolicy(Qt::StrongFocus);
    ok->setDefault(true);
    cancel->setFocusPolicy(Qt::StrongFocus);

    static const char* const kTitles[] = {QT_TR_NOOP("提示"), QT_TR_NOOP("警告"), QT_TR_NOOP("报错")};
    if (type >= 0 && type <= 2) box->SetTitleText(tr(kTitles[type]));

    struct Look {
        QPushButton* filled;
        QPushButton* bordered[2];
        QPushButton* focus;
        int enter;
    };
    const Look looks[] = {
        {cancel, {close, ok}, cancel, 1}, {ok, {close, cancel}, ok, 0}, {close, {cancel, ok}, close, 2}};
    const bool known = defaultButton >= 0 && defaultButton <= 2;
    const Look& look = known ? looks[defaultButton] : Look{ok, {close, cancel}, nullptr, 3};
    look.filled->setProperty("look", "filled");
    for (QPushButton* b : look.bordered) b->setProperty("look", "bordered");
    if (look.focus) look.focus->setFocus();
    form->setEnterTarget(look.enter);

    if (confirm && showCancel && showClose) {
        form->RemoveSpacer();
        row->setSpacing(8);
    }
    if (wide) {
        QLabel* label = form->label();
        label->setWordWrap(false);
        label->setFixedSize(560, 48);
        label->setMaximumWidth(560);
        row->setSpacing(8);
        row->insertSpacerItem(0, new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        QFont font("Source Han Sans CN Regular");
        font.setPixelSize(12);
        const QFontMetrics metrics(font);
        const int cancelWidth = metrics.horizontalAdvance(cancel->text());
        form->cancelContainer()->setFixedSize(cancelWidth + 48, 28);
        cancel->setFixedWidth(cancelWidth + 44);
        const int closeWidth = metrics.horizontalAdvance(close->text());
        form->closeContainer()->setFixedSize(closeWidth + 32, 28);
        close->setFixedWidth(closeWidth + 28);
        box->setFixedWidth(600);
    }
    box->ShowTop();
    box->Exec();
    const int result = box->m_result;
    // Its loop has returned, so none of its handlers is still running: freed here rather than
    // by the next event loop, which would be the next box's when boxes follow one another.
    delete box;
    return result;
}
