// The container state: one "Container" element holding the splitter tree (orientation and sizes,
// sections with their panels' unique names and current tab), the floating windows, the put-away
// panels and the floating windows to reopen at first start. Panels are named by unique name only.
// A container in the tab-area form (areas of widgets, put-away ones marked not visible) reads too.
#include "zelvara/tarnwing/container_widget.hpp"
#include "zelvara/tarnwing/icon_title_widget.hpp"

#include <QDebug>
#include <QHash>
#include <QSet>
#include <QSignalBlocker>
#include <QSplitter>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>

struct ContainerWidget::StateNode {
    bool splitter = false;
    Qt::Orientation orientation = Qt::Horizontal;
    QList<int> sizes;
    QList<StateNode> children;
    QStringList names;
    int current = 0;
    int ordinal = -1;
};

struct ContainerWidget::State {
    struct Floating {
        QString name;
        QRect geometry;
        bool shown = true;
    };
    struct Hidden {
        QString name;
        int section = -1;
        int index = -1;
    };
    StateNode root;
    QList<Floating> floatings;
    QList<Hidden> hidden;
    QStringList firstOpen;
};

namespace {

const QString orientationNames[] = {"Horizontal", "Vertical"};

int sum(const QList<int>& sizes) {
    int total = 0;
    for (int s : sizes) total += s;
    return total;
}

std::optional<int> intAttribute(const QXmlStreamAttributes& attrs, const char* name, int min) {
    if (!attrs.hasAttribute(QLatin1String(name))) return std::nullopt;
    bool ok = false;
    const int v = attrs.value(QLatin1String(name)).toInt(&ok);
    if (!ok || v < min) return std::nullopt;
    return v;
}

QString nameAttribute(const QXmlStreamAttributes& attrs) { return attrs.value(QLatin1String("Name")).toString(); }

// Reads the state into memory; nothing of the container changes until all of it has been read.
class StateParser {
public:
    StateParser(QXmlStreamReader& reader) : r(reader) {}

    template <class State, class Node>
    bool parse(State& state) {
        bool haveRoot = false;
        while (r.readNextStartElement()) {
            const auto name = r.name();
            const QXmlStreamAttributes attrs = r.attributes();
            if (name == QLatin1String("Splitter")) {
                if (haveRoot || !parseSplitter<Node>(state.root)) return false;
                haveRoot = true;
                for (const AreaHidden& h : areaHidden) {
                    typename State::Hidden hidden;
                    hidden.name = h.name;
                    hidden.section = h.section;
                    hidden.index = h.index;
                    state.hidden.append(hidden);
                }
                continue;
            }
            if (name == QLatin1String("Floating")) {
                typename State::Floating f;
                f.name = nameAttribute(attrs);
                const auto x = intAttribute(attrs, "X", INT_MIN), y = intAttribute(attrs, "Y", INT_MIN);
                const auto w = intAttribute(attrs, "Width", 1), h = intAttribute(attrs, "Height", 1);
                const auto shown = intAttribute(attrs, "Shown", 0);
                if (!x || !y || !w || !h || !shown || *shown > 1 || !claim(f.name)) return false;
                f.geometry = QRect(*x, *y, *w, *h);
                f.shown = *shown == 1;
                state.floatings.append(f);
            } else if (name == QLatin1String("Hidden")) {
                typename State::Hidden h;
                h.name = nameAttribute(attrs);
                const auto section = intAttribute(attrs, "Section", -1), index = intAttribute(attrs, "Index", -1);
                if (!section || !index || !claim(h.name)) return false;
                h.section = *section;
                h.index = *index;
                state.hidden.append(h);
            } else if (name == QLatin1String("FirstOpen")) {
                const QString n = nameAttribute(attrs);
                if (n.isEmpty()) return false;
                state.firstOpen.append(n);
            } else {
                return false;
            }
            r.skipCurrentElement();
        }
        if (r.hasError() || !haveRoot) return false;
        for (const auto& h : state.hidden)
            if (h.section >= sections) return false;
        return true;
    }

private:
    bool claim(const QString& name) {
        if (name.isEmpty() || names.contains(name)) return false;
        names.insert(name);
        return true;
    }

