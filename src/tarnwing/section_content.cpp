/*
 * Creates panels and ties the life of their title and content widgets to them. The factory checks
 * its input before it spends an id, and on a null result the widgets stay with the caller; once a
 * panel exists, its destructor deletes both.
 */
#include "zelvara/tarnwing/section_content.hpp"

#include "zelvara/tarnwing/container_widget.hpp"
#include "zelvara/tarnwing/icon_title_widget.hpp"

namespace {
// Panel ids of the process; used on the GUI thread only.
int nextContentUid = 1;
}  // namespace

SectionContent::RefPtr SectionContent::newSectionContent(const QString& uniqueName, ContainerWidget* container,
                                                         QWidget* title, QWidget* content) {
    if (uniqueName.isEmpty() || !container || !title || !content || title == content) return {};
    if (container->contentByName(uniqueName)) return {};
    RefPtr sc(new SectionContent);
    sc->m_uid = nextContentUid++;
    sc->m_uniqueName = uniqueName;
    sc->m_container = container;
    sc->m_titleWidget = title;
    sc->m_contentWidget = content;
    if (auto* iconTitle = qobject_cast<IconTitleWidget*>(title)) sc->m_title = iconTitle->title();
    return sc;
}

SectionContent::~SectionContent() {
    // A widget already deleted by its Qt parent reads as null through the QPointer, and deleting
    // null does nothing.
    delete m_titleWidget.data();
    delete m_contentWidget.data();
}

void SectionContent::setTitle(const QString& title) {
    m_title = title;
    if (auto* iconTitle = qobject_cast<IconTitleWidget*>(m_titleWidget.data())) iconTitle->setTitle(title);
}
