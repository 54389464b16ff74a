#pragma once

#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

class ContainerWidget;

// One panel: its title widget (shown in a section's tab strip) and its content widget. The
// unique name identifies the panel in a saved container state.
class SectionContent {
public:
    using RefPtr = QSharedPointer<SectionContent>;

    // Null when the name is empty, the container or a widget is missing, or the container
    // already holds a panel of that name.
    static RefPtr newSectionContent(const QString& uniqueName, ContainerWidget* container, QWidget* title,
                                    QWidget* content);
    ~SectionContent();
    SectionContent(const SectionContent&) = delete;
    SectionContent& operator=(const SectionContent&) = delete;

    int uid() const { return m_uid; }
    QString uniqueName() const { return m_uniqueName; }
    ContainerWidget* containerWidget() const { return m_container; }
    QWidget* titleWidget() const { return m_titleWidget; }
    QWidget* contentWidget() const { return m_contentWidget; }
    QString title() const { return m_title; }
    void setTitle(const QString& title);

private:
    SectionContent() = default;

    int m_uid = 0;
    QString m_uniqueName;
    QPointer<ContainerWidget> m_container;
    QPointer<QWidget> m_titleWidget;
    QPointer<QWidget> m_contentWidget;
    QString m_title;
};
