#include "zelvara/ZxViewBase/widgetlib/line_edit.hpp"

#include "zelvara/ZxViewBase/custom_action.hpp"
#include "zelvara/ZxViewBase/utils.hpp"
#include "zelvara/ZxViewBase/widgetlib/button.hpp"
#include "zelvara/ZxViewBase/widgetlib/label.hpp"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QStyle>

#include <memory>

namespace zelv::widgets::edit::line {

BaseEdit::BaseEdit(QWidget* parent) : QLineEdit(parent) {}
BaseEdit::BaseEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

// Each signal is connected once, when the first callback of its kind arrives.
void BaseEdit::setTextEditedCallback(std::function<void(const QString&)> callback) {
    if (!text_edited_)
        connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (text_edited_) text_edited_(t);
        });
    text_edited_ = std::move(callback);
}

void BaseEdit::setTextChangedCallback(std::function<void(const QString&)> callback) {
    if (!text_changed_)
        connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (text_changed_) text_changed_(t);
        });
    text_changed_ = std::move(callback);
}

void BaseEdit::setEditFinishedCallback(std::function<void(const QString&)> callback) {
    if (!edit_finished_)
        connect(this, &QLineEdit::editingFinished, this, [this] {
            if (edit_finished_) edit_finished_(text());
        });
    edit_finished_ = std::move(callback);
}

void BaseEdit::setInputRejectedCallback(std::function<void()> callback) {
    if (!input_rejected_)
        connect(this, &QLineEdit::inputRejected, this, [this] {
            if (input_rejected_) input_rejected_();
        });
    input_rejected_ = std::move(callback);
}

void BaseEdit::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    std::unique_ptr<QMenu> menu(createContextMenu());
    if (menu) menu->exec(QCursor::pos());
}

FieldEdit::FieldEdit(QWidget* parent) : BaseEdit(parent) {}
FieldEdit::FieldEdit(const QString& text, QWidget* parent) : BaseEdit(text, parent) {}

QSize FieldEdit::sizeHint() const { return {QLineEdit::sizeHint().width(), 24}; }

void FieldEdit::resetStyleSheet() {
    setObjectName(QStringLiteral("fieldEdit"));
    utils::qt::qss::setStyleSheet(this, QStringLiteral(":/widgets/qss/edit/line/field_edit.css"));
}

void FieldEdit::updateValidateState(QtMsgType type, bool on) {
    switch (type) {
    case QtCriticalMsg: setProperty("error", on); break;
    case QtWarningMsg: setProperty("warn", on); break;
    case QtInfoMsg: setProperty("info", on); break;
    default:
        setProperty("info", false);
        setProperty("warn", false);
        setProperty("error", false);
        break;
    }
    style()->unpolish(this);
    style()->polish(this);
    update();
}

QMenu* FieldEdit::createContextMenu() {
    auto* menu = new QMenu(nullptr);
    menu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    menu->setAttribute(Qt::WA_TranslucentBackground);
    utils::qt::qss::setStyleSheet(menu, QStringLiteral(":/widgets/qss/menu/menu.css"));
    const auto tr = [](const char* s) {
        return QCoreApplication::translate("zelv::widgets::edit::line::FieldEdit", s);
    };
    const auto add = [&](const QString& text, const QString& shortcut, const char* icon, bool enabled,
                         auto&& triggered) {
        auto* action = new CustomAction(text, shortcut, nullptr, 24);
        action->setParent(menu);
        if (icon) action->SetIcon(QString::fromLatin1(icon));
        action->ShowIcon();
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, triggered);
        menu->addAction(action);
    };
    const auto native = [](QKeySequence::StandardKey key) {
        return QKeySequence(key).toString(QKeySequence::NativeText);
    };
    const bool selected = hasSelectedText();
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    const bool clip_text = clip && clip->hasText() && !clip->text().isEmpty();
    add(tr("撤销"), native(QKeySequence::Undo), ":/widgets/images/menu/undo.svg", isUndoAvailable(),
        [this] { undo(); });
    add(tr("恢复"), native(QKeySequence::Redo), ":/widgets/images/menu/redo.svg", isRedoAvailable(),
        [this] { redo(); });
    menu->addSeparator();
    add(tr("复制"), native(QKeySequence::Copy), nullptr, selected, [this] { copy(); });
    add(tr("剪切"), native(QKeySequence::Cut), nullptr, selected, [this] { cut(); });
    add(tr("粘贴"), native(QKeySequence::Paste), nullptr, clip_text, [this] { paste(); });
    add(tr("全选"), native(QKeySequence::SelectAll), nullptr, true, [this] { selectAll(); });
    menu->addSeparator();
    add(tr("删除"), QStringLiteral("Delete"), ":/widgets/images/menu/delete.svg", selected, [this] { del(); });
    return menu;
}

