#pragma once
// Records made the way owners make them, and a shown facade of a known width.

#include "zelvara/ZxViewBase/zv_tab.hpp"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>

inline TabInfo makeRecord(const QString& title, const QString& hover = QString(), int type = 2, bool withWidget = true,
                          bool withIcon = false) {
    return TabInfo(withIcon ? new QIcon(":/src/btn_sysPopup_down_normal_16.svg") : nullptr, new QString(title),
                   new QString(hover.isEmpty() ? "/tmp/zv-tab-test/" + title : hover),
                   withWidget ? new QWidget : nullptr, type);
}

inline QStringList titlesOf(const QList<TabInfo>& records) {
    QStringList out;
    for (const TabInfo& r : records) out << (r.text() ? *r.text() : QString("<null>"));
    return out;
}

inline QStringList titlesOf(const QList<ZvTabItem*>& items) {
    QStringList out;
    for (const ZvTabItem* i : items) out << (i->GetData().text() ? *i->GetData().text() : QString("<null>"));
    return out;
}

// A facade shown with the given width; the row is as wide as the facade.
struct ShownTab {
    explicit ShownTab(int width, SelfDefineType type = DefaultType) : tab(std::make_unique<ZvTab>(nullptr, type)) {
        tab->resize(width, 300);
        tab->show();
        (void)QTest::qWaitForWindowExposed(tab.get());
        QApplication::processEvents();
    }
    ZvTabWidget* strip() const { return tab->strip(); }
    void add(const QStringList& titles) {
        for (const QString& t : titles) tab->AddTab(makeRecord(t));
        QApplication::processEvents();
    }
    std::unique_ptr<ZvTab> tab;
};
