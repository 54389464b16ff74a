/*
 * Builds text and choice fields in layers. At the bottom, subclasses of Qt's line edit and combo
 * boxes declare signals for focus changes and the Enter key. Above them, framed widgets hold such
 * a control in a row and carry the look state, which is private to BaseInputBoxWidget, so
 * subclasses change it through setState. ZxInputBox sits on top and picks a framed widget from a
 * type number. Child pointers start null and the inline getters return them unchecked, so a caller
 * tests a pointer before using it.
 */
#pragma once
// Input boxes: the base line edit and combo boxes with their switchable context menu, the framed
// box with its look states, the line-edit and combo-box boxes, the facade that builds one by type
// and the selection combo box with custom, deletable entries.
#include <QComboBox>
#include <QFontComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QWidget>

// These are used by pointer alone, so a declaration is enough; QIcon is included because
// LineEditWidget stores icons by value.
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QValidator;

// The seven entries of the edit menu, in argument order.
struct EditMenuSwitches {
    bool undo = true, redo = true, cut = true, copy = true, paste = true, del = true, selectAll = true;
    // False when all seven are off, which would leave a menu without an entry; a single switch
    // left on, say copy, gives true.
    bool any() const { return undo || redo || cut || copy || paste || del || selectAll; }
};

class BaseLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit BaseLineEdit(QWidget* parent = nullptr);

    // Seven bools in a row: the compiler cannot catch a swapped pair, so count by position.
    // (false, false, false, true, false, false, true) leaves copy and select all.
    void SetContextMenuOptions(bool undo, bool redo, bool cut, bool copy, bool paste, bool del,
                               bool selectAll);
    void SetShortcutkeysEnable(bool enable) { m_shortcuts = enable; }
    // QLineEdit's setter is not virtual, so a call through a QLineEdit pointer bypasses this one;
    // that matters once it does more than forward.
    void setEchoMode(QLineEdit::EchoMode mode) { QLineEdit::setEchoMode(mode); }
    bool contextMenuPopuped() const { return m_menuShown; }
    // A new menu; the caller deletes it.
    QMenu* createContextMenu();

signals:
    void SigFocusIn();
    void SigFocusOut();
    void SigEnterKeyPress(const QString& currentStr);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // Qt also calls this when a popup menu opens (reason PopupFocusReason), although the user has
    // not left the field.
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_menuStyle;
    EditMenuSwitches m_switches;
    bool m_shortcuts = true;
    bool m_menuShown = false;
};

class BaseCombox : public QComboBox {
    Q_OBJECT

public:
    explicit BaseCombox(QWidget* parent = nullptr);

