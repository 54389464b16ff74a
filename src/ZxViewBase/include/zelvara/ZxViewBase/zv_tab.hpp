/*
 * Shows open documents as a strip of tabs of which a run is laid out at a time, with a searchable
 * list of tabs beside it. ZvTab and its ZvTabWidget both hold a pointer to a ZvTabData, so the
 * records are shared between facade and strip. User actions travel upwards as signals, from an
 * item to the strip and from the strip to ZvTab, mostly carrying a TabInfo or a name. The strip
 * keeps one list of its items and a second one of those now shown, and both must be kept in step
 * when tabs are added, removed, moved or resized.
 */
#pragma once
// The tab strip: tab items, the searchable tab list, the strip with its overflow and dragging, the
// placeholder that takes dropped files, and the facade ZvTab that owners use.

#include "zelvara/ZxViewBase/zv_tab_data.hpp"

#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

class CustomAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QShortcut;
class QVBoxLayout;
class QFrame;
class ZvMenu;
class ZxInputBox;
class ZxWidgetHeader;
class Zx_ToolTipWidget;

// The type goes from ZvTab to the strip's constructor, and the row height and icon size are looked
// up by it in GetItemHeight and GetIconSize.
enum SelfDefineType : int {
    DefaultType = 0,
    DataInExcelType = 1,
    DataInMatType = 2,
    DataInDataType = 3,
    ZelvqflowType = 4,
};

// Row height of the most recently built strip; new tab items size their drop markers by it.
extern int g_height;

// Serves both as a tab in the strip and as a row of ZvTabList, so a change to its look, size or
// signals affects both places.
class ZvTabItem : public QPushButton {
    Q_OBJECT

public:
    enum Button : int { CloseButton = 0 };

    explicit ZvTabItem(QWidget* parent = nullptr, TabInfo info = TabInfo(), bool fixedWidth = false);
    ~ZvTabItem() override;

    // Replaces the stored record and nothing else: the title, icon and tooltip on screen stay as
    // they were until they are changed through the other calls.
    void SetData(TabInfo info) { m_info = info; }
    const TabInfo& GetData() const { return m_info; }
    void Init(TabInfo info, bool fixedWidth);
    void SetBaseConfig(bool fixedWidth);
    void RealTimeChangeItemWidthForTitle();
    void SetItemFixedHeight(int height, int iconSize);
    void SetTitleButtonFixedHeight(int height);
    // The title, icon and close buttons are child widgets that receive the mouse events over them
    // first, so a filter on the item alone would miss those events.
    void SetInstallFilter(QObject* filter);
    // No matching setter turns the menu back on.
    void SetNoMenu() { m_noMenu = true; }
    void HideButton(Button button);
    void SetCloseBtnNormalStyle(bool visible);
    void ShowLeftRight(bool left);
    void HideLeftRight();
    void ChangeIcon(QIcon icon);
    void ChangeText(QString text, QString hoverTitle);
    // Sets which entries the context menu offers for the current title.
    void UpdateMenuState();

