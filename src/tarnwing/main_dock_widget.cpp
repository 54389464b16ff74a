/*
 * Wraps one container of dockable panels in a widget and finds panels by title for its callers.
 * Layouts are kept in an INI file: a layout's name is a group holding the window geometry and the
 * docking state as XML, and a separate list holds the names of the user's layouts. Saving goes
 * through writeLayout and SaveDockState, restoring through restoreStateFromXml, which hands
 * Container elements to the container. The methods that change the file check that it is writable
 * before setting a value, and sync at the end so that a failed write is noticed.
 */
#include "zelvara/tarnwing/main_dock_widget.hpp"

#include "zelvara/tarnwing/container_widget.hpp"
#include "zelvara/tarnwing/icon_title_widget.hpp"

#include <QCloseEvent>
#include <QDebug>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

// Shared by every widget of the process and never reset: unique names run on across widgets.
int sectionCounter = 1;

// Key of the list of names. Layouts are groups on the same level of the file, so no layout may be
// called this.
const char* const groupsKey = "groups";
const char* const rootElement = "QtAdvancedDockingSystem";
const QString freeNamePrefix = QStringLiteral("自定义布局-");

bool isBuiltInLayout(const QString& name) {
    return name == QStringLiteral("默认布局") || name == QStringLiteral("简洁布局") || name == QStringLiteral("两列布局");
}

// A name that would write into another layout's group or over the list of names.
bool isUnsafeLayoutName(const QString& name) {
    return name.isEmpty() || name.contains('/') || name.contains('\\') || name == QLatin1String(groupsKey);
}

// The file opened for a change: false, with nothing to be written, when it cannot be written.
bool openForWrite(const QSettings& settings, const char* operation) {
    if (!settings.isWritable()) {
        qDebug() << operation << "layout file is not writable" << settings.fileName();
        return false;
    }
    return true;
}

bool syncWritten(QSettings& settings, const char* operation) {
    // Without an explicit sync the values would reach the file later, after the caller had already
    // given its result, and status() could not yet report a failed write.
    settings.sync();
    // A format error only says some lines were read loosely; they are written back as read.
    if (settings.status() == QSettings::AccessError) {
        qDebug() << operation << "can not write layout file" << settings.fileName();
        return false;
    }
    return true;
}

}  // namespace

// The parent argument is ignored, so the widget starts as a window of its own. The container has
// no parent until the layout takes it in below.
MainDockWidget::MainDockWidget(QWidget*) : QWidget(nullptr), container(new ContainerWidget()) {
    connect(container, &ContainerWidget::activeTabChanged, this, &MainDockWidget::onActiveTabChanged);
    connect(container, &ContainerWidget::sectionContentVisibilityChanged, this,
            &MainDockWidget::onSectionContentVisibilityChanged);
    connect(container, &ContainerWidget::sigSectionTilteClicked, this, [this](const QString& title) {
        SetActiveTab(title);
        emit SigClickedContent(title);
    });
    connect(container, &ContainerWidget::sigToFloatWidget, this, &MainDockWidget::sigToFloatWidget);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);
    resize(800, 600);

    QFile sheet(":/ads/stylesheets/default-ubuntu.css");
    if (sheet.open(QIODevice::ReadOnly)) setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

MainDockWidget::~MainDockWidget() = default;

SectionContent::RefPtr MainDockWidget::contentByTitle(const QString& title) const {
    for (const SectionContent::RefPtr& sc : container->contents())
        if (sc->title() == title) return sc;
    return {};
}