    template <class Node>
    bool parseSplitter(Node& node) {
        const QXmlStreamAttributes attrs = r.attributes();
        node.splitter = true;
        const QString orientation = attrs.value(QLatin1String("Orientation")).toString();
        if (orientation == QLatin1String("|") || orientation == QLatin1String("-")) {
            node.orientation = orientation == QLatin1String("|") ? Qt::Horizontal : Qt::Vertical;
            return parseAreaSplitter(node);
        }
        if (orientation == orientationNames[0])
            node.orientation = Qt::Horizontal;
        else if (orientation == orientationNames[1])
            node.orientation = Qt::Vertical;
        else
            return false;
        const QString sizes = attrs.value(QLatin1String("Sizes")).toString();
        if (!sizes.isEmpty()) {
            for (const QString& part : sizes.split(',')) {
                bool ok = false;
                const int v = part.toInt(&ok);
                if (!ok || v < 0) return false;
                node.sizes.append(v);
            }
        }
        while (r.readNextStartElement()) {
            Node child;
            if (r.name() == QLatin1String("Splitter")) {
                if (!parseSplitter(child)) return false;
            } else if (r.name() == QLatin1String("Section")) {
                if (!parseSection(child)) return false;
            } else {
                return false;
            }
            node.children.append(child);
        }
        return !r.hasError() && node.sizes.size() == node.children.size();
    }

    template <class Node>
    bool parseSection(Node& node) {
        const auto current = intAttribute(r.attributes(), "CurrentIndex", 0);
        if (!current) return false;
        node.current = *current;
        node.ordinal = sections++;
        while (r.readNextStartElement()) {
            if (r.name() != QLatin1String("Content")) return false;
            const QString name = nameAttribute(r.attributes());
            if (!claim(name)) return false;
            node.names.append(name);
            r.skipCurrentElement();
        }
        return !r.hasError() && !node.names.isEmpty() && node.current < node.names.size();
    }

    // The tab-area form: "Area" elements of "Widget" entries (Visible "0" is put away in that area)
    // and the pane sizes as the text of a "Sizes" element, separated by blanks.
    template <class Node>
    bool parseAreaSplitter(Node& node) {
        bool haveSizes = false;
        while (r.readNextStartElement()) {
            const auto name = r.name();
            if (name == QLatin1String("Sizes")) {
                if (haveSizes) return false;
                haveSizes = true;
                const QString text = r.readElementText();
                if (r.hasError()) return false;
                for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    bool ok = false;
                    const int v = part.toInt(&ok);
                    if (!ok || v < 0) return false;
                    node.sizes.append(v);
                }
                continue;
            }
            Node child;
            if (name == QLatin1String("Splitter")) {
                if (!parseSplitter(child)) return false;
            } else if (name == QLatin1String("Area")) {
                if (!parseArea(child)) return false;
            } else {
                return false;
            }
            node.children.append(child);
        }
        if (r.hasError() || node.children.isEmpty()) return false;
        // Without sizes the panes share the room as the splitter gives it.
        if (!haveSizes) node.sizes = QList<int>(node.children.size(), 0);
        return node.sizes.size() == node.children.size();
    }

    template <class Node>
    bool parseArea(Node& node) {
        const QString current = r.attributes().value(QLatin1String("Current")).toString();
        node.ordinal = sections++;
        int position = 0;
        while (r.readNextStartElement()) {
            if (r.name() != QLatin1String("Widget")) return false;
            const QXmlStreamAttributes attrs = r.attributes();
            const QString name = nameAttribute(attrs);
            const auto visible = intAttribute(attrs, "Visible", 0);
            if (!claim(name) || (visible && *visible > 1)) return false;
            if (!visible || *visible == 1) {
                if (name == current) node.current = node.names.size();
                node.names.append(name);
            } else {
                const auto index = intAttribute(attrs, "preferredSectionIndex", 0);
                areaHidden.append({name, node.ordinal, index ? *index : position});
            }
            ++position;
            r.skipCurrentElement();
        }
        return !r.hasError() && position > 0;
    }

    struct AreaHidden {
        QString name;
        int section;
        int index;
    };

    QXmlStreamReader& r;
    QSet<QString> names;
    int sections = 0;
    QList<AreaHidden> areaHidden;
};

}  // namespace

void ContainerWidget::writeNode(QXmlStreamWriter& w, QWidget* node, QMap<SectionWidget*, int>& ordinals) const {
    if (auto* splitter = qobject_cast<QSplitter*>(node)) {
        w.writeStartElement("Splitter");
        w.writeAttribute("Orientation", orientationNames[splitter->orientation() == Qt::Horizontal ? 0 : 1]);
        QStringList sizes;
        for (int s : splitter->sizes()) sizes.append(QString::number(s));
        w.writeAttribute("Sizes", sizes.join(','));
        for (int i = 0; i < splitter->count(); ++i) writeNode(w, splitter->widget(i), ordinals);
        w.writeEndElement();
    } else if (auto* section = qobject_cast<SectionWidget*>(node)) {
        if (section->contents().isEmpty()) return;
        const int ordinal = int(ordinals.size());
        ordinals.insert(section, ordinal);
        w.writeStartElement("Section");
        w.writeAttribute("CurrentIndex", QString::number(qMax(0, section->currentIndex())));
        for (const SectionContent::RefPtr& sc : section->contents()) {
            w.writeEmptyElement("Content");
            w.writeAttribute("Name", sc->uniqueName());
        }
        w.writeEndElement();
    }
}