    QPushButton* titleButton() const { return m_title; }
    QPushButton* iconButton() const { return m_icon; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* leftMarker() const { return m_leftButton; }
    QPushButton* rightMarker() const { return m_rightButton; }
    QLineEdit* lineEdit() const { return m_lineEdit; }
    // The pointer starts null, and this getter, unlike those above, is not const and may build the
    // menu on request. Use it instead of reading m_menu directly.
    ZvMenu* menu();
    // The entry with this (untranslated) text, or null when the menu does not hold it.
    CustomAction* action(const QString& text);
    Zx_ToolTipWidget* tipWidget();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void CloseButtonClicked(TabInfo info);
    void ExchangeClicked(TabInfo info);
    void OpenDir(QString path);
    // The item travels with the two names so that the strip can find the tab without a search by a
    // name that has just changed. The strip's own signal of the same name drops the pointer, and
    // owners get the names alone.
    void RenameFinished(QString oldname, QString newname, ZvTabItem* item);
    // Gives the direction of the change and no size. The strip's ResponseItemWidthChanged takes
    // the same flag: a narrower tab may leave room for another one, a wider tab may push one out
    // of the row.
    void ItemWidthChangedSmaller(bool isSmaller);
    void NewCopyVarSignal(QString itemName);
    void CloseAllWithOneSignal(QString title);
    void CloseAllItemSignal();

private slots:
    void ResponseCloseButtonClicked();
    void ResponseRename();
    void EmitCloseButtonClicked();
    void ResponseExchangeClicked();
    void ResponseCopyPath();
    void ResponseOpenPath();
    void ResponseLineEditFinished();
    void ResponseDuplicatePath();
    void ResponsecloseAllWithOnePath();
    void ResponseCloseAllPath();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetUi();
    void SetStyle();
    void SetMenu();
    void SignalAndSlots();
    bool hasIcon() const;
    void setTipText(const QString& text);

    // The record is a copy, but the text and icon cells it points at are shared, so they must live
    // as long as the item reads them.
    TabInfo m_info;
    QHBoxLayout* m_layout = nullptr;
    QPushButton* m_leftButton = nullptr;
    QPushButton* m_icon = nullptr;
    QPushButton* m_title = nullptr;
    QLineEdit* m_lineEdit = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_rightButton = nullptr;
    ZvMenu* m_menu = nullptr;
    CustomAction* m_closeAction = nullptr;
    CustomAction* m_renameAction = nullptr;
    CustomAction* m_copyPathAction = nullptr;
    CustomAction* m_openPathAction = nullptr;
    CustomAction* m_duplicateAction = nullptr;
    CustomAction* m_closeOthersAction = nullptr;
    CustomAction* m_closeAllAction = nullptr;
    Zx_ToolTipWidget* m_tipWidget = nullptr;
    bool m_noMenu = false;
    // The title the menu's entries are chosen by: the one the tab was made with.
    QString m_menuTitle;
    QString m_tipText;
    // The title from before a rename, still needed once the edit field holds the new text, because
    // RenameFinished reports both names.
    QString m_oldTitle;
    QString m_oldBaseName;
    int m_lastWidth = 0;
    // The close button's look last applied: -1 none yet, 0 clear, 1 visible.
    int m_closeLook = -1;
};

class ZvTabList : public QWidget {
    Q_OBJECT

public:
    explicit ZvTabList(QWidget* parent = nullptr, QList<TabInfo> list = {}, SelfDefineType type = DefaultType);

    void Init(QList<TabInfo> list) { SetList(std::move(list)); }
    // The records point at text and icon cells that the caller keeps, as SearchableDecorator does
    // in its cells_. Those cells must stay alive until the next SetList replaces the rows.
    void SetList(QList<TabInfo> list);
    QString GetSearchText() const;
    void SetFoucusToSearch();
    void SetWarningText(QString text);
    void SetWarningTextShow(bool show);

    ZxInputBox* searchBox() const { return m_search; }
    QPushButton* warningButton() const { return m_warningButton; }
    QScrollArea* scrollArea() const { return m_scroll; }
    const QList<ZvTabItem*>& rows() const { return m_rows; }

signals:
    void Clicked(TabInfo info);

public slots:
    void ResponseSearchLineEdit(QString searchText);
    void ResponseClicked();

protected:
    // Qt also delivers this event when the focus moves from the list to one of its own children,
    // such as the search box, so losing the focus here does not by itself mean that the user has
    // left the list.
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetUi();
    void SetStyle();
    void SetWidgetBaseConfig();
    void SignalAndSlots();

    SelfDefineType m_type;
    QFrame* m_allWidget = nullptr;
    ZxInputBox* m_search = nullptr;
    QPushButton* m_warningButton = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_itemWidget = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QList<ZvTabItem*> m_rows;
};

// The area shown while no tab is open; reports the local paths of files dropped on it.
class CustomCentrolWidget : public QWidget {
    Q_OBJECT

public:
    explicit CustomCentrolWidget(QWidget* parent = nullptr);

signals:
    void notifyOpenPaths(QList<QString> paths);

protected:
    // Qt sends the move and drop events of a drag just to a widget that accepts drops and has
    // accepted this enter event, so the three handlers have to agree on what they take.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

class ZvTabWidget : public QWidget {
    Q_OBJECT

public:
    ZvTabWidget(QWidget* parent, ZvTabData* data, SelfDefineType type);
    ~ZvTabWidget() override;

