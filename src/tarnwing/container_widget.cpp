/*
 * Arranges dockable panels inside one container as a tree of nested splitters whose leaves are
 * sections. A panel is found by searching the sections, then the floating windows, then the hidden
 * map. Moving one goes through detach, which takes it out of its present place and prunes emptied
 * sections and splitters, and then through dockInSection, dockAtOuterEdge or a new window. A drag
 * runs from beginDrag through dragMoveTo to endDrag, sharing m_dragged and the two overlays.
 * Splitter sizes are read before the tree changes and set again afterwards, because reparenting
 * disturbs them.
 */
#include "zelvara/tarnwing/container_widget.hpp"

#include "zelvara/tarnwing/drop_overlay.hpp"

#include "sheet_background.hpp"

#include <QDebug>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Center falls through to Vertical, so callers deal with it beforehand: dockAtOuterEdge turns it
// into Right, and dockInSection returns before asking.
Qt::Orientation orientationFor(DropArea area) {
    return area == LeftDropArea || area == RightDropArea ? Qt::Horizontal : Qt::Vertical;
}

// Center counts as appending, so a panel docked at the outer edge without a side lands at the end,
// as with Right.
bool appends(DropArea area) { return area == RightDropArea || area == BottomDropArea || area == CenterDropArea; }

int sum(const QList<int>& sizes) {
    int total = 0;
    for (int s : sizes) total += s;
    return total;
}

// Inserts a widget into a splitter and gives it an even share, the others keeping their ratios.
// Sizes are only set once the splitter has some: zero sizes would collapse its children.
void insertShared(QSplitter* splitter, int index, QWidget* widget) {
    const QList<int> before = splitter->sizes();
    const int total = sum(before);
    splitter->insertWidget(index, widget);
    widget->show();
    if (total <= 0) return;
    // With sizes {300, 100} and an insert at index 2, total is 400 and share is 133. The others
    // scale by 267/400 to 200 and 66, giving {200, 66, 133}; integer division may lose a pixel or
    // so.
    const int share = total / (before.size() + 1);
    QList<int> after;
    for (int s : before) after.append(s * (total - share) / total);
    after.insert(index, share);
    splitter->setSizes(after);
}

// A tab no section takes: the title widget leaves it unparented and hidden.
void discardTab(SectionTitleWidget* tab) {
    // The title widget must leave first, because a child still in the tab would be deleted with
    // it. deleteLater keeps the tab alive until control is back in the event loop.
    tab->releaseTitleWidget();
    tab->setParent(nullptr);
    tab->deleteLater();
}

}  // namespace

ContainerWidget::ContainerWidget(QWidget* parent) : QFrame(parent) {
    setObjectName("containerWidget");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // setRoot adds the splitter to layout(), so the layout has to be installed on this widget by
    // now.
    setRoot(new QSplitter(Qt::Horizontal));
    m_sectionOverlay = new DropOverlay(DropOverlay::SectionMode, this);
    m_containerOverlay = new DropOverlay(DropOverlay::ContainerMode, this);
}

bool ContainerWidget::event(QEvent* event) {
    // The base class handles the event first, and its result is returned whatever the background
    // helper does.
    const bool done = QFrame::event(event);
    tarnwing_sheet::followBackground(this, event);
    return done;
}

void ContainerWidget::paintEvent(QPaintEvent* event) {
    // The background goes first so that the frame is drawn on top of it.
    tarnwing_sheet::paintBackground(this);
    QFrame::paintEvent(event);
}

ContainerWidget::~ContainerWidget() {
    m_dragged.clear();
    m_hidden.clear();
    // The windows are deleted from a copy with the member already empty, so a change to
    // m_floatings during their destruction cannot disturb the iteration. m_contents gives up its
    // references last.
    const QList<FloatingWidget*> floatings = m_floatings;
    m_floatings.clear();
    qDeleteAll(floatings);
    m_parkedTabs.clear();
    m_sections.clear();
    m_contents.clear();
}

// Returns a null pointer when no panel has the name; with duplicates the earliest added one wins.
SectionContent::RefPtr ContainerWidget::contentByName(const QString& uniqueName) const {
    for (const SectionContent::RefPtr& sc : m_contents)
        if (sc->uniqueName() == uniqueName) return sc;
    return {};
}

bool ContainerWidget::holds(const SectionContent::RefPtr& content) const {
    return content && m_contents.contains(content);
}

