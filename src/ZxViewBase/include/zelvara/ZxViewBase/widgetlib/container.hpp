#pragma once
// Containers of one content widget: plain with a drop shadow, rounded white, and a rounded pop-up
// whose 20 px band around the inner container holds the shadow.

#include <QWidget>

#include <functional>

class QGraphicsDropShadowEffect;
class QHBoxLayout;

namespace zelv::widgets::container {

class BaseContainer : public QWidget {
    Q_OBJECT
public:
    explicit BaseContainer(QWidget* parent = nullptr);

    // Takes the former content out of the layout (it stays alive) and returns it.
    virtual QWidget* setContentWidget(QWidget* widget);
    // Called by the owner after construction.
    virtual void setupComponents();

    QWidget* contentWidget() const { return content_; }
    QGraphicsDropShadowEffect* dropShadowEffect() const;

protected:
    QWidget* content_ = nullptr;
    QHBoxLayout* layout_;
    QGraphicsDropShadowEffect* shadow_;
};

class RoundCornerContainer : public BaseContainer {
    Q_OBJECT
public:
    using BaseContainer::BaseContainer;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class RoundPopupContainer : public RoundCornerContainer {
    Q_OBJECT
public:
    explicit RoundPopupContainer(QWidget* parent = nullptr);

    QWidget* setContentWidget(QWidget* widget) override;
    void setupComponents() override;
    void setFocusInCallback(std::function<void()> callback) { focus_in_ = std::move(callback); }
    void setFocusOutCallback(std::function<void()> callback) { focus_out_ = std::move(callback); }
    // Places the inner container at the anchor's bottom-left corner.
    void show(QWidget* anchor);
    bool inCententWidget(const QPoint& point) const;
    RoundCornerContainer* innerContainer() const { return inner_; }

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RoundCornerContainer* inner_;
    std::function<void()> focus_in_;
    std::function<void()> focus_out_;
};

}  // namespace zelv::widgets::container
