#include "zelvara/ZxViewBase/zv_tab_data.hpp"

#include <numeric>

namespace {
const int kTabInfoType = qRegisterMetaType<TabInfo>("TabInfo");
}  // namespace

TabInfo::TabInfo(QIcon* icon, QString* text, QString* hoverTitle, QWidget* widget, int type) : type(type) {
    Cells& c = cells();
    c.icon = icon;
    c.text = text;
    c.hoverTitle = hoverTitle;
    c.widget = widget;
}

TabInfo::Cells& TabInfo::cells() {
    if (!m_cells) m_cells = std::make_shared<Cells>();
    return *m_cells;
}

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

ZvTabData::~ZvTabData() {
    for (TabInfo& info : m_list)
        if (info.m_cells) info.m_cells->free();
}

void ZvTabData::Init() {
    m_list.clear();
    m_nextIndex = 0;
}

void ZvTabData::AddData(TabInfo info, bool pushBack) {
    TabInfo::Cells& c = info.cells();
    c.index = new int(m_nextIndex++);
    c.timeId = new int(++m_lastTimeId);
    m_list.append(info);
    emit AddDataSignal(pushBack);
}

void ZvTabData::InsertData(int index, TabInfo info) {
    if (index < 0 || index > m_list.size()) return;
    const TabInfo old = index < m_list.size() ? m_list[index] : TabInfo();
    InsertDataNoSignal(index, info);
    emit InsertTabSignal(old, info);
}

void ZvTabData::InsertDataNoSignal(int index, TabInfo info) {
    if (index < 0 || index > m_list.size()) return;
    m_list.insert(index, info);
    ReOrder();
}

// Renumbers after each deletion, so the positions the next deletion and the strip read stay valid.
template <class Match>
void ZvTabData::removeMatching(Match match) {
    for (qsizetype p = 0; p < m_list.size();) {
        if (match(m_list[p])) {
            DeleteTab(m_list[p]);
            ReOrder();
        } else {
            ++p;
        }
    }
    ReOrder();
}

void ZvTabData::RemoveData(int index) {
    removeMatching([index](const TabInfo& r) { return r.index() && *r.index() == index; });
}

void ZvTabData::RemoveData(TabInfo info) {
    if (!info.index()) return ReOrder();
    removeMatching([&info](const TabInfo& r) { return r.index() == info.index(); });
}

void ZvTabData::RemoveData(QString text) {
    removeMatching([&text](const TabInfo& r) { return r.text() && *r.text() == text; });
}

void ZvTabData::RemoveData() {
    while (!m_list.isEmpty()) RemoveData(TabInfo(m_list.last()));
}

void ZvTabData::RemoveTabWithHoverTitle(QString hoverTitle) {
    removeMatching([&hoverTitle](const TabInfo& r) { return r.hoverTitle() && *r.hoverTitle() == hoverTitle; });
}

void ZvTabData::RemoveDataNoDelete(TabInfo info) {
    if (!info.index()) return;
    const int p = *info.index();
    if (p >= 0 && p < m_list.size() && m_list[p].index() == info.index()) m_list.removeAt(p);
}

void ZvTabData::RemoveLastDataNoDelete() {
    if (!m_list.isEmpty()) m_list.removeLast();
}

int ZvTabData::DeleteTab(TabInfo& info) {
    // A copy: the handlers may change the list, and the entry referred to with it.
    const TabInfo record = info;
    emit RemoveTabSignal(record);
    if (!record.m_cells || !record.index()) return count();
    const int p = *record.index();
    record.m_cells->free();
    if (p >= 0 && p < m_list.size() && m_list[p].m_cells == record.m_cells)
        m_list.removeAt(p);
    else
        m_list.removeIf([&record](const TabInfo& r) { return r.m_cells == record.m_cells; });
    return count();
}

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

TabInfo ZvTabData::GetTabInfo(QString text) const {
    for (const TabInfo& r : m_list)
        if (r.text() && *r.text() == text) return r;
    return TabInfo();
}

int ZvTabData::GetTimeId() { return ++m_lastTimeId; }

namespace {

struct RunFit {
    const std::vector<int>& w;
    int a;
    TabRun r;

    int n() const { return int(w.size()); }
    long sum() const { return std::accumulate(w.begin() + r.first, w.begin() + r.first + r.count, 0L); }
    bool fits() const { return sum() <= a; }
    void dropFirst() { ++r.first, --r.count; }
    void dropLast() { --r.count; }

    void appended() {
        while (r.count > 1 && !fits()) dropFirst();
    }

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
        while (fits() && r.count < n()) {
            if (r.first == 0) {
                if (sum() + w[r.last() + 1] >= a) return;
                ++r.count;
            } else {
                if (sum() + w[r.first - 1] >= a) return;
                --r.first, ++r.count;
            }
        }
    }

    void removed() {
        if (n() == 0) {
            r = TabRun{};
            return;
        }
        if (r.count == 0) {
            // The last tab shows even when it alone is wider than the row: tabs never all vanish.
            r = TabRun{n() - 1, 1};
            return;
        }
        if (r.last() == n() - 1) {
            if (r.first > 0 && sum() + w[r.first - 1] <= a) --r.first, ++r.count;
            return;
        }
        while (r.last() + 1 < n() && sum() + w[r.last() + 1] <= a) ++r.count;
    }

    void reveal(int target) {
        if (r.count == 0 || target < 0 || target >= n() || r.contains(target)) return;
        const bool forward = target < r.first;
        r = TabRun{target, 1};
        for (int i = forward ? target + 1 : target - 1; forward ? i < n() : i >= 0; forward ? ++i : --i) {
            const TabRun before = r;
            if (forward)
                ++r.count;
            else
                --r.first, ++r.count;
            if (!fits()) {
                r = before;
                return;
            }
        }
    }
};

}  // namespace

TabRun FitTabRun(const std::vector<int>& widths, int available, TabRun run, int current, TabRunChange change) {
    const int n = int(widths.size());
    if (run.first < 0 || run.count < 0 || run.first + run.count > n) run = TabRun{};
    RunFit fit{widths, available, run};
    switch (change) {
    case TabRunChange::Appended: fit.appended(); break;
    case TabRunChange::Narrower: fit.narrower(current); break;
    case TabRunChange::Wider: fit.wider(); break;
    case TabRunChange::Removed: fit.removed(); break;
    case TabRunChange::Reveal: fit.reveal(current); break;
    }
    return fit.r;
}
