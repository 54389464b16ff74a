/*
 * Keeps a section's tabs, panels and stacked content widgets in step: one index names the same
 * panel in m_tabs, m_contents and the stack, and m_currentIndex selects the one shown. A tab turns
 * mouse input into a click, which makes its panel current, or a drag, which it passes to the
 * container. Panels move between sections through takeContent and addContent; with keepParents the
 * old tab waits among the container's loose tabs until another section picks it up or
 * releaseTakenTabs lets it go. Changes of the current panel are announced through the container's
 * activeTabChanged signal.
 */
#include "zelvara/tarnwing/section_widget.hpp"

#include "zelvara/tarnwing/container_widget.hpp"
#include "zelvara/tarnwing/icon_title_widget.hpp"

#include "sheet_background.hpp"

#include <QApplication>
#include <QBoxLayout>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyle>

SectionTitleWidget::SectionTitleWidget(const SectionContent::RefPtr& content, SectionWidget* section, QWidget* parent,
                                       bool active)
    : QFrame(parent), m_content(content), m_section(section), m_active(active) {
    setObjectName("sectionTitleWidget");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (QWidget* title = content->titleWidget()) {
        // Moving in polishes the title widget under this tab: it takes the tab's state first.
        if (auto* iconTitle = qobject_cast<IconTitleWidget*>(title)) iconTitle->setTabState(this, active);
        layout->addWidget(title);
        title->show();
    }
}

void SectionTitleWidget::setActiveTab(bool active) {
    if (m_active == active) return;
    m_active = active;
    // Style sheet rules on the activeTab property are evaluated when the widget is polished, so a
    // changed value shows only after polishing again.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void SectionTitleWidget::releaseTitleWidget(bool keepParent) {
    if (m_content) {
        // The title widget may already sit in another tab; then it is left alone.
        if (QWidget* title = m_content->titleWidget(); title && title->parentWidget() == this) {
            layout()->removeWidget(title);
            if (!keepParent) {
                title->hide();
                title->setParent(nullptr);
            }
        }
    }
    // Without content the mouse handlers no longer start a click or a drag from this tab.
    m_content.clear();
    m_pressed = m_dragging = false;
}

void SectionTitleWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange && m_parked) m_restyledWhileParked = true;
    QFrame::changeEvent(event);
}

void SectionTitleWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_content) return QFrame::mousePressEvent(event);
    m_pressed = true;
    m_dragging = false;
    m_pressGlobal = event->globalPosition().toPoint();
    event->accept();
}

void SectionTitleWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed || !m_content) return QFrame::mouseMoveEvent(event);
    const QPoint global = event->globalPosition().toPoint();
    ContainerWidget* container = m_section->containerWidget();
    if (!m_dragging) {
        // With a start distance of 10, a move by (6, 3) adds up to 9 and is still a click; (6, 4)
        // reaches 10 and starts the drag.
        if ((global - m_pressGlobal).manhattanLength() < QApplication::startDragDistance()) return;
        m_dragging = true;
        // The drag begins at the point of the press, not where the threshold was crossed;
        // dragMoveTo below then brings it to the pointer.
        container->beginDrag(m_content, m_pressGlobal);
    }
    container->dragMoveTo(global);
    event->accept();
}

void SectionTitleWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed) return QFrame::mouseReleaseEvent(event);
    const bool dragging = m_dragging;
    // The flags are cleared before the container is called, as the drop may hand this tab to
    // another section or retire it.
    m_pressed = m_dragging = false;
    ContainerWidget* container = m_section->containerWidget();
    event->accept();
    if (dragging) {
        // The drop may take this tab away; it is deleted later, so nothing of it is used after.
        container->endDrag(event->globalPosition().toPoint());
        return;
    }
    if (!m_content) return;
    // A reference of its own keeps the panel alive and its title readable even if a slot run by
    // setCurrentIndex makes this tab let go of it.
    const SectionContent::RefPtr content = m_content;
    m_section->setCurrentIndex(m_section->indexOfContent(content));
    emit container->sigSectionTilteClicked(content->title());
}

