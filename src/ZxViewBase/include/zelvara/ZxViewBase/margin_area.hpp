#pragma once
// One strip at the left edge of an EditorBase: line numbers, markers, texts, icons or fold guides.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QWidget>

class EditorBase;
class QMouseEvent;

class MarginArea : public QWidget {
    Q_OBJECT

public:
    enum MarginType : int {
        NumberMargin = 0,
        MarkerMargin = 1,
        TextMargin = 2,
        IconNumberMargin = 3,
        FoldMargin = 4,
        NoMargin = 5,
    };

    MarginArea(EditorBase* editor, int number);

    QSize sizeHint() const override { return {0, 0}; }

    void SetMarginWidth(int width);
    int GetMarginWidth() const { return m_marginWidth; }
    void SetMarginType(MarginType type);
    MarginType GetMarginType() const { return m_marginType; }
    bool IsMarker(int line) const { return m_markers.contains(line); }
    QImage GetMarker(int line) const { return m_markers.value(line); }
    void AddMarker(int line, const QImage& image);
    void RemoveMarker(int line) { m_markers.remove(line); }
    bool IsText(int line, bool secondary) const { return texts(secondary).contains(line); }
    QString GetText(int line, bool secondary) const { return texts(secondary).value(line); }
    void AddText(int line, const QString& text, bool secondary);
    void RemoveText(int line, bool secondary) { texts(secondary).remove(line); }
    // All texts at once, for a change that moves many lines.
    void SetTexts(QMap<int, QString> lineTexts, bool secondary);
    const QMap<int, QString>& Texts(bool secondary) const { return texts(secondary); }
    bool GetClickEnable() const { return m_clickEnable; }
    void EnableClick(bool enable) { m_clickEnable = enable; }
    bool GetAutoLineNumber() const { return m_autoLineNumber; }
    void EnableAutoLineNumber(bool enable) { m_autoLineNumber = enable; }

    static int ms_cursorInNum;

signals:
    void signalClickMessage(int areaNumber, int lineNumber, QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class EditorBase;
    const QMap<int, QString>& texts(bool secondary) const { return secondary ? m_secondaryTexts : m_texts; }
    QMap<int, QString>& texts(bool secondary) { return secondary ? m_secondaryTexts : m_texts; }

    EditorBase* m_editor;
    int m_areaNumber;
    int m_marginWidth = 0;
    bool m_clickEnable = false;
    bool m_autoLineNumber = false;
    QFont m_font;
    QColor m_color = Qt::black;
    QColor m_paper = Qt::lightGray;
    MarginType m_marginType = NoMargin;
    QMap<int, QImage> m_markers;
    QMap<int, QString> m_texts;
    QMap<int, QString> m_secondaryTexts;
};

// Renders the SVG at `path` stretched to `size`; an unreadable file gives a transparent pixmap.
QPixmap PaintSVG(const QString& path, const QSize& size);