// Placement is not cached: it is asked from the sections each time, so there is no second record
// to keep in step when a panel moves.
SectionWidget* ContainerWidget::sectionOf(const SectionContent::RefPtr& content) const {
    for (SectionWidget* section : m_sections)
        if (section->indexOfContent(content) >= 0) return section;
    return nullptr;
}

FloatingWidget* ContainerWidget::floatingOf(const SectionContent::RefPtr& content) const {
    for (FloatingWidget* floating : m_floatings)
        if (floating->content() == content) return floating;
    return nullptr;
}

// The content must not be null, since its uid is read once both searches fail.
bool ContainerWidget::isPlaced(const SectionContent::RefPtr& content) const {
    return sectionOf(content) || floatingOf(content) || m_hidden.contains(content->uid());
}

// A panel in a section counts as visible even when another tab is in front. For a window the shown
// flag decides, not the widget's own visibility.
bool ContainerWidget::isSectionContentVisible(const SectionContent::RefPtr& content) const {
    if (sectionOf(content)) return true;
    const FloatingWidget* floating = floatingOf(content);
    return floating && floating->isShownFlag();
}

// Makes a splitter the top of the tree. The previous root is only taken out of the layout, not
// deleted: dockAtOuterEdge nests it in the new root, and collapse deletes it.
void ContainerWidget::setRoot(QSplitter* root) {
    if (m_root == root) return;
    if (m_root) layout()->removeWidget(m_root);
    m_root = root;
    m_root->setObjectName("rootSplitter");
    m_root->setChildrenCollapsible(false);
    // The result can be ignored: if the short way is refused, addWidget below reparents the
    // splitter itself.
    if (m_root->parentWidget() && m_root->parentWidget() != this) moveWithinWindow(m_root, this);
    layout()->addWidget(m_root);
    m_root->show();
}

// Gives a widget of this container a new parent in it without QWidget::setParent, which would
// unpolish and polish the whole moved tree again under the style sheet. Here nothing the tree is
// styled by changes: both parents are unstyled parts of the container (splitters, the container,
// sections' stacks) under the same style. Trees holding native child windows take the full way.
bool ContainerWidget::moveWithinWindow(QWidget* widget, QWidget* to) {
    QWidget* from = widget->parentWidget();
    // Already being in place counts as success. False means nothing was changed, so the caller
    // must reparent another way or give the widget up, as parkTab does.
    if (!from || from == to) return from == to;
    if (from != this && !isAncestorOf(from)) return false;
    if (to != this && !isAncestorOf(to)) return false;
    // internalWinId only reports an existing native window, whereas winId would create one just by
    // being asked.
    if (from->style() != to->style() || widget->isWindow() || widget->internalWinId()) return false;
    for (const QWidget* child : widget->findChildren<QWidget*>())
        if (!child->isWindow() && child->internalWinId()) return false;
    widget->QObject::setParent(to);
    // The old place repaints with its parent's new layout, the new one here.
    widget->update();
    return true;
}

// Hands back a tab kept for this panel, or null when a new one is needed. Loose tabs are tried
// before parked ones, and the entry leaves its map either way, so a tab is handed out once.
SectionTitleWidget* ContainerWidget::takeLooseTab(const SectionContent::RefPtr& content) {
    SectionTitleWidget* tab = m_looseTabs.take(content.data());
    if (!tab) {
        tab = m_parkedTabs.take(content.data());
        if (!tab) return nullptr;
        // A parked tab is reused only if it missed no restyling and still holds the title widget.
        // The flags are cleared before it is either returned or discarded.
        const bool stale = tab->m_restyledWhileParked || !parksTitleIn(content, tab);
        tab->m_parked = tab->m_restyledWhileParked = false;
        if (stale) {
            discardTab(tab);
            return nullptr;
        }
        return tab;
    }
    // Only a tab still holding the panel's title widget: one that went to a window or lost its
    // parent has left it.
    if (tab->content() != content || !content->titleWidget() || content->titleWidget()->parentWidget() != tab)
        return nullptr;
    return tab;
}