SectionWidget::SectionWidget(ContainerWidget* container)
    : QFrame(nullptr), m_container(container), m_uid(container->m_nextSectionId++) {
    setObjectName("sectionWidget");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabStrip = new QWidget(this);
    m_tabStrip->setObjectName("sectionTabStrip");
    m_tabsLayout = new QHBoxLayout(m_tabStrip);
    m_tabsLayout->setContentsMargins(0, 0, 0, 0);
    m_tabsLayout->setSpacing(0);
    // The stretch stays last, as tabs are inserted by index in front of it, and keeps them packed
    // at the start of the strip.
    m_tabsLayout->addStretch(1);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_tabStrip);
    layout->addWidget(m_stack, 1);
}

// The container may already be gone here: nothing of it is touched.
SectionWidget::~SectionWidget() = default;

bool SectionWidget::event(QEvent* event) {
    const bool done = QFrame::event(event);
    tarnwing_sheet::followBackground(this, event);
    return done;
}

void SectionWidget::paintEvent(QPaintEvent* event) {
    tarnwing_sheet::paintBackground(this);
    QFrame::paintEvent(event);
}

int SectionWidget::indexOfContent(const SectionContent::RefPtr& content) const {
    if (!content) return -1;
    for (int i = 0; i < m_contents.size(); ++i)
        if (m_contents[i] == content) return i;
    return -1;
}

SectionContent::RefPtr SectionWidget::currentContent() const {
    return m_currentIndex >= 0 && m_currentIndex < m_contents.size() ? m_contents[m_currentIndex]
                                                                     : SectionContent::RefPtr();
}

SectionTitleWidget* SectionWidget::tabAt(int index) const {
    return index >= 0 && index < m_tabs.size() ? m_tabs[index] : nullptr;
}

QRect SectionWidget::titleAreaGeometry() const { return m_tabStrip->geometry(); }

void SectionWidget::addContent(const SectionContent::RefPtr& content, int index, bool makeCurrent) {
    if (!content || indexOfContent(content) >= 0) return;
    if (index < 0 || index > m_contents.size()) index = m_contents.size();
    // The panel's tab from the section it left, styled already, moves here as it is.
    SectionTitleWidget* tab = m_container->takeLooseTab(content);
    if (tab && !m_container->moveWithinWindow(tab, m_tabStrip)) {
        // The title widget stays a child of the old tab only until the new tab's constructor takes
        // it over below. That happens before the deferred delete runs, which would otherwise
        // destroy the title widget with the old tab.
        tab->releaseTitleWidget(true);
        tab->hide();
        tab->deleteLater();
        tab = nullptr;
    }
    const bool moved = tab;
    if (tab) {
        tab->m_section = this;
        tab->m_pressed = tab->m_dragging = false;
    } else {
        // Made inside the strip in its final state, so the title widget is styled once, as it
        // moves in. Without makeCurrent the state may change before the section is done.
        tab = new SectionTitleWidget(content, this, m_tabStrip, makeCurrent);
    }
    m_tabs.insert(index, tab);
    m_contents.insert(index, content);
    m_tabsLayout->insertWidget(index, tab);
    // takeContent hid the tab when it left its former section.
    if (moved) tab->show();
    QWidget* widget = content->contentWidget();
    // A panel moving on from another section of the container keeps its styling.
    if (QWidget* from = widget->parentWidget(); from && from != m_stack)
        if (auto* section = qobject_cast<SectionWidget*>(from->parentWidget());
            section && section->m_stack == from && section->m_container == m_container)
            m_container->moveWithinWindow(widget, m_stack);
    m_stack->insertWidget(index, widget);
    widget->show();
    // Keeps the same panel current: with A, B and B current at 1, inserting C at 0 makes it 2.
    // Left at 1 it would name A, and setCurrentIndex would announce the wrong panel as
    // deactivated.
    if (m_currentIndex >= index) ++m_currentIndex;
    // The first panel of an empty section becomes current even when this was not asked for.
    if (makeCurrent || m_currentIndex < 0)
        setCurrentIndex(index);
    else
        updateTabs();
    // A tab taken back keeps its title widget's look from before; a restore brings every title
    // up to date once it is done.
    if (moved && !m_container->m_restoring)
        if (auto* title = qobject_cast<IconTitleWidget*>(content->titleWidget())) title->polishUpdate();
}

