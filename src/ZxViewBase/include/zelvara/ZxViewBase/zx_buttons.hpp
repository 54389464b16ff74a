/*
 * Hover-aware buttons come as an inner button and an outer container that holds it in a public
 * `button` pointer and overrides `paintEvent`, with a frame colour and shadow width of its own.
 * The push and picture buttons override the enter and leave events and offer `needUpdate`, a
 * signal through which a container can learn that its frame must be redrawn. The radio-and-text
 * widget nests a picture-button container beside a label instead of holding a bare button. The
 * hyperlink button stands apart: it has no container and takes its colours, line gap and font size
 * as constructor arguments.
 */
#pragma once
// Dialog push buttons, picture check and radio buttons, their hover-frame containers and the
// hyperlink button.
#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSize>
#include <QString>

class QPainter;

// PUSH_NO_SHEET: no sheet of its own; an ancestor's sheet gives the look.
enum PushButtonStyleType : int { PUSH_FILLED = 0, PUSH_BLUE_BORDER = 1, PUSH_GRAY_BORDER = 2, PUSH_NO_SHEET = 3 };
enum PushButtonSizeType : int { PUSH_SIZE_64 = 0, PUSH_SIZE_80 = 1, PUSH_SIZE_88 = 2 };

// The enter override takes a `QEnterEvent`, which is the Qt 6 signature; under Qt 5 the `override`
// would not compile.
class ZxPushButton : public QPushButton {
    Q_OBJECT

public:
    ZxPushButton(const QString& text, PushButtonStyleType style, QWidget* parent = nullptr);
    // A `QString` argument selects the text overload, because `QIcon`'s constructor from a file
    // name is explicit. An icon path therefore has to be wrapped in a `QIcon` first, or the path
    // itself becomes the caption.
    ZxPushButton(const QIcon& icon, PushButtonStyleType style, QWidget* parent = nullptr);
    ZxPushButton(const QIcon& icon, const QString& text, PushButtonStyleType style, QWidget* parent = nullptr);

    void Init(PushButtonStyleType style);

signals:
    void needUpdate();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// The translucent blue frame drawn around a hovered button: 0 a rounded rectangle with the given
// radius, 1 a circle.
void PaintHoverFrame(QPainter& painter, const QSize& area, int kind, int shadowWidth, qreal radius);

class ZxPushButtonContainer : public QWidget {
    Q_OBJECT

public:
    ZxPushButtonContainer(const QString& text, PushButtonSizeType size, PushButtonStyleType style,
                          QWidget* parent = nullptr, bool fixed = true);
    ZxPushButtonContainer(const QIcon& icon, PushButtonSizeType size, PushButtonStyleType style,
                          QWidget* parent = nullptr, bool fixed = true);
    ZxPushButtonContainer(const QIcon& icon, const QString& text, PushButtonSizeType size,
                          PushButtonStyleType style, QWidget* parent = nullptr, bool fixed = true);
    // A fixed button of `buttonSize`: no size hint is asked for, so the button is not polished
    // before its owner styles it.
    ZxPushButtonContainer(const QString& text, QSize buttonSize, PushButtonStyleType style, QWidget* parent = nullptr);
    ~ZxPushButtonContainer() override;

    void Init(PushButtonSizeType size, bool fixed);
    void setShadowWidth(int width);
    int shadowWidth() const { return m_shadowWidth; }

    // The button size for a size class and the button's size-hint width.
    static QSize ButtonSize(PushButtonSizeType size, int hintWidth);

    ZxPushButton* button = nullptr;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Takes a finished size rather than a size class, so it fits a result of `ButtonSize` as well
    // as a size given by the caller.
    void place(QSize buttonSize, bool fixed);
    QColor m_frameColor;
    int m_shadowWidth = 2;
};

class ZxImageButton : public QPushButton {
    Q_OBJECT

public:
    enum ButtonType : int { CheckBox = 0, RadioButton = 1 };

    explicit ZxImageButton(ButtonType type = CheckBox, QWidget* parent = nullptr);

    // Hides the non-virtual `QAbstractButton::setChecked`. A call through a base pointer runs Qt's
    // version and bypasses this one, so call it on a `ZxImageButton`.
    void setChecked(bool value);

    // A plain field, separate from Qt's own checked state: assigning it directly emits no signal
    // and asks for no repaint.
    bool chosen = false;

signals:
    void needUpdate();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

class ZxImageButtonContainer : public QWidget {
    Q_OBJECT

public:
    explicit ZxImageButtonContainer(ZxImageButton::ButtonType type = ZxImageButton::CheckBox,
                                    QWidget* parent = nullptr);
    ~ZxImageButtonContainer() override;

    void setShadowWidth(int width);
    int shadowWidth() const { return m_shadowWidth; }

    ZxImageButton* button = nullptr;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_frameColor;
    int m_shadowWidth = 2;
    // Starts at 0, the rounded rectangle in the numbering of `PaintHoverFrame`; 1 is the circle
    // there.
    int m_frameKind = 0;
};

class InterLabel : public QLabel {
    Q_OBJECT

public:
    explicit InterLabel(const QString& text = QString(), QWidget* parent = nullptr) : QLabel(text, parent) {}

signals:
    void textChanged();

public slots:
    // Hides `QLabel::setText`, which is not virtual, so a call through a `QLabel` pointer does not
    // reach this slot. The constructor hands its text straight to `QLabel` and does not pass
    // through here either.
    void setText(QString text);
};

class ZxLinkRatioButtonContainer : public QWidget {
    Q_OBJECT

public:
    explicit ZxLinkRatioButtonContainer(QString text = QString(), QWidget* parent = nullptr);
    ~ZxLinkRatioButtonContainer() override;

    void setShadowWidth(int width);

    ZxImageButtonContainer* radio = nullptr;
    InterLabel* label = nullptr;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

enum UNDER_LINE_TYPE : int { UNDER_LINE_ALWAYS = 0, UNDER_LINE_HOVER = 1 };

class ZxHyperLinkBase : public QPushButton {
    Q_OBJECT

public:
    // The defaults are evaluated at each call, so the default caption is translated with the
    // translators installed at that moment and does not follow a later language change by itself.
    explicit ZxHyperLinkBase(QWidget* parent = nullptr, UNDER_LINE_TYPE type = UNDER_LINE_ALWAYS, int gap = 2,
                             QString text = tr("超链接"), QString url = QStringLiteral("url"),
                             QString textColor = QStringLiteral("#FFFFFF"),
                             QString lineColor = QStringLiteral("#FFFFFF"), int fontSize = 16);

    void Init();
    void SetStyle();
    void SignalAndSlots();
    void ResponseClicked();

    bool m_emitOnly = false;

signals:
    void ClickedSignal();

private:
    QString m_text;
    QString m_url;
    UNDER_LINE_TYPE m_type;
    int m_gap;
    QString m_textColor;
    QString m_lineColor;
    int m_fontSize;
};
