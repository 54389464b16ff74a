#pragma once
// Push buttons (small decorated buttons inside fields) and tool buttons with a drop-down menu or a
// pop-up list.

#include <QIcon>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <memory>

class CustomAction;
class QStyleOptionButton;
class QStyleOptionToolButton;
class ZvMenu;

namespace zelv::widgets::container {
class RoundPopupContainer;
}
namespace zelv::widgets::list::view::simple {
class MenuView;
}

namespace zelv::widgets::button::push {

class BaseButton : public QPushButton {
    Q_OBJECT
public:
    explicit BaseButton(QWidget* parent = nullptr);
    BaseButton(const QString& text, QWidget* parent = nullptr);
    BaseButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);
    virtual void resetStyleSheet() {}
};

namespace decoration {

// Shows its tooltip through the library's shared tooltip.
class DecorationButton : public BaseButton {
    Q_OBJECT
public:
    explicit DecorationButton(QWidget* parent = nullptr);
    DecorationButton(const QString& text, QWidget* parent = nullptr);
    DecorationButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
};

class CopyButton : public DecorationButton {
    Q_OBJECT
public:
    explicit CopyButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {16, 16}; }
    void resetStyleSheet() override;
};

}  // namespace decoration

// A flat button painted in two overridable steps.
class PaintButton : public BaseButton {
    Q_OBJECT
public:
    using BaseButton::BaseButton;
    virtual void paintForeround(QPainter* painter, const QStyleOptionButton& option);
    virtual void paintBackground(QPainter* painter, const QStyleOptionButton& option);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zelv::widgets::button::push

namespace zelv::widgets::button::tool {

class BaseButton : public QToolButton {
    Q_OBJECT
public:
    explicit BaseButton(QWidget* parent = nullptr);
    ~BaseButton() override;

    void setIndicator(const QIcon& icon) { indicator_ = icon; }
    const QIcon& indicator() const { return indicator_; }
    void setIndicatorSize(const QSize& size) { indicator_size_ = size; }
    QSize indicatorSize() const { return indicator_size_; }
    void addAction(CustomAction* action);
    // The drop-down menu, owned by the button (also while the tool button no longer shows it).
    ZvMenu* dropDownMenu() const { return menu_.get(); }

    virtual void resetStyleSheet();
    virtual void paintForeround(QPainter* painter, const QStyleOptionToolButton& option);
    virtual void paintBackground(QPainter* painter, const QStyleOptionToolButton& option);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon indicator_;
    QSize indicator_size_{10, 10};
    std::unique_ptr<ZvMenu> menu_;
};

class InstantButton : public BaseButton {
    Q_OBJECT
public:
    explicit InstantButton(QWidget* parent = nullptr);
    void resetStyleSheet() override;
    void paintForeround(QPainter* painter, const QStyleOptionToolButton& option) override;

private:
    void setupComponents();
};

// Opens a menu-like list under the button; a click on a row closes it and reports the row.
class ListInstantButton : public InstantButton {
    Q_OBJECT
public:
    explicit ListInstantButton(QWidget* parent = nullptr);
    ~ListInstantButton() override;

    void setItemPressedCallback(std::function<void(const QModelIndex&)> callback) {
        item_pressed_ = std::move(callback);
    }
    list::view::simple::MenuView* menuView() const { return list_; }
    container::RoundPopupContainer* popupContainer() const { return container_.get(); }
    void resetStyleSheet() override;
    void paintBackground(QPainter* painter, const QStyleOptionToolButton& option) override;

private:
    void setupComponents();

    std::unique_ptr<container::RoundPopupContainer> container_;
    // Owned by the container once placed in it.
    list::view::simple::MenuView* list_;
    std::function<void(const QModelIndex&)> item_pressed_;
};

}  // namespace zelv::widgets::button::tool
