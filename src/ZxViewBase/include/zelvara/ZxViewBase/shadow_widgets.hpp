/*
 * Declares two independent QWidget subclasses. ShadowBase takes a caller's widget into an inner
 * panel and keeps four per-side values, all zero at first; ShadowWidget does its own painting and
 * keeps one margin.
 */
#pragma once
// Floating panels with a soft drop shadow, and a transparent click-through overlay.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

// The fixed int base lets any int be cast to this type, so 3 is a valid value and meets the
// constructor's fallback.
enum BOX_TYPE_ENUM : int { BOX_NORMAL = 0, BOX_WIDE = 1, BOX_DOWN = 2 };

class ShadowBase : public QWidget {
    Q_OBJECT

public:
    // A type outside 0..2 is taken as BOX_NORMAL.
    explicit ShadowBase(BOX_TYPE_ENUM type = BOX_NORMAL, QWidget* parent = nullptr,
                        QColor color = QColor(150, 150, 150, 150));

    void SetFixWidth(const int& width);
    void SetFixHeight(const int& height);
    void MovePos(const int& x, const int& y);
    void MovePos(const QPoint& pos) { MovePos(pos.x(), pos.y()); }
    void SetInnerWidget(QWidget* widget);
    QWidget* innerPanel() const { return m_inner; }

private:
    QWidget* m_inner = nullptr;
    QHBoxLayout* m_outerLayout = nullptr;
    QVBoxLayout* m_innerLayout = nullptr;
    int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
};

class ShadowWidget : public QWidget {
    Q_OBJECT

public:
    ShadowWidget();

    void SetWidgetLocal(QRect rect);
    // Does nothing, so any pointer may be passed, null included.
    static void hideFromTaskbar(QWidget*) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_shadowMargin = 50;
};
