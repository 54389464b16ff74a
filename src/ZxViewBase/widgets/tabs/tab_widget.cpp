/*
 * Keeps a row of tabs above a content area and shows one tab's widget at a time; when the tabs do
 * not fit, the row shows a contiguous run of them. Tabs are added and removed in answer to signals
 * from m_data, while close requests go out as signals for the owner to act on. m_allItems follows
 * the order of the records, and m_showItems is the slice of it now in the row. Fit measures the
 * tabs, lets FitTabRun choose the slice and has ApplyRun lay it out. Selecting a tab pairs
 * SetItemChecked with ExchangedCentralWidget, so that highlight and content change together.
 */
#include "zelvara/ZxViewBase/communicate.hpp"
#include "zelvara/ZxViewBase/custom_action.hpp"
#include "zelvara/ZxViewBase/utils.hpp"
#include "zelvara/ZxViewBase/zv_menu.hpp"
#include "zelvara/ZxViewBase/zv_tab.hpp"
#include "zelvara/ZxViewBase/zx_widget_header.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// One entry of kLooks. widthReserve is the part of the head's width that GetParentWidth keeps back
// from the tabs; the sizes are in pixels.
struct TypeLook {
    int rowHeight;
    int iconSize;
    int widthReserve;
    const char* sheet;
};

// Indexed directly by SelfDefineType, so the entries must stay in the order of the enum's values,
// and a new type needs its entry at the matching place.
constexpr TypeLook kLooks[] = {
    {24, 16, 100, ":/zv_tab_widget.css"},
    {20, 12, 10, ":/zv_tab_widget_data_in_excel.css"},
    {20, 12, 10, ":/zv_tab_widget_data_in_mat.css"},
    {20, 12, 50, ":/zv_tab_widget_data_in_data.css"},
    {28, 16, 100, ":/zv_tab_widget.css"},
};

// A type outside DefaultType to ZelvqflowType gets the default entry, which keeps the array index
// in range. A type added after ZelvqflowType also falls back until this upper bound is moved.
const TypeLook& lookOf(SelfDefineType type) {
    return type >= DefaultType && type <= ZelvqflowType ? kLooks[type] : kLooks[DefaultType];
}

}  // namespace

// The order matters: Init reads the width of m_tabWidget, which SetUi creates, and SignalAndSlots
// connects the list and shortcuts from Init and the actions from SetMenu.
ZvTabWidget::ZvTabWidget(QWidget* parent, ZvTabData* data, SelfDefineType type) : QWidget(parent), m_type(type) {
    SetUi(parent);
    Init(parent, data);
    SetStyle();
    SetMenu();
    SignalAndSlots();
}

// The menu and the ghost label are created without a parent, so Qt's child clean-up does not reach
// them. The label is null unless a drag is under way, and deleting null does nothing.
ZvTabWidget::~ZvTabWidget() {
    delete m_menu;
    delete m_ghostLabel;
}

int ZvTabWidget::GetItemHeight(SelfDefineType type) { return lookOf(type).rowHeight; }

int ZvTabWidget::GetIconSize(SelfDefineType type) { return lookOf(type).iconSize; }

// Room for tabs in the row. A default head 600 pixels wide leaves 600 - 100 = 500; a head narrower
// than the reserve gives a negative number, so callers must not assume a positive width.
int ZvTabWidget::GetParentWidth() const { return m_tabWidget->width() - lookOf(m_type).widthReserve; }

void ZvTabWidget::SetUi(QWidget*) {
    m_tabWidget = new QWidget(this);
    m_tabWidget->setObjectName("m_tabWidget");
    // The overflow rules decide what the row shows; its tabs must not widen the window.
    m_tabWidget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_down = new QPushButton(m_tabWidget);
    m_down->setObjectName("m_down");
    m_add = new QPushButton(m_tabWidget);
    m_add->setObjectName("m_add");
    // Layout index 0 is m_down, the shown tabs follow from index 1, then come m_add and the
    // stretching spacer. ApplyRun and ResponseItemDropped insert at 1 + k and depend on m_down
    // staying first.
    m_rowLayout = new QHBoxLayout;
    m_rowLayout->setSpacing(1);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->addWidget(m_down);
    m_rowLayout->addWidget(m_add);
    m_rowLayout->addSpacerItem(new QSpacerItem(4, 0, QSizePolicy::Expanding, QSizePolicy::Fixed));
    m_hideButton = new ZxWidgetHeader(QString(), false, NormalTitle, m_tabWidget);
    m_hideButton->setObjectName("m_hideButton");
    m_hideButton->setFixedHeight(30);
    auto* outer = new QHBoxLayout(m_tabWidget);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 10, 0);
    outer->addLayout(m_rowLayout);
    outer->addWidget(m_hideButton);
    g_height = GetItemHeight(m_type);
    m_tabWidget->setFixedHeight(g_height);
    connect(m_hideButton, &ZxWidgetHeader::hidePannalSiganl, this, &ZvTabWidget::HideSignal);

    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setSpacing(1);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->addWidget(m_tabWidget, 1);
    SetPlaceholder();
}

