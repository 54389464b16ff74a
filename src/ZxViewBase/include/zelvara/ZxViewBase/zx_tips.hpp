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