void ContainerWidget::saveContainerState(QXmlStreamWriter& w) const {
    w.writeStartElement("Container");
    w.writeAttribute("Version", "1");
    QMap<SectionWidget*, int> ordinals;
    writeNode(w, m_root, ordinals);
    for (FloatingWidget* floating : m_floatings) {
        const QRect g = floating->geometry();
        w.writeEmptyElement("Floating");
        w.writeAttribute("Name", floating->content()->uniqueName());
        w.writeAttribute("X", QString::number(g.x()));
        w.writeAttribute("Y", QString::number(g.y()));
        w.writeAttribute("Width", QString::number(g.width()));
        w.writeAttribute("Height", QString::number(g.height()));
        w.writeAttribute("Shown", floating->isShownFlag() ? "1" : "0");
    }
    for (const HiddenSectionItem& item : m_hidden) {
        int ordinal = -1;
        for (auto it = ordinals.cbegin(); it != ordinals.cend(); ++it)
            if (it.key()->uid() == item.preferredSectionId) ordinal = it.value();
        w.writeEmptyElement("Hidden");
        w.writeAttribute("Name", item.data->uniqueName());
        w.writeAttribute("Section", QString::number(ordinal));
        w.writeAttribute("Index", QString::number(ordinal < 0 ? -1 : item.preferredSectionIndex));
    }
    for (FloatingWidget* floating : m_floatings) {
        if (!floating->isShownFlag()) continue;
        w.writeEmptyElement("FirstOpen");
        w.writeAttribute("Name", floating->content()->uniqueName());
    }
    w.writeEndElement();
}