// Puts the empty-state widget into the content area. The layout makes it a direct child of this
// widget, and ResponseRemoveTab later finds it by the object name set here, so the two names must
// match.
void ZvTabWidget::SetPlaceholder() {
    auto* placeholder = new CustomCentrolWidget;
    placeholder->setObjectName("m_centralWidget");
    m_mainLayout->addWidget(placeholder, 20);
    placeholder->installEventFilter(this);
    connect(placeholder, &CustomCentrolWidget::notifyOpenPaths, this, &ZvTabWidget::OpenPathsList);
    placeholder->show();
    m_content = placeholder;
}

// Needs SetUi to have run. A null data is accepted: the list starts empty and SignalAndSlots then
// leaves out the data connections.
void ZvTabWidget::Init(QWidget* parent, ZvTabData* data) {
    m_data = data;
    m_List = new ZvTabList(this, data ? data->records() : QList<TabInfo>(), m_type);
    m_List->setObjectName("m_List");
    // The Dialog flag makes the list a window of its own although this widget is its parent, which
    // is why it is placed in global coordinates when opened.
    m_List->setWindowFlags(m_List->windowFlags() | Qt::Dialog);
    m_currentItem = nullptr;
    m_isDragging = false;
    m_ghostLabel = nullptr;
    setAttribute(Qt::WA_StyledBackground);
    m_itemParent = parent;
    m_noMenu = false;
    m_closeShortcut = new QShortcut(QKeySequence("Ctrl+W"), this);
    m_backShortcut = new QShortcut(QKeySequence("Ctrl+Shift+Tab"), this);
    m_frontShortcut = new QShortcut(QKeySequence("Ctrl+Tab"), this);
    // These shortcuts fire wherever the focus is in the window, so the close handler checks for
    // itself that the focus lies in this widget's content.
    for (QShortcut* s : {m_closeShortcut, m_backShortcut, m_frontShortcut}) s->setContext(Qt::WindowShortcut);
    // Starting value for resizeEvent, which compares against it to tell a narrowing head from a
    // widening one.
    m_lastHeadWidth = m_tabWidget->width();
}

// An empty result leaves the style as it was.
void ZvTabWidget::SetStyle() {
    const QString sheet = zelv::utils::qt::qss::readStyleSheet(lookOf(m_type).sheet);
    if (sheet.isEmpty()) {
        qDebug() << "zx_file_select.css read error";
        return;
    }
    setStyleSheet(sheet);
}

// All three actions are created for every type because SignalAndSlots connects them without a
// check; the type decides only which of them enter the menu.
void ZvTabWidget::SetMenu() {
    m_menu = new ZvMenu(nullptr, QString(), HEIGHT_24, WIDTH_180);
    m_newScriptAction = new CustomAction(tr("新建脚本"), "Ctrl+N", m_menu, 24);
    m_newScriptAction->ShowIcon();
    m_newScriptAction->SetIcon(":/src/btn_sysPopup_newFile_normal_16.svg");
    m_newFunctionAction = new CustomAction(tr("新建函数"), QString(), m_menu, 24);
    m_newFunctionAction->ShowIcon();
    m_closeAllAction = new CustomAction(tr("关闭全部"), QString(), m_menu, 24);
    m_closeAllAction->ShowIcon();
    if (m_type == DefaultType) {
        m_menu->addAction(m_newScriptAction);
        m_menu->addAction(m_newFunctionAction);
        m_menu->addSeparator();
    }
    m_menu->addAction(m_closeAllAction);
}

