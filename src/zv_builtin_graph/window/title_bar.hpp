#pragma once
// The title bar of a frameless figure window: logo, title and the minimise, maximise/restore and
// close buttons; dragging it moves the window (restoring a maximised one), a double click toggles
// maximisation.
#include <QPoint>
#include <QRect>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

class ZxTitleBase : public QWidget {
    Q_OBJECT

public:
    explicit ZxTitleBase(QWidget* parent);

    void setWindow(QWidget* window);
    void setTitle(const QString& text);

    // 1 logo, 2 minimise, 4 maximise, 8 close.
    int buttonMask() const { return buttonMask_; }
    bool restoredByDrag() const { return restoredByDrag_; }
    bool closeByButton() const { return closeByButton_; }
    void clearCloseByButton() { closeByButton_ = false; }
    QRect normalGeometry() const { return normalGeometry_; }
    QPushButton* maximizeButton() const { return maxButton_; }
    QPushButton* minimizeButton() const { return minButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    QPushButton* logoButton() const { return logoButton_; }
    QLabel* titleLabel() const { return titleLabel_; }

    // Where the press point goes when a drag restores a maximised window of width maxWidth to the
    // normal width: x < w / 2 keeps the distance from the left edge, W - x + 1 < w / 2 that from
    // the right edge; otherwise -1 (re-centred under the pointer).
    static int restoredPressX(int x, int normalWidth, int maxWidth);

signals:
    void showmin();
    void moveFinish();

public slots:
    void ShowTransition();
    void ShowMini();
    void onCustomCloseButtonClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void reapplyStyle(QWidget* widget);

    bool dragging_ = false;
    QRect normalGeometry_;
    int buttonMask_ = 15;
    QPoint pressPos_;
    QWidget* window_ = nullptr;
    QPushButton* minButton_ = nullptr;
    QPushButton* maxButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QHBoxLayout* buttonLayout_ = nullptr;
    QPushButton* logoButton_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* fileNameLabel_ = nullptr;
    QHBoxLayout* mainLayout_ = nullptr;
    bool firstMove_ = false;
    bool moved_ = false;
    bool pressedOnResizeCursor_ = false;
    bool restoredByDrag_ = false;
    bool closeByButton_ = false;
};

