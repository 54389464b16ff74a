/*
 * Keeps the ordered list of tab records and works out which unbroken run of tabs fits a given
 * width. A record is a handle to a shared block of heap values, so a renumbering or a deletion
 * made through one copy shows in the others. Matching deletions announce a record while its values
 * are still there, then free them and take it off the list. ReOrder brings the stored positions
 * back in line with the list order. The width fitting works on plain numbers and does not touch
 * the list.
 */
#include "zelvara/ZxViewBase/zv_tab_data.hpp"

#include <algorithm>
#include <numeric>

namespace {
const int kTabInfoType = qRegisterMetaType<TabInfo>("TabInfo");
}  // namespace

// The record takes over these pointers: Cells::free deletes them, so they must come from new and
// have no other owner. The index stays null until the record joins a list, which is what AddData
// tests.
TabInfo::TabInfo(QIcon* icon, QString* text, QString* hoverTitle, QWidget* widget, int type) : type(type) {
    Cells& c = cells();
    c.icon = icon;
    c.text = text;
    c.hoverTitle = hoverTitle;
    c.widget = widget;
}

// The block is made on first use, so a default TabInfo stays an empty handle. A copy taken before
// that point does not share the block made later.
TabInfo::Cells& TabInfo::cells() {
    if (!m_cells) m_cells = std::make_shared<Cells>();
    return *m_cells;
}

// Other copies of the record still reach this block, so each pointer is nulled for their null
// tests to hold.
void TabInfo::Cells::free() {
    delete index;
    index = nullptr;
    delete widget.data();
    widget = nullptr;
    delete text;
    text = nullptr;
    delete hoverTitle;
    hoverTitle = nullptr;
    delete icon;
    icon = nullptr;
    delete timeId;
    timeId = nullptr;
}

ZvTabData::ZvTabData() : QWidget(nullptr) {
    (void)kTabInfoType;
    m_lastTimeId = 0;
    Init();
}

// Frees the values directly, without RemoveTabSignal, so listeners hear nothing of this.
ZvTabData::~ZvTabData() {
    for (TabInfo& info : m_list)
        if (info.m_cells) info.m_cells->free();
}

void ZvTabData::Init() {
    m_list.clear();
    m_nextIndex = 0;
}

void ZvTabData::AddData(TabInfo info, bool pushBack) {
    // A record that already has a position belongs to a data: adding it again would list it twice.
    if (info.index()) return;
    // The cells are filled before the append, so the listed copy shares them.
    TabInfo::Cells& c = info.cells();
    c.index = new int(m_nextIndex++);
    // Unlike the index, this number is not reused after a removal. The first one is 1, and
    // GetTimeId draws from the same counter.
    c.timeId = new int(++m_lastTimeId);
    m_list.append(info);
    emit AddDataSignal(pushBack);
}

void ZvTabData::InsertData(int index, TabInfo info) {
    if (index < 0 || index > m_list.size() || contains(info)) return;
    // The record now at this place, or an empty one when inserting at the end. It shares its cells
    // with the list, so when the signal goes out its index has already moved up by one.
    const TabInfo old = index < m_list.size() ? m_list[index] : TabInfo();
    InsertDataNoSignal(index, info);
    emit InsertTabSignal(old, info);
}

void ZvTabData::InsertDataNoSignal(int index, TabInfo info) {
    if (index < 0 || index > m_list.size() || contains(info)) return;
    // A record new to the data gets its cells here, as an appended one does.
    TabInfo::Cells& c = info.cells();
    // A record taken out with RemoveDataNoDelete still has its cells and keeps them here; ReOrder
    // then corrects the number.
    if (!c.index) c.index = new int(index);
    if (!c.timeId) c.timeId = new int(++m_lastTimeId);
    m_list.insert(index, info);
    ReOrder();
}

