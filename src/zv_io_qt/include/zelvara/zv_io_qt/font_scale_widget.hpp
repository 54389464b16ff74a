/*
 * Builds one zoom control from two tip buttons and a value label. The control keeps no font or
 * size of its own: zoom requests leave it as signals, and a size comes in through a slot, so the
 * code that changes the fonts stays outside.
 */
#pragma once
// The status bar's font-size indicator with its zoom buttons, and the push button whose tip shows
// after the pointer rests on it.

#include <QPushButton>
#include <QTimer>
#include <QWidget>

class QLabel;
class ZxTipWidget;

class TipToolBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TipToolBtn(QWidget* parent = nullptr);
    ~TipToolBtn() override;

    void SetTipContent(const QString& text);
    void ShowTip();
    void ClearTip();
    void ResponseShowTip();

    ZxTipWidget* tipWidgetPtr() const { return tipWidget; }
    bool isMouseIn() const { return mouseIn; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool mouseIn = false;
    ZxTipWidget* tipWidget = nullptr;
    // Held by value, so it is destroyed with the button and no timeout can arrive afterwards.
    QTimer tipTimer;
};

class FontScaleWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr double maxSize = 72;
    static constexpr double minSize = 6;

    explicit FontScaleWidget(QWidget* parent = nullptr);

    void Init();
    TipToolBtn* minusButton() const { return scaleBtnMin; }
    TipToolBtn* plusButton() const { return scaleBtnMax; }
    QLabel* valueLabel() const { return scaleValue; }

signals:
    void minusBtnClickedSig();
    void plusBtnClickedSig();

public slots:
    void ResponseScaleChanged(double value);

private:
    // The accessors hand these pointers out unchecked, so callers get null until the children are
    // created.
    TipToolBtn* scaleBtnMin = nullptr;
    TipToolBtn* scaleBtnMax = nullptr;
    QLabel* scaleValue = nullptr;
};