bool SectionWidget::takeContent(const SectionContent::RefPtr& content, bool keepParents) {
    const int index = indexOfContent(content);
    if (index < 0) return false;
    SectionTitleWidget* tab = m_tabs.takeAt(index);
    m_tabsLayout->removeWidget(tab);
    tab->hide();
    if (keepParents) {
        // The tab keeps its title widget and its parent; addContent of the next section finds it
        // through takeLooseTab.
        m_container->m_looseTabs.insert(content.data(), tab);
    } else {
        tab->releaseTitleWidget();
        tab->setParent(nullptr);
        tab->deleteLater();
    }
    if (QWidget* widget = content->contentWidget()) {
        m_stack->removeWidget(widget);
        widget->hide();
        if (!keepParents) widget->setParent(nullptr);
    }
    m_contents.removeAt(index);
    // Taking a panel in front of the current one only shifts the index; the same panel stays
    // current, so no signal is sent.
    if (index < m_currentIndex) {
        --m_currentIndex;
        updateTabs();
    } else if (index == m_currentIndex) {
        // The index is reset before the next panel is chosen. With A, B, C and B taken at 1, the
        // old index would now name C, and setCurrentIndex(1) would see no change and not announce
        // C. If the last panel goes, the one before it follows.
        m_currentIndex = -1;
        emit m_container->activeTabChanged(content, false);
        if (!m_contents.isEmpty()) setCurrentIndex(qMin(index, int(m_contents.size()) - 1));
    }
    return true;
}

void SectionWidget::releaseTakenTabs() {
    for (auto* tab : m_tabStrip->findChildren<SectionTitleWidget*>(Qt::FindDirectChildrenOnly))
        if (!m_tabs.contains(tab)) {
            // The title widget is let go first, or deleting the tab would delete it as a child.
            tab->releaseTitleWidget();
            tab->setParent(nullptr);
            tab->deleteLater();
        }
}

void SectionWidget::holdLayout(bool hold) {
    QLayout* l = layout();
    // Returns when the layout is already in the wanted state. Holds are not counted, so one
    // release ends them however often hold was asked for.
    if (l->isEnabled() != hold) return;
    l->setEnabled(!hold);
    // The disabled layout ignored the resizes in between, so the final size is applied by hand.
    if (!hold) l->setGeometry(contentsRect());
}

void SectionWidget::setCurrentIndex(int index) {
    if (index < 0 || index >= m_contents.size()) return;
    const SectionContent::RefPtr previous = currentContent();
    m_currentIndex = index;
    m_stack->setCurrentIndex(index);
    // This runs even when the index is unchanged, so choosing the current tab again brings back
    // the look that setAllTabNoFocus removed. The signals come after it, when index, stack and
    // tabs already agree, and are left out if the panel is the same.
    updateTabs();
    if (previous == m_contents[index]) return;
    if (previous) emit m_container->activeTabChanged(previous, false);
    emit m_container->activeTabChanged(m_contents[index], true);
}

// Changes the look only: m_currentIndex and the panel shown in the stack stay as they are.
void SectionWidget::setAllTabNoFocus() {
    for (SectionTitleWidget* tab : m_tabs) tab->setActiveTab(false);
}

void SectionWidget::updateTabs() {
    for (int i = 0; i < m_tabs.size(); ++i) m_tabs[i]->setActiveTab(i == m_currentIndex);
}