// The matches are taken first, so a renumbering cannot make a later record match; each deletion renumbers, so
// the positions the next deletion and the strip read stay valid.
template <class Match>
void ZvTabData::removeMatching(Match match) {
    QList<TabInfo> matches;
    for (const TabInfo& r : m_list)
        if (match(r)) matches.append(r);
    for (const TabInfo& gone : matches) {
        // Searched by cells, not by position: a handler of RemoveTabSignal may have moved or
        // removed the record since the matches were taken.
        const auto it =
            std::find_if(m_list.begin(), m_list.end(), [&gone](const TabInfo& r) { return r.m_cells == gone.m_cells; });
        if (it == m_list.end()) continue;
        DeleteTab(*it);
        ReOrder();
    }
    ReOrder();
}

void ZvTabData::RemoveData(int index) {
    removeMatching([index](const TabInfo& r) { return r.index() && *r.index() == index; });
}

void ZvTabData::RemoveData(TabInfo info) {
    if (!info.index()) return ReOrder();
    // Compares the addresses of the index cells, not the numbers in them, so it finds this very
    // record even if its number is out of date.
    removeMatching([&info](const TabInfo& r) { return r.index() == info.index(); });
}

// Removes every record with this text, not just the first.
void ZvTabData::RemoveData(QString text) {
    removeMatching([&text](const TabInfo& r) { return r.text() && *r.text() == text; });
}

void ZvTabData::RemoveData() {
    while (!m_list.isEmpty()) RemoveData(TabInfo(m_list.last()));
}

void ZvTabData::RemoveTabWithHoverTitle(QString hoverTitle) {
    removeMatching([&hoverTitle](const TabInfo& r) { return r.hoverTitle() && *r.hoverTitle() == hoverTitle; });
}

// Neither signals, frees nor renumbers. Taking index 1 out of 0, 1, 2 leaves 0, 2 until the next
// ReOrder.
void ZvTabData::RemoveDataNoDelete(TabInfo info) {
    if (!info.index()) return;
    const int p = *info.index();
    // The position is used only if the same record really stands there; otherwise the list stays
    // as it is.
    if (p >= 0 && p < m_list.size() && m_list[p].index() == info.index()) m_list.removeAt(p);
}

void ZvTabData::RemoveLastDataNoDelete() {
    if (!m_list.isEmpty()) m_list.removeLast();
}

bool ZvTabData::contains(const TabInfo& info) const {
    return info.m_cells && std::any_of(m_list.begin(), m_list.end(),
                                       [&info](const TabInfo& r) { return r.m_cells == info.m_cells; });
}

int ZvTabData::DeleteTab(TabInfo& info) {
    // A copy: the handlers may change the list, and the entry referred to with it.
    const TabInfo record = info;
    // Only the data's own records are freed.
    if (!contains(record)) return count();
    emit RemoveTabSignal(record);
    // If a handler has already deleted the record, its index is null by now, and stopping here
    // avoids freeing it twice.
    if (!record.m_cells || !record.index()) return count();
    // Read before free(), which deletes the index cell.
    const int p = *record.index();
    record.m_cells->free();
    if (p >= 0 && p < m_list.size() && m_list[p].m_cells == record.m_cells)
        m_list.removeAt(p);
    else
        m_list.removeIf([&record](const TabInfo& r) { return r.m_cells == record.m_cells; });
    return count();
}

// Also leaves m_nextIndex at the list's size, so the next AddData carries on from there.
void ZvTabData::ReOrder() {
    m_nextIndex = 0;
    for (TabInfo& info : m_list) {
        if (info.index()) *info.index() = m_nextIndex;
        ++m_nextIndex;
    }
}

TabInfo ZvTabData::GetTabInfo(int index) const {
    for (const TabInfo& r : m_list)
        if (r.index() && *r.index() == index) return r;
    return TabInfo();
}

// The first match wins; an empty record means that none was found.
TabInfo ZvTabData::GetTabInfo(QString text) const {
    for (const TabInfo& r : m_list)
        if (r.text() && *r.text() == text) return r;
    return TabInfo();
}