SectionWidget* MainDockWidget::AddDockWidgetContent(QWidget* content, const QString& title, SectionWidget* section,
                                                    DropArea area) {
    if (title.isEmpty()) {
        qDebug() << " can not creat null titleName";
        return section;
    }
    if (titleMap.contains(title)) {
        qDebug() << " can not creat titleName with already used";
        return section;
    }
    auto* titleWidget = new IconTitleWidget(QIcon(), title);
    const SectionContent::RefPtr sc = SectionContent::newSectionContent(
        QStringLiteral("sec%1").arg(sectionCounter), container, titleWidget, content);
    if (!sc) {
        qDebug() << "AddDockWidgetContent: panel refused" << title;
        // No panel took the title widget over, so it has to be deleted here; the content widget
        // stays with the caller.
        delete titleWidget;
        return section;
    }
    sc->setTitle(title);
    SectionWidget* result = container->addSectionContent(sc, section, area);
    if (!result) {
        // The panel's QPointer to the title widget becomes null with this delete, so the panel's
        // destructor does not delete it a second time.
        delete titleWidget;
        return section;
    }
    // The panel is looked up by title when the signal comes; capturing the shared pointer would
    // keep the panel alive as long as the connection.
    connect(titleWidget, &IconTitleWidget::hidePannalSiganl, this, [this](const QString& hidden) {
        if (const SectionContent::RefPtr panel = contentByTitle(hidden)) emit SighidePannal(panel);
    });
    // The counter moves on only after success: if sec5 is refused, the next panel is tried as sec5
    // again.
    titleMap.insert(title, sectionCounter);
    ++sectionCounter;
    return result;
}

void MainDockWidget::SetContentVisible(bool visible, QString title) {
    const SectionContent::RefPtr sc = contentByTitle(title);
    if (!sc) {
        qDebug() << "SetContentVisible" << " can't find SectionContent by titlename";
        return;
    }
    if (visible)
        container->showSectionContent(sc);
    else
        container->hideSectionContent(sc);
}

void MainDockWidget::SetActiveTab(const QString& title) {
    const SectionContent::RefPtr sc = contentByTitle(title);
    // For an unknown title sc is null and indexOfContent gives -1 in each section, so all tabs
    // lose the active look while the current panels stay current.
    for (SectionWidget* section : container->sections()) {
        const int index = section->indexOfContent(sc);
        if (index >= 0)
            section->setCurrentIndex(index);
        else
            section->setAllTabNoFocus();
    }
}

QStringList MainDockWidget::GetAllHideWindowName() {
    QStringList names;
    // Hidden panels come from two places: first those the container keeps hidden, then floating
    // ones whose window is not flagged as shown.
    for (const HiddenSectionItem& item : container->hiddenSectionContents()) names.append(item.data->title());
    for (FloatingWidget* floating : container->floatings())
        if (!floating->isShownFlag()) names.append(floating->content()->title());
    return names;
}

bool MainDockWidget::GetTitleIsFloatWidget(const QString& title) {
    const QList<FloatingWidget*> floatings = container->floatings();
    return std::any_of(floatings.cbegin(), floatings.cend(),
                       [&title](const FloatingWidget* f) { return f->content()->title() == title; });
}

void MainDockWidget::HideAllFloatWidget() {
    for (FloatingWidget* floating : container->floatings()) floating->hide();
}

void MainDockWidget::TestFlag() { container->restoreFirstOpenFloating(); }

// The flag is ignored because the tab that loses the active state needs its look refreshed as much
// as the one that gains it. Title widgets of another type are passed over.
void MainDockWidget::onActiveTabChanged(SectionContent::RefPtr sc, bool) {
    if (!sc) return;
    if (auto* title = qobject_cast<IconTitleWidget*>(sc->titleWidget())) title->polishUpdate();
}

void MainDockWidget::onSectionContentVisibilityChanged(SectionContent::RefPtr sc, bool visible) {
    if (!visible && sc) emit SigClickedHide(sc->title());
}

void MainDockWidget::onActionAddSectionContentTriggered() {}

void MainDockWidget::closeEvent(QCloseEvent*) {}