    static int GetItemHeight(SelfDefineType type);
    static int GetIconSize(SelfDefineType type);
    int GetParentWidth() const;
    void SetIconFixedSize(int size, int iconSize);
    void AddTopLine();
    void HideTabHead();
    void HideAddButton();
    void HideHideButton();
    void SetNoMenu() { m_noMenu = true; }
    void SetMenuStyle(QMenu*) {}
    void SetDownBtnPressedStyle(bool pressed);
    int CurrentShowTabWidth() const;
    bool IsSmallerThanParentWidth() const;
    // This and the next test ask about a tab just outside the shown run, one on each side, so the
    // run can be checked before it is extended in either direction.
    bool IsLargerThanParentWidthWithNextTab() const;
    bool IsLargerThanParentWidthWithFrontTab() const;
    void checkButtonWidth();
    void RefrushSmallerTab();
    void RefrushBiggerTab();
    void RecursionRemoveLastItem();
    void FillTabWidgetWithFrontOrBackItem();
    void SetItemChecked(ZvTabItem* item);
    void ExchangedCentralWidget(TabInfo info);
    TabInfo GetCurrentHighLightTabInfo() const;
    void ChangeIcon(TabInfo info, QIcon icon);
    void ChangeInfoText(TabInfo info, QString text, QString hoverTitle);
    // Clears every item because a drag passes over several tabs and a marker may still be showing
    // on an earlier one.
    void HideAllLeftRight();
    void updateGhostBox(const QPoint& point);

    const QList<ZvTabItem*>& allItems() const { return m_allItems; }
    // The items laid out in the row, a part of allItems(). Code that must reach each open tab has
    // to use allItems().
    const QList<ZvTabItem*>& showItems() const { return m_showItems; }
    ZvTabItem* currentItem() const { return m_currentItem; }
    QWidget* content() const { return m_content; }
    QWidget* row() const { return m_tabWidget; }
    QPushButton* downButton() const { return m_down; }
    QPushButton* addButton() const { return m_add; }
    ZxWidgetHeader* hideButton() const { return m_hideButton; }
    ZvTabList* tabList() const { return m_List; }
    ZvMenu* menu() const { return m_menu; }
    QLabel* ghostLabel() const { return m_ghostLabel; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void AddButtonClicked();
    void CloseButtonClicked(TabInfo info);
    void InsertInfo(int id, TabInfo info);
    void ChangeTabItem(TabInfo info);
    void HideSignal();
    void OpenPath(QString path);
    void NewScript();
    void NewFunction();
    void RenameFinished(QString oldname, QString newname);
    void NewCopyVarSignal(QString itemName);
    void CloseAllWithOneSignal(QString title);
    void CloseAllItemSignal();
    void TabFocusSignal(bool typeFocus);
    void OpenPathsList(QList<QString>);

public slots:
    void ResponseInsertTab(TabInfo infoOld, TabInfo infoNew);
    void ResponseAddTab(bool pushBack);
    void ResponseRemoveTab(TabInfo info);
    void ResponseAddButtonClicked();
    void ResponseRemoveButtonClicked(TabInfo info);
    void ResponseClicked(TabInfo info);
    void ResponseDownClicked();
    void ResponseListClicked(TabInfo info);
    void ResponseItemDropped(ZvTabItem* item);
    ZvTabItem* GetItemFromInfo(TabInfo info);
    void ResponseNewFunction();
    void ResponseCloseAll();
    void ResponseShortCutRemoveTab();
    void ResponseShortCutBackTab();
    void ResponseShortCutFrontTab();
    void OpenDir(QString path);
    void RenameFinishedSlot(QString oldname, QString newname, ZvTabItem* item);
    void ResponseItemWidthChanged(bool isSmaller);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SetUi(QWidget* parent);
    void Init(QWidget* parent, ZvTabData* data);
    void SetStyle();
    void SetMenu();
    void SignalAndSlots();
    void SetPlaceholder();
    // Creates the item of the record at `position` and shows it at the end of the run.
    void PlaceNewItem(int position, bool pushBack);
    // Meant to run once for each new item: Qt keeps duplicate connections, so a second pass would
    // make every signal of that item run its slot twice.
    void ConnectItem(ZvTabItem* item);
    // No TabRun is kept as a member; the run is worked out when it is asked for. It can describe
    // the row just as long as m_showItems is an unbroken stretch of m_allItems in the same order.
    TabRun CurrentRun() const;
    std::vector<int> ItemWidths() const;
    int PositionOf(const ZvTabItem* item) const;
    // Lays out exactly the items of `run`, in order, after the drop-down button.
    void ApplyRun(TabRun run);
    // Refits the row after a change of the given kind. CurrentRun and ItemWidths describe the row
    // as plain numbers, and ApplyRun puts a chosen run back on screen.
    void Fit(TabRunChange change);

    // Passed to the constructor and kept as a plain pointer, so the data must outlive the strip's
    // use of it.
    ZvTabData* m_data = nullptr;
    SelfDefineType m_type;
    QPushButton* m_down = nullptr;
    QPushButton* m_add = nullptr;
    QHBoxLayout* m_rowLayout = nullptr;
    ZxWidgetHeader* m_hideButton = nullptr;
    QWidget* m_tabWidget = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    ZvTabList* m_List = nullptr;
    QList<ZvTabItem*> m_allItems;
    QList<ZvTabItem*> m_showItems;
    // A plain pointer that does not notice deletion, so it must be moved to another item or set to
    // null before the current item goes away.
    ZvTabItem* m_currentItem = nullptr;
    // A QPointer because the page may be deleted elsewhere: it then turns null, and content()
    // returns null instead of a dangling pointer.
    QPointer<QWidget> m_content;
    QWidget* m_itemParent = nullptr;
    bool m_noMenu = false;
    int m_lastHeadWidth = 0;
    QPoint m_pressPos;
    // The pointer's last global position during a drag.
    QPoint m_dragPos;
    // Kept apart from the press position, since a press alone is not yet a drag and may still end
    // as a click.
    bool m_isDragging = false;
    QLabel* m_ghostLabel = nullptr;
    ZvMenu* m_menu = nullptr;
    CustomAction* m_newScriptAction = nullptr;
    CustomAction* m_newFunctionAction = nullptr;
    CustomAction* m_closeAllAction = nullptr;
    QShortcut* m_closeShortcut = nullptr;
    QShortcut* m_backShortcut = nullptr;
    QShortcut* m_frontShortcut = nullptr;
};

class ZvTab : public QWidget {
    Q_OBJECT

public:
    explicit ZvTab(QWidget* parent = nullptr, SelfDefineType type = DefaultType);
    ~ZvTab() override;