// Keeps the tab of a panel that goes to a window, hidden, until the panel docks again. The tab
// must already be in m_looseTabs, so floatSectionContent calls this right after takeContent;
// without an entry nothing happens.
void ContainerWidget::parkTab(const SectionContent::RefPtr& content) {
    SectionTitleWidget* tab = m_looseTabs.take(content.data());
    if (!tab) return;
    // The tab moves under the container itself, because the section it came from may be removed
    // next and would delete its children with it.
    if (!parksTitleIn(content, tab) || !moveWithinWindow(tab, this)) {
        discardTab(tab);
        return;
    }
    tab->hide();
    tab->m_pressed = tab->m_dragging = false;
    tab->m_parked = true;
    tab->m_restyledWhileParked = false;
    // An earlier tab for the same panel is discarded before insert overwrites its entry, which
    // would otherwise lose track of it.
    if (SectionTitleWidget* earlier = m_parkedTabs.value(content.data()); earlier && earlier != tab) discardTab(earlier);
    m_parkedTabs.insert(content.data(), tab);
}

// The parent of the title widget is what counts: a tab whose title widget has moved elsewhere
// fails here even though it still names the content.
bool ContainerWidget::parksTitleIn(const SectionContent::RefPtr& content, const SectionTitleWidget* tab) {
    return tab && tab->content() == content && content->titleWidget() && content->titleWidget()->parentWidget() == tab;
}

bool ContainerWidget::parksTitle(const SectionContent::RefPtr& content) const {
    const SectionTitleWidget* tab = m_parkedTabs.value(content.data());
    return tab && tab->m_parked && parksTitleIn(content, tab);
}

void ContainerWidget::dropParkedTab(const SectionContent::RefPtr& content) {
    SectionTitleWidget* tab = m_parkedTabs.take(content.data());
    if (!tab) return;
    tab->m_parked = false;
    discardTab(tab);
}

void ContainerWidget::dropLooseTabs() {
    for (const QPointer<SectionTitleWidget>& tab : std::as_const(m_looseTabs)) {
        // The map holds QPointers, which become null when a tab was deleted elsewhere.
        if (!tab) continue;
        tab->releaseTitleWidget();
        tab->setParent(nullptr);
        tab->deleteLater();
    }
    m_looseTabs.clear();
}

SectionWidget* ContainerWidget::newSection() {
    auto* section = new SectionWidget(this);
    m_sections.append(section);
    return section;
}

// Adds a new panel or moves a known one. Returns the section now holding it, or null when the
// panel belongs to another container or lacks a title or content widget.
SectionWidget* ContainerWidget::addSectionContent(const SectionContent::RefPtr& content, SectionWidget* section,
                                                  DropArea area) {
    if (!content || content->containerWidget() != this || !content->titleWidget() || !content->contentWidget()) {
        qDebug() << "addSectionContent: refused panel";
        return nullptr;
    }
    // A section that is not in this container is treated as none, so the panel goes to the outer
    // edge.
    if (section && !m_sections.contains(section)) section = nullptr;
    if (area != TopDropArea && area != RightDropArea && area != BottomDropArea && area != LeftDropArea)
        area = CenterDropArea;
    if (holds(content)) {
        // A panel already in the wanted section stays as it is, whatever the area. This also means
        // detach below cannot empty and remove the target.
        if (section && section->indexOfContent(content) >= 0) return section;
        detach(content);
    } else {
        m_contents.append(content);
    }
    return section ? dockInSection(content, section, area) : dockAtOuterEdge(content, area);
}

SectionWidget* ContainerWidget::dockAtOuterEdge(const SectionContent::RefPtr& content, DropArea area) {
    SectionWidget* section = newSection();
    section->addContent(content);
    const Qt::Orientation wanted = orientationFor(area == CenterDropArea ? RightDropArea : area);
    // With at most one child the direction has no visible effect yet, so it can be switched
    // instead of adding a level.
    if (m_root->count() <= 1) m_root->setOrientation(wanted);
    if (m_root->orientation() == wanted) {
        insertShared(m_root, appends(area) ? m_root->count() : 0, section);
        return section;
    }
    // The new section spans the whole edge: the old arrangement moves one level down.
    QSplitter* old = m_root;
    // For example, a horizontal root holding A and B that gets a Top drop becomes the second child
    // of a new vertical root, with the new section first. The sizes of A and B are saved here and
    // restored after the move.
    const QList<int> oldSizes = old->sizes();
    auto* root = new QSplitter(wanted);
    setRoot(root);
    root->addWidget(old);
    // setRoot has given the name to the new root, and a nested splitter must not keep it.
    old->setObjectName(QString());
    old->show();
    old->setSizes(oldSizes);
    insertShared(root, appends(area) ? 1 : 0, section);
    return section;
}