DecorativeFieldEdit::DecorativeFieldEdit(QWidget* parent) : FieldEdit(parent), layout_(new QHBoxLayout(this)) {
    layout_->setSpacing(0);
    layout_->setContentsMargins(0, 0, 0, 0);
}

DecorativeFieldEdit::DecorativeFieldEdit(const QString& text, QWidget* parent)
    : FieldEdit(text, parent), layout_(new QHBoxLayout(this)) {
    layout_->setSpacing(0);
    layout_->setContentsMargins(0, 0, 0, 0);
}

void DecorativeFieldEdit::addLeft(QWidget* decoration) {
    if (layout_->count() == 0) {
        left_width_ = 4;
        layout_->addSpacing(4);
    }
    left_width_ += decoration->sizeHint().width() + 2;
    ++left_count_;
    layout_->addWidget(decoration, 128);
    layout_->addSpacing(2);
}

void DecorativeFieldEdit::addRight(QWidget* decoration) {
    if (right_count_ == 0) {
        if (left_count_ == 0) {
            left_width_ = 8;
            layout_->addSpacing(8);
        }
        layout_->addStretch();
    }
    right_width_ += decoration->sizeHint().width() + 2;
    ++right_count_;
    layout_->addSpacing(2);
    layout_->addWidget(decoration, 128);
}

void DecorativeFieldEdit::addLeftDecoration(label::BaseLabel* decoration) {
    if (!decoration) return;
    decoration->resetStyleSheet();
    addLeft(decoration);
}

void DecorativeFieldEdit::addLeftDecoration(button::push::BaseButton* decoration) {
    if (!decoration) return;
    decoration->resetStyleSheet();
    addLeft(decoration);
}

void DecorativeFieldEdit::addRightDecoration(label::BaseLabel* decoration) {
    if (!decoration) return;
    decoration->resetStyleSheet();
    addRight(decoration);
}

void DecorativeFieldEdit::addRightDecoration(button::push::BaseButton* decoration) {
    if (!decoration) return;
    decoration->resetStyleSheet();
    addRight(decoration);
}

void DecorativeFieldEdit::resetStyleSheet() {
    setObjectName(QStringLiteral("decorativeFieldEdit"));
    if (right_count_ > 0) {
        layout_->addSpacing(4);
        right_width_ += 4;
    } else {
        if (left_count_ > 0) {
            layout_->addStretch();
            layout_->addSpacing(8);
        } else {
            left_width_ = 8;
        }
        right_width_ = 8;
    }
    const QString sheet =
        utils::qt::qss::readStyleSheet(QStringLiteral(":/widgets/qss/edit/line/decorative_field_edit.css"));
    if (sheet.isEmpty()) return;
    setStyleSheet(sheet.arg(left_width_).arg(left_width_ - 1).arg(right_width_).arg(right_width_ - 1));
}

namespace common {

CopiableFieldEdit::CopiableFieldEdit(QWidget* parent)
    : DecorativeFieldEdit(parent), copy_(new button::push::decoration::CopyButton(this)) {
    setupCopyButton();
}

CopiableFieldEdit::CopiableFieldEdit(const QString& text, QWidget* parent)
    : DecorativeFieldEdit(text, parent), copy_(new button::push::decoration::CopyButton(this)) {
    setupCopyButton();
}

void CopiableFieldEdit::setupCopyButton() {
    addRightDecoration(copy_);
    connect(copy_, &QPushButton::clicked, this, [this] {
        if (!text().isEmpty()) QApplication::clipboard()->setText(text());
    });
}

}  // namespace common

