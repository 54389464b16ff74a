#pragma once
// Floating tips placed beside the pointer, and the hover tip label of a help marker.
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <optional>

class QFontMetrics;
class QTimer;

// Top-left corner for a tip of `size` at `offset` from `pointer`, kept on the screen under the
// pointer; nothing when no screen holds the pointer.
std::optional<QPoint> PlaceFloatingTip(const QSize& size, const QPoint& pointer, const QPoint& offset);

class TipLable : public QLabel {
    Q_OBJECT

public:
    TipLable(QString text, QWidget* parent);

    void SetToolTipText(const QString& text) { m_tipText = text; }
    const QString& tipText() const { return m_tipText; }
    QStringList splitTextByWidth(const QFontMetrics& metrics, const QString& text, int width) const;
    // The drawn lines of `text` when lines wrap at `width`: "\n" parts, each wrapped as needed.
    QStringList Lines(const QFontMetrics& metrics, const QString& text, int width) const;
    QFont tipFont() const { return m_font; }
    int inset() const { return m_inset; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_tipText;
    QFont m_font;
    QColor m_textColor;
    int m_inset = 4;
};

class ZxTiplable : public QWidget {
    Q_OBJECT

public:
    ZxTiplable(QString text, QWidget* parent);

    void SetTipFixedSize(QString text);
    void SetToolTipText(const QString& text);
    bool eventFilter(QObject* watched, QEvent* event) override;
    TipLable* label() const { return m_label; }
    // The show delay shared by every hover tip.
    static QTimer* ShowTimer();

private:
    void showBesidePointer();

    TipLable* m_label = nullptr;
    int m_inset = 4;
    double m_maxWidth = 220.0;
};

class QGraphicsDropShadowEffect;
class QTextEdit;

// A popup with a title over an explanatory text, placed beside the pointer.
class ZxTipWidget : public QWidget {
    Q_OBJECT

public:
    // The parent is not used: the popup is a top-level window that its creator deletes.
    ZxTipWidget(QString title = QString(), QString text = QString(), QWidget* parent = nullptr);

    void SetTitleAText(const QString& title, const QString& text);
    void SetBackgroundColor(QString colour);
    void SetTipUpCorsor(bool above);
    void UpdateTip();
    void FlashTipLaction(int dx, int dy);
    bool eventFilter(QObject* watched, QEvent* event) override;

    void SetLayout();
    void SetProperty();
    void SetStyle();
    void SetSizeForText();
    int SetEditFixedSize(QTextEdit* box, QString text);
    void SetBlockFormat(QTextEdit* box);
    void FlashShadowColor();
    void FlashTitleFontSize();
    void FlashTextFontSize();
    void FlashTitleFontColor();
    void FlashTextFontColor();
    QStringList SplitTextByWidth(const QFontMetrics& metrics, const QString& text, int width) const;

    QTextEdit* titleBox() const { return m_titleBox; }
    QTextEdit* textBox() const { return m_textBox; }
    QPoint hoverOffset() const { return {m_xOffset, m_yOffset}; }
    // The position of the next hover step, nothing without a screen under the pointer.
    std::optional<QPoint> HoverPosition() const;
    static QTimer* ShowTimer();

private:
    void hoverStep();

    QTextEdit* m_titleBox = nullptr;
    QTextEdit* m_textBox = nullptr;
    QString m_title;
    QString m_text;
    int m_maxTextWidth = 184;
    QString m_background = QStringLiteral("#FFFFFF");
    QString m_border = QStringLiteral("#CCCCCC");
    QColor m_titleColor{0x67, 0x67, 0x67};
    QColor m_textColor{0x9A, 0x9A, 0x9A};
    QColor m_shadowColor{150, 150, 150, 153};
    int m_titleFontSize = 12;
    QString m_titleFamily = QStringLiteral("思源黑体 CN Regular");
    int m_textFontSize = 10;
    QString m_textFamily = QStringLiteral("思源黑体 CN Regular");
    int m_xOffset = 0;
    int m_yOffset = 18;
    bool m_above = false;
    QGraphicsDropShadowEffect* m_shadow = nullptr;
};

class QEnterEvent;
class QPushButton;

// A tooltip card with a content text, an optional title and an optional help link, shown two
// seconds after the pointer enters the watched widget.
class Zx_ToolTipWidget : public QWidget {
    Q_OBJECT

public:
    // The parent is not used: the tooltip is a top-level window that its creator deletes.
    explicit Zx_ToolTipWidget(QString content = QString(), QString title = QString(), QString link = QString(),
                              bool wrap = false, QWidget* parent = nullptr);

    void ResetContentText(QString content, QString title = QString(), QString link = QString(), bool wrap = false);
    void SetTextColor(QString colour);
    void ShowToolTipWidget();
    void HideToolTipWidget();
    bool eventFilter(QObject* watched, QEvent* event) override;

    void SetLayout(QString content, QString title, QString link, bool wrap);
    void SetProperty();
    void SetStyle();
    void SetSizeForText();
    int SetEditFixedSize(QTextEdit* box, QString text);
    void SetBlockFormat(QTextEdit* box);
    void FlashShadowColor();

    QLabel* background() const { return m_background; }
    QTextEdit* titleBox() const { return m_titleBox; }
    QTextEdit* contentBox() const { return m_contentBox; }
    QPushButton* linkButton() const { return m_linkButton; }
    // The delays shared by every rich tooltip.
    static QTimer* ShowTimer();
    static QTimer* HideTimer();
    QTimer* autoHideTimer() const { return m_autoHideTimer; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void showStep();
    void hideStep();

private:
    void openLink();

    int m_maxContentWidth = 260;
    QString m_titleStyle;
    QString m_titledContentStyle;
    QString m_plainContentStyle;
    QColor m_shadowColor{1, 2, 3, 40};
    bool m_autoHide = true;
    bool m_hasTitle = false;
    bool m_hasLink = false;
    bool m_pointerOutside = true;
    bool m_hidePending = false;
    bool m_needsMeasuring = true;
    QString m_link;
    QLabel* m_background = nullptr;
    QTextEdit* m_titleBox = nullptr;
    QTextEdit* m_contentBox = nullptr;
    QPushButton* m_linkButton = nullptr;
    QTimer* m_autoHideTimer = nullptr;
};
