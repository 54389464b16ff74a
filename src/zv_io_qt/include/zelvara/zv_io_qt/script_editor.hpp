/*
 * Declares the editor widget and the table of functions through which it reaches its helpers.
 * Input enters through the event overrides and the public slots, and requests to the surrounding
 * program leave as signals. Indentation, sections, completion and value tips are reached through
 * the function table, whose entries do nothing until attachCompanions() has filled them.
 * Breakpoint lines, file record, menus and saved cursor are plain members shared by the slots, so
 * a change to one slot's bookkeeping has to keep the others' view of them consistent.
 */
#pragma once
// The code editor of one script file: the language lexer, the breakpoint margin, editing commands
// and keys, search and replace, drops, zoom, the declaration tip and reloading on focus.

#include "zelvara/zv_io_qt/desktop_records.hpp"
#include "zelvara/zv_io_qt/help_lookup.hpp"

#include <zelvara/ZxViewBase/editor_base.hpp>

#include <QColor>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QUrl>

#include <functional>
#include <memory>

// Forward declarations are enough for the pointers and smart pointers below; code that creates,
// calls or deletes one of these objects needs its full header.
class AutoIndent;
class CodeFold;
class CodePrompt;
class Condition;
class CustomAction;
class FunctionJump;
class HoverValue;
class LexerVezado;
class QLabel;
class QShortcut;
class QTimer;
class ZvMenu;
class Zx_ToolTipWidget;

// The editor's signatures name these without their namespace; connections by signature do too.
using SAVE_STATUS = DATATYPE::SAVE_STATUS;
using FILE_INFO = DATATYPE::FILE_INFO;
using BREAK_MOVE_DIRECTION = DATATYPE::BREAK_MOVE_DIRECTION;
using BREAKPOINT = DATATYPE::BREAKPOINT;

// What the editor asks of its companions (indentation, sections, value tips, completion, name
// jump, the conditional breakpoint dialog). attachCompanions() fills these in; an unset entry
// does nothing and answers its default.
struct ScriptEditorCompanions {
    // Calling an empty std::function throws std::bad_function_call, so an entry has to be tested
    // before the call for an unset one to count as "does nothing".
    std::function<int()> indentWidth;
    std::function<void(int line, int width)> clearIndent;
    std::function<void()> restoreIndent;
    // Reports success like CodeFold::runSection(), while the two run entries after it return
    // nothing, so only here can a caller react to a section that did not run.
    std::function<bool()> runSection;
    std::function<void()> runSectionAndForward;
    std::function<void()> runNextAllSections;
    std::function<void()> insertSection;
    std::function<QString(const QString& word)> queryAbsolutePath;
    std::function<void()> jumpToFunction;
    std::function<QString()> keywordListFromEnd;
    // The value tip: shown for a word in debug mode, hidden otherwise.
    std::function<void(const QString& word, const QPoint& mouse, const QPoint& caretCentre,
                       const QPoint& global, int lineHeight, int pixelSize)>
        showValueTip;
    std::function<void()> hideValueTip;
    std::function<bool()> valueTipVisible;
    std::function<bool()> valueTipScrollable;
    std::function<void(const QString& styleSheet)> setValueTipStyle;
    // The conditional breakpoint dialog for a line (from 0) at a global position.
    std::function<void(int line, const QPoint& global)> openConditionDialog;
};

class MScriptEditor : public EditorBase {
    Q_OBJECT

public:
    explicit MScriptEditor(QWidget* parent = nullptr, bool highlight = true);
    // Has to be defined where CodeFold, CodePrompt, FunctionJump and Condition are complete types:
    // the unique_ptr members delete them here, and an inline or defaulted body in this header
    // would not compile for includers that see only the forward declarations.
    ~MScriptEditor() override;

    void insertSnippet(const QString& text);
    QString getCursorText() const;
    void ensureLineVisible(QPlainTextEdit* editor, int line);
    // The help database's rows whose names contain the text.
    QList<w2dba> gainFuncName(const QString& name);
    void PushHelpDataUrl(const QString& name);
    void UpdateAllMarginWidth();
    void FontZoom(int step);
    void initLexer(bool highlight);
    void initSideBar();
    void initSlot();

