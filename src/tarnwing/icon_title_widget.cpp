#include "zelvara/tarnwing/icon_title_widget.hpp"

#include "zelvara/tarnwing/state_image_tool_button.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

IconTitleWidget::IconTitleWidget(const QIcon& icon, const QString& title, QWidget* parent)
    : QWidget(parent), m_title(title) {
    setObjectName("iconTitleWidget");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 2, 0);
    layout->setSpacing(4);
    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName("iconLabel");
    if (icon.isNull()) {
        m_iconLabel->hide();
    } else {
        m_iconLabel->setPixmap(icon.pixmap(16, 16));
    }
    m_titleLabel = new QLabel(title, this);
    m_titleLabel->setObjectName("titleLabel");
    m_hideButton = new StateImageToolButton(":/ads/img/icon_hide_normal.svg", ":/ads/img/icon_hide_hover.svg",
                                            ":/ads/img/icon_hide_pressed.svg", this);
    m_hideButton->setObjectName("hideButton");
    m_hideButton->setAutoRaise(true);
    m_hideButton->setFixedSize(16, 16);
    m_hideButton->setIcon(tarnwingSharedIcon(":/ads/img/icon_hide_normal.svg"));
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_titleLabel, 1);
    layout->addWidget(m_hideButton);
    connect(m_hideButton, &QToolButton::clicked, this, [this] { emit hidePannalSiganl(m_title); });
}

void IconTitleWidget::setTitle(const QString& title) {
    m_title = title;
    m_titleLabel->setText(title);
}

void IconTitleWidget::setTabState(QWidget* tab, bool active) {
    m_polishedTab = tab;
    m_polishedActive = active;
    setProperty("activeTab", active);
    m_titleLabel->setProperty("activeTab", active);
}

void IconTitleWidget::polishUpdate() {
    // The tab holding this widget carries the active state; mirror it so selectors on this
    // widget and its labels match too.
    bool active = false;
    QWidget* tab = nullptr;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        const QVariant v = w->property("activeTab");
        if (v.isValid()) {
            active = v.toBool();
            tab = w;
            break;
        }
    }
    // Under the same tab in the same state the sheet gives the same look: no second polish.
    if (tab && tab == m_polishedTab && active == m_polishedActive && property("activeTab").toBool() == active) return;
    m_polishedTab = tab;
    m_polishedActive = active;
    setProperty("activeTab", active);
    m_titleLabel->setProperty("activeTab", active);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_titleLabel),
                       static_cast<QWidget*>(m_iconLabel), static_cast<QWidget*>(m_hideButton)}) {
        w->style()->unpolish(w);
        w->style()->polish(w);
        w->update();
    }
}