QByteArray MainDockWidget::SaveDockState() const {
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(false);
    w.writeStartDocument();
    w.writeStartElement(rootElement);
    w.writeAttribute("Version", "1");
    w.writeAttribute("UserVersion", "1");
    w.writeAttribute("Containers", "1");
    container->saveContainerState(w);
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

bool MainDockWidget::restoreStateFromXml(const QByteArray& state) {
    if (state.isEmpty()) return false;
    QXmlStreamReader r(state);
    // When the input has no start element the name stays empty, and the root check below turns it
    // down.
    r.readNextStartElement();
    if (r.name() != QLatin1String(rootElement)) {
        qDebug() << "not QtAdvancedDockingSystem" << r.name() << state;
        return false;
    }
    int index = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement() || r.name() != QLatin1String("Container")) continue;
        // The index counts Container elements from 0. A failure ends the restore at once, and what
        // was done for earlier elements is not undone here.
        if (!container->restoreContainerState(index, r)) {
            qDebug() << "restoreContainerState faild ";
            return false;
        }
        ++index;
    }
    // A document cut short or garbled after its last whole container is not a restored state.
    if (r.hasError()) {
        qDebug() << "restoreStateFromXml: malformed state" << r.errorString();
        return false;
    }
    return true;
}

void MainDockWidget::writeLayout(QSettings& settings, const QString& name, const QByteArray& outerGeometry,
                                 bool storeEmptyOuter) const {
    // With storeEmptyOuter an empty value is written too, which replaces the outer geometry left
    // by an earlier save under the same name.
    if (storeEmptyOuter || !outerGeometry.isEmpty()) settings.setValue(name + "/OuterGeometry", outerGeometry);
    settings.setValue(name + "/Geometry", saveGeometry());
    settings.setValue(name + "/DockingState", SaveDockState());
}

bool MainDockWidget::saveCustomLayout(const QString& name, const QString& iniPath, const QByteArray& outerGeometry) {
    if (name.isEmpty() || isBuiltInLayout(name)) return false;
    if (isUnsafeLayoutName(name)) {
        qDebug() << "saveCustomLayout" << "layout name not allowed" << name;
        return false;
    }
    QSettings settings(iniPath, QSettings::IniFormat);
    QStringList groups = settings.value(groupsKey).toStringList();
    // Both places are checked because saveLastUserLayout writes a group without listing its name;
    // saving under that name here would overwrite the stored layout.
    if (settings.childGroups().contains(name) || groups.contains(name)) {
        qDebug() << "saveCustomLayout" << "groupname is exsit";
        return false;
    }
    if (!openForWrite(settings, "saveCustomLayout")) return false;
    groups.append(name);
    settings.setValue(groupsKey, groups);
    writeLayout(settings, name, outerGeometry, false);
    return syncWritten(settings, "saveCustomLayout");
}

// Writes straight over the group of that name and does not add the name to the list, so repeated
// calls keep only the latest layout and getAllLayoutName does not learn of it.
void MainDockWidget::saveLastUserLayout(const QString& name, const QString& iniPath, const QByteArray& outerGeometry) {
    QSettings settings(iniPath, QSettings::IniFormat);
    if (!openForWrite(settings, "saveLastUserLayout")) return;
    writeLayout(settings, name, outerGeometry, true);
    syncWritten(settings, "saveLastUserLayout");
}

// For a name that is not in the file the values read are empty: the geometry stays as it is, the
// result is false, and the names of hidden panels are still sent. The outer geometry, when stored,
// is sent whether or not the docking state could be restored.
bool MainDockWidget::restoreCustomLayout(const QString& name, const QString& iniPath) {
    QSettings settings(iniPath, QSettings::IniFormat);
    restoreGeometry(settings.value(name + "/Geometry").toByteArray());
    // The stored bytes as they are: no text conversion, so any locale restores the same.
    const bool restored = restoreStateFromXml(settings.value(name + "/DockingState").toByteArray());
    const QByteArray outer = settings.value(name + "/OuterGeometry").toByteArray();
    if (!outer.isEmpty()) emit SigRestoreMainWindow(outer);
    emit SigGetHideWindow(GetAllHideWindowName());
    return restored;
}