int ZvTabData::GetTimeId() { return ++m_lastTimeId; }

namespace {

// Keeps the run's width sum as it goes, so every pass is linear in the tab count.
struct RunFit {
    const std::vector<int>& w;
    long a;
    TabRun r;
    long s = 0;

    void start(TabRun run) {
        r = run;
        s = std::accumulate(w.begin() + r.first, w.begin() + r.first + r.count, 0L);
    }
    int n() const { return int(w.size()); }
    bool fits() const { return s <= a; }
    // These four helpers keep s equal to the widths in the run. The order inside each matters: a
    // width is subtracted before the count drops, and added after the run has grown to cover it.
    void dropFirst() { s -= w[r.first++], --r.count; }
    void dropLast() { s -= w[r.last()], --r.count; }
    void addFirst() { s += w[--r.first], ++r.count; }
    void addLast() { ++r.count, s += w[r.last()]; }

    // Drops tabs from the front so that the new one at the end stays in view. Three tabs of 80 in
    // a width of 170 leave the last two, 160 in all.
    void appended() {
        while (r.count > 1 && !fits()) dropFirst();
    }

    // Keeps the current tab in view. With three tabs of 80 in 170, current 2 drops tab 0, while
    // current 0 or 1 drops tab 2.
    void narrower(int current) {
        if (r.count == 0 || current < 0) return;
        // A current tab outside the run counts as a middle one, so the pass ends.
        while (r.count > 1 && !fits()) {
            if (current == r.last() && current != r.first)
                dropFirst();
            else
                dropLast();
        }
    }

    void wider() {
        if (r.count == 0) return;
        // A run that starts at tab 0 grows to the right, any other to the left, so the neighbour
        // read here exists. A tab that would fill the width exactly is not added: two of 80 in 240
        // stay two.
        while (fits() && r.count < n()) {
            if (r.first == 0) {
                if (s + w[r.last() + 1] >= a) return;
                addLast();
            } else {
                if (s + w[r.first - 1] >= a) return;
                addFirst();
            }
        }
    }

    void removed() {
        if (n() == 0) return start(TabRun{});
        // The last tab shows even when it alone is wider than the row: tabs never all vanish.
        if (r.count == 0) return start(TabRun{n() - 1, 1});
        // A run that ends at the last tab takes in at most one tab on its left. Otherwise it fills
        // up to the right.
        if (r.last() == n() - 1) {
            if (r.first > 0 && s + w[r.first - 1] <= a) addFirst();
            return;
        }
        while (r.last() + 1 < n() && s + w[r.last() + 1] <= a) addLast();
    }

    void reveal(int target) {
        if (r.count == 0 || target < 0 || target >= n() || r.contains(target)) return;
        // The target becomes the near edge of the new run, which then fills onwards. Five tabs of
        // 80 in 170 showing 0 and 1, with target 3, end up showing 2 and 3.
        const bool forward = target < r.first;
        start(TabRun{target, 1});
        while (forward ? r.last() + 1 < n() : r.first > 0) {
            const long next = forward ? w[r.last() + 1] : w[r.first - 1];
            if (s + next > a) return;
            forward ? addLast() : addFirst();
        }
    }
};

}  // namespace

TabRun FitTabRun(const std::vector<int>& widths, int available, TabRun run, int current, TabRunChange change) {
    const int n = int(widths.size());
    // A run that does not lie within the widths is replaced by an empty one. Removed then restarts
    // from the last tab; the other changes leave it empty.
    if (run.first < 0 || run.count < 0 || run.first + run.count > n) run = TabRun{};
    RunFit fit{widths, available, {}};
    fit.start(run);
    switch (change) {
    case TabRunChange::Appended: fit.appended(); break;
    case TabRunChange::Narrower: fit.narrower(current); break;
    case TabRunChange::Wider: fit.wider(); break;
    case TabRunChange::Removed: fit.removed(); break;
    case TabRunChange::Reveal: fit.reveal(current); break;
    }
    return fit.r;
}
