#include "zelvara/tarnwing/icon_title_widget.hpp"

#include "zelvara/tarnwing/state_image_tool_button.hpp"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace {

// The widgets a sheet's rules keyed on the active-tab mark may style: those of a type named as
// such a rule's subject, or any widget when a subject names no type or the sheet reads oddly.
struct ActiveMarkRules {
    bool anyWidget = false;
    QList<QByteArray> types;
};

// The subject of a selector: its last compound, after the last combinator outside brackets.
QString selectorSubject(const QString& selector) {
    int depth = 0;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < selector.size(); ++i) {
        const QChar c = selector[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[' || c == '(') {
            ++depth;
        } else if (c == ']' || c == ')') {
            --depth;
        } else if (depth == 0 && (c.isSpace() || c == '>' || c == '+' || c == '~')) {
            start = i + 1;
        }
    }
    return selector.mid(start);
}

void addSelector(ActiveMarkRules& rules, const QString& selector) {
    if (!selector.contains("activeTab", Qt::CaseInsensitive)) return;
    const QString subject = selectorSubject(selector.trimmed());
    qsizetype end = 0;
    while (end < subject.size() && (subject[end].isLetterOrNumber() || subject[end] == '_' || subject[end] == '-'))
        ++end;
    if (end == 0)
        rules.anyWidget = true;
    else
        rules.types.append(subject.left(end).replace("--", "::").toLatin1());
}

// Selectors are read outside comments, quotes and brackets; declarations are skipped.
ActiveMarkRules parseActiveMarkRules(const QString& sheet) {
    ActiveMarkRules rules;
    QString selector;  // the part before a comment inside a selector
    qsizetype from = 0;
    QChar quote;
    int depth = 0;
    bool inBlock = false;
    auto take = [&](qsizetype to) {
        selector += QStringView(sheet).mid(from, to - from);
        addSelector(rules, selector);
        selector.clear();
        from = to + 1;
    };
    for (qsizetype i = 0; i < sheet.size(); ++i) {
        const QChar c = sheet[i];
        if (quote.isNull() && c == '/' && i + 1 < sheet.size() && sheet[i + 1] == '*') {
            const qsizetype close = sheet.indexOf("*/", i + 2);
            if (!inBlock) {
                selector += QStringView(sheet).mid(from, i - from);
                selector += QLatin1Char(' ');
            }
            if (close < 0) {
                from = sheet.size();
                break;
            }
            i = close + 1;
            from = i + 1;
            continue;
        }
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (inBlock) {
            if (c == '}') {
                inBlock = false;
                from = i + 1;
            }
        } else if (c == '[' || c == '(') {
            ++depth;
        } else if (c == ']' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ',') {
            take(i);
        } else if (depth == 0 && c == '{') {
            take(i);
            inBlock = true;
        }
    }
    // Declarations with no selector style the widget the sheet is set on; a rule left open
    // is read as one that may style any widget.
    if (!inBlock) selector += QStringView(sheet).mid(from);
    if (inBlock || selector.contains("activeTab", Qt::CaseInsensitive)) rules.anyWidget = true;
    return rules;
}

// Whether flipping the active-tab mark may give w another look under the sheets in effect:
// the application's and those of w and its ancestors. Each sheet is read once.
bool activeMarkMayStyle(const QWidget* w) {
    static QHash<QString, ActiveMarkRules> read;
    auto mayStyle = [w](const QString& sheet) {
        if (sheet.isEmpty()) return false;
        auto it = read.constFind(sheet);
        if (it == read.cend()) {
            if (read.size() > 32) read.clear();
            it = read.insert(sheet, parseActiveMarkRules(sheet));
        }
        if (it->anyWidget) return true;
        for (const QByteArray& type : it->types)
            if (w->inherits(type.constData())) return true;
        return false;
    };
    if (mayStyle(qApp->styleSheet())) return true;
    for (const QObject* o = w; o; o = o->parent())
        if (o->isWidgetType() && mayStyle(static_cast<const QWidget*>(o)->styleSheet())) return true;
    return false;
}

// The sheet's polish drops what it kept of the widget and styles it again, as after an unpolish.
void repolish(QWidget* w) {
    w->style()->polish(w);
    w->update();
}

}  // namespace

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
    const bool sameTab = tab && tab == m_polishedTab;
    if (sameTab && active == m_polishedActive && property("activeTab").toBool() == active) return;
    m_polishedTab = tab;
    m_polishedActive = active;
    setProperty("activeTab", active);
    m_titleLabel->setProperty("activeTab", active);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_titleLabel),
                       static_cast<QWidget*>(m_iconLabel), static_cast<QWidget*>(m_hideButton)}) {
        // Under the same tab only a rule keyed on the mark can give another look.
        if (sameTab && !activeMarkMayStyle(w)) continue;
        // A hidden part is restyled when it is shown.
        if (w != this && w->isHidden()) {
            w->installEventFilter(this);
            continue;
        }
        repolish(w);
    }
}

bool IconTitleWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        watched->removeEventFilter(this);
        repolish(static_cast<QWidget*>(watched));
    }
    return QWidget::eventFilter(watched, event);
}