bool MainDockWidget::updateLayoutName(const QString& oldName, const QString& newName, const QString& iniPath) {
    if (isUnsafeLayoutName(newName) || isUnsafeLayoutName(oldName) || isBuiltInLayout(newName)) {
        qDebug() << "updateLayoutName" << "layout name not allowed" << newName;
        return false;
    }
    QSettings settings(iniPath, QSettings::IniFormat);
    QStringList groups = settings.value(groupsKey).toStringList();
    if (settings.childGroups().contains(newName) || groups.contains(newName)) {
        qDebug() << "updateLayoutName" << "groupname is exsit";
        return false;
    }
    // The new name takes the old one's place in the list: renaming B to D in A, B, C gives A, D,
    // C.
    const qsizetype at = groups.indexOf(oldName);
    if (at < 0) {
        qDebug() << "updateLayoutName" << "no such layout" << oldName;
        return false;
    }
    if (!openForWrite(settings, "updateLayoutName")) return false;
    groups[at] = newName;
    settings.setValue(groupsKey, groups);
    // QSettings cannot rename a group, so the state is read from the old group and written to the
    // new one.
    settings.beginGroup(oldName);
    const QVariant geometry = settings.value("Geometry");
    const QByteArray state = settings.value("DockingState").toByteArray();
    settings.endGroup();
    settings.beginGroup(newName);
    settings.setValue("Geometry", geometry.toByteArray());
    settings.setValue("DockingState", state);
    settings.endGroup();
    settings.remove(oldName);
    return syncWritten(settings, "updateLayoutName");
}

bool MainDockWidget::removeLayoutName(const QString& name, const QString& iniPath) {
    QSettings settings(iniPath, QSettings::IniFormat);
    QStringList groups = settings.value(groupsKey).toStringList();
    // The name must be both a group and a list entry, so a layout written by saveLastUserLayout
    // alone is not removed here. An empty name must not get through, since QSettings::remove with
    // an empty key clears every setting.
    if (name.isEmpty() || !settings.childGroups().contains(name) || !groups.contains(name)) return false;
    if (!openForWrite(settings, "removeLayoutName")) return false;
    groups.removeOne(name);
    settings.setValue(groupsKey, groups);
    settings.remove(name);
    return syncWritten(settings, "removeLayoutName");
}

QStringList MainDockWidget::getAllLayoutName(const QString& iniPath) {
    QSettings settings(iniPath, QSettings::IniFormat);
    return settings.value(groupsKey).toStringList();
}

QString MainDockWidget::generateLayoutName(const QString& iniPath) {
    const QStringList groups = getAllLayoutName(iniPath);
    // The prefix is escaped so that it matches literally. The pattern is not anchored, so a longer
    // name that contains the prefix and digits counts as well.
    const QRegularExpression pattern(QRegularExpression::escape(freeNamePrefix) + "(\\d+)");
    QList<int> numbers;
    for (const QString& name : groups) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (m.hasMatch()) numbers.append(m.captured(1).toInt(nullptr, 10));  // 0 when out of int range
    }
    if (numbers.isEmpty()) return freeNamePrefix + "01";
    // Sorting lets one pass find the lowest free number: 4, 1, 2 becomes 1, 2, 4, the candidate
    // climbs to 3, and 4 ends the loop, giving 03.
    std::sort(numbers.begin(), numbers.end());
    // Numbers below the candidate (0 for an unreadable one, repeats) are passed over, so the
    // name given back is never one already in the list.
    int n = 1;
    for (int number : numbers) {
        // With 1, 1, 2 the second 1 is below the candidate 2 and is skipped; stopping there would
        // give 02, which is taken.
        if (number < n) continue;
        if (number != n) break;
        ++n;
    }
    // At least two digits, padded with zeros: 7 becomes 07, while 100 stays 100.
    return freeNamePrefix + QStringLiteral("%1").arg(n, 2, 10, QChar('0'));
}