bool ContainerWidget::restoreContainerState(int index, QXmlStreamReader& reader) {
    if (!reader.isStartElement() || reader.name() != QLatin1String("Container")) {
        qDebug() << "restoreContainerState: no Container element";
        return false;
    }
    State state;
    if (!StateParser(reader).parse<State, StateNode>(state)) {
        qDebug() << "restoreContainerState: malformed Container element" << reader.errorString();
        return false;
    }
    // This widget is one container: further elements are checked but have nothing to restore.
    if (index != 0) return true;

    QSet<QString> named;
    auto collect = [&named](const StateNode& node, auto& self) -> void {
        for (const QString& n : node.names) named.insert(n);
        for (const StateNode& child : node.children) self(child, self);
    };
    collect(state.root, collect);
    for (const auto& f : state.floatings) named.insert(f.name);
    for (const auto& h : state.hidden) named.insert(h.name);

    QSignalBlocker blocker(this);
    m_restoring = true;
    // The splitters share out room at every panel moved in or out and once more at the stored
    // sizes; the panels of shown sections follow only the last of these.
    QList<QPointer<SectionWidget>> held;
    for (SectionWidget* section : m_sections) {
        if (!section->isVisible()) continue;
        section->holdLayout(true);
        held.append(section);
    }
    // The arrangement is rebuilt in place: sections, splitters and floating windows are kept where
    // the state keeps their panels together, and a panel that moves goes straight to its new
    // parent. Every reparenting re-polishes the moved widgets under the styled container, which
    // is most of what a restore costs. The result is the arrangement a restore into an empty
    // container gives.

    // Docked panels the state does not name stay docked, together with the panels they shared
    // a section with; they go to the outer edge after the named ones.
    QList<QList<SectionContent::RefPtr>> keptGroups;
    for (SectionWidget* section : m_sections) {
        QList<SectionContent::RefPtr> group;
        for (const SectionContent::RefPtr& sc : section->contents())
            if (!named.contains(sc->uniqueName())) group.append(sc);
        if (!group.isEmpty()) keptGroups.append(group);
    }

    // Floating windows of named panels: kept when the state floats the same panel, else given up
    // (their panels stay inside until placed).
    QHash<QString, FloatingWidget*> keptFloatings;
    QList<FloatingWidget*> droppedFloatings;
    {
        QSet<QString> floatingNames;
        for (const auto& f : state.floatings) floatingNames.insert(f.name);
        for (FloatingWidget* floating : QList<FloatingWidget*>(m_floatings)) {
            const QString name = floating->content()->uniqueName();
            if (!named.contains(name)) continue;
            m_floatings.removeOne(floating);
            if (floatingNames.contains(name)) {
                keptFloatings.insert(name, floating);
            } else {
                floating->hide();
                droppedFloatings.append(floating);
            }
        }
    }
    for (auto it = m_hidden.begin(); it != m_hidden.end();)
        it = named.contains(it->data->uniqueName()) ? m_hidden.erase(it) : std::next(it);

    // The sections of the state in tree order, with the panels the container holds.
    struct Leaf {
        const StateNode* node;
        QList<SectionContent::RefPtr> contents;
        int current = 0;
        SectionWidget* section = nullptr;
    };
    QList<Leaf> leaves;
    int sectionCount = 0;
    auto gather = [&](const StateNode& node, auto& self) -> void {
        if (!node.splitter) {
            ++sectionCount;
            Leaf leaf{&node, {}, 0, nullptr};
            for (int i = 0; i < node.names.size(); ++i) {
                const SectionContent::RefPtr sc = contentByName(node.names[i]);
                if (!sc) continue;
                if (i == node.current) leaf.current = int(leaf.contents.size());
                leaf.contents.append(sc);
            }
            leaves.append(leaf);
            return;
        }
        for (const StateNode& child : node.children) self(child, self);
    };
    gather(state.root, gather);

    // Each section of the state keeps the existing section holding most of its panels.
    const QList<SectionWidget*> oldSections = m_sections;
    QSet<SectionWidget*> claimedSections;
    for (Leaf& leaf : leaves) {
        int best = 0;
        for (SectionWidget* section : oldSections) {
            if (claimedSections.contains(section)) continue;
            int shared = 0;
            for (const SectionContent::RefPtr& sc : leaf.contents) shared += section->indexOfContent(sc) >= 0;
            if (shared > best) {
                best = shared;
                leaf.section = section;
            }
        }
        if (leaf.section) claimedSections.insert(leaf.section);
    }
    // Out of every section goes what does not stay in it in the same order.
    QHash<SectionWidget*, const Leaf*> leafOf;
    for (const Leaf& leaf : leaves)
        if (leaf.section) leafOf.insert(leaf.section, &leaf);
    for (SectionWidget* section : oldSections) {
        const Leaf* leaf = leafOf.value(section);
        int keep = 0;
        while (leaf && keep < section->contents().size() && keep < leaf->contents.size() &&
               section->contents()[keep] == leaf->contents[keep])
            ++keep;
        while (section->contents().size() > keep) section->takeContent(section->contents().last(), true);
    }
    QList<SectionWidget*> built(sectionCount, nullptr);
    QList<SectionWidget*> ordered;
    for (Leaf& leaf : leaves) {
        if (leaf.contents.isEmpty()) continue;
        if (!leaf.section) {
            // Inside the container from the start, so the panels and the section itself move in
            // without being polished again.
            leaf.section = newSection();
            leaf.section->setParent(this);
        }
        for (qsizetype i = leaf.section->contents().size(); i < leaf.contents.size(); ++i)
            leaf.section->addContent(leaf.contents[i], -1, i == leaf.current);
        leaf.section->setCurrentIndex(leaf.current);
        built[leaf.node->ordinal] = leaf.section;
        ordered.append(leaf.section);
    }

    // The splitters, from the leaves up: a splitter of the state keeps the existing one that
    // holds the first of its children, unless that one is claimed or lies inside a child.
    QSet<QSplitter*> oldSplitters;
    auto walk = [&oldSplitters](QSplitter* splitter, auto& self) -> void {
        oldSplitters.insert(splitter);
        for (int i = 0; i < splitter->count(); ++i)
            if (auto* child = qobject_cast<QSplitter*>(splitter->widget(i))) self(child, self);
    };
    walk(m_root, walk);
    QSet<QSplitter*> claimedSplitters;
    QList<QPair<QSplitter*, QList<int>>> splitterSizes;
    int leafIndex = 0;
    auto place = [&](const StateNode& node, auto& self) -> QWidget* {
        if (!node.splitter) return leaves[leafIndex++].section;
        QList<QWidget*> children;
        QList<int> sizes;
        for (int i = 0; i < node.children.size(); ++i) {
            if (QWidget* child = self(node.children[i], self)) {
                children.append(child);
                sizes.append(node.sizes[i]);
            }
        }
        QSplitter* splitter = nullptr;
        for (QWidget* child : children) {
            auto* candidate = qobject_cast<QSplitter*>(child->parentWidget());
            if (!candidate || !oldSplitters.contains(candidate) || claimedSplitters.contains(candidate)) continue;
            bool inside = false;
            for (QWidget* c : children) inside = inside || c == candidate || c->isAncestorOf(candidate);
            if (!inside) splitter = candidate;
            break;
        }
        if (!splitter) {
            splitter = new QSplitter(node.orientation, this);
            splitter->setChildrenCollapsible(false);
        }
        claimedSplitters.insert(splitter);
        splitter->setOrientation(node.orientation);
        for (int i = 0; i < children.size(); ++i) {
            if (splitter->widget(i) == children[i]) continue;
            moveWithinWindow(children[i], splitter);
            splitter->insertWidget(i, children[i]);
        }
        for (QWidget* child : children) child->show();
        splitterSizes.append({splitter, sizes});
        return splitter;
    };
    QSplitter* old = m_root;
    auto* root = static_cast<QSplitter*>(place(state.root, place));
    if (old != root) old->setObjectName(QString());
    setRoot(root);

    for (const auto& f : state.floatings) {
        const SectionContent::RefPtr sc = contentByName(f.name);
        if (!sc) continue;
        FloatingWidget* floating = keptFloatings.take(f.name);
        if (!floating) parkTab(sc);
        // A window given up by a panel that floats no more takes the newly floating one, which
        // spares making a window and tearing another down.
        if (!floating && !droppedFloatings.isEmpty() && droppedFloatings.first()->windowState() == Qt::WindowNoState) {
            floating = droppedFloatings.takeFirst();
            floating->setContent(sc);
        }
        if (!floating) floating = new FloatingWidget(this, sc);
        m_floatings.append(floating);
        floating->setGeometry(f.geometry);
        floating->setShownFlag(f.shown);
        floating->setVisible(f.shown);
    }
    for (const auto& h : state.hidden) {
        const SectionContent::RefPtr sc = contentByName(h.name);
        if (!sc) continue;
        HiddenSectionItem item;
        item.data = sc;
        SectionWidget* section = h.section >= 0 ? built[h.section] : nullptr;
        item.preferredSectionId = section ? section->uid() : -1;
        item.preferredSectionIndex = section ? h.index : -1;
        m_hidden.insert(sc->uid(), item);
    }

    // What has no place now (put-away panels, the unnamed groups until they dock again) leaves
    // the widgets that go away.
    m_sections = ordered;
    for (const SectionContent::RefPtr& sc : m_contents) {
        if (sectionOf(sc) || floatingOf(sc)) continue;
        dropParkedTab(sc);
        for (QWidget* widget : {sc->titleWidget(), sc->contentWidget()}) {
            if (!widget || !widget->parentWidget()) continue;
            widget->hide();
            widget->setParent(nullptr);
        }
    }
    for (SectionWidget* section : oldSections) {
        if (claimedSections.contains(section)) {
            section->releaseTakenTabs();
            continue;
        }
        section->hide();
        section->setParent(nullptr);
        section->deleteLater();
    }
    dropLooseTabs();
    for (QSplitter* splitter : oldSplitters) {
        if (claimedSplitters.contains(splitter)) continue;
        splitter->hide();
        splitter->setParent(nullptr);
        splitter->deleteLater();
    }
    for (FloatingWidget* floating : droppedFloatings) floating->deleteLater();
    // Sizes from the root down, so every splitter shares out what its parent gave it.
    for (auto it = splitterSizes.crbegin(); it != splitterSizes.crend(); ++it) {
        QSplitter* splitter = it->first;
        if (sum(it->second) > 0 && it->second.size() == splitter->count()) splitter->setSizes(it->second);
    }
    for (const QList<SectionContent::RefPtr>& group : keptGroups) {
        SectionWidget* section = dockAtOuterEdge(group.first(), RightDropArea);
        for (int i = 1; i < group.size(); ++i) section->addContent(group[i], -1, false);
    }
    for (SectionWidget* section : held)
        if (section) section->holdLayout(false);
    m_firstOpenFloating = state.firstOpen;
    // A tab that changed state here, its signal blocked, still shows its title in the old state.
    for (SectionWidget* section : m_sections)
        for (const SectionContent::RefPtr& sc : section->contents())
            if (auto* title = qobject_cast<IconTitleWidget*>(sc->titleWidget())) title->polishUpdate();
    m_restoring = false;
    blocker.unblock();
    for (SectionWidget* section : m_sections)
        if (const SectionContent::RefPtr current = section->currentContent()) emit activeTabChanged(current, true);
    return true;
}