void ZvTabWidget::SignalAndSlots() {
    if (m_data) {
        // Direct connections run these slots inside the emitting call, so the row has already
        // changed when control returns to the code that emitted the signal.
        connect(m_data, &ZvTabData::InsertTabSignal, this, &ZvTabWidget::ResponseInsertTab, Qt::DirectConnection);
        connect(m_data, &ZvTabData::AddDataSignal, this, &ZvTabWidget::ResponseAddTab, Qt::DirectConnection);
        connect(m_data, &ZvTabData::RemoveTabSignal, this, &ZvTabWidget::ResponseRemoveTab, Qt::DirectConnection);
    }
    connect(m_add, &QPushButton::clicked, this, &ZvTabWidget::ResponseAddButtonClicked);
    connect(m_down, &QPushButton::clicked, this, &ZvTabWidget::ResponseDownClicked);
    connect(m_List, &ZvTabList::Clicked, this, &ZvTabWidget::ResponseListClicked);
    connect(m_newScriptAction, &QAction::triggered, this, &ZvTabWidget::ResponseAddButtonClicked);
    connect(m_newFunctionAction, &QAction::triggered, this, &ZvTabWidget::ResponseNewFunction);
    connect(m_closeAllAction, &QAction::triggered, this, &ZvTabWidget::ResponseCloseAll);
    connect(m_closeShortcut, &QShortcut::activated, this, &ZvTabWidget::ResponseShortCutRemoveTab);
    connect(m_backShortcut, &QShortcut::activated, this, &ZvTabWidget::ResponseShortCutBackTab);
    connect(m_frontShortcut, &QShortcut::activated, this, &ZvTabWidget::ResponseShortCutFrontTab);
}

void ZvTabWidget::SetIconFixedSize(int size, int iconSize) {
    m_down->setFixedSize(m_type == ZelvqflowType ? 36 : size, size);
    m_down->setIcon(QIcon(":/src/btn_sysPopup_down_normal_16.svg"));
    m_down->setIconSize(QSize(iconSize, iconSize));
    // m_add is null once HideAddButton has run.
    if (m_add) m_add->setFixedSize(size, size);
}

void ZvTabWidget::AddTopLine() {
    auto* line = new QWidget(this);
    line->setFixedHeight(1);
    line->setStyleSheet("background-color: #cccccc;");
    // Index 0 puts the line above the tab head.
    m_mainLayout->insertWidget(0, line);
}

void ZvTabWidget::HideTabHead() { m_tabWidget->hide(); }

// Deletes the button for good, and there is no way back. m_add becomes null so that a second call
// returns at once and SetIconFixedSize skips it. The tabs keep their layout indexes because the
// button sits after them.
void ZvTabWidget::HideAddButton() {
    if (!m_add) return;
    m_add->hide();
    m_rowLayout->removeWidget(m_add);
    delete m_add;
    m_add = nullptr;
}

void ZvTabWidget::HideHideButton() { m_hideButton->hide(); }

void ZvTabWidget::SetDownBtnPressedStyle(bool pressed) {
    m_down->setStyleSheet(pressed ? "QPushButton#m_down{background-color: rgba(197,216,235,0.6);}"
                                  : "QPushButton#m_down{background-color: transparent;}"
                                    "QPushButton#m_down:hover{background-color: "
                                    "rgba(204,204,204,0.40);}");
}

// The run and the overflow rules.

TabRun ZvTabWidget::CurrentRun() const {
    if (m_showItems.isEmpty()) return TabRun{};
    return TabRun{int(m_allItems.indexOf(m_showItems.first())), int(m_showItems.size())};
}

// Hidden tabs are measured too, so that index i here is position i in m_allItems.
std::vector<int> ZvTabWidget::ItemWidths() const {
    std::vector<int> widths;
    widths.reserve(m_allItems.size());
    for (const ZvTabItem* item : m_allItems) widths.push_back(item->width());
    return widths;
}

// Gives -1 for null and for a tab that is not in the row's list; callers use that as "no tab".
int ZvTabWidget::PositionOf(const ZvTabItem* item) const {
    return item ? int(m_allItems.indexOf(const_cast<ZvTabItem*>(item))) : -1;
}

// Makes the row show exactly the tabs of the run. The old tabs all leave the layout before the new
// ones go in, so that inserting at 1 + k yields the right order even when tabs stay in both runs.
// A tab that stays is not hidden in between. An unchanged run returns early and leaves the layout
// alone.
void ZvTabWidget::ApplyRun(TabRun run) {
    const QList<ZvTabItem*> items = m_allItems.mid(run.first, run.count);
    if (items == m_showItems) return;
    for (ZvTabItem* item : m_showItems) {
        m_rowLayout->removeWidget(item);
        if (!items.contains(item)) item->hide();
    }
    for (int k = 0; k < items.size(); ++k) {
        m_rowLayout->insertWidget(1 + k, items[k]);
        items[k]->show();
    }
    m_showItems = items;
}