    void AddTab(TabInfo info);
    // Positions shift after a removal. Removing 1 and then 2 from tabs 0 to 3 takes out the
    // original tabs 1 and 3, so remove several from the highest index down.
    void RemoveTab(int index);
    void RemoveTab(TabInfo info);
    void RemoveTab(QString text);
    // Has its own name because an overload taking the hover title would have the same signature as
    // RemoveTab(QString). It can tell apart two tabs that show the same text.
    void RemoveTabWithHoverTitle(QString hoverTitle);
    TabInfo GetTabInfo(int index) const;
    QList<TabInfo> GetTabData() const;
    TabInfo GetCurrentHighLightTabInfo() const;
    void HighLightInfo(TabInfo info);
    void ChangeIcon(TabInfo info, QIcon icon);
    void ChangeInfoText(TabInfo info, QString text, QString hoverTitle);
    int GetTimeId();
    void SetIconFixedSize(int size, int iconSize);
    void AddTopLine();
    void HideTabHead();
    void HideAddButton();
    void SetNoMenu();
    void HideHideButton();

    ZvTabWidget* strip() const { return m_strip; }
    ZvTabData* data() const { return m_data; }

signals:
    // Several strip signals have another name here: AddButtonClicked is AddClicked,
    // CloseButtonClicked is CloseClicked, HideSignal is hidePannalSiganl, TabFocusSignal is
    // TabClickFocusSignal and OpenPathsList is DragOpenPathList. Search for both names when
    // following an event from the strip to its owner.
    void AddClicked();
    void CloseClicked(TabInfo info);
    void ChangeTabItem(TabInfo info);
    void hidePannalSiganl();
    void OpenPath(QString path);
    void NewScript();
    void NewFunction();
    void RenameFinished(QString oldname, QString newname);
    void NewCopyVarSignal(QString itemName);
    void CloseAllWithOneSignal(QString title);
    void CloseAllItemSignal();
    void TabClickFocusSignal(bool type);
    void DragOpenPathList(QList<QString>);

private slots:
    void ResponseAdd();
    void ResponseRemove(TabInfo info);
    void ResponseChangeTabItem(TabInfo info);
    void ResponseHideSignal();
    void ResponseOpenPath(QString path);
    void ResponseNewFunction();
    void ResponseRenameSlot(QString oldname, QString newname);

private:
    void Init(QWidget* parent, SelfDefineType type);
    void SignalAndSlots();

    ZvTabData* m_data = nullptr;
    ZvTabWidget* m_strip = nullptr;
};