// Center adds a tab to the target. A side takes half of the target's space, and its neighbours
// keep theirs, unlike insertShared, which shrinks all of them.
SectionWidget* ContainerWidget::dockInSection(const SectionContent::RefPtr& content, SectionWidget* target,
                                              DropArea area) {
    if (area == CenterDropArea) {
        target->addContent(content);
        return target;
    }
    // Looked up after any detach by the caller, because collapse may have given the target another
    // parent.
    auto* parent = qobject_cast<QSplitter*>(target->parentWidget());
    if (!parent) return dockAtOuterEdge(content, area);
    SectionWidget* section = newSection();
    section->addContent(content);
    const Qt::Orientation wanted = orientationFor(area);
    const int at = parent->indexOf(target);
    if (parent->count() == 1) parent->setOrientation(wanted);
    if (parent->orientation() == wanted) {
        QList<int> sizes = parent->sizes();
        // With sizes {401, 200} and a Right drop on the first, half is 200, and the result is
        // {201, 200, 200}: the target keeps the odd pixel.
        const int half = sizes.value(at) / 2;
        parent->insertWidget(appends(area) ? at + 1 : at, section);
        section->show();
        if (sum(sizes) > 0 && half > 0) {
            sizes[at] -= half;
            sizes.insert(appends(area) ? at + 1 : at, half);
            parent->setSizes(sizes);
        }
        return section;
    }
    // Split the target in two along the other direction, in a splitter taking its place.
    const QList<int> sizes = parent->sizes();
    // The extent is measured before replaceWidget takes the target out of its place.
    const int extent = wanted == Qt::Horizontal ? target->width() : target->height();
    auto* split = new QSplitter(wanted);
    split->setChildrenCollapsible(false);
    parent->replaceWidget(at, split);
    split->addWidget(target);
    split->insertWidget(appends(area) ? 1 : 0, section);
    // replaceWidget leaves the target without a parent, which hides it, so it is shown again
    // explicitly.
    target->show();
    section->show();
    split->show();
    if (sum(sizes) > 0) parent->setSizes(sizes);
    // An extent of 301 gives {150, 151}; the second place gets the odd pixel, whichever section is
    // there.
    if (extent > 1) split->setSizes({extent / 2, extent - extent / 2});
    return section;
}

// Takes a panel out of its section, window or hidden entry, but leaves it in m_contents. The
// caller must then dock, float or hide it, or it stays known but unplaced.
void ContainerWidget::detach(const SectionContent::RefPtr& content) {
    if (SectionWidget* section = sectionOf(content)) {
        section->takeContent(content);
        if (section->contents().isEmpty()) removeSection(section);
    } else if (FloatingWidget* floating = floatingOf(content)) {
        dropFloating(floating);
    } else {
        m_hidden.remove(content->uid());
    }
}

void ContainerWidget::removeSection(SectionWidget* section) {
    m_sections.removeOne(section);
    // The parent has to be read before setParent(nullptr), since collapse starts from it.
    auto* parent = qobject_cast<QSplitter*>(section->parentWidget());
    section->hide();
    section->setParent(nullptr);
    // Deleted later: the drop that emptied it may run inside one of its tabs' mouse events.
    section->deleteLater();
    collapse(parent);
}

// Prunes upwards from a splitter that lost a child: an empty one is removed, and one with a single
// child is replaced by that child. The root stays even when empty or holding one section, so there
// is always a splitter to dock into.
void ContainerWidget::collapse(QSplitter* splitter) {
    if (!splitter) return;
    if (splitter == m_root) {
        // A root holding one splitter only gives way to it.
        if (m_root->count() == 1) {
            if (auto* only = qobject_cast<QSplitter*>(m_root->widget(0))) {
                const QList<int> sizes = only->sizes();
                QSplitter* old = m_root;
                // Taken out of the old root first, so it is not deleted along with it; setRoot
                // then adopts it through the layout.
                only->setParent(nullptr);
                setRoot(only);
                only->setSizes(sizes);
                old->hide();
                old->setParent(nullptr);
                old->deleteLater();
            }
        }
        return;
    }
    auto* parent = qobject_cast<QSplitter*>(splitter->parentWidget());
    if (!parent) return;
    if (splitter->count() == 0) {
        splitter->hide();
        splitter->setParent(nullptr);
        splitter->deleteLater();
        collapse(parent);
    } else if (splitter->count() == 1) {
        // The remaining child inherits the slot: with parent sizes {300, 600} and the splitter
        // second, the child gets the 600.
        const QList<int> sizes = parent->sizes();
        QWidget* only = splitter->widget(0);
        parent->replaceWidget(parent->indexOf(splitter), only);
        only->show();
        if (sum(sizes) > 0) parent->setSizes(sizes);
        splitter->hide();
        splitter->deleteLater();
        collapse(parent);
    }
}

