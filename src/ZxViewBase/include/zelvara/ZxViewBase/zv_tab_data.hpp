#pragma once
// The records of a tab strip, their ordered list, and the rule that decides which run of tabs the strip
// shows.

#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

// One tab. Copies share one block of cells, so a title written through one copy is seen by all, and a record
// freed by ZvTabData::DeleteTab reads as empty through every copy kept elsewhere. A default record has no
// cells and type 2; lookups return it when nothing matches.
class TabInfo {
public:
    TabInfo() = default;
    // The owner's cells, handed over to the data with the record; any may be null.
    TabInfo(QIcon* icon, QString* text, QString* hoverTitle, QWidget* widget, int type);

    int* timeId() const { return m_cells ? m_cells->timeId : nullptr; }
    int* index() const { return m_cells ? m_cells->index : nullptr; }
    QIcon* icon() const { return m_cells ? m_cells->icon : nullptr; }
    QString* text() const { return m_cells ? m_cells->text : nullptr; }
    QString* hoverTitle() const { return m_cells ? m_cells->hoverTitle : nullptr; }
    QWidget* widget() const { return m_cells ? m_cells->widget.data() : nullptr; }
    // 0 plain tab, 1 variable tab, 2 and above file tab.
    int type = 2;

    // The same record: the same index cell.
    bool sameRecord(const TabInfo& other) const { return index() && index() == other.index(); }

private:
    friend class ZvTabData;
    struct Cells {
        int* timeId = nullptr;
        int* index = nullptr;
        QIcon* icon = nullptr;
        QString* text = nullptr;
        QString* hoverTitle = nullptr;
        // The content widget may already be gone with its parent when the record is freed.
        QPointer<QWidget> widget;
        void free();
    };
    Cells& cells();
    std::shared_ptr<Cells> m_cells;
};
Q_DECLARE_METATYPE(TabInfo)

// The records of one strip in tab order. It signals the strip over direct connections, so the strip's
// handlers run while a removed record's cells are still valid.
class ZvTabData : public QWidget {
    Q_OBJECT

public:
    ZvTabData();
    // Frees the cells of the records still held.
    ~ZvTabData() override;

    void Init();
    void AddData(TabInfo info, bool pushBack);
    void InsertData(int index, TabInfo info);
    void InsertDataNoSignal(int index, TabInfo info);
    void RemoveData(int index);
    void RemoveData(TabInfo info);
    void RemoveData(QString text);
    void RemoveData();
    void RemoveTabWithHoverTitle(QString hoverTitle);
    void RemoveDataNoDelete(TabInfo info);
    void RemoveLastDataNoDelete();
    int DeleteTab(TabInfo& info);
    void ReOrder();
    TabInfo GetTabInfo(int index) const;
    TabInfo GetTabInfo(QString text) const;
    int GetTimeId();
    void ChangeInfoText(TabInfo, QString, QString) {}

    const QList<TabInfo>& records() const { return m_list; }
    int count() const { return int(m_list.size()); }
    int nextIndex() const { return m_nextIndex; }
    int lastTimeId() const { return m_lastTimeId; }

signals:
    void InsertTabSignal(TabInfo infoOld, TabInfo infoNew);
    void AddDataSignal(bool pushBack);
    void RemoveTabSignal(TabInfo info);

private:
    template <class Match>
    void removeMatching(Match match);
    bool contains(const TabInfo& info) const;

    QList<TabInfo> m_list;
    int m_nextIndex = 0;
    int m_lastTimeId = 0;
};

// The contiguous stretch of tabs a strip shows: tabs first .. first + count - 1.
struct TabRun {
    int first = 0;
    int count = 0;
    int last() const { return first + count - 1; }
    bool contains(int i) const { return count > 0 && i >= first && i <= last(); }
    bool operator==(const TabRun& o) const { return first == o.first && count == o.count; }
};

// What happened to the strip before its run is fitted again.
enum class TabRunChange {
    Appended,  // a tab joined the end of the run: tabs leave its front until it fits
    Narrower,  // the row or a tab width shrank: tabs leave away from the current one
    Wider,     // the row or a tab width grew: hidden tabs come back, those on the left first
    Removed,   // a tab was closed and the run is refilled
    Reveal,    // the current tab is brought into view
};

// The run the strip shows after `change`, from the tab widths, the width the tabs may use, the run before and
// the current tab (-1 for none). A run stays while it does not exceed the width; widening reveals a tab only
// while the run including it stays strictly below the width. The run never loses its last tab, however wide.
TabRun FitTabRun(const std::vector<int>& widths, int available, TabRun run, int current, TabRunChange change);
