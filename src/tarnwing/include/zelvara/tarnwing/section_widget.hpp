#pragma once

#include "zelvara/tarnwing/section_content.hpp"

#include <QFrame>
#include <QList>
#include <QPoint>

class ContainerWidget;
class QBoxLayout;
class QStackedWidget;
class SectionWidget;

// One tab of a section's strip: it holds the panel's title widget, shows the active-tab look and
// starts a drag of its panel.
class SectionTitleWidget : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool activeTab READ isActiveTab WRITE setActiveTab)
public:
    // With active the tab starts with the active-tab look, given before the title widget moves in.
    SectionTitleWidget(const SectionContent::RefPtr& content, SectionWidget* section, QWidget* parent = nullptr,
                       bool active = false);

    SectionContent::RefPtr content() const { return m_content; }
    bool isActiveTab() const { return m_active; }
    void setActiveTab(bool active);
    // Gives the panel's title widget back before this tab goes away. With keepParent the title
    // widget stays a child of this tab until it is placed elsewhere.
    void releaseTitleWidget(bool keepParent = false);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class SectionWidget;
    friend class ContainerWidget;
    SectionContent::RefPtr m_content;
    SectionWidget* m_section;
    bool m_active = false;
    // Parked in the container while its panel floats; restyled there, it no longer has the
    // look a tab strip gives and is not taken back.
    bool m_parked = false;
    bool m_restyledWhileParked = false;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressGlobal;
};

// A strip of tabs over a stack of the panels' content widgets.
class SectionWidget : public QFrame {
    Q_OBJECT
public:
    explicit SectionWidget(ContainerWidget* container);
    ~SectionWidget() override;

    int uid() const { return m_uid; }
    ContainerWidget* containerWidget() const { return m_container; }
    const QList<SectionContent::RefPtr>& contents() const { return m_contents; }
    int indexOfContent(const SectionContent::RefPtr& content) const;
    int currentIndex() const { return m_currentIndex; }
    SectionContent::RefPtr currentContent() const;
    SectionTitleWidget* tabAt(int index) const;
    QRect titleAreaGeometry() const;

    // Adds the panel at a tab index (appends when out of range) and makes it current when asked.
    void addContent(const SectionContent::RefPtr& content, int index = -1, bool makeCurrent = true);
    // Removes the panel's tab and content; the widgets are hidden and lose their parent, or with
    // keepParents stay children of this section until placed elsewhere, the tab kept whole for
    // the next section of the panel (a move straight to the next parent re-polishes nothing or
    // the panel's widgets once, a stop without a parent twice).
    bool takeContent(const SectionContent::RefPtr& content, bool keepParents = false);
    // Lets go of the tabs left by takeContent with keepParents and not taken by another section.
    void releaseTakenTabs();
    // While held, resizes of the section leave its tab strip and panels as they are; on release
    // they take the section's size at once. A restore passes sections through sizes on the way.
    void holdLayout(bool hold);

public slots:
    void setCurrentIndex(int index);
    // Every tab shown as not active.
    void setAllTabNoFocus();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateTabs();

    ContainerWidget* m_container;
    int m_uid;
    QList<SectionContent::RefPtr> m_contents;
    QList<SectionTitleWidget*> m_tabs;
    QWidget* m_tabStrip;
    QBoxLayout* m_tabsLayout;
    QStackedWidget* m_stack;
    int m_currentIndex = -1;
};
