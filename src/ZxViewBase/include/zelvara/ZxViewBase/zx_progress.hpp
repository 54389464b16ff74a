/*
 * Draws a progress bar through a style object. ZxProgressProxy overrides the style's draw calls
 * and holds the gradients, radii, margins and animation position that belong to the look.
 * ZxProgressBar keeps a pointer to such a style beside a timer, and its drawBusyProcess slot does
 * no more than ask for a repaint, so it moves nothing itself. ZxProgressWidget bundles one bar
 * with two labels and hands out all three.
 */
#pragma once
// The progress bar look (a proxy style), a bar with a busy animation and a status row.
#include <QEasingCurve>
#include <QFont>
#include <QLinearGradient>
#include <QProgressBar>
#include <QProxyStyle>
#include <QTimer>

#include <functional>

class QLabel;

void DrawDefaultGrooveShadow(QPainter* painter, QRect rect, int size, int radius);

class ZxProgressProxy : public QProxyStyle {
    Q_OBJECT

public:
    enum ProgressType : int { Normal = 0, Cycle = 1 };
    using ShadowPainter = std::function<void(QPainter*, QRect, int, int)>;

    ZxProgressProxy();

    bool SetProgressType(ProgressType type);
    ProgressType GetProgressType() const { return m_type; }
    void SetShadowEffect(bool enabled, ShadowPainter painter);
    // Both halves count: the flag must be on and the painter must hold a function, because calling
    // an empty std::function throws std::bad_function_call.
    bool HasShadowEffect() const { return m_shadow && m_shadowPainter; }
    void SetGrooveGrad(const QLinearGradient& g) { m_grooveGrad = g; }
    void SetContentGrad(const QLinearGradient& g) { m_contentGrad = g; }
    void SetCycleContentGrad(const QLinearGradient& g) { m_cycleContentGrad = g; }
    void SetCycleIndecatorGrad(const QLinearGradient& g) { m_cycleIndicatorGrad = g; }
    int CyclePosition() const { return m_cyclePos; }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive_normal(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const;
    void drawPrimitive_cycle(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const;

    virtual void DrawProgressLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    virtual void DrawProgressBarGroove(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    virtual void DrawProgressBarContent(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;

private:
    bool m_shadow = false;
    quint8 m_grooveRadius = 8;
    quint8 m_contentRadius = 4;
    // With these values a 100 by 20 rectangle keeps 88 by 12 once all four margins are taken off:
    // 6 + 6 from the width, 4 + 4 from the height.
    int m_marginLeft = 6, m_marginTop = 4, m_marginRight = 6, m_marginBottom = 4;
    // Mutable because the draw methods are const, while moving a gradient's start or end point
    // changes the gradient object.
    mutable QLinearGradient m_grooveGrad;
    mutable QLinearGradient m_contentGrad;
    QFont m_labelFont;
    ProgressType m_type = Normal;
    mutable int m_cyclePos = 0;
    mutable QLinearGradient m_cycleContentGrad;
    mutable QLinearGradient m_cycleIndicatorGrad;
    // Fast at first, slow towards the end: halfway through, the curve has already reached 1 -
    // 0.5^4 = 0.9375.
    QEasingCurve m_easing{QEasingCurve::OutQuart};
    // Set from the start, yet HasShadowEffect stays false until m_shadow is switched on as well.
    ShadowPainter m_shadowPainter = DrawDefaultGrooveShadow;
};

class ZxProgressBar : public QProgressBar {
    Q_OBJECT

public:
    explicit ZxProgressBar(QWidget* parent = nullptr);

    void SetProgressType(ZxProgressProxy::ProgressType type);
    ZxProgressProxy* proxy() const { return m_proxy; }
    const QTimer& timer() const { return m_timer; }

protected slots:
    // update() queues a paint event and merges repeated requests, so this slot returns before
    // anything is drawn.
    void drawBusyProcess() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ZxProgressProxy* m_proxy = nullptr;
    QTimer m_timer;
};

class ZxProgressWidget : public QWidget {
    Q_OBJECT

public:
    explicit ZxProgressWidget(QWidget* parent = nullptr);

    ZxProgressBar* GetProgressPtr() const { return m_bar; }
    void SetStautsProgress(const QString& text, int value);
    QLabel* statusLabel() const { return m_status; }
    QLabel* percentLabel() const { return m_percent; }

private:
    QLabel* m_status = nullptr;
    QLabel* m_percent = nullptr;
    ZxProgressBar* m_bar = nullptr;
};
