/*
 * Provides two non-modal Git dialogs, one that edits the address of a repository's remote and one
 * that displays its address and branch state. Both are opened through showSingle, which keeps one
 * guarded pointer per dialog type and reuses or replaces the open window by work directory. Each
 * dialog fills a column layout between beginDialog and endDialog. In the editing dialog, text
 * changes drive the error display and the confirm button; confirming hands the address to the
 * runtime, whose callback goes back to the GUI thread before applyResult closes or unlocks the
 * window. The viewing dialog reads the repository once, while it is built.
 */
#include "zelvara/ZxViewBase/git/dialogs.hpp"

#include "zelvara/ZxViewBase/git/repository.hpp"
#include "zelvara/ZxViewBase/queue.hpp"
#include "zelvara/ZxViewBase/utils.hpp"
#include "zelvara/ZxViewBase/widgetlib/label.hpp"
#include "zelvara/ZxViewBase/widgetlib/line_edit.hpp"
#include "zelvara/ZxViewBase/zx_buttons.hpp"
#include "zelvara/ZxViewBase/zx_message_box.hpp"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zelv::git::dialog {

namespace {

constexpr QFlags<ZxTitleBase::EnableOption> kCloseOnly(ZxTitleBase::Logo | ZxTitleBase::CloseButton);

// Free functions have no tr() context of their own, so it is passed in; the source text is the
// lookup key and comes back unchanged when no translation is found.
QString dialogText(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

// Results of the worker reach the GUI thread through the UI event queue.
void toGuiThread(std::function<void()> action) {
    if (auto* queue = zelv::context::RuntimeContext::uiEventQueue) {
        queue->Queue(action);
        return;
    }
    // Posted to the application object, the action runs later from the GUI event loop, even when
    // the caller is already on that thread.
    QMetaObject::invokeMethod(qApp, std::move(action), Qt::QueuedConnection);
}

// Keeps one window per dialog type: the same work directory brings the existing dialog forward, a
// different one closes it and builds a new one, and a null repository only closes. The
// open->repo() test relies on the dialog having a non-null repository, which holds for those
// created here.
template <class Dialog>
void showSingle(QPointer<Dialog>& open, const std::shared_ptr<Repository>& repository) {
    if (open && (!repository || open->repo()->WorkDirectory() != repository->WorkDirectory())) {
        open->close();  // deleted on close; the guarded pointer reads null once it is gone
        // Deletion on close is deferred to the event loop, so the pointer would still be set here;
        // without this reset the test below would reuse the closing dialog.
        open = nullptr;
    }
    if (!repository) return;
    if (!open) open = new Dialog(repository, nullptr);
    open->ShowPop();
    open->raise();
    open->activateWindow();
}

// A non-modal dialog with a close button only, deleted on close; returns the column layout of its
// central widget, which endDialog installs.
QVBoxLayout* beginDialog(ZxPopUpBase* dialog, const QString& title, int topMargin) {
    dialog->SetTitleText(title);
    dialog->SetPopUpWidgetModal(false);
    dialog->SetEnableOptions(kCloseOnly);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Has no parent until endDialog hands it to the dialog, so each beginDialog needs a matching
    // endDialog.
    auto* center = new QWidget;
    center->setObjectName(QStringLiteral("centerWidget"));
    auto* layout = new QVBoxLayout(center);
    layout->setSpacing(0);
    layout->setContentsMargins(12, topMargin, 12, 24);
    return layout;
}

void endDialog(ZxPopUpBase* dialog, QVBoxLayout* layout, const QString& styleSheet) {
    QWidget* center = layout->parentWidget();
    dialog->SetCentralWidget(center);
    utils::qt::qss::setStyleSheet(center, styleSheet);
    dialog->hideStatusBar();
}

QHBoxLayout* row(QWidget* parent = nullptr) {
    // With a parent the layout is installed on it at once; without one the caller has to nest it
    // in another layout, which then takes ownership.
    auto* layout = parent ? new QHBoxLayout(parent) : new QHBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

widgets::label::image::IconLabel* iconLabel(const char* path) {
    auto* label = new widgets::label::image::IconLabel;
    label->setIcon(QIcon(QString::fromLatin1(path)), QSize(12, 12));
    label->resetStyleSheet();
    return label;
}

template <class Label>
Label* textLabel(const QString& text) {
    auto* label = new Label(text);
    label->resetStyleSheet();
    return label;
}

QPointer<ConfigRemoteRepoDialog>& openConfig() {
    // Returned by reference so that showSingle can clear or replace it; being a QPointer, it also
    // turns null when the dialog is deleted.
    static QPointer<ConfigRemoteRepoDialog> open;
    return open;
}

QPointer<ViewRepoDialog>& openView() {
    static QPointer<ViewRepoDialog> open;
    return open;
}

constexpr const char* kConfigContext = "zelv::git::dialog::ConfigRemoteRepoDialog";
constexpr const char* kViewContext = "zelv::git::dialog::ViewRepoDialog";

}  // namespace

const QString& ConfigRemoteRepoDialog::addressPattern() {
    static const QString pattern = [] {
        // Accepts a dotted name, a bracketed IPv6 form or four dotted numbers, then an optional
        // port of up to five digits. Each name label before the last has at most 1 + 61 + 1 = 63
        // characters, and at least one dot is needed, so a bare name like buildhost fails.
        const QString host = QStringLiteral(
            "(?:(?:[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?\\.)+[a-zA-Z]{2,}|\\[([a-fA-F0-9:]+)\\]|"
            "(?:\\d{1,3}\\.){3}\\d{1,3})(?::[0-9]{1,5})?");
        // Needs at least one slash: team/app and team/app.git match, app alone does not.
        const QString path = QStringLiteral("[a-zA-Z0-9._-]+(?:/[a-zA-Z0-9._-]+)+(?:\\.git)?");
        // %1 stands for the host and %2 for the path; the git@ form joins them with a colon where
        // the others use a slash.
        return QStringLiteral("^(?:https?://%1/%2)|(?:git://%1/%2)|(?:ssh://(?:[a-zA-Z0-9._-]+@)?%1/%2)|(?:git@%1:%2)$")
            .arg(host, path);
    }();
    return pattern;
}

ConfigRemoteRepoDialog::ConfigRemoteRepoDialog(const std::shared_ptr<Repository>& repository, QWidget* parent)
    : ZxPopUpBase(S, parent), repository_(repository), remote_name_(QStringLiteral("origin")) {
    QVBoxLayout* layout = beginDialog(this, dialogText(kConfigContext, "Git远程仓库配置"), 34);
    layout->addWidget(createAddressComponents());
    layout->addWidget(createNoteComponents());
    layout->addStretch();
    layout->addWidget(createControlComponents());
    endDialog(this, layout, QStringLiteral(":/git/css/dialog/config_remote_repo_dialog.css"));
    // Has to run last, because validate_ calls enable_confirm_, which createControlComponents
    // assigns. The field still holds the configured address at this point, so the confirm button
    // starts disabled.
    validate_();
}

ConfigRemoteRepoDialog::~ConfigRemoteRepoDialog() = default;

ConfigRemoteRepoDialog* ConfigRemoteRepoDialog::current() { return openConfig().data(); }

void ConfigRemoteRepoDialog::showConfig(const std::shared_ptr<Repository>& repository) {
    showSingle(openConfig(), repository);
}

QWidget* ConfigRemoteRepoDialog::createAddressComponents() {
    auto* part = new QWidget;
    part->setObjectName(QStringLiteral("normalWidget"));
    part->setFixedHeight(64);
    auto* layout = new QVBoxLayout(part);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    layout->addWidget(textLabel<widgets::label::text::Normal12Label>(dialogText(kConfigContext, "请输入远程仓库地址")));
    layout->addSpacing(6);

    address_ = new widgets::edit::line::common::CopiableFieldEdit;
    address_->setFixedHeight(24);
    // The baseline for spotting a change: text equal to it is never submitted.
    configured_address_ = repository_ ? repository_->RemoteUrl(remote_name_) : QString();
    // Filled in before the text callback is installed further down, so this does not reach
    // onTextChanged while enable_confirm_ is still unset.
    address_->setText(configured_address_);
    address_->setPlaceholderText(dialogText(kConfigContext, "请输入远程仓库地址"));
    address_->resetStyleSheet();
    layout->addWidget(address_);
    address_->setFocus();
    layout->addSpacing(4);

    indicator_ = new widgets::indicator::IconMessageIndicator;
    // QRegularExpressionValidator matches against the whole text, so an address with other words
    // around it is not acceptable. Upper and lower case count as the same.
    validator_ = new QRegularExpressionValidator(
        QRegularExpression(addressPattern(), QRegularExpression::CaseInsensitiveOption), this);
    indicator_->setValidator(validator_);
    indicator_->setupComponents();
    layout->addWidget(indicator_);

    enable_address_ = [this](bool on) { address_->setEnabled(on); };
    // Returns true only for a non-empty address that differs from the configured one and passes
    // the indicator's check. It also refreshes edited_address_, which confirm sends right
    // afterwards.
    validate_ = [this] {
        edited_address_ = address_->text();
        if (edited_address_.isEmpty() || edited_address_ == configured_address_) {
            address_->updateErrorState(false);
            enable_confirm_(false);
            return false;
        }
        return checkChangedAddress();
    };
    address_->setTextChangedCallback([this](const QString&) { onTextChanged(); });
    return part;
}

bool ConfigRemoteRepoDialog::checkChangedAddress() {
    // Checked on a copy, so edited_address_ keeps the typed text whatever the validation does to
    // its argument.
    QString text = edited_address_;
    const bool valid = indicator_->validate(text, dialogText(kConfigContext, "请输入正确的远程仓库地址"));
    address_->updateErrorState(!valid);
    enable_confirm_(valid);
    return valid;
}

void ConfigRemoteRepoDialog::onTextChanged() {
    edited_address_ = address_->text();
    if (edited_address_.isEmpty()) {
        indicator_->setError(false);
        address_->updateErrorState(false);
        enable_confirm_(false);
        return;
    }
    if (edited_address_ != configured_address_) checkChangedAddress();
}

QWidget* ConfigRemoteRepoDialog::createNoteComponents() {
    auto* part = new QWidget;
    part->setObjectName(QStringLiteral("normalWidget"));
    QHBoxLayout* layout = row(part);
    layout->addStretch();
    layout->addWidget(textLabel<widgets::label::text::Minor10Label>(
        dialogText(kConfigContext, "本地使用Git功能，可取消配置远程仓库")));
    return part;
}

QWidget* ConfigRemoteRepoDialog::createControlComponents() {
    auto* part = new QWidget;
    part->setObjectName(QStringLiteral("controlWidget"));
    part->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    part->setFixedHeight(40);
    QHBoxLayout* layout = row(part);
    layout->setContentsMargins(0, 12, 0, 4);
    layout->addStretch();
    confirm_ = new ZxPushButtonContainer(dialogText(kConfigContext, "确认"), PUSH_SIZE_80, PUSH_FILLED);
    layout->addWidget(confirm_);
    layout->addSpacing(4);
    cancel_ = new ZxPushButtonContainer(dialogText(kConfigContext, "取消"), PUSH_SIZE_80, PUSH_BLUE_BORDER);
    layout->addWidget(cancel_);
    enable_confirm_ = [this](bool on) { confirm_->button->setEnabled(on); };
    connect(cancel_->button, &QPushButton::clicked, this, &QWidget::close);
    connect(confirm_->button, &QPushButton::clicked, this, &ConfigRemoteRepoDialog::confirm);
    return part;
}

void ConfigRemoteRepoDialog::confirm() {
    if (!validate_()) return;
    // Both controls stay locked while the request is pending, so it cannot be sent twice or edited
    // in the meantime.
    enable_confirm_(false);
    enable_address_(false);
    // The user may close the window, and thereby delete it, before the worker answers, so the
    // callback holds a guarded pointer and not a bare this.
    QPointer<ConfigRemoteRepoDialog> self(this);
    const bool queued = context::Runtime::Instance().ConfigRemoteRepository(repository_, edited_address_, remote_name_,
                                                                            [self](bool ok, const QString& error) {
                                                                                toGuiThread([self, ok, error] {
                                                                                    // Tested only here, on the GUI thread where the
                                                                                    // dialog is also deleted, so it cannot vanish
                                                                                    // between the test and the call.
                                                                                    if (self)
                                                                                        self->applyResult(ok, error);
                                                                                });
                                                                            });
    // A stopped runtime runs nothing: the window must not wait for a result that never comes.
    if (!queued) applyResult(false, dialogText(kConfigContext, "Git后台任务未运行"));
}

void ConfigRemoteRepoDialog::applyResult(bool ok, const QString& error) {
    if (ok) {
        close();
        return;
    }
    // After a failure the typed address stays in the field and configured_address_ is unchanged,
    // so the user can correct the text or confirm the same one again.
    enable_confirm_(true);
    enable_address_(true);
    ZxMessageBox::information(dialogText(kConfigContext, "错误"),
                              dialogText(kConfigContext, "Git远程仓库配置失败：%1").arg(error),
                              ZxMessageBoxSatus::INFORMATION, true, false, false, QString(), QString(), QString(),
                              nullptr, false, ZxMessageBoxSatus::CONFIRM_BTN);
}

ViewRepoDialog::ViewRepoDialog(const std::shared_ptr<Repository>& repository, QWidget* parent)
    : ZxPopUpBase(S, parent), repository_(repository) {
    setupComponents();
}

ViewRepoDialog* ViewRepoDialog::current() { return openView().data(); }

void ViewRepoDialog::showRepo() {
    ShowPop();
    raise();
    activateWindow();
}

void ViewRepoDialog::showRepo(const std::shared_ptr<Repository>& repository) { showSingle(openView(), repository); }

// These getters read back from the labels, so they reflect the repository as it was at
// construction and not later changes to it.
QString ViewRepoDialog::remoteAddressText() const { return remote_address_->text(); }
QString ViewRepoDialog::localBranchText() const { return local_branch_->text(); }
QString ViewRepoDialog::stateText() const { return state_->text(); }
QString ViewRepoDialog::remoteBranchText() const { return remote_branch_->text(); }

void ViewRepoDialog::setupComponents() {
    QVBoxLayout* layout = beginDialog(this, dialogText(kViewContext, "Git仓库信息查看"), 12);
    layout->addWidget(createHeadComponents());
    layout->addSpacing(10);
    layout->addWidget(createRepoGroupHeadComponents());
    layout->addSpacing(6);
    layout->addWidget(createRepoGroupContentComponents());
    layout->addSpacing(12);
    layout->addWidget(createControlComponents());
    layout->addStretch();
    endDialog(this, layout, QStringLiteral(":/git/css/dialog/view_repo_dialog.css"));
}

QWidget* ViewRepoDialog::createHeadComponents() {
    auto* part = new QWidget;
    part->setObjectName(QStringLiteral("groupHeadWidget"));
    part->setFixedHeight(46);
    auto* layout = new QVBoxLayout(part);
    layout->setSpacing(0);
    layout->setContentsMargins(8, 8, 8, 8);
    QHBoxLayout* first = row();
    first->addWidget(iconLabel(":/git/images/git_12.svg"));
    first->addSpacing(4);
    first->addWidget(textLabel<widgets::label::text::Normal12Label>(dialogText(kViewContext, "仓库地址")));
    first->addStretch();
    layout->addLayout(first);
    remote_address_ = textLabel<widgets::label::text::Normal10Label>(
        repository_ ? repository_->RemoteUrl(QStringLiteral("origin")) : QString());
    remote_address_->setElideMode(Qt::ElideRight);
    layout->addWidget(remote_address_);
    return part;
}

QWidget* ViewRepoDialog::createRepoGroupHeadComponents() {
    auto* part = new QWidget;
    part->setObjectName(QStringLiteral("normalWidget"));
    part->setFixedHeight(16);
    QHBoxLayout* layout = row(part);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(iconLabel(":/git/images/branch_12.svg"));
    layout->addSpacing(4);
    layout->addWidget(textLabel<widgets::label::text::Normal12Label>(dialogText(kViewContext, "分支信息")));
    layout->addStretch();
    return part;
}

QWidget* ViewRepoDialog::createRepoGroupContentComponents() {
    auto* part = new QWidget;
    part->setObjectName(QStringLiteral("groupContentWidget"));
    // The margins take 8 + 8 and the two gaps 2 + 2, which leaves 62 - 20 = 42 pixels, or 14 for
    // each of the three rows.
    part->setFixedHeight(62);
    auto* layout = new QVBoxLayout(part);
    layout->setSpacing(0);
    layout->setContentsMargins(8, 8, 8, 8);
    // Returns the value label and not the row, so the caller can keep it in a member for the text
    // getters. The last flag leaves out the gap that would follow the final row.
    const auto addRow = [&](const char* caption, const QString& value, bool last) {
        QHBoxLayout* line = row();
        line->addWidget(textLabel<widgets::label::text::Minor10Label>(dialogText(kViewContext, caption)));
        line->addSpacing(4);
        auto* shown = textLabel<widgets::label::text::Minor10Label>(value);
        shown->setElideMode(Qt::ElideRight);
        line->addWidget(shown);
        line->addStretch();
        layout->addLayout(line);
        if (!last) layout->addSpacing(2);
        return shown;
    };
    // Without a repository the values are empty strings, while the captions still appear.
    const bool has = static_cast<bool>(repository_);
    local_branch_ = addRow("当前分支：", has ? repository_->CurrentLocalBranch() : QString(), false);
    state_ = addRow("分支状态：", has ? repository_->CurrentStateDescription() : QString(), false);
    remote_branch_ = addRow("远程分支：", has ? repository_->CurrentRemoteBranch() : QString(), true);
    return part;
}

QWidget* ViewRepoDialog::createControlComponents() {
    auto* part = new QWidget;
    part->setObjectName(QStringLiteral("controlWidget"));
    part->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    part->setFixedHeight(28);
    QHBoxLayout* layout = row(part);
    layout->addStretch();
    auto* confirm = new ZxPushButtonContainer(dialogText(kViewContext, "确认"), PUSH_SIZE_80, PUSH_FILLED);
    layout->addWidget(confirm);
    // There is nothing to save here, so confirming just closes the window, which also deletes it.
    connect(confirm->button, &QPushButton::clicked, this, &QWidget::close);
    return part;
}

}  // namespace zelv::git::dialog