    // Read access for the owner and the tests.
    const QList<int>& breakpointLineList() const { return m_breakpointLines; }
    // Like its two neighbours, this returns a reference to the live list, so a held reference sees
    // later changes; loop over a copy when the loop body can add or remove breakpoints.
    const QList<int>& conditionalBreakpointLineList() const { return m_conditionalBreakpointLines; }
    const QList<int>& debugLineMarkerList() const { return m_debugLineMarkers; }
    bool zoomTipSuppressed() const { return m_suppressZoomTip; }
    bool reloadOnFocus() const { return m_reloadOnFocus; }
    // Only stores the flag; switching it on does not reload anything by itself.
    void setReloadOnFocus(bool on) { m_reloadOnFocus = on; }
    int guideColumn() const { return m_guideColumn; }
    ZvMenu* contextMenu() const { return m_contextMenu; }
    // The breakpoint menu of the last margin press (null before one).
    ZvMenu* breakpointMenu() const { return m_breakpointMenu; }
    Zx_ToolTipWidget* zoomTip() const { return m_zoomTip; }
    QTimer* zoomTipTimer() const { return m_zoomTipTimer; }
    QLabel* declarationTip() const { return m_declarationTip; }
    const QString& hoverWord() const { return m_hoverWord; }
    // Returned by mutable reference so that single entries can be replaced from outside; a
    // replacement is used from the next call through the table on.
    ScriptEditorCompanions& companions() { return m_companions; }
    // The main window puts its run controls into the running state through this; may stay empty.
    void setRunningStateCallback(std::function<void()> callback) { m_runningState = std::move(callback); }
    // Whether the breakpoint menu runs modally; tests turn it off to inspect the menu.
    void setBreakpointMenuModal(bool modal) { m_breakpointMenuModal = modal; }

signals:
    void jumpToFunctionDefine(QString path);
    void debugSignal(DATATYPE::SCRIPT_DEBUG_ACTION_TYPE type);
    void dragFileSignal(QUrl path);
    void autoSaveTextSignal();
    void changeTextWheelSignal(bool dUpType);
    void getHelpSignal(QString text);
    void runSelectCodeSignal(QString text);
    void clearBreakPointSignal();
    void saveSignal();
    // Connections made by signature look this name up as text at run time, so after a rename they
    // still compile but fail with no more than a warning.
    void saveAsSiganl();
    void replaceResult(bool ret);
    void replaceAllResult(bool res);
    void signalWriteFont(PUSHBUTTONFLAG fontFlag);
    void signalBlockChange();
    void FontSizeChangedSignal(int fontSize);

public slots:
    void setFileInfo(QString path);
    void setFileStatus(SAVE_STATUS status);
    QTextCursor gotoLine(int line);
    void cursorChangedSlots();
    void textBlockChangedSlots(int count);
    void undoSlots();
    FILE_INFO getFileInfo();
    void processBreakMove(BREAK_MOVE_DIRECTION direct);
    void jumpPath(QString path);
    QString getKeywordListFromEnd();
    // The default argument makes moc register this slot both with and without a parameter, as with
    // the setters below. A connection by signature may therefore use the empty form, whereas a
    // connection by member pointer ignores the default and needs a signal that supplies a colour.
    void setLexerFontColor_NUMBER(QColor color = QColor("#f07a7a"));
    void setLexerFontColor_KEYWORD(QColor color = QColor("#0532ff"));
    void setLexerFontColor_SINGLE_QUOTED(QColor color = QColor("#ff2700"));
    void setLexerFontColor_DOUBLE_QUOTED(QColor color = QColor("#ff9300"));
    void setLexerFontColor_COMMENT(QColor color = QColor("#15dd2a"));
    void setLexerFontColor_Variable(QColor color = QColor("#5b9c28"));
    void setLexerFontColor_Func(QColor color = QColor("#af8559"));
    void setLexerFontColor_Common(QColor color = QColor("#7c8580"));
    void setLexerFontColor_Verification(QColor color = QColor("#C97D6B"));
    void setLexerFont(QFont font = QFont(QStringLiteral("SourceHanSans")));
    void setMarginFont(QFont font);
    void setMarginColor(QColor color);
    void showTips();
    LexerVezado* getLexer();
    void tabIndent();
    void clearAllBreakPointsForFront();
    void clearAllBreakPointsForBack();
    // The event pointer is valid only while Qt delivers the event, so this slot needs a direct
    // connection; a queued one would run after the event is gone.
    void appendBreakPointSlots(int areaNumber, int lineNumber, QMouseEvent* event);
    void appendBreakPoint(int areaNumber, int lineNumber);
    void changeCurrentBreakPointIcon(int areaNumber, int lineNumber);
    void updateBreakPointsByGivenPoints(QList<BREAKPOINT> lineList);
    void paintBreakPointsForFront(QList<BREAKPOINT> lineList);
    void appendCurrentBreakPoint(int areaNumber, int lineNumber);
    void removeCurrentBreakPoint();
    int search(QString str, bool backward, bool matchCase, bool regExp);
    int SearchText(QString str);
    bool replace(QString str1, QString str2, bool backward, bool matchCase, bool regExp);
    // Has no `backward` flag, so the remaining flags sit one place earlier than in replace():
    // replace(a, b, false, true, false) corresponds to replaceAll(a, b, true, false). Mixing up
    // the order still compiles, since the flags are all bool.
    bool replaceAll(QString str1, QString str2, bool matchCase, bool regExp);
    void runSectionCode();
    void runSectionCodeAndForWord();
    void runNextAllSectionCode();
    void cutFileSlot();
    void pasteFileSlot();
    void showCustomRightMenu(QPoint pos);
    void createCustomMenu();
    void setCommendCodeStyle(DATATYPE::COMMEND_CODE_STYLE style = DATATYPE::COMMEND_CODE_STYLE(0));
    void textChangedSlot();
    int getWorldPos(QString world);
    void locateWord(QPlainTextEdit* editor, int positionInBlock);
    int getCursorPosition();
    QStringList getAllFunctionNames();
    void multiLineCommentCode();
    void singalCommendCode();
    void slotsCancelSigleCommendCode();
    void slotsCancelMultiCommendCode();
    QString removeLeadingSpaces(QString& selectedText);
    // Free functions of this name and of removeLeadingSpaces exist in zaio::editor. Inside this
    // class the unqualified name finds the member, so a call meant for the free function needs the
    // namespace, or it recurses. The free version takes `preSpace` by value; this one can change
    // the caller's list.
    QString insertSpace(QString& text, int count, QList<int>& preSpace);
    void setLineXPosition(int x);
    void getSelectedLinesRelativePositions(QList<int>& positions);
    void getHelpInCommandLine();
    void insertCodeSection();
    void createActions();
    void recoverReg();
    // Both counts come back through the reference parameters, and case is ignored unless
    // `caseSensitive` is passed.
    void countAndMatch(QString text, QString str, int& count, int& matchCount, bool caseSensitive = false);
    void SetHideToolTip(bool hide);

protected:
    // Qt offers an event to installed event filters first, so a key that a filter such as
    // AutoIndent's consumes does not arrive here.
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // Qt delivers the move and drop events only for a drag that was accepted, so the three drag
    // handlers must agree on what they take.
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // The one place where the five companions and the conditional breakpoint dialog are created
    // and hooked into m_companions.
    void attachCompanions();
    void initZoomTip();
    void setSearchHighlight(const QString& pattern, bool caseSensitive);
    void setSearchPalette();
    void sendBreakpointCommand(const char* name, int line, const QString& tail, bool printed);
    void runSelection();
    int indentWidth() const;
    void clearIndent(int line, int width);
    // The lines of the selection, or the caret's line: first and last block numbers.
    std::pair<int, int> selectedLineRange() const;

