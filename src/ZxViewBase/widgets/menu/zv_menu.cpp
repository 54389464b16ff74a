/*
 * Supplies popup menus whose look comes from style sheet templates, and a numbered menu of recent
 * files built on top of them. The recent menu holds its paths in a list, and addFile and
 * clearRecentFiles change that list and then have updateMenu throw away and rebuild the rows.
 * Choosing a file row emits openPath with its path, leaving the opening to whoever is connected.
 */
#include "zelvara/ZxViewBase/zv_menu.hpp"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidgetAction>

namespace {

const char* const kFixedWidthSheet = R"(
QMenu { background: #fafafa; border: 1px solid rgba(204, 204, 204, 1); padding: 0px;
        font-size: 14px; border-radius: 4px; margin: 0px; }
QMenu::right-arrow { image: url(":/action/btn_routebar_ right_normal_12px.svg"); width: 14px; height: 14px; }
QMenu::item { background: transparent; padding-left: 34px; max-width: %1; min-width: %1;
              max-height: %2; min-height: %2; border-radius: 4px; margin: 0px; text-align: right;
              color: #010203; }
QMenu::item:selected, QMenu::item:pressed { background: rgba(204,204,204,0.2); border-radius: 4px; }
QMenu::item:disabled { background: transparent; color: rgba(204,204,204,1); border-radius: 4px; }
)";

// %1 is the height here, while in the fixed-width sheet it is the width and %2 the height; the
// arg() calls in StyleSheetFor() depend on that order.
const char* const kFreeWidthSheet = R"(
QMenu { background: #fafafa; border: 1px solid rgba(204, 204, 204, 1); padding: 0px;
        font-size: 14px; border-radius: 4px; margin: 0px; }
QMenu::right-arrow { image: url(":/action/btn_routebar_ right_normal_12px.svg"); width: 14px; height: 14px; }
QMenu::item { background: transparent; padding-left: 34px; max-height: %1; min-height: %1;
              border-radius: 4px; margin: 0px; text-align: right; color: #010203; }
QMenu::item:selected, QMenu::item:pressed { background: rgba(204,204,204,0.2); border-radius: 4px; }
QMenu::item:disabled { background: transparent; color: rgba(204,204,204,1); border-radius: 4px; }
)";

const char* const kRecentSheet = R"(
QMenu { background: #FAFAFA; border: 1px solid rgba(204, 204, 204, 1); padding: 0px;
        font-size: 14px; border-radius: 4px; margin: 0px; }
QMenu::right-arrow { image: url(":/action/btn_routebar_ right_normal_12px.svg"); width: 14px; height: 14px; }
QMenu::item { background: transparent; padding-left: 34px; padding-right: 8px; border-radius: 4px;
              min-height: 32px; max-height: 32px; margin: 0px; text-align: right; color: #010203; }
QMenu::item:selected, QMenu::item:pressed { background: rgba(204,204,204,0.2); border-radius: 4px; }
QMenu::item:disabled { background: transparent; color: rgba(204,204,204,1); border-radius: 4px; }
)";

const char* const kClearRowSheet = R"(
QWidget:hover { background: rgba(204,204,204,0.2); }
QWidget:disabled { background: transparent; color: #cccccc; }
QWidget { border-radius: 4px; font-size: 14px; }
)";

constexpr int kMaxRecent = 10;

}  // namespace

// Heights other than HEIGHT_24 become 32px, and widths other than the two fixed ones leave the
// width to the menu. HEIGHT_24 with WIDTH_200 fills the fixed sheet with 200px and 24px.
QString ZvMenu::StyleSheetFor(HEIGHT_ENUM height, WIDTH_ENUM width) {
    const QString h = height == HEIGHT_24 ? QStringLiteral("24px") : QStringLiteral("32px");
    if (width == WIDTH_180 || width == WIDTH_200) {
        const QString w = width == WIDTH_180 ? QStringLiteral("180px") : QStringLiteral("200px");
        return QString::fromUtf8(kFixedWidthSheet).arg(w, h);
    }
    return QString::fromUtf8(kFreeWidthSheet).arg(h);
}

ZvMenu::ZvMenu(QWidget* parent, QString title, HEIGHT_ENUM height, WIDTH_ENUM width) : QMenu(parent) {
    setTitle(title);
    setToolTip(QString());
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setStyleSheet(StyleSheetFor(height, width));
}

ZvRecentMenu::ZvRecentMenu(QWidget* parent, QString title, HEIGHT_ENUM height, WIDTH_ENUM width)
    : ZvMenu(parent, std::move(title), height, width) {
    // Replaces the sheet the base constructor has just set, so the rows are 32 pixels high
    // whichever sizes were passed in.
    setStyleSheet(QString::fromUtf8(kRecentSheet));
}

// The oldest path sits at the front and leaves first: with ten stored, an eleventh pushes out
// number 1 and the rest move up. A path added twice takes two rows.
void ZvRecentMenu::addFile(const QString& path) {
    while (m_recentFiles.size() >= kMaxRecent) m_recentFiles.removeFirst();
    m_recentFiles.append(path);
    updateMenu();
}

void ZvRecentMenu::clearRecentFiles() {
    m_recentFiles.clear();
    updateMenu();
}

void ZvRecentMenu::updateMenu() {
    // actions() returns a list by value, so rows can be removed during the loop. Actions with
    // another parent are taken off the menu but not deleted.
    for (QAction* a : actions()) {
        removeAction(a);
        if (a->parent() == this) delete a;
    }
    int number = 1;
    for (const QString& path : m_recentFiles) {
        auto* action = new QAction(QString::number(number++) + QStringLiteral("\u3001") + path, this);
        connect(action, &QAction::triggered, this, [this, path] { openRecentFile(path); });
        addAction(action);
    }
    addSeparator();
    if (m_recentFiles.isEmpty()) {
        addAction(tr("无记录..."));
    } else {
        auto* clear = new QWidgetAction(this);
        auto* row = new QWidget;
        row->setFixedHeight(32);
        row->setAttribute(Qt::WA_Hover);
        row->setStyleSheet(QString::fromUtf8(kClearRowSheet));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(tr("清除"), row);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        clear->setDefaultWidget(row);
        // Queued because clearRecentFiles() ends in updateMenu(), which deletes this very action;
        // a direct call would destroy it while it is still emitting triggered.
        connect(clear, &QAction::triggered, this, &ZvRecentMenu::clearRecentFiles, Qt::QueuedConnection);
        addAction(clear);
    }
    // One row per file plus the closing row, 32 pixels each, and 5 more: three files give 4 * 32 +
    // 5 = 133, an empty list 37.
    setFixedHeight((static_cast<int>(m_recentFiles.size()) + 1) * 32 + 5);
}

void ZvRecentMenu::openRecentFile(const QString& path) {
    qDebug() << "Opening file:" << path;
    emit openPath(path);
}