    void SetHintInfo(const QString& text);
    void SetHintState(bool visible);
    QLabel* GetHintInfoLabel() const { return m_hint; }
    void SetContextMenuOptions(bool undo, bool redo, bool cut, bool copy, bool paste, bool del,
                               bool selectAll);
    // A new menu; the caller deletes it.
    QMenu* createContextMenu();

signals:
    void SigFocusIn();
    void SigFocusOut();
    // A QComboBox without a current entry has index -1, so a slot checks currentInd before using
    // it as a row.
    void SigEnterKeyPress(int currentInd, const QString& currentStr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_hint = nullptr;
    QString m_menuStyle;
    EditMenuSwitches m_switches;
};

// Declares the same three signals as BaseCombox, but the two classes share no base that has them:
// their nearest common base is QComboBox. Code serving both must be a template or go through
// QComboBox's own interface.
class BaseFontCombox : public QFontComboBox {
    Q_OBJECT

public:
    explicit BaseFontCombox(QWidget* parent = nullptr);

signals:
    void SigFocusIn();
    void SigFocusOut();
    void SigEnterKeyPress(int currentInd, const QString& currentStr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The rounded frame behind a box's content, drawn by two child labels whose look follows State.
class BaseInputBoxWidget : public QWidget {
    Q_OBJECT

public:
    enum State { Normal = 0, Hovered = 1, Unhovered = 2, Focused = 3, Disabled = 4, Error = 5 };

    explicit BaseInputBoxWidget(QWidget* parent = nullptr);

    // The state a box in `current` takes when asked for `requested`: disabled leaves only for
    // Normal, and the pointer does not change a focused box.
    static State nextState(State current, State requested);

    void setState(State state);
    State state() const { return m_state; }
    QLabel* frameLabel() const { return m_frame; }
    QLabel* overlayLabel() const { return m_overlay; }

protected:
    // QEnterEvent is the parameter type of Qt 6; Qt 5 passes a plain QEvent here, as leaveEvent
    // still does, and this override would not compile against it.
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // The input boxes' shared sheet, or an empty text (logged) when it cannot be read.
    static QString inputBoxSheet();

private:
    State m_state = Normal;
    QLabel* m_frame = nullptr;
    QLabel* m_overlay = nullptr;
};

class LineEditWidget : public BaseInputBoxWidget {
    Q_OBJECT

public:
    // Plain numbers, not flags to combine: OnlyLeftIcon | OnlyRightIcon is 1 | 2 = 3, which is
    // OnlyRightLabel, while both icons together are 5.
    enum LineEditWidgetForm {
        OnlyLineEdit = 0,
        OnlyLeftIcon = 1,
        OnlyRightIcon = 2,
        OnlyRightLabel = 3,
        OnlyRightTextButton = 4,
        LeftIconRightIcon = 5,
        LeftIconRightLabel = 6,
    };

    // The form comes last, so choosing one without icons still means passing two empty paths:
    // (parent, QString(), QString(), OnlyRightLabel).
    explicit LineEditWidget(QWidget* parent = nullptr, const QString& leftIconPath = QString(),
                            const QString& rightIconPath = QString(),
                            LineEditWidgetForm form = OnlyLineEdit);

    void SetLineEditWidgetProperty(int width, int height, int leftMargin, int spacing);
    void SetWidgetLayout(LineEditWidgetForm form, int leftMargin, int spacing);

    void SetLineEditText(const QString& text);
    QString GetLineEditText() const;
    void ClearEditText();
    void SetPlaceholderText(const QString& text);
    void SetValidator(const QValidator* validator);
    void SetEchoMode(QLineEdit::EchoMode mode);
    QLineEdit::EchoMode GetEchoMode() const;
    BaseLineEdit* GetBaseLineEdit() const { return m_edit; }
    void SetShortcutkeysEnable(bool enable);
    void SetContextMenuOptions(bool undo, bool redo, bool cut, bool copy, bool paste, bool del,
                               bool selectAll);
    void SetInputLineState(BaseInputBoxWidget::State state);
    void SetLabelText(const QString& text);
    void SetButtonEnable(bool enable);
    void SetButtonIconVisible(bool visible);
    void SetButtonText(const QString& text);
    void SetButtonIcon(const QString& path);
    void SetButtonObjectName(const QString& name);
    void SetFoucsIconPath(const QString& leftPath, const QString& rightPath);
    void SetIconChange(bool focused);
    void SetHelper(QWidget* widget);

    QLabel* leftLabel() const { return m_leftLabel; }
    QLabel* rightLabel() const { return m_rightLabel; }
    QPushButton* rightButton() const { return m_button; }
    bool hasRightButton() const { return m_hasButton; }
    QHBoxLayout* rowLayout() const { return m_row; }

    // Sees events just of objects it was installed on with installEventFilter; returning true
    // keeps the event from the watched object.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void SigButtonClicked();
    void SigTextChanged(const QString& str);

private:
    void DoOnlyLeftIcon(const QString& path);
    void DoOnlyRightIcon(const QString& path);
    void DoOnlyRightTextButton();
    void DoOnlyRightLabel();

    QLabel* m_leftLabel = nullptr;
    QHBoxLayout* m_row = nullptr;
    QLabel* m_rightLabel = nullptr;
    BaseLineEdit* m_edit = nullptr;
    QPushButton* m_button = nullptr;
    bool m_hasButton = false;
    // One plain and one focus icon per side. A default-constructed QIcon is null and draws
    // nothing, so a side without a loaded icon stays blank.
    QIcon m_leftIcon;
    QIcon m_rightIcon;
    QIcon m_leftFocusIcon;
    QIcon m_rightFocusIcon;
    QString m_leftPath;
    QString m_rightPath;
    // Has no default, unlike the members above: a constructor that leaves it out would make later
    // reads of the form undefined.
    LineEditWidgetForm m_form;
};

class ComBoxWidget : public BaseInputBoxWidget {
    Q_OBJECT

public:
    enum ComBoxWidgetFrom { NormalComBox = 0, FontComBox = 1 };

    explicit ComBoxWidget(QWidget* parent = nullptr, ComBoxWidgetFrom form = NormalComBox);

    void SetComBoxWidgetProperty(int width, int height, bool editable);
    void SetWidgetLayout(ComBoxWidgetFrom form);
    void SetComBoxContent(const QList<QString>& texts);
    // Icons come first and texts second. Both lists have the same type, so swapping them compiles.
    void SetComBoxContent(const QList<QString>& iconPaths, const QList<QString>& texts);
    void SetComBoxText(const QString& text);
    QString GetCurrentText() const;
    BaseCombox* GetBaseCombox() const { return m_combo; }
    BaseFontCombox* fontCombox() const { return m_fontCombo; }
    void SetPlaceholderText(const QString& text);
    void SetComBoxEnable(bool enable);
    void SetComBoxEditEnable(bool enable);
    // Takes the common base class, so the plain and the font combo can both be passed.
    void UpdateComboStytle(QComboBox* combo, bool highlight);

signals:
    void SigTextChanged(const QString& str);

public slots:
    // Has the argument list of the combos' SigEnterKeyPress, so either signal can be connected to
    // it directly.
    void SlotDoEnterKey(int currentInd, const QString& str);

private:
    // The return type is the common base of both combos: it reaches texts and indexes, but not the
    // focus and Enter signals, which the subclasses declare separately.
    QComboBox* current() const;
    // A template because those signals belong to two unrelated subclasses; connecting by member
    // pointer needs the concrete type.
    template <class Combo>
    void hookCombo(Combo* combo);

    BaseCombox* m_combo = nullptr;
    QHBoxLayout* m_row = nullptr;
    BaseFontCombox* m_fontCombo = nullptr;
    ComBoxWidgetFrom m_form;
};

class ZxInputBox : public QWidget {
    Q_OBJECT

public:
    // A fixed underlying type: a value outside the list is a valid (unknown) type.
    enum InputBoxType : int {
        // Numbers 3 to 5 have no name here. Without the fixed type the enum's range would end at
        // 15, the largest value in the four bits that 9 needs, and casting 16 to it would be
        // undefined.
        PlainInput = 0,
        DirectoryInput = 1,
        SearchInput = 2,
        EditableComboInput = 6,
        SelectComboInput = 7,
        FontComboInput = 8,
        CountLabelInput = 9,
    };

    // Height comes before width, the reverse of the SetLineEditWidgetProperty and
    // SetComBoxWidgetProperty order; as both are ints, a mix-up compiles. A field 200 wide and 32
    // high is (parent, type, 32, 200).
    ZxInputBox(QWidget* parent, InputBoxType type, int height, int width);

    void SetCurrentText(const QString& text);
    QString GetBoxText() const;
    void SetPlaceholderText(const QString& text);
    void SetBoxEnable(bool enable);
    void SetDropDownBoxContent(const QList<QString>& texts);
    void SetSerachBoxCloseButtonVis(bool visible);
    LineEditWidget* GetLineEditWdiget() const { return m_lineBox; }
    ComBoxWidget* GetComBoxWidget() const { return m_comboBox; }
    BaseLineEdit* GetBaseLineEdit() const;
    // The return type cannot carry a BaseFontCombox; a font box is reached through
    // GetComBoxWidget() and its fontCombox().
    BaseCombox* GetBaseCombox() const;

signals:
    void SigTextChanged(const QString& str);

private:
    void SetWidget(InputBoxType type);

    LineEditWidget* m_lineBox = nullptr;
    ComBoxWidget* m_comboBox = nullptr;
    InputBoxType m_type;
    int m_width;
    int m_height;
    QHBoxLayout* m_row = nullptr;
};

class lumaro_ComboView : public QListWidget {
    Q_OBJECT

public:
    explicit lumaro_ComboView(QWidget* parent = nullptr);
    // QListView takes the rectangle it hands to the delegate from here, so a change moves both the
    // drawn row and the area that reacts to the mouse.
    QRect visualRect(const QModelIndex& index) const override;
};

class ComboBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ComboBoxDelegate(QObject* parent = nullptr);

    // The 16 x 16 trash icon square of a row.
    static QRect trashArea(const QRect& row);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // Not const, unlike paint and sizeHint, so it may change m_trashPressed. Returning true tells
    // the view that the event is dealt with.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Reading leaves the flag as it is; whoever acts on a press calls clearTrashPressed(), or a
    // later query may see the same press again.
    bool trashPressed() const { return m_trashPressed; }
    void clearTrashPressed() { m_trashPressed = false; }

private:
    bool m_trashPressed = false;
};

class lumaro_ComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit lumaro_ComboBox(QWidget* parent = nullptr);