    LexerVezado* m_lexer = nullptr;
    // The companions that are not children of the editor are kept here.
    AutoIndent* m_autoIndent = nullptr;
    HoverValue* m_hoverValue = nullptr;
    // Held by unique_ptr because no parent deletes these four. Giving one a parent that dies
    // before the editor would delete it twice.
    std::unique_ptr<CodeFold> m_codeFold;
    std::unique_ptr<CodePrompt> m_codePrompt;
    std::unique_ptr<FunctionJump> m_functionJump;
    std::unique_ptr<Condition> m_condition;
    QString m_fileName;
    QString m_filePath;
    // The status starts as on disk while name and path are still empty, so it does not by itself
    // show that a file is attached.
    SAVE_STATUS m_saveStatus = DATATYPE::FILE_ON_DISK;
    DATATYPE::COMMEND_CODE_STYLE m_commentStyle = DATATYPE::COMMEND_CODE_STYLE(0);
    BREAK_MOVE_DIRECTION m_breakMoveDirection = DATATYPE::LINES_INSERTED;
    QString m_hoverWord;
    QString m_declarationText;
    QString m_declarationPath;
    QLabel* m_declarationTip = nullptr;
    QTimer* m_declarationTipTimer = nullptr;
    // Plain numbers do not follow edits as a QTextCursor does: with an entry of 10, two lines
    // inserted above it call for 12.
    QList<int> m_breakpointLines;
    // Separate from the list of confirmed lines that Condition keeps for itself; changing one
    // leaves the other as it was.
    QList<int> m_conditionalBreakpointLines;
    QList<int> m_debugLineMarkers;
    ZvMenu* m_contextMenu = nullptr;
    ZvMenu* m_breakpointMenu = nullptr;
    // A modal menu runs its own event loop, so the code that opened it continues only after the
    // menu closes.
    bool m_breakpointMenuModal = true;
    QList<CustomAction*> m_actions;
    CustomAction* m_smartIndentAction = nullptr;
    CustomAction* m_undoAction = nullptr;
    CustomAction* m_redoAction = nullptr;
    CustomAction* m_copyAction = nullptr;
    CustomAction* m_cutAction = nullptr;
    CustomAction* m_pasteAction = nullptr;
    CustomAction* m_runSelectionAction = nullptr;
    bool m_undoAvailable = false;
    bool m_redoAvailable = false;
    bool m_copyAvailable = false;
    int m_guideColumn = 120;
    Zx_ToolTipWidget* m_zoomTip = nullptr;
    QWidget* m_zoomLabelBox = nullptr;
    QTimer* m_zoomTipTimer = nullptr;
    bool m_suppressZoomTip = false;
    QShortcut* m_zoomInShortcut = nullptr;
    QShortcut* m_zoomOutShortcut = nullptr;
    bool m_reloadOnFocus = false;
    // Default-constructed, hence null until a cursor is stored; check isNull() before relying on
    // its position.
    QTextCursor m_savedCursor;
    // Declared after the companions' smart pointers and so destroyed before them: the functions go
    // before the objects they may call. Keep this order.
    ScriptEditorCompanions m_companions;
    // Kept as long as the editor, so whatever it captures by pointer or reference must live as
    // long or be replaced first.
    std::function<void()> m_runningState;
};