InplaceEdit::InplaceEdit(QWidget* parent) : FieldEdit(parent) {
    hide();
    transferMouseMove(true);
}

void InplaceEdit::transferMouseMove(bool on) {
    transfer_mouse_move_ = on;
    setMouseTracking(on);
}

void InplaceEdit::mouseMoveEvent(QMouseEvent* event) {
    FieldEdit::mouseMoveEvent(event);
    if (transfer_mouse_move_) event->ignore();
}

void InplaceEdit::show(const QRect& rect, const QString& text, bool selectAll) {
    setGeometry(rect);
    setText(text);
    if (selectAll) this->selectAll();
    QWidget::show();
    setFocus(Qt::OtherFocusReason);
}

}  // namespace zelv::widgets::edit::line

namespace zelv::widgets::indicator {

namespace {
QString pageSheet(const char* name) {
    return QStringLiteral(
               "\n            QWidget#%1 {\n                border: none;\n                background-color: "
               "#ffffff;\n            }\n        ")
        .arg(QLatin1String(name));
}
}  // namespace

ValidateIndicator::ValidateIndicator(QWidget* parent) : QWidget(parent), stack_(new QStackedLayout(this)) {
    stack_->setSpacing(0);
    stack_->setContentsMargins(0, 0, 0, 0);
}

void ValidateIndicator::setupComponents() {
    setObjectName(QStringLiteral("validateContainer"));
    setStyleSheet(pageSheet("validateContainer"));
    empty_page_ = new QWidget(this);
    empty_page_->setFixedHeight(12);
    empty_page_->setObjectName(QStringLiteral("validateEmptyContainer"));
    empty_page_->setStyleSheet(pageSheet("validateEmptyContainer"));
    error_page_ = new QWidget(this);
    error_page_->setFixedHeight(12);
    error_page_->setObjectName(QStringLiteral("validateErrorContainer"));
    error_page_->setStyleSheet(pageSheet("validateErrorContainer"));
    auto* layout = new QHBoxLayout(error_page_);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(empty_page_);
    stack_->addWidget(error_page_);
    reporter_ = createValidatorComponents(layout);
    stack_->setCurrentWidget(empty_page_);
}

ValidateIndicator::Reporter ValidateIndicator::addMessage(QHBoxLayout* layout) {
    error_label_ = new label::validate::ErrorLabel(this);
    error_label_->resetStyleSheet();
    layout->addWidget(error_label_);
    layout->addStretch();
    layout->addSpacing(4);
    setError(false);
    return [this](QValidator::State state, const QString& message) {
        if (state == QValidator::Acceptable) {
            setError(false);
            return;
        }
        error_label_->setText(message);
        setError(true);
    };
}

ValidateIndicator::Reporter ValidateIndicator::createValidatorComponents(QHBoxLayout* layout) {
    return addMessage(layout);
}

void ValidateIndicator::setError(bool on) {
    if (!empty_page_) return;
    stack_->setCurrentWidget(on ? error_page_ : empty_page_);
}

// Before setupComponents there is no reporter: the verdict is returned and nothing is shown.
bool ValidateIndicator::validate(QString& text, const QString& message) {
    if (!validator_) return true;
    int pos = 0;
    const QValidator::State state = validator_->validate(text, pos);
    if (reporter_) reporter_(state, message);
    return state == QValidator::Acceptable;
}

bool ValidateIndicator::validate(QString& text, const std::function<QValidator::State(QString&)>& check,
                                 const QString& message) {
    if (!check) return true;
    const QValidator::State state = check(text);
    if (reporter_) reporter_(state, message);
    return state == QValidator::Acceptable;
}

IconMessageIndicator::Reporter IconMessageIndicator::createValidatorComponents(QHBoxLayout* layout) {
    // Made once, kept to the end of the process.
    static const QPixmap* icon =
        new QPixmap(QIcon(QStringLiteral(":/widgets/images/validate/error.svg")).pixmap(12, 12));
    auto* mark = new QLabel(this);
    mark->setPixmap(*icon);
    layout->addWidget(mark);
    layout->addSpacing(2);
    return addMessage(layout);
}

}  // namespace zelv::widgets::indicator
