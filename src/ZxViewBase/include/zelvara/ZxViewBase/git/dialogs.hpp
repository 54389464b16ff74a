#pragma once
// The git windows of the file browser: configuring the remote "origin" of a repository, and viewing
// its remote, branches and state. At most one window of each kind is open at a time.

#include "zelvara/ZxViewBase/zx_pop_up_base.hpp"

#include <QString>

#include <functional>
#include <memory>

class QRegularExpressionValidator;
class ZxPushButtonContainer;

namespace zelv::widgets::edit::line::common {
class CopiableFieldEdit;
}
namespace zelv::widgets::indicator {
class IconMessageIndicator;
}
namespace zelv::widgets::label::text {
class ElidableLabel;
}

namespace zelv::git {
class Repository;
}

namespace zelv::git::dialog {

class ConfigRemoteRepoDialog : public ZxPopUpBase {
    Q_OBJECT
public:
    explicit ConfigRemoteRepoDialog(const std::shared_ptr<Repository>& repository, QWidget* parent = nullptr);
    ~ConfigRemoteRepoDialog() override;

    // Shows the one window for the repository's working folder; an empty pointer closes it.
    static void showConfig(const std::shared_ptr<Repository>& repository);
    static ConfigRemoteRepoDialog* current();
    // The whole address must match one of the four accepted forms, in any letter case.
    static const QString& addressPattern();

    const std::shared_ptr<Repository>& repo() const { return repository_; }
    widgets::edit::line::common::CopiableFieldEdit* addressEdit() const { return address_; }
    widgets::indicator::IconMessageIndicator* addressIndicator() const { return indicator_; }
    ZxPushButtonContainer* confirmButton() const { return confirm_; }
    ZxPushButtonContainer* cancelButton() const { return cancel_; }

private:
    QWidget* createAddressComponents();
    QWidget* createNoteComponents();
    QWidget* createControlComponents();
    void onTextChanged();
    // Marks the field and the confirm button by whether the changed address is valid.
    bool checkChangedAddress();
    void confirm();
    void applyResult(bool ok, const QString& error);

    std::shared_ptr<Repository> repository_;
    QString configured_address_;
    QString edited_address_;
    QString remote_name_;
    std::function<bool()> validate_;
    std::function<void(bool)> enable_confirm_;
    std::function<void(bool)> enable_address_;

    widgets::edit::line::common::CopiableFieldEdit* address_ = nullptr;
    widgets::indicator::IconMessageIndicator* indicator_ = nullptr;
    QRegularExpressionValidator* validator_ = nullptr;
    ZxPushButtonContainer* confirm_ = nullptr;
    ZxPushButtonContainer* cancel_ = nullptr;
};

class ViewRepoDialog : public ZxPopUpBase {
    Q_OBJECT
public:
    explicit ViewRepoDialog(const std::shared_ptr<Repository>& repository, QWidget* parent = nullptr);

    const std::shared_ptr<Repository>& repo() const { return repository_; }
    void showRepo();
    static void showRepo(const std::shared_ptr<Repository>& repository);
    static ViewRepoDialog* current();

    // The values read when the window was built.
    QString remoteAddressText() const;
    QString localBranchText() const;
    QString stateText() const;
    QString remoteBranchText() const;

    void setupComponents();
    QWidget* createHeadComponents();
    QWidget* createRepoGroupHeadComponents();
    QWidget* createRepoGroupContentComponents();
    QWidget* createControlComponents();

private:
    std::shared_ptr<Repository> repository_;
    widgets::label::text::ElidableLabel* remote_address_ = nullptr;
    widgets::label::text::ElidableLabel* local_branch_ = nullptr;
    widgets::label::text::ElidableLabel* state_ = nullptr;
    widgets::label::text::ElidableLabel* remote_branch_ = nullptr;
};

}  // namespace zelv::git::dialog
