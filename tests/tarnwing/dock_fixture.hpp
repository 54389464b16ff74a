#pragma once

#include "zelvara/tarnwing/container_widget.hpp"
#include "zelvara/tarnwing/icon_title_widget.hpp"

#include <QApplication>
#include <QLabel>
#include <QSplitter>
#include <QStringList>

#include <memory>

// A shown container with labelled panels "sec1".."secN" titled "P1".."PN".
struct DockFixture {
    std::unique_ptr<ContainerWidget> container = std::make_unique<ContainerWidget>();
    QList<SectionContent::RefPtr> panels;

    // Titles start with the prefix: another prefix stands for the same panels in another language.
    explicit DockFixture(int count = 0, QSize size = QSize(800, 600), QString prefix = "P") : prefix(prefix) {
        container->resize(size);
        container->move(100, 100);
        for (int i = 1; i <= count; ++i) panels.append(make(i));
    }

    SectionContent::RefPtr make(int i) const {
        const QString title = prefix + QString::number(i);
        auto* titleWidget = new IconTitleWidget(QIcon(), title);
        auto* content = new QLabel(QString("content %1").arg(i));
        auto sc = SectionContent::newSectionContent(QString("sec%1").arg(i), container.get(), titleWidget, content);
        sc->setTitle(title);
        return sc;
    }

    QString prefix;

    SectionContent::RefPtr byTitle(const QString& title) const {
        for (const auto& sc : container->contents())
            if (sc->title() == title) return sc;
        return {};
    }

    void show() {
        container->show();
        settle();
    }

    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
};

// The titles of a section's tabs, in order.
inline QStringList tabTitles(const SectionWidget* section) {
    QStringList titles;
    if (section)
        for (const auto& sc : section->contents()) titles.append(sc->title());
    return titles;
}

// The arrangement as text: splitters as h(...) or v(...), sections as [P1 *P2] with the current
// tab starred; by unique names ([sec1 *sec2]) when asked.
inline QString describe(QWidget* node, bool names = false) {
    if (auto* splitter = qobject_cast<QSplitter*>(node)) {
        QStringList parts;
        for (int i = 0; i < splitter->count(); ++i) parts.append(describe(splitter->widget(i), names));
        return QString(splitter->orientation() == Qt::Horizontal ? "h(" : "v(") + parts.join(' ') + ")";
    }
    if (auto* section = qobject_cast<SectionWidget*>(node)) {
        QStringList parts;
        for (int i = 0; i < section->contents().size(); ++i)
            parts.append((i == section->currentIndex() ? "*" : "") +
                         (names ? section->contents()[i]->uniqueName() : section->contents()[i]->title()));
        return "[" + parts.join(' ') + "]";
    }
    return "?";
}
