/*
 * Joins a tab strip and its data into one widget, and adds a plain widget that takes dropped
 * files. Calls that add or remove records go to the data, and calls that change the look go to the
 * strip. The strip's signals are passed on, many of them through a Response method that emits the
 * matching signal. Init has to create both parts before SignalAndSlots can connect them.
 */
#include "zelvara/ZxViewBase/zv_tab.hpp"

#include <QDebug>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

CustomCentrolWidget::CustomCentrolWidget(QWidget* parent) : QWidget(parent) { setAcceptDrops(true); }

void CustomCentrolWidget::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends the later move and drop events only if the enter event was accepted, so a drag
    // without URLs ends here.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CustomCentrolWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CustomCentrolWidget::dropEvent(QDropEvent* event) {
    QList<QString> paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // A URL that is not a local file gives an empty string, which still goes into the list.
        const QString path = url.toLocalFile();
        qDebug() << "Dragged file path: " + path;
        paths.append(path);
    }
    emit notifyOpenPaths(paths);
}

ZvTab::ZvTab(QWidget* parent, SelfDefineType type) : QWidget(parent) {
    Init(parent, type);
    SignalAndSlots();
}

// Left to the QWidget destructor, the strip would outlive m_data, whose pointer it was given.
ZvTab::~ZvTab() {
    // The strip first: its content widgets go with it, and the data then frees what is left.
    delete m_strip;
    m_strip = nullptr;
    delete m_data;
    m_data = nullptr;
}

void ZvTab::Init(QWidget* parent, SelfDefineType type) {
    m_data = new ZvTabData;
    m_strip = new ZvTabWidget(parent, m_data, type);
    connect(m_strip, &ZvTabWidget::OpenPathsList, this, &ZvTab::DragOpenPathList);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes this widget the strip's parent, in place of the one passed to its
    // constructor.
    layout->addWidget(m_strip);
}

void ZvTab::SignalAndSlots() {
    connect(m_strip, &ZvTabWidget::AddButtonClicked, this, &ZvTab::ResponseAdd);
    connect(m_strip, &ZvTabWidget::CloseButtonClicked, this, &ZvTab::ResponseRemove);
    connect(m_strip, &ZvTabWidget::ChangeTabItem, this, &ZvTab::ResponseChangeTabItem);
    connect(m_strip, &ZvTabWidget::HideSignal, this, &ZvTab::ResponseHideSignal);
    connect(m_strip, &ZvTabWidget::OpenPath, this, &ZvTab::ResponseOpenPath);
    connect(m_strip, &ZvTabWidget::NewFunction, this, &ZvTab::ResponseNewFunction);
    connect(m_strip, &ZvTabWidget::RenameFinished, this, &ZvTab::ResponseRenameSlot);
    connect(m_strip, &ZvTabWidget::NewCopyVarSignal, this, &ZvTab::NewCopyVarSignal);
    connect(m_strip, &ZvTabWidget::CloseAllWithOneSignal, this, &ZvTab::CloseAllWithOneSignal);
    connect(m_strip, &ZvTabWidget::CloseAllItemSignal, this, &ZvTab::CloseAllItemSignal);
    connect(m_strip, &ZvTabWidget::TabFocusSignal, this, &ZvTab::TabClickFocusSignal);
}

void ZvTab::ResponseAdd() { emit AddClicked(); }
void ZvTab::ResponseRemove(TabInfo info) { emit CloseClicked(info); }
void ZvTab::ResponseChangeTabItem(TabInfo info) { emit ChangeTabItem(info); }
void ZvTab::ResponseHideSignal() { emit hidePannalSiganl(); }
void ZvTab::ResponseOpenPath(QString path) { emit OpenPath(path); }
void ZvTab::ResponseNewFunction() { emit NewFunction(); }
void ZvTab::ResponseRenameSlot(QString oldname, QString newname) { emit RenameFinished(oldname, newname); }

// The record goes to the end whatever the flag says; the flag only travels on with AddDataSignal.
void ZvTab::AddTab(TabInfo info) { m_data->AddData(info, false); }
void ZvTab::RemoveTab(int index) { m_data->RemoveData(index); }
void ZvTab::RemoveTab(TabInfo info) { m_data->RemoveData(info); }
void ZvTab::RemoveTab(QString text) { m_data->RemoveData(text); }
void ZvTab::RemoveTabWithHoverTitle(QString hoverTitle) { m_data->RemoveTabWithHoverTitle(hoverTitle); }
// The destructor nulls m_data, so a call that comes late in the teardown gets an empty record.
TabInfo ZvTab::GetTabInfo(int index) const { return m_data ? m_data->GetTabInfo(index) : TabInfo(); }
QList<TabInfo> ZvTab::GetTabData() const { return m_data ? m_data->records() : QList<TabInfo>(); }

TabInfo ZvTab::GetCurrentHighLightTabInfo() const {
    const TabInfo current = m_strip->GetCurrentHighLightTabInfo();
    // Only the index is taken from the strip's record; the result is the one listed in the data.
    // Without a current tab it is empty.
    return current.index() ? m_data->GetTabInfo(*current.index()) : TabInfo();
}

// Takes the same path as a pick from the strip's list, so both have the same effect.
void ZvTab::HighLightInfo(TabInfo info) { m_strip->ResponseListClicked(info); }
void ZvTab::ChangeIcon(TabInfo info, QIcon icon) { m_strip->ChangeIcon(info, icon); }
void ZvTab::ChangeInfoText(TabInfo info, QString text, QString hoverTitle) {
    m_strip->ChangeInfoText(info, text, hoverTitle);
}
// Each call uses a number up. After three tabs have been added to new data it returns 4, and the
// next tab gets 5.
int ZvTab::GetTimeId() { return m_data->GetTimeId(); }
void ZvTab::SetIconFixedSize(int size, int iconSize) { m_strip->SetIconFixedSize(size, iconSize); }
void ZvTab::AddTopLine() { m_strip->AddTopLine(); }
void ZvTab::HideTabHead() { m_strip->HideTabHead(); }
void ZvTab::HideAddButton() { m_strip->HideAddButton(); }
void ZvTab::SetNoMenu() { m_strip->SetNoMenu(); }
void ZvTab::HideHideButton() { m_strip->HideHideButton(); }
