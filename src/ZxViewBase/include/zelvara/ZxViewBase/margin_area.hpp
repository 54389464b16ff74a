#pragma once
// One strip at the left edge of an EditorBase: line numbers, markers, texts, icons or fold guides.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

class EditorBase;
class QMouseEvent;

// A margin's texts by line, kept as one vector sorted by line: a strip holds thousands of them
// and is rebuilt whole when lines above them are added or removed.
class LineTexts {
public:
    using Entry = std::pair<int, QString>;

    bool contains(int line) const { return find(line) != m_entries.end(); }
    QString value(int line) const {
        const auto it = find(line);
        return it == m_entries.end() ? QString() : it->second;
    }
    // Sets the line's text, replacing one it had.
    void insert(int line, const QString& text) {
        const auto it = lowerBound(line);
        if (it != m_entries.end() && it->first == line)
            m_entries[size_t(it - m_entries.begin())].second = text;
        else
            m_entries.insert(m_entries.begin() + (it - m_entries.cbegin()), Entry(line, text));
    }
    void remove(int line) {
        const auto it = find(line);
        if (it != m_entries.end()) m_entries.erase(m_entries.begin() + (it - m_entries.cbegin()));
    }
    // Appends a line after every line held; a line at or above the last one is set as insert does.
    void append(int line, const QString& text) {
        if (m_entries.empty() || m_entries.back().first < line)
            m_entries.emplace_back(line, text);
        else
            insert(line, text);
    }
    // Lines from `at` on move by `delta`; with a negative `delta` the texts of the lines
    // at + delta .. at - 1 go first.
    void moveLines(int at, int delta) {
        const auto first = lowerBound(delta < 0 ? at + delta : at) - m_entries.cbegin();
        const auto last = lowerBound(at) - m_entries.cbegin();
        m_entries.erase(m_entries.begin() + first, m_entries.begin() + last);
        for (auto it = m_entries.begin() + first; it != m_entries.end(); ++it) it->first += delta;
    }
    void reserve(size_t n) { m_entries.reserve(n); }
    int size() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry>::const_iterator lowerBound(int line) const {
        return std::lower_bound(m_entries.begin(), m_entries.end(), line,
                                [](const Entry& e, int l) { return e.first < l; });
    }
    std::vector<Entry>::const_iterator find(int line) const {
        const auto it = lowerBound(line);
        return it != m_entries.end() && it->first == line ? it : m_entries.end();
    }

    std::vector<Entry> m_entries;
};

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
    void SetTexts(LineTexts lineTexts, bool secondary);
    // Both kinds of texts from line `at` on follow lines added or removed there (LineTexts::moveLines).
    void MoveTexts(int at, int delta);
    const LineTexts& Texts(bool secondary) const { return texts(secondary); }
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
    const LineTexts& texts(bool secondary) const { return secondary ? m_secondaryTexts : m_texts; }
    LineTexts& texts(bool secondary) { return secondary ? m_secondaryTexts : m_texts; }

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
    LineTexts m_texts;
    LineTexts m_secondaryTexts;
};

// Renders the SVG at `path` stretched to `size`; an unreadable file gives a transparent pixmap.
QPixmap PaintSVG(const QString& path, const QSize& size);