    void addCustomItem(const QString& text);
    // The icon path comes first here, so the text moves to second place compared with the overload
    // above.
    void addCustomItem(const QString& iconPath, const QString& text);
    lumaro_ComboView* listView() const { return m_view; }
    ComboBoxDelegate* delegate() const { return m_delegate; }

    void showPopup() override;
    // QComboBox also calls this itself once the user picks a row, so it runs without an explicit
    // call from the program.
    void hidePopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Replaces QComboBox's own handling, in which turning the wheel over the closed box changes
    // the current entry.
    void wheelEvent(QWheelEvent* event) override;

private:
    lumaro_ComboView* m_view = nullptr;
    ComboBoxDelegate* m_delegate = nullptr;
};

class lumaro_comboxWidget : public BaseInputBoxWidget {
    Q_OBJECT

public:
    explicit lumaro_comboxWidget(QWidget* parent = nullptr);

    void SetComBoxWidgetProperty(int width, int height);
    void setWidgetLayout();
    void SetComBoxContent(const QList<QString>& texts);
    void SetComBoxContent(const QList<QString>& iconPaths, const QList<QString>& texts);
    lumaro_ComboBox* GetCombobox() const { return m_combo; }
    QList<QString> GetComboxItemList() const;
    void addCustomUserModel();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void SighAddCustomModel(const QString& modelName);
    // A QModelIndex holds good until the model changes, so a slot uses it at once and does not
    // store it; removing a row makes older indexes stale.
    void SigDeleteCustomModel(const QModelIndex& modelIndx);

private:
    void appendTail();
    void appendSeparator();

    lumaro_ComboBox* m_combo = nullptr;
    QHBoxLayout* m_row = nullptr;
};
