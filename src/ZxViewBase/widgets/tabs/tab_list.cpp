/*
 * Shows a drop-down list with one row per tab and a search box above it. SetList builds the rows
 * and sets the height; typing then hides the rows that do not match and sets the height again.
 * Pressing a row sends out its record and closes the list. SetUi must run first, since the later
 * steps use the widgets it makes.
 */
#include "zelvara/ZxViewBase/input_box.hpp"
#include "zelvara/ZxViewBase/utils.hpp"
#include "zelvara/ZxViewBase/zv_tab.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 24;
constexpr int kMaxRows = 20;

}  // namespace

ZvTabList::ZvTabList(QWidget* parent, QList<TabInfo> list, SelfDefineType type) : QWidget(parent), m_type(type) {
    SetUi();
    Init(std::move(list));
    SetStyle();
    SetWidgetBaseConfig();
    SignalAndSlots();
}

void ZvTabList::SetUi() {
    setAttribute(Qt::WA_TranslucentBackground);
    setMaximumWidth(180);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    // This see-through border leaves room for the frame's shadow, which is drawn outside the
    // frame.
    outer->setContentsMargins(4, 4, 4, 4);
    m_allWidget = new QFrame(this);
    m_allWidget->setObjectName("m_allWidget");
    auto* shadow = new QGraphicsDropShadowEffect(m_allWidget);
    shadow->setColor(QColor(1, 2, 3, 51));
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 0);
    m_allWidget->setGraphicsEffect(shadow);
    outer->addWidget(m_allWidget);

    auto* frame = new QVBoxLayout(m_allWidget);
    frame->setSpacing(0);
    frame->setContentsMargins(0, 0, 0, 4);
    m_search = new ZxInputBox(m_allWidget, ZxInputBox::SearchInput, 20, 120);
    m_search->SetPlaceholderText(tr("搜索"));
    m_search->setContextMenuPolicy(Qt::NoContextMenu);
    // NoContextMenu hands the request on to the parent widget, so the inner editor and the box
    // around it both need it.
    if (QWidget* edit = m_search->GetBaseLineEdit()) edit->setContextMenuPolicy(Qt::NoContextMenu);
    m_search->setFixedHeight(22);
    m_warningButton = new QPushButton(tr("未查询到任何内容！"), m_allWidget);
    m_warningButton->setObjectName("m_warningButton");
    m_warningButton->setContentsMargins(4, 0, 4, 0);
    m_warningButton->setFixedHeight(24);
    m_warningButton->hide();
    m_scroll = new QScrollArea(m_allWidget);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_itemWidget = new QWidget;
    m_itemWidget->setObjectName("m_itemWidget");
    m_rowsLayout = new QVBoxLayout(m_itemWidget);
    m_rowsLayout->setSpacing(0);
    m_rowsLayout->setContentsMargins(4, 0, 0, 0);
    m_scroll->setWidget(m_itemWidget);
    frame->addWidget(m_search);
    frame->addWidget(m_warningButton);
    frame->addWidget(m_scroll);
}

void ZvTabList::SetStyle() {
    const QString path = m_type == ZelvqflowType ? ":/zv_tab_list_zelvqflow.css" : ":/zv_tab_list.css";
    const QString sheet = zelv::utils::qt::qss::readStyleSheet(path);
    if (sheet.isEmpty()) {
        qDebug() << "zv_tab_list.css read error";
        return;
    }
    setStyleSheet(sheet);
}

void ZvTabList::SetWidgetBaseConfig() { setWindowFlags(windowFlags() | Qt::FramelessWindowHint); }

void ZvTabList::SignalAndSlots() {
    connect(m_search, &ZxInputBox::SigTextChanged, this, &ZvTabList::ResponseSearchLineEdit);
}

// Replaces all rows. The old ones are deleted at once, so this must not run while one of them is
// still sending a signal, as it is during Clicked.
void ZvTabList::SetList(QList<TabInfo> list) {
    for (ZvTabItem* row : m_rows) {
        m_rowsLayout->removeWidget(row);
        delete row;
    }
    m_rows.clear();
    for (const TabInfo& info : list) {
        auto* row = new ZvTabItem(this, info, true);
        // Replaces the 197 that the fixed mode gave the row.
        row->setFixedWidth(180);
        row->setFixedHeight(kRowHeight);
        row->SetNoMenu();
        row->SetTitleButtonFixedHeight(kRowHeight);
        m_rowsLayout->addWidget(row);
        m_rows.append(row);
        row->HideButton(ZvTabItem::CloseButton);
        connect(row, &ZvTabItem::ExchangeClicked, this, &ZvTabList::ResponseClicked);
    }
    // Five rows give a height of 5 * 24 + 28 = 148. From 21 rows on the height stays at 20 * 24 +
    // 28 = 508 and the rest is reached by scrolling.
    if (m_rows.size() > kMaxRows) {
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setFixedHeight(kMaxRows * kRowHeight + 28);
    } else {
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFixedHeight(int(m_rows.size()) * kRowHeight + 28);
    }
}

QString ZvTabList::GetSearchText() const { return m_search->GetBoxText(); }

void ZvTabList::SetFoucusToSearch() {
    if (QWidget* edit = m_search->GetBaseLineEdit()) edit->setFocus();
}

void ZvTabList::SetWarningText(QString text) { m_warningButton->setText(text); }

void ZvTabList::SetWarningTextShow(bool show) { m_warningButton->setVisible(show); }

void ZvTabList::ResponseClicked() {
    // The slot takes no argument and finds the row through sender(), so a direct call does
    // nothing.
    auto* row = qobject_cast<ZvTabItem*>(sender());
    if (!row) return;
    emit Clicked(row->GetData());
    close();
}

void ZvTabList::ResponseSearchLineEdit(QString searchText) {
    int h = 0;
    int found = 0;
    if (m_rows.isEmpty()) {
        m_scroll->hide();
        h = 56;
    } else {
        for (ZvTabItem* row : m_rows) {
            // A record without text counts as an empty title, which only an empty search matches.
            const QString title = row->GetData().text() ? *row->GetData().text() : QString();
            // Upper and lower case differ: "run" does not find "Run.m".
            const bool match = title.contains(searchText, Qt::CaseSensitive);
            row->setVisible(match);
            if (match) {
                ++found;
                h += kRowHeight;
            }
        }
        // Three matches give 3 * 24 + 60 = 132 while the result line is shown. With no match the
        // scroll area goes and 56 is left.
        if (h > 0) {
            m_scroll->show();
            h += 60;
        } else {
            m_scroll->hide();
            h = 56;
        }
    }
    // The result line needs some search text. Without it the line is hidden and its 28 pixels are
    // given back, so three rows take 104.
    if (!GetSearchText().isEmpty()) {
        m_warningButton->show();
    } else {
        m_warningButton->hide();
        h -= 28;
    }
    // The line reports the number of hits, so it also appears when something was found.
    SetWarningText(tr("搜索到%1项内容").arg(found));
    setFixedHeight(h);
}

// Qt calls this only when the list itself loses the focus, not when the search box does. The list
// is hidden here, so it can be shown again with its rows.
void ZvTabList::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    hide();
}