// Single path for refitting the present run: the change tells FitTabRun what happened, and the
// current tab's position, or -1 for none, goes along with it. Set m_currentItem before calling
// when the selection is to count.
void ZvTabWidget::Fit(TabRunChange change) {
    ApplyRun(FitTabRun(ItemWidths(), GetParentWidth(), CurrentRun(), PositionOf(m_currentItem), change));
}

int ZvTabWidget::CurrentShowTabWidth() const {
    int sum = 0;
    for (const ZvTabItem* item : m_showItems) sum += item->width();
    return sum;
}

bool ZvTabWidget::IsSmallerThanParentWidth() const { return CurrentShowTabWidth() <= GetParentWidth(); }

// Tells whether the next hidden tab on the right would fill or overflow the room. An exact fit
// counts as full: shown tabs of 400, a next tab of 100 and room of 500 give true, although
// IsSmallerThanParentWidth accepts a sum of 500. With no shown or no next tab, the answer depends
// on whether there is any room.
bool ZvTabWidget::IsLargerThanParentWidthWithNextTab() const {
    if (m_showItems.isEmpty()) return GetParentWidth() <= 0;
    const int next = PositionOf(m_showItems.last()) + 1;
    if (next >= m_allItems.size()) return GetParentWidth() <= 0;
    return CurrentShowTabWidth() + m_allItems[next]->width() >= GetParentWidth();
}

// Mirror of the check above for the hidden tab just before the run, with the same treatment of an
// exact fit.
bool ZvTabWidget::IsLargerThanParentWidthWithFrontTab() const {
    if (m_showItems.isEmpty()) return GetParentWidth() <= 0;
    const int before = PositionOf(m_showItems.first()) - 1;
    if (before < 0) return GetParentWidth() <= 0;
    return CurrentShowTabWidth() + m_allItems[before]->width() >= GetParentWidth();
}

void ZvTabWidget::checkButtonWidth() { Fit(TabRunChange::Appended); }

void ZvTabWidget::RefrushSmallerTab() { Fit(TabRunChange::Narrower); }

void ZvTabWidget::RefrushBiggerTab() { Fit(TabRunChange::Wider); }

void ZvTabWidget::RecursionRemoveLastItem() {
    while (!m_showItems.isEmpty() && !IsSmallerThanParentWidth()) m_showItems.removeLast();
}

// Refits after a tab was removed. If the removal had emptied the row, the last tab that comes into
// view is selected as well.
void ZvTabWidget::FillTabWidgetWithFrontOrBackItem() {
    const bool wasEmpty = m_showItems.isEmpty();
    Fit(TabRunChange::Removed);
    if (wasEmpty && !m_showItems.isEmpty()) {
        ZvTabItem* last = m_showItems.last();
        // ResponseListClicked ignores the tab that is already current, so the selection is cleared
        // first to make sure the content is exchanged.
        m_currentItem = nullptr;
        ResponseListClicked(last->GetData());
    }
}

void ZvTabWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int width = m_tabWidget->width();
    // An unchanged width takes the wider path.
    if (width < m_lastHeadWidth)
        RefrushSmallerTab();
    else
        RefrushBiggerTab();
    m_lastHeadWidth = width;
}

// The sense is reversed on purpose of the arithmetic: a tab that became smaller frees room, so the
// row refits as if it had grown wider.
void ZvTabWidget::ResponseItemWidthChanged(bool isSmaller) {
    if (isSmaller)
        RefrushBiggerTab();
    else
        RefrushSmallerTab();
}

// Adding, selecting and closing.

void ZvTabWidget::SetItemChecked(ZvTabItem* item) {
    if (!item) return;
    for (ZvTabItem* other : m_allItems) {
        other->setChecked(false);
        other->SetCloseBtnNormalStyle(false);
    }
    item->setChecked(true);
    item->SetCloseBtnNormalStyle(true);
    m_currentItem = item;
}

// Swaps the content area to the record's widget. The old content leaves the layout first, so the
// call also works when both are the same widget. A record without a widget ends the call early,
// and ChangeTabItem is not emitted.
void ZvTabWidget::ExchangedCentralWidget(TabInfo info) {
    if (m_content) {
        m_content->hide();
        m_mainLayout->removeWidget(m_content);
    }
    QWidget* widget = info.widget();
    if (!widget) return;
    m_content = widget;
    // Lets eventFilter report focus changes of the content. Installing the same filter again does
    // not duplicate it, so repeated selection is harmless.
    widget->installEventFilter(this);
    m_mainLayout->addWidget(widget, 20);
    widget->show();
    // Focus inside the content is also what ResponseShortCutRemoveTab requires before it closes
    // the tab.
    widget->setFocus();
    emit ChangeTabItem(info);
}

