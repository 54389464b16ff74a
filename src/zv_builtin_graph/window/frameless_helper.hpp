#pragma once
// What the system frame gave a frameless window: moving by its title bar, resizing by an 8-pixel
// band along its edges and corners with the matching cursors, restoring a maximised window that is
// dragged, and the maximisation changes.
#include <array>

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

class QFramelessHelper : public QObject {
    Q_OBJECT

public:
    enum Edge { Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, EdgeCount };

    QFramelessHelper(QWidget* window, bool resizable, QObject* parent);

    void setTitleBar(QWidget* titleBar);
    void setResizable(bool on);
    bool isResizableNow() const { return resizable_ && resizableNow_; }
    int borderWidth() const { return borderWidth_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The eight hit rectangles of a w x h window and band b, in the order of Edge.
    static std::array<QRect, EdgeCount> edgeRects(int w, int h, int b);
    // The resize cursor of each edge.
    static Qt::CursorShape edgeCursor(int edge);
    // The frame geometry a drag of `edge` by (dx, dy) gives from the press geometry; an invalid
    // rectangle when a left or top edge would go below the minimum size.
    static QRect resizedGeometry(int edge, const QRect& pressed, int dx, int dy, const QSize& minimum);

signals:
    void maximizedChanged(bool max);

public slots:
    void showMinimized();
    void showMaximized();
    void showNormal();
    void switchMaximizedNormal();

private:
    bool restoredByDrag() const;
    void frameEvent(QEvent* event);

    QWidget* window_ = nullptr;
    int borderWidth_ = 8;
    bool movableNow_ = true;
    bool resizable_ = true;
    bool resizableNow_ = true;
    QWidget* titleBar_ = nullptr;
    bool moving_ = false;
    QPoint pressGlobalPos_;
    QRect pressFrameGeometry_;
    std::array<bool, EdgeCount> edgePressed_{};
    std::array<QRect, EdgeCount> edgeRects_{};
    int savedWindowFlags_ = 0;
};

