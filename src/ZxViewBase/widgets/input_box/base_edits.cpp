#include "zelvara/ZxViewBase/custom_action.hpp"
#include "zelvara/ZxViewBase/input_box.hpp"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>

namespace {

QString readMenuStyle() {
    QFile file(":/menuStyle.css");
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

QMenu* emptyMenu(QMenu* menu) {
    menu->setEnabled(false);
    menu->setMouseTracking(false);
    return menu;
}

// The edit menu over `edit`: entries whose switch is on, enabled by the field's state now.
// `context` is the translation context of the texts; a null field gets the empty, disabled menu.
QMenu* buildEditMenu(QLineEdit* edit, const EditMenuSwitches& on, const QString& style,
                     const char* context) {
    auto* menu = new QMenu;
    if (!edit || !on.any()) return emptyMenu(menu);
    menu->setWindowFlag(Qt::NoDropShadowWindowHint);
    menu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    menu->setAttribute(Qt::WA_TranslucentBackground);
    menu->setStyleSheet(style);

    const bool selected = edit->hasSelectedText();
    auto add = [&](bool wanted, const char* text, const QString& shortcut, const char* icon,
                   bool enabled, auto slot) {
        if (!wanted) return;
        auto* action =
            new CustomAction(QCoreApplication::translate(context, text), shortcut, nullptr, 24);
        action->setParent(menu);
        action->ShowIcon();
        if (icon) action->SetIcon(icon);
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, edit, slot);
        menu->addAction(action);
    };
    auto keys = [](QKeySequence::StandardKey key) {
        return QKeySequence(key).toString(QKeySequence::NativeText);
    };
    add(on.undo, "撤销", keys(QKeySequence::Undo), ":/src/dropdown_withdrawn_normal_16.svg",
        edit->isUndoAvailable(), [edit] { edit->undo(); });
    add(on.redo, "恢复", keys(QKeySequence::Redo), ":/src/dropdown_recovery_normal_16.svg",
        edit->isRedoAvailable(), [edit] { edit->redo(); });
    menu->addSeparator();
    add(on.copy, "复制", keys(QKeySequence::Copy), nullptr, selected, [edit] { edit->copy(); });
    add(on.cut, "剪切", keys(QKeySequence::Cut), nullptr, selected, [edit] { edit->cut(); });
    add(on.paste, "粘贴", keys(QKeySequence::Paste), nullptr,
        !QGuiApplication::clipboard()->text().isEmpty(), [edit] { edit->paste(); });
    add(on.selectAll, "全选", keys(QKeySequence::SelectAll), nullptr, true,
        [edit] { edit->selectAll(); });
    if (on.del) {
        menu->addSeparator();
        add(true, "删除", QStringLiteral("Delete"), ":/src/dropdown_trash_normal_16.svg", selected,
            [edit] { edit->del(); });
    }
    return menu;
}

EditMenuSwitches switchesOf(bool undo, bool redo, bool cut, bool copy, bool paste, bool del,
                            bool selectAll) {
    EditMenuSwitches s;
    s.undo = undo;
    s.redo = redo;
    s.cut = cut;
    s.copy = copy;
    s.paste = paste;
    s.del = del;
    s.selectAll = selectAll;
    return s;
}

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

BaseLineEdit::BaseLineEdit(QWidget* parent) : QLineEdit(parent), m_menuStyle(readMenuStyle()) {
    setAttribute(Qt::WA_Hover);
}

void BaseLineEdit::SetContextMenuOptions(bool undo, bool redo, bool cut, bool copy, bool paste,
                                         bool del, bool selectAll) {
    m_switches = switchesOf(undo, redo, cut, copy, paste, del, selectAll);
}

QMenu* BaseLineEdit::createContextMenu() {
    return buildEditMenu(this, m_switches, m_menuStyle, "BaseLineEdit");
}

void BaseLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createContextMenu();
    m_menuShown = true;
    connect(menu, &QMenu::aboutToHide, this, [this] { m_menuShown = false; });
    menu->exec(event->globalPos());
    m_menuShown = false;
    delete menu;
}

void BaseLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit SigFocusIn();
}

void BaseLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit SigFocusOut();
}

void BaseLineEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Tab) {
        focusNextPrevChild(true);
        clearFocus();
        return;
    }
    if (isEnterKey(key)) {
        clearFocus();
        emit SigFocusOut();
        emit SigEnterKeyPress(text());
    }
    if (!m_shortcuts && (event->modifiers() & Qt::ControlModifier) &&
        (key == Qt::Key_C || key == Qt::Key_X || key == Qt::Key_Y || key == Qt::Key_Z))
        return;
    QLineEdit::keyPressEvent(event);
}

BaseCombox::BaseCombox(QWidget* parent) : QComboBox(parent) {
    m_hint = new QLabel(this);
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hint->setObjectName("m_hintLabel");
    m_hint->setAlignment(Qt::AlignVCenter);
    m_hint->setStyleSheet(
        "color: #9a9a9a;font-size: 12px;font-family: 'Source Han Sans CN Regular';padding-left: 8px;");
    connect(this, &QComboBox::currentTextChanged, this,
            [this] { m_hint->setVisible(currentText().isEmpty()); });
    m_menuStyle = readMenuStyle();
}

void BaseCombox::SetHintInfo(const QString& text) { m_hint->setText(text); }

void BaseCombox::SetHintState(bool visible) { m_hint->setVisible(visible); }

void BaseCombox::SetContextMenuOptions(bool undo, bool redo, bool cut, bool copy, bool paste,
                                       bool del, bool selectAll) {
    m_switches = switchesOf(undo, redo, cut, copy, paste, del, selectAll);
}

QMenu* BaseCombox::createContextMenu() {
    QLineEdit* edit = lineEdit();
    if (edit && edit->isReadOnly()) edit = nullptr;
    return buildEditMenu(edit, m_switches, m_menuStyle, "BaseCombox");
}

void BaseCombox::paintEvent(QPaintEvent* event) {
    m_hint->resize(width() - 16, height());
    QComboBox::paintEvent(event);
}

void BaseCombox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createContextMenu();
    menu->exec(event->globalPos());
    delete menu;
}

void BaseCombox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    emit SigFocusIn();
}

void BaseCombox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    emit SigFocusOut();
}

void BaseCombox::keyPressEvent(QKeyEvent* event) {
    if (!isEnterKey(event->key())) {
        QComboBox::keyPressEvent(event);
        return;
    }
    clearFocus();
    emit SigFocusOut();
    emit SigEnterKeyPress(currentIndex(), currentText());
}

BaseFontCombox::BaseFontCombox(QWidget* parent) : QFontComboBox(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
}

void BaseFontCombox::focusInEvent(QFocusEvent* event) {
    QFontComboBox::focusInEvent(event);
    emit SigFocusIn();
}

void BaseFontCombox::focusOutEvent(QFocusEvent* event) {
    QFontComboBox::focusOutEvent(event);
    emit SigFocusOut();
}

void BaseFontCombox::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Enter) {
        QFontComboBox::keyPressEvent(event);
        return;
    }
    clearFocus();
    emit SigFocusOut();
    emit SigEnterKeyPress(currentIndex(), currentText());
}
