#pragma once
// Text-entry fields (plain, decorated, copiable, in-place) and the one-line validation message
// shown under a field.

#include <QLineEdit>
#include <QValidator>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QMenu;
class QStackedLayout;

namespace zelv::widgets::label {
class BaseLabel;
namespace validate {
class ErrorLabel;
}
}  // namespace zelv::widgets::label
namespace zelv::widgets::button::push {
class BaseButton;
namespace decoration {
class CopyButton;
}
}  // namespace zelv::widgets::button::push

namespace zelv::widgets::edit::line {

class BaseEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit BaseEdit(QWidget* parent = nullptr);
    BaseEdit(const QString& text, QWidget* parent = nullptr);

    void setTextEditedCallback(std::function<void(const QString&)> callback);
    void setTextChangedCallback(std::function<void(const QString&)> callback);
    void setEditFinishedCallback(std::function<void(const QString&)> callback);
    void setInputRejectedCallback(std::function<void()> callback);

    virtual void resetStyleSheet() {}
    // The menu of a right click, deleted after it closes; none shows no menu at all.
    virtual QMenu* createContextMenu() { return nullptr; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::function<void(const QString&)> text_edited_;
    std::function<void(const QString&)> text_changed_;
    std::function<void(const QString&)> edit_finished_;
    std::function<void()> input_rejected_;
};

class FieldEdit : public BaseEdit {
    Q_OBJECT
public:
    explicit FieldEdit(QWidget* parent = nullptr);
    FieldEdit(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void resetStyleSheet() override;
    QMenu* createContextMenu() override;
    // Critical, warning and info set the properties "error", "warn" and "info"; any other type clears all three.
    void updateValidateState(QtMsgType type, bool on);
    void updateErrorState(bool on) { updateValidateState(QtCriticalMsg, on); }
};

// Labels and buttons laid inside the field, left and right of the text; the padding of the sheet
// leaves room for them.
class DecorativeFieldEdit : public FieldEdit {
    Q_OBJECT
public:
    explicit DecorativeFieldEdit(QWidget* parent = nullptr);
    DecorativeFieldEdit(const QString& text, QWidget* parent = nullptr);

    void addLeftDecoration(label::BaseLabel* decoration);
    void addLeftDecoration(button::push::BaseButton* decoration);
    void addRightDecoration(label::BaseLabel* decoration);
    void addRightDecoration(button::push::BaseButton* decoration);
    void resetStyleSheet() override;

    int leftInnerWidth() const { return left_width_; }
    int rightInnerWidth() const { return right_width_; }
    QHBoxLayout* decorationLayout() const { return layout_; }

private:
    void addLeft(QWidget* decoration);
    void addRight(QWidget* decoration);

    QHBoxLayout* layout_;
    int left_width_ = 0;
    int right_width_ = 0;
    int left_count_ = 0;
    int right_count_ = 0;
};

namespace common {

class CopiableFieldEdit : public DecorativeFieldEdit {
    Q_OBJECT
public:
    explicit CopiableFieldEdit(QWidget* parent = nullptr);
    CopiableFieldEdit(const QString& text, QWidget* parent = nullptr);
    button::push::decoration::CopyButton* copyButton() const { return copy_; }

private:
    void setupCopyButton();
    button::push::decoration::CopyButton* copy_;
};

}  // namespace common

// Edits a text over another widget (a tab's title); hidden until shown over a rectangle.
class InplaceEdit : public FieldEdit {
    Q_OBJECT
public:
    explicit InplaceEdit(QWidget* parent = nullptr);
    // While on, mouse moves also reach the parent.
    void transferMouseMove(bool on);
    void show(const QRect& rect, const QString& text, bool selectAll);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool transfer_mouse_move_ = false;
};

}  // namespace zelv::widgets::edit::line

namespace zelv::widgets::indicator {

class ValidateIndicator : public QWidget {
    Q_OBJECT
public:
    using Reporter = std::function<void(QValidator::State, const QString&)>;

    explicit ValidateIndicator(QWidget* parent = nullptr);
    // Called by the owner after construction.
    void setupComponents();

    void setValidator(const QValidator* validator) { validator_ = validator; }
    const QValidator* validator() const { return validator_; }
    void setError(bool on);
    bool validate(QString& text, const QString& message);
    bool validate(QString& text, const std::function<QValidator::State(QString&)>& check, const QString& message);

    QWidget* emptyPage() const { return empty_page_; }
    QWidget* errorPage() const { return error_page_; }
    label::validate::ErrorLabel* errorLabel() const { return error_label_; }

protected:
    virtual Reporter createValidatorComponents(QHBoxLayout* layout);
    // Adds the message label, a stretch and 4 px, clears the error; returns the reporter.
    Reporter addMessage(QHBoxLayout* layout);

private:
    QStackedLayout* stack_;
    QWidget* empty_page_ = nullptr;
    QWidget* error_page_ = nullptr;
    label::validate::ErrorLabel* error_label_ = nullptr;
    const QValidator* validator_ = nullptr;
    Reporter reporter_;
};

class IconMessageIndicator : public ValidateIndicator {
    Q_OBJECT
public:
    using ValidateIndicator::ValidateIndicator;

protected:
    Reporter createValidatorComponents(QHBoxLayout* layout) override;
};

}  // namespace zelv::widgets::indicator