void ZvTabWidget::ConnectItem(ZvTabItem* item) {
    connect(item, &ZvTabItem::CloseButtonClicked, this, &ZvTabWidget::ResponseRemoveButtonClicked);
    connect(item, &ZvTabItem::ExchangeClicked, this, &ZvTabWidget::ResponseClicked);
    connect(item, &ZvTabItem::OpenDir, this, &ZvTabWidget::OpenDir);
    connect(item, &ZvTabItem::RenameFinished, this, &ZvTabWidget::RenameFinishedSlot);
    connect(item, &ZvTabItem::ItemWidthChangedSmaller, this, &ZvTabWidget::ResponseItemWidthChanged);
    connect(item, &ZvTabItem::NewCopyVarSignal, this, &ZvTabWidget::NewCopyVarSignal);
    connect(item, &ZvTabItem::CloseAllWithOneSignal, this, &ZvTabWidget::CloseAllWithOneSignal);
    connect(item, &ZvTabItem::CloseAllItemSignal, this, &ZvTabWidget::CloseAllItemSignal);
    item->SetInstallFilter(this);
}

// Builds the tab for a record already in m_data and chooses where it goes and which run to fit.
// Callers must make sure m_data is not null and position is valid. The new item joins m_allItems
// late, so CurrentRun describes the row before the insertion, while next counts positions after
// it.
void ZvTabWidget::PlaceNewItem(int position, bool pushBack) {
    TabInfo record = m_data->records().at(position);
    auto* item = new ZvTabItem(m_tabWidget, record, false);
    if (m_noMenu) item->SetNoMenu();
    item->SetItemFixedHeight(GetItemHeight(m_type), GetIconSize(m_type));
    item->setContentsMargins(0, 0, 0, 0);

    const TabRun run = CurrentRun();
    const bool appended = position == m_data->count() - 1;
    TabRun next;
    TabRunChange change = TabRunChange::Appended;
    int at = position;
    if (appended) {
        // True when tabs are hidden to the right of the run. Take six tabs with run {1, 3} and a
        // seventh record at position 6. Without pushBack the tab goes right after the shown ones,
        // at 4, and the run becomes {1, 4}. With pushBack it stays at 6, and Reveal asks for a run
        // that reaches it.
        const bool hiddenAfter = run.count > 0 && run.last() < int(m_allItems.size()) - 1;
        if (hiddenAfter && !pushBack) {
            at = run.last() + 1;
            // The record moves along with the tab, so that the records and m_allItems keep the
            // same order.
            m_data->RemoveLastDataNoDelete();
            m_data->InsertDataNoSignal(at, record);
            next = TabRun{run.first, run.count + 1};
        } else if (hiddenAfter || run.count == 0) {
            // The run ends at the new tab.
            next = run.count == 0 ? TabRun{at, 1} : run;
            change = TabRunChange::Reveal;
        } else {
            next = TabRun{run.first, run.count + 1};
        }
    } else if (run.count == 0) {
        next = TabRun{at, 1};
    } else if (at >= run.first && at <= run.last() + 1) {
        next = TabRun{run.first, run.count + 1};
        change = TabRunChange::Narrower;
    } else {
        // An insertion before the run pushes the shown tabs one place to the right. With run {3,
        // 2} and a tab inserted at 1, the same two tabs are now {4, 2}.
        next = at < run.first ? TabRun{run.first + 1, run.count} : run;
        change = TabRunChange::Reveal;
    }
    m_allItems.insert(at, item);
    // The new tab has to be in m_allItems by now, since SetItemChecked unchecks the others through
    // that list and ItemWidths measures it for the fit.
    SetItemChecked(item);
    ApplyRun(FitTabRun(ItemWidths(), GetParentWidth(), next, at, change));
    ExchangedCentralWidget(record);
    ConnectItem(item);
    if (m_content) m_content->show();
}

// The added record is the last one in m_data. pushBack makes a difference only when tabs are
// hidden to the right of the run.
void ZvTabWidget::ResponseAddTab(bool pushBack) {
    if (m_data && m_data->count() > 0) PlaceNewItem(m_data->count() - 1, pushBack);
}

void ZvTabWidget::ResponseInsertTab(TabInfo, TabInfo infoNew) {
    if (m_data && infoNew.index()) PlaceNewItem(*infoNew.index(), true);
}

// Reached through a tab's signal, sender() is that tab; called in another way, the tab is looked
// up by its record. The run is not refitted here, unlike in ResponseListClicked.
void ZvTabWidget::ResponseClicked(TabInfo info) {
    auto* item = qobject_cast<ZvTabItem*>(sender());
    if (!item) item = GetItemFromInfo(info);
    if (!item) return;
    SetItemChecked(item);
    ExchangedCentralWidget(info);
    if (m_content) m_content->show();
}

