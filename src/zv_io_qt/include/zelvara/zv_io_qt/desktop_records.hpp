#pragma once
// Plain values that the script editor, the debugger, the file manager and the font manager pass
// to each other, most of them through signals.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace DATATYPE {

enum SAVE_STATUS : int {
    FILE_ON_DISK = 0,
    FILE_NEW = 1,
};

// Stored by the editor; no command reads it.
enum COMMEND_CODE_STYLE : int {
    COMMENT_PERCENT = 0,
    COMMENT_BLOCK = 1,
};

// How the last line-changing key moved the lines below the caret.
enum BREAK_MOVE_DIRECTION : int {
    LINES_REMOVED = 0,
    LINES_INSERTED = 1,
};

struct FILE_INFO {
    QString fileName;
    QString filePath;
    SAVE_STATUS status = FILE_ON_DISK;
};

struct BREAKPOINT {
    bool unconditional = true;
    // As the interpreter reports it: the first line is 1.
    qint32 line = 0;
    bool operator==(const BREAKPOINT&) const = default;
};

struct CURRENT_BREAK_INFO {
    QString path;
    QString scriptName;
    qint32 line = 0;
    QString text;
};

struct DEBUG_INFO {
    QString path;
    QString scriptName;
    qint32 line = 0;
    QString text;
    QList<BREAKPOINT> breakPoints;
    QStringList breakList;
};

enum DEBUG_STATUS : int {
    DEBUG_NONE = -1,
    DEBUG_OFF = 0,
    DEBUG_ON_1 = 1,
    DEBUG_ON_2 = 2,
    DEBUG_ON_4 = 4,
    DEBUG_WAIT = 5,
};

enum SCRIPT_DEBUG_ACTION_TYPE : int {
    RUN_SCRIPT = 0,
    DEBUG_START = 1,
    DEBUG_NEXT = 2,
    DEBUG_STEP_IN = 3,
    DEBUG_STEP_OUT = 4,
    DEBUG_CONTINUE = 5,
    DEBUG_STOP = 6,
};

}  // namespace DATATYPE

// A font category of the font page; both name sets are in use.
enum PUSHBUTTONFLAG : int {
    MENUBAR_BTN = 0,
    SCRIPT_EDITOR_BTN = 1,
    COMMAND_WIDGET_BTN = 2,
    WORKSPACE_BTN = 3,
    FILE_TREE_BTN = 4,
    CURRENT_BTN = 5,
    MAIN_MENU_BTN = MENUBAR_BTN,
    SCRIPT_EDIT_BTN = SCRIPT_EDITOR_BTN,
    COMMON_EDIT_BTN = COMMAND_WIDGET_BTN,
    WORK_SPACE_BTN = WORKSPACE_BTN,
    CURRENT_SET_BTN = CURRENT_BTN,
};

// One group of fontSetting.ini, as a bit.
enum FontClass : int {
    LINENUM_FONT = 1,
    MENU_BAR_FONT = 2,
    FILE_TREE_FONT = 4,
    SCRIPT_EDITOR_FONT = 8,
    WORKSPACE_FONT = 16,
    COMMAND_WIDGET_FONT = 32,
    FONT_LINENUM = LINENUM_FONT,
    FONT_MENUBAR = MENU_BAR_FONT,
    FONT_FILETREE = FILE_TREE_FONT,
    FONT_SCRIPT_EDITOR = SCRIPT_EDITOR_FONT,
    FONT_WORKSPACE = WORKSPACE_FONT,
    FONT_COMMAND_WIDGET = COMMAND_WIDGET_FONT,
};

Q_DECLARE_METATYPE(DATATYPE::FILE_INFO)
Q_DECLARE_METATYPE(DATATYPE::BREAKPOINT)
Q_DECLARE_METATYPE(DATATYPE::CURRENT_BREAK_INFO)
Q_DECLARE_METATYPE(DATATYPE::DEBUG_INFO)
Q_DECLARE_METATYPE(DATATYPE::DEBUG_STATUS)
Q_DECLARE_METATYPE(DATATYPE::SCRIPT_DEBUG_ACTION_TYPE)

namespace zelv::desktop {

// Registers the records under their qualified names and under the unqualified ones that the
// editor's signatures use, so that queued calls and calls by name find them. Idempotent.
void registerDesktopRecords();

}  // namespace zelv::desktop
