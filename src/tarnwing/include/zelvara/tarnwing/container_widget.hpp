#pragma once

#include "zelvara/tarnwing/drop_area.hpp"
#include "zelvara/tarnwing/floating_widget.hpp"
#include "zelvara/tarnwing/section_content.hpp"
#include "zelvara/tarnwing/section_widget.hpp"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>

class DropOverlay;
class QSplitter;
class QXmlStreamReader;
class QXmlStreamWriter;

// A panel put away: where it was, so showing it puts it back there.
struct HiddenSectionItem {
    SectionContent::RefPtr data;
    int preferredSectionId = -1;
    int preferredSectionIndex = -1;
};

// The docking area: nested splitters of sections, the floating windows and the put-away panels.
class ContainerWidget : public QFrame {
    Q_OBJECT
public:
    explicit ContainerWidget(QWidget* parent = nullptr);
    ~ContainerWidget() override;

    // Every panel of the container (docked, floating or put away), in the order they were added.
    QList<SectionContent::RefPtr> contents() const { return m_contents; }
    SectionContent::RefPtr contentByName(const QString& uniqueName) const;
    QList<SectionWidget*> sections() const { return m_sections; }
    QList<FloatingWidget*> floatings() const { return m_floatings; }
    const QMap<int, HiddenSectionItem>& hiddenSectionContents() const { return m_hidden; }
    QSplitter* rootSplitter() const { return m_root; }
    SectionWidget* sectionOf(const SectionContent::RefPtr& content) const;
    FloatingWidget* floatingOf(const SectionContent::RefPtr& content) const;

    // Docks the panel into the section at the area (with no section: at the container's outer
    // edge) and returns the section holding it; null when the panel is refused.
    SectionWidget* addSectionContent(const SectionContent::RefPtr& content, SectionWidget* section = nullptr,
                                     DropArea area = CenterDropArea);
    // Moves a panel of the container into a floating window with the given global geometry (a
    // default size near the container when empty) and shows it.
    FloatingWidget* floatSectionContent(const SectionContent::RefPtr& content, const QRect& geometry = QRect());
    bool showSectionContent(const SectionContent::RefPtr& content);
    bool hideSectionContent(const SectionContent::RefPtr& content);
    bool isSectionContentVisible(const SectionContent::RefPtr& content) const;

    void saveContainerState(QXmlStreamWriter& writer) const;
    // Reads one "Container" element (the reader stands on its start); false, with nothing
    // changed, when the element is malformed. Panels the state does not name stay where they are;
    // names the container does not hold are passed over.
    bool restoreContainerState(int index, QXmlStreamReader& reader);
    // Shows again the floating windows the last restored state had open.
    void restoreFirstOpenFloating();

    // Dragging a panel: from a tab or from a floating window's title bar.
    void beginDrag(const SectionContent::RefPtr& content, const QPoint& globalPos);
    void dragMoveTo(const QPoint& globalPos);
    void endDrag(const QPoint& globalPos);
    bool isDragging() const { return !m_dragged.isNull(); }
    DropOverlay* sectionOverlay() const { return m_sectionOverlay; }
    DropOverlay* containerOverlay() const { return m_containerOverlay; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

signals:
    void activeTabChanged(const SectionContent::RefPtr& content, bool active);
    void sectionContentVisibilityChanged(const SectionContent::RefPtr& content, bool visible);
    void sigSectionTilteClicked(const QString& title);
    void sigToFloatWidget(const QString& title);

private:
    friend class SectionContent;
    friend class SectionWidget;
    friend class SectionTitleWidget;
    friend class FloatingWidget;
    struct StateNode;
    struct State;

    bool holds(const SectionContent::RefPtr& content) const;
    bool isPlaced(const SectionContent::RefPtr& content) const;
    SectionWidget* newSection();
    SectionWidget* dockAtOuterEdge(const SectionContent::RefPtr& content, DropArea area);
    SectionWidget* dockInSection(const SectionContent::RefPtr& content, SectionWidget* section, DropArea area);
    void detach(const SectionContent::RefPtr& content);
    void removeSection(SectionWidget* section);
    void collapse(QSplitter* splitter);
    void dropFloating(FloatingWidget* floating);
    SectionWidget* sectionAt(const QPoint& globalPos) const;
    void setRoot(QSplitter* root);
    bool moveWithinWindow(QWidget* widget, QWidget* to);
    // Tabs taken out during a restore, kept whole (title widget inside, already styled) for
    // the section their panel goes to next.
    SectionTitleWidget* takeLooseTab(const SectionContent::RefPtr& content);
    void dropLooseTabs();
    // A panel going to a floating window leaves its loose tab, title widget inside, hidden in
    // the container: docking again takes it back as it is, styled already, and the floating
    // window holds only the content widget.
    void parkTab(const SectionContent::RefPtr& content);
    bool parksTitle(const SectionContent::RefPtr& content) const;
    static bool parksTitleIn(const SectionContent::RefPtr& content, const SectionTitleWidget* tab);
    // The panel's parked tab goes away; the title widget leaves it unparented and hidden.
    void dropParkedTab(const SectionContent::RefPtr& content);
    void writeNode(QXmlStreamWriter& writer, QWidget* node, QMap<SectionWidget*, int>& ordinals) const;

    QList<SectionContent::RefPtr> m_contents;
    QList<SectionWidget*> m_sections;
    QList<FloatingWidget*> m_floatings;
    QMap<int, HiddenSectionItem> m_hidden;
    QHash<const SectionContent*, QPointer<SectionTitleWidget>> m_looseTabs;
    QStringList m_firstOpenFloating;
    QSplitter* m_root = nullptr;
    int m_nextSectionId = 1;
    SectionContent::RefPtr m_dragged;
    QPoint m_dragOffset;
    DropOverlay* m_sectionOverlay;
    DropOverlay* m_containerOverlay;
    QHash<const SectionContent*, QPointer<SectionTitleWidget>> m_parkedTabs;
    bool m_restoring = false;
};