ZvTabItem* ZvTabWidget::GetItemFromInfo(TabInfo info) {
    for (ZvTabItem* item : m_allItems)
        if (item->GetData().sameRecord(info)) return item;
    return nullptr;
}

TabInfo ZvTabWidget::GetCurrentHighLightTabInfo() const { return m_currentItem ? m_currentItem->GetData() : TabInfo(); }

// Selects a tab that may be hidden; besides the drop-down list, the shortcuts and the refill after
// a removal use it. It does nothing for an unknown record, for the current tab or while the row is
// empty.
void ZvTabWidget::ResponseListClicked(TabInfo info) {
    ZvTabItem* item = GetItemFromInfo(info);
    if (!item || item == m_currentItem || m_showItems.isEmpty()) return;
    // Set before Fit, which passes the current tab's position on as the one to reveal.
    m_currentItem = item;
    if (!CurrentRun().contains(PositionOf(item))) Fit(TabRunChange::Reveal);
    SetItemChecked(item);
    ExchangedCentralWidget(item->GetData());
    if (m_content) m_content->show();
}

// Removes the tab of a record. If it was current, a neighbour is selected before the tab leaves
// the lists, because the positions in p and run are valid only until then.
void ZvTabWidget::ResponseRemoveTab(TabInfo info) {
    ZvTabItem* item = GetItemFromInfo(info);
    if (!item) return;
    const int p = PositionOf(item);
    if (item == m_currentItem) {
        const TabRun run = CurrentRun();
        // Prefers the left neighbour, or the right one when the tab is first in the run. With run
        // {2, 3}, closing 3 picks 2 and closing 2 picks 3. A tab shown alone picks position 0, but
        // as its removal empties the row, FillTabWidgetWithFrontOrBackItem then makes the final
        // choice.
        const int j = p != run.first ? p - 1 : (run.count == 1 ? 0 : p + 1);
        m_currentItem = nullptr;
        if (m_allItems.size() > 1 && j >= 0 && j < m_allItems.size() && j != p) {
            ZvTabItem* next = m_allItems[j];
            ExchangedCentralWidget(next->GetData());
            SetItemChecked(next);
        } else if (m_allItems.size() > 1) {
            // The only shown tab was the first of all: its right neighbour takes over.
            ZvTabItem* next = m_allItems[p + 1 < m_allItems.size() ? p + 1 : p - 1];
            ExchangedCentralWidget(next->GetData());
            SetItemChecked(next);
        }
    }
    m_rowLayout->removeWidget(item);
    item->hide();
    m_showItems.removeOne(item);
    m_allItems.removeOne(item);
    // Deferred because the removal may have been started by a signal of this very tab, whose code
    // would still be running.
    item->deleteLater();
    if (m_allItems.isEmpty()) {
        if (m_content && m_content != info.widget()) m_content->hide();
        // ExchangedCentralWidget hides the placeholder but keeps it as a child, so an old one can
        // still exist. It must be looked up before SetPlaceholder adds another with the same name.
        if (auto* old = findChild<CustomCentrolWidget*>("m_centralWidget", Qt::FindDirectChildrenOnly))
            old->deleteLater();
        SetPlaceholder();
        m_currentItem = nullptr;
    } else {
        FillTabWidgetWithFrontOrBackItem();
    }
    SetItemChecked(m_currentItem);
}

void ZvTabWidget::ResponseAddButtonClicked() { emit AddButtonClicked(); }

void ZvTabWidget::ResponseNewFunction() { emit NewFunction(); }

void ZvTabWidget::ResponseRemoveButtonClicked(TabInfo info) { emit CloseButtonClicked(info); }

void ZvTabWidget::OpenDir(QString path) { emit OpenPath(path); }

void ZvTabWidget::RenameFinishedSlot(QString oldname, QString newname, ZvTabItem*) {
    emit RenameFinished(oldname, newname);
}

// Writes the icon to the tab and to the record as well, so that the two stay in step.
void ZvTabWidget::ChangeIcon(TabInfo info, QIcon icon) {
    for (ZvTabItem* item : m_allItems)
        if (item->GetData().sameRecord(info)) {
            item->ChangeIcon(icon);
            if (info.icon()) *info.icon() = icon;
        }
}

