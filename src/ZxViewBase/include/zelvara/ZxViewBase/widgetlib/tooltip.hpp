#pragma once
// The widget library's own tooltip: a shadowed frame that closes itself after a time.

#include <QWidget>

#include <memory>

class QFrame;
class QTimer;

namespace zelv::widgets::label {
class BaseLabel;
}

namespace zelv::widgets::tooltip {

class BaseTooltip : public QWidget {
    Q_OBJECT
public:
    explicit BaseTooltip(QWidget* parent = nullptr);
    ~BaseTooltip() override;

    QFrame* centerWidget() const { return center_; }
    QTimer* timer() const { return timer_; }
    // Shows the tooltip 20 px below p and closes it after msec.
    void show(const QPoint& p, int msec);

private:
    void setupComponents();

    QFrame* center_;
    QTimer* timer_;
};

class SimpleTooltip : public BaseTooltip {
    Q_OBJECT
public:
    explicit SimpleTooltip(QWidget* parent = nullptr);

    void setTooltip(const QString& text);
    QString tooltip() const;

    // One tooltip for the process: the same text reuses the window, another text replaces it.
    static void showTooltip(const QString& text, const QPoint& globalPos, int msec);
    static void hideTooltip();
    static SimpleTooltip* current();

private:
    void setupComponents();

    label::BaseLabel* label_;
};

}  // namespace zelv::widgets::tooltip
