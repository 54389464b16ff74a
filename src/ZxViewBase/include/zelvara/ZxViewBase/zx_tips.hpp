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