void ZvTabWidget::ChangeInfoText(TabInfo info, QString text, QString hoverTitle) {
    for (ZvTabItem* item : m_allItems)
        if (item->GetData().sameRecord(info)) {
            item->ChangeText(text, hoverTitle);
            if (info.hoverTitle()) *info.hoverTitle() = hoverTitle;
            if (info.text()) *info.text() = text;
        }
}

void ZvTabWidget::ResponseCloseAll() {
    if (m_type != DefaultType) {
        emit CloseAllItemSignal();
        return;
    }
    // Iterates over a copy, because a receiver of CloseButtonClicked may remove the record from
    // m_data during the loop.
    const QList<TabInfo> records = m_data ? m_data->records() : QList<TabInfo>();
    for (const TabInfo& info : records) emit CloseButtonClicked(info);
}

void ZvTabWidget::ResponseShortCutRemoveTab() {
    if (!m_currentItem) return;
    QWidget* content = m_currentItem->GetData().widget();
    QWidget* focus = QApplication::focusWidget();
    // isAncestorOf is false for the widget itself, hence the separate comparison with the focus
    // widget.
    if (content && focus && (focus == content || content->isAncestorOf(focus)))
        emit CloseButtonClicked(m_currentItem->GetData());
}

// Selects the tab at the next higher position, hidden ones included, and stops at the last one
// without wrapping. The test for p >= 0 matters with no current tab: -1 + 1 would otherwise select
// the first.
void ZvTabWidget::ResponseShortCutBackTab() {
    const int p = PositionOf(m_currentItem);
    if (p >= 0 && p + 1 < m_allItems.size()) ResponseListClicked(m_allItems[p + 1]->GetData());
}

void ZvTabWidget::ResponseShortCutFrontTab() {
    const int p = PositionOf(m_currentItem);
    // Rules out both the first tab and the -1 for no current tab.
    if (p >= 1) ResponseListClicked(m_allItems[p - 1]->GetData());
}

// Toggles the drop-down list, refilling it from the records on each click. Search text left from
// before is applied again to the new records.
void ZvTabWidget::ResponseDownClicked() {
    if (!m_data || m_data->count() == 0) return;
    m_List->SetList(m_data->records());
    if (!m_List->GetSearchText().isEmpty()) {
        m_List->ResponseSearchLineEdit(m_List->GetSearchText());
        m_List->SetWarningTextShow(true);
    } else {
        m_List->SetWarningTextShow(false);
    }
    // The list is a separate window, so the button's corner is converted to screen coordinates.
    const QPoint g = m_down->mapToGlobal(m_down->rect().bottomLeft());
    if (m_List->isHidden()) {
        m_List->setGeometry(QRect(QPoint(g.x() - 4, g.y() - 4), QPoint(g.x() + 192, g.y() + 287)));
        m_List->setFixedHeight(m_List->height() + 8);
        m_List->show();
        SetDownBtnPressedStyle(true);
    } else {
        m_List->hide();
        SetDownBtnPressedStyle(false);
    }
}

// The click is announced before anything else, even when the menu is switched off.
void ZvTabWidget::mousePressEvent(QMouseEvent* event) {
    emit Communicate::getCommunicateInstance()->TabWidgetClicked();
    if (!m_currentItem || !m_currentItem->GetData().widget()) setFocus();
    if (m_noMenu) return;
    const QPoint pos = event->position().toPoint();
    // childAt returns the deepest child, so the menu opens on the bare part of the head and not
    // over a tab or button.
    if (event->button() == Qt::RightButton && childAt(pos) == m_tabWidget && m_tabWidget->geometry().contains(pos))
        m_menu->exec(QCursor::pos());
    QWidget::mousePressEvent(event);
}

// Dragging.

void ZvTabWidget::HideAllLeftRight() {
    for (ZvTabItem* item : m_showItems) item->HideLeftRight();
}

// Draws the current tab into a label that follows the pointer. The label is centred: a 120 by 24
// tab with the pointer at (500, 300) is placed at (440, 288). The picture is taken anew on each
// move, while the label is created once per drag.
void ZvTabWidget::updateGhostBox(const QPoint& point) {
    if (!m_currentItem) return;
    QPixmap picture(m_currentItem->size());
    picture.fill(Qt::transparent);
    m_currentItem->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    if (!m_ghostLabel) {
        m_ghostLabel = new QLabel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        m_ghostLabel->setAttribute(Qt::WA_TranslucentBackground);
    }
    m_ghostLabel->setPixmap(picture);
    m_ghostLabel->resize(picture.size());
    m_ghostLabel->move(point - QPoint(picture.width() / 2, picture.height() / 2));
    m_ghostLabel->show();
}