void ContainerWidget::dropFloating(FloatingWidget* floating) {
    m_floatings.removeOne(floating);
    // The window lets go of the panel before it is deleted, as the caller is about to place the
    // panel elsewhere.
    floating->releaseContent();
    floating->hide();
    floating->deleteLater();
}

// Puts a panel in its own window. If it already has one, that window is only moved, and only for a
// valid geometry; it is not shown and no signal is sent.
FloatingWidget* ContainerWidget::floatSectionContent(const SectionContent::RefPtr& content, const QRect& geometry) {
    if (!holds(content)) return nullptr;
    if (FloatingWidget* floating = floatingOf(content)) {
        if (geometry.isValid()) floating->setGeometry(geometry);
        return floating;
    }
    QSize size = content->contentWidget()->size();
    SectionWidget* section = sectionOf(content);
    if (section) size = section->size();
    // Either dimension being too small replaces both: 90 by 500 becomes 300 by 200.
    if (size.width() < 100 || size.height() < 80) size = QSize(300, 200);
    if (section) {
        // The tab stays in the container with the title widget for the next docking.
        section->takeContent(content, true);
        parkTab(content);
        if (section->contents().isEmpty()) removeSection(section);
    } else {
        // Here the panel is in neither a section nor a window, so there is no current tab to park,
        // and one left from earlier is dropped.
        detach(content);
        dropParkedTab(content);
    }
    auto* floating = new FloatingWidget(this, content);
    m_floatings.append(floating);
    floating->setGeometry(geometry.isValid() ? geometry : QRect(mapToGlobal(QPoint(40, 40)), size));
    floating->setShownFlag(true);
    floating->show();
    emit sigToFloatWidget(content->title());
    return floating;
}

// Brings a panel back from hiding. A panel in a section only has its tab selected, without a
// signal, since it already counts as visible.
bool ContainerWidget::showSectionContent(const SectionContent::RefPtr& content) {
    if (!holds(content)) return false;
    if (FloatingWidget* floating = floatingOf(content)) {
        const bool was = floating->isShownFlag();
        floating->setShownFlag(true);
        floating->show();
        if (!was) emit sectionContentVisibilityChanged(content, true);
        return true;
    }
    if (SectionWidget* section = sectionOf(content)) {
        section->setCurrentIndex(section->indexOfContent(content));
        return true;
    }
    const HiddenSectionItem item = m_hidden.take(content->uid());
    SectionWidget* back = nullptr;
    // The section is looked up by its id because it may have been removed while the panel was
    // hidden; the right outer edge is the fallback.
    for (SectionWidget* section : m_sections)
        if (section->uid() == item.preferredSectionId) back = section;
    if (back)
        back->addContent(content, item.preferredSectionIndex);
    else
        dockAtOuterEdge(content, RightDropArea);
    emit sectionContentVisibilityChanged(content, true);
    return true;
}

bool ContainerWidget::hideSectionContent(const SectionContent::RefPtr& content) {
    if (!holds(content)) return false;
    if (FloatingWidget* floating = floatingOf(content)) {
        const bool was = floating->isShownFlag();
        // A hidden window stays in m_floatings with its flag off and gets no entry in m_hidden, so
        // showing it again keeps its geometry.
        floating->setShownFlag(false);
        floating->hide();
        if (was) emit sectionContentVisibilityChanged(content, false);
        return true;
    }
    SectionWidget* section = sectionOf(content);
    if (!section) return true;
    // Section id and tab index are recorded before detach, which takes the panel out and may
    // remove the section. The entry is inserted afterwards, because the panel must not be in two
    // places.
    HiddenSectionItem item;
    item.data = content;
    item.preferredSectionId = section->uid();
    item.preferredSectionIndex = section->indexOfContent(content);
    detach(content);
    m_hidden.insert(content->uid(), item);
    emit sectionContentVisibilityChanged(content, false);
    return true;
}

