#pragma once

#include "zelvara/tarnwing/drop_area.hpp"
#include "zelvara/tarnwing/section_content.hpp"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

class ContainerWidget;
class SectionWidget;
class QCloseEvent;
class QSettings;

// The docking area of a main window: panels added, shown, hidden and activated by title, and
// named layouts kept in an ini file the caller chooses. Every layout operation opens the file
// afresh and syncs it before it returns; failures give false and a debug line, never a throw.
class MainDockWidget : public QWidget {
    Q_OBJECT
public:
    // The parent is not used: callers place the widget in a layout of theirs.
    explicit MainDockWidget(QWidget* parent = nullptr);
    ~MainDockWidget() override;

    // Docks the content as a panel titled by the title (unique within this widget) and returns
    // the section holding it; the given section when the title is empty or already taken.
    SectionWidget* AddDockWidgetContent(QWidget* content, const QString& title, SectionWidget* section,
                                        DropArea area);
    void SetContentVisible(bool visible, QString title);
    // The panel's tab becomes current in its section; every other section shows no active tab.
    void SetActiveTab(const QString& title);
    // Put-away panels, then floating windows that are closed.
    QStringList GetAllHideWindowName();
    bool GetTitleIsFloatWidget(const QString& title);
    // Hides the floating windows from view without marking them closed.
    void HideAllFloatWidget();
    void TestFlag();

    QByteArray SaveDockState() const;
    bool restoreStateFromXml(const QByteArray& state);

    bool saveCustomLayout(const QString& name, const QString& iniPath, const QByteArray& outerGeometry);
    void saveLastUserLayout(const QString& name, const QString& iniPath, const QByteArray& outerGeometry);
    bool restoreCustomLayout(const QString& name, const QString& iniPath);
    bool updateLayoutName(const QString& oldName, const QString& newName, const QString& iniPath);
    bool removeLayoutName(const QString& name, const QString& iniPath);
    QStringList getAllLayoutName(const QString& iniPath);
    // The first free name of the form "自定义布局-NN".
    QString generateLayoutName(const QString& iniPath);

signals:
    void SigClickedTitle(int type);
    void SighidePannal(::SectionContent::RefPtr content);
    void SigRestoreMainWindow(const QByteArray& rec);
    void SigGetHideWindow(QList<QString> titles);
    void SigClickedContent(const QString& name);
    void SigClickedHide(const QString& name);
    void sigToFloatWidget(const QString& name);

private slots:
    void onActiveTabChanged(::SectionContent::RefPtr sc, bool active);
    void onSectionContentVisibilityChanged(::SectionContent::RefPtr sc, bool visible);
    void onActionAddSectionContentTriggered();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SectionContent::RefPtr contentByTitle(const QString& title) const;
    void writeLayout(QSettings& settings, const QString& name, const QByteArray& outerGeometry,
                     bool storeEmptyOuter) const;

    QMap<QString, int> titleMap;
    ContainerWidget* container;
};