// Handles the drag on objects named m_title, and focus and activation for whatever else is
// watched. Press records the start, move shows ghost and markers, release drops the tab. The
// events are not swallowed here; the base class decides the result.
bool ZvTabWidget::eventFilter(QObject* watched, QEvent* event) {
    const bool isTitle = watched->objectName() == QLatin1String("m_title");
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (isTitle) m_pressPos = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        break;
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!isTitle || !(mouse->buttons() & Qt::LeftButton)) break;
        const QPoint global = mouse->globalPosition().toPoint();
        // A move event without a change of position does not start a drag, so a plain click leaves
        // the order alone.
        if (global == m_pressPos && !m_isDragging) break;
        m_isDragging = true;
        m_dragPos = global;
        updateGhostBox(global);
        bool marked = false;
        for (ZvTabItem* item : m_showItems) {
            if (item == m_currentItem) continue;
            const int left = item->mapToGlobal(QPoint(0, 0)).x();
            // The pointer's half of a tab selects the side. For a tab from x = 100 with width 120,
            // 100 to 160 marks one side and 161 to 220 the other.
            const int half = item->width() / 2;
            if (global.x() >= left && global.x() <= left + half) {
                item->ShowLeftRight(true);
                marked = true;
            } else if (global.x() > left + half && global.x() <= left + item->width()) {
                item->ShowLeftRight(false);
                marked = true;
            } else {
                item->HideLeftRight();
            }
        }
        if (!marked) HideAllLeftRight();
        break;
    }
    case QEvent::MouseButtonRelease:
        if (isTitle && m_isDragging) {
            m_isDragging = false;
            // ResponseItemDropped reads m_dragPos, so the release position must be stored before
            // the call.
            m_dragPos = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            ResponseItemDropped(m_currentItem);
            HideAllLeftRight();
            if (m_ghostLabel) {
                m_ghostLabel->hide();
                m_ghostLabel->deleteLater();
                // Cleared so that the next drag builds a new label and the destructor does not
                // delete this one again.
                m_ghostLabel = nullptr;
            }
        }
        break;
    case QEvent::FocusIn: emit TabFocusSignal(true); break;
    case QEvent::FocusOut: emit TabFocusSignal(false); break;
    case QEvent::WindowActivate:
        // Returning to the main window closes the list, and the button's pressed look has to be
        // reset with it.
        if (watched != m_List && m_List->isVisible()) {
            m_List->hide();
            SetDownBtnPressedStyle(false);
        }
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// Moves a shown tab next to the tab under m_dragPos, in the records, in m_allItems and in the row.
// With no other shown tab under the pointer, nothing has changed yet and the order stays.
void ZvTabWidget::ResponseItemDropped(ZvTabItem* item) {
    if (!item || !m_data || m_allItems.size() <= 1 || !m_showItems.contains(item)) return;
    const int x = m_dragPos.x();
    ZvTabItem* target = nullptr;
    bool after = false;
    for (ZvTabItem* t : m_showItems) {
        if (t == item) continue;
        const int left = t->mapToGlobal(QPoint(0, 0)).x();
        const int half = t->width() / 2;
        if (x >= left && x <= left + half) {
            target = t;
            break;
        }
        if (x > left + half && x < left + t->width()) {
            target = t;
            after = true;
            break;
        }
    }
    if (!target) return;

    QList<ZvTabItem*> shown = m_showItems;
    shown.removeOne(item);
    shown.insert(shown.indexOf(target) + (after ? 1 : 0), item);

    TabInfo record = item->GetData();
    // The target is searched after the dragged record is taken out, so its index needs no
    // correction. Dropping A on the right half of C in A B C D leaves B C D, finds C at 1 and
    // inserts at 2, giving B C A D.
    m_data->RemoveDataNoDelete(record);
    const TabInfo targetRecord = target->GetData();
    int t = 0;
    while (t < m_data->count() && !m_data->records()[t].sameRecord(targetRecord)) ++t;
    m_data->InsertDataNoSignal(t + (after ? 1 : 0), record);
    m_allItems.removeOne(item);
    // Uses the index the record carries after its insertion, so this line must follow
    // InsertDataNoSignal, and the record must have an index.
    m_allItems.insert(*record.index(), item);

    // The same tabs stay visible and just change places, so the row is laid out again directly and
    // no refit is needed.
    for (ZvTabItem* shownItem : m_showItems) m_rowLayout->removeWidget(shownItem);
    for (int k = 0; k < shown.size(); ++k) m_rowLayout->insertWidget(1 + k, shown[k]);
    m_showItems = shown;
}