void ContainerWidget::restoreFirstOpenFloating() {
    for (const QString& name : m_firstOpenFloating) {
        FloatingWidget* floating = floatingOf(contentByName(name));
        // Names whose panel has no window are skipped; windows already shown are not signalled
        // again.
        if (!floating) continue;
        const bool was = floating->isShownFlag();
        floating->setShownFlag(true);
        floating->show();
        if (!was) emit sectionContentVisibilityChanged(floating->content(), true);
    }
}

SectionWidget* ContainerWidget::sectionAt(const QPoint& globalPos) const {
    for (SectionWidget* section : m_sections)
        if (section->isVisible() && QRect(section->mapToGlobal(QPoint(0, 0)), section->size()).contains(globalPos))
            return section;
    return nullptr;
}

void ContainerWidget::beginDrag(const SectionContent::RefPtr& content, const QPoint& globalPos) {
    if (!holds(content)) return;
    m_dragged = content;
    QWidget* from = sectionOf(content);
    if (!from) from = floatingOf(content);
    // The offset keeps the grab point under the cursor: a grab at (120, 80) on a section at (100,
    // 50) stores (20, 30), and a release at (500, 400) puts the window at (480, 370).
    m_dragOffset = from ? globalPos - from->mapToGlobal(QPoint(0, 0)) : QPoint(10, 10);
}

namespace {

// An invalid area means no icon was hit; a valid area with a null section means the container's
// outer edge.
struct DropTarget {
    DropArea area = InvalidDropArea;
    SectionWidget* section = nullptr;
};

}  // namespace

void ContainerWidget::dragMoveTo(const QPoint& globalPos) {
    if (!m_dragged) return;
    // An empty container has no edges to split, so it offers only the center.
    m_containerOverlay->showOver(this, m_sections.isEmpty() ? DropAreas(CenterDropArea)
                                                            : (TopDropArea | RightDropArea | BottomDropArea | LeftDropArea));
    SectionWidget* section = sectionAt(globalPos);
    // A section holding the dragged panel alone offers nothing: any drop there changes nothing.
    if (section && section->contents().size() == 1 && section->indexOfContent(m_dragged) == 0) section = nullptr;
    if (section)
        m_sectionOverlay->showOver(section);
    else
        m_sectionOverlay->hideOverlay();
    // Container icons win over section icons. The far-off point matches no section icon, so the
    // two overlays do not highlight at once.
    if (m_containerOverlay->updateHover(globalPos) != InvalidDropArea)
        m_sectionOverlay->updateHover(QPoint(-100000, -100000));
    else
        m_sectionOverlay->updateHover(globalPos);
}

void ContainerWidget::endDrag(const QPoint& globalPos) {
    if (!m_dragged) return;
    // Brings the overlays up to date with the release point, which may differ from the last move.
    // Areas and target are then read before the overlays are hidden.
    dragMoveTo(globalPos);
    DropTarget target;
    target.area = m_containerOverlay->areaAt(globalPos);
    if (target.area == InvalidDropArea) {
        target.area = m_sectionOverlay->areaAt(globalPos);
        target.section = qobject_cast<SectionWidget*>(m_sectionOverlay->target());
    }
    m_sectionOverlay->hideOverlay();
    m_containerOverlay->hideOverlay();
    // The drag is ended before anything moves, so a drag call made while docking returns at once;
    // the local reference keeps the panel for the rest.
    const SectionContent::RefPtr content = m_dragged;
    m_dragged.clear();

    if (target.area == InvalidDropArea) {
        // Released outside every icon: a tab becomes a window there, a window stays where it is.
        if (!floatingOf(content)) {
            QSize size = sectionOf(content) ? sectionOf(content)->size() : QSize(300, 200);
            floatSectionContent(content, QRect(globalPos - m_dragOffset, size));
        }
        return;
    }
    FloatingWidget* floating = floatingOf(content);
    // Must be read before detach, which drops the window together with its flag.
    const bool wasShown = !floating || floating->isShownFlag();
    if (target.section) {
        // Dropping a panel in the center of its own section, or beside itself when it is alone
        // there, changes nothing. Past this check the target keeps at least one other panel, so
        // detach cannot remove it.
        if (target.section->indexOfContent(content) >= 0 &&
            (target.area == CenterDropArea || target.section->contents().size() == 1))
            return;
        detach(content);
        dockInSection(content, target.section, target.area);
    } else {
        detach(content);
        dockAtOuterEdge(content, target.area);
    }
    if (!wasShown) emit sectionContentVisibilityChanged(content, true);
}
