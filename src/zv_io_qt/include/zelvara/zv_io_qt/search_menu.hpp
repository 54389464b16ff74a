/*
 * Declares two windows built on ZxPopUpBase: one searches in an editor through a form of line
 * edit, buttons and check boxes, the other carries a single label. The form's widget pointers sit
 * in a plain class outside the namespace, which the search window holds by pointer and hands out
 * through form(). Clicks and option changes arrive in its private slots, and the search flags
 * start at 0.
 */
#pragma once
// The command window's two pop-ups: the find bar and the help hint.

#include <zelvara/ZxViewBase/zx_pop_up_base.hpp>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class Ui_KRNSearchMenu {
public:
    QWidget* KRNSearchWidget = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* findLabel = nullptr;
    QLineEdit* lineEdit = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QPushButton* nextButton = nullptr;
    QPushButton* previousButton = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QCheckBox* caseBox = nullptr;
    QCheckBox* wordBox = nullptr;
    QPushButton* KRNCloseButton = nullptr;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

namespace KRN {

class SearchMenu : public ZxPopUpBase {
    Q_OBJECT

public:
    SearchMenu(QWidget* editor, QWidget* parent = nullptr, POPUPSIZE size = M);
    ~SearchMenu() override;

    Ui_KRNSearchMenu* form() const { return m_ui; }
    int searchFlags() const { return m_flags; }

private slots:
    void nextButton_clicked();
    void previousButton_clicked();
    void caseBox_stateChanged(int state);
    void wordBox_stateChanged(int state);

private:
    void find(bool backward);

    Ui_KRNSearchMenu* m_ui = nullptr;
    int m_flags = 0;
    // Narrower than the QWidget* the constructor takes, so a conversion stands between the two.
    QPlainTextEdit* m_editor = nullptr;
};

class HelpHint : public ZxPopUpBase {
    Q_OBJECT

public:
    // The size comes first and the parent second, the reverse of SearchMenu.
    explicit HelpHint(POPUPSIZE size = S, QWidget* parent = nullptr);
    QLabel* label() const { return m_label; }

private:
    QLabel* m_label = nullptr;
};

}  // namespace KRN
