#pragma once
// Find-and-replace panel of the script editor: the search and replacement texts, the direction,
// match-case and regular-expression options and a match counter. It only asks: whoever holds
// the editor connects its requests to the editor's search, replace and replace-all slots.

#include <QString>
#include <QWidget>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class SearchDialog : public QWidget {
    Q_OBJECT

public:
    explicit SearchDialog(QWidget* parent = nullptr);

    QString searchText() const;
    QString replaceText() const;
    bool backward() const { return m_backward; }
    QString counterText() const;

signals:
    void search(QString str, bool backward, bool matchCase, bool regExp);
    // With a direct connection the result is the connected slot's; with none, false.
    bool replace(QString str1, QString str2, bool backward, bool matchCase, bool regExp);
    bool replaceAll(QString str1, QString str2, bool matchCase, bool regExp);
    void searchHide();
    void focusLostSignal();

private slots:
    void searchSlot();
    void replaceSlot();
    void findStrSlot();
    void on_pushButton_Search_clicked();
    void keyPressEvent(QKeyEvent* event) override;

public slots:
    void CopySelectText(QString str);
    void NoText();
    void HasText();
    void ShowReplaceResult();
    void ShowReplaceAll();
    void RadioButtonToggled(bool checked);
    void searchSetText(QString m_Current, QString m_Total);

private:
    void replaceAllSlot();
    bool matchCase() const;
    bool regExp() const;

    QLineEdit* m_find = nullptr;
    QLineEdit* m_replacement = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QCheckBox* m_regExp = nullptr;
    QRadioButton* m_forwardButton = nullptr;
    QRadioButton* m_backwardButton = nullptr;
    QPushButton* m_searchButton = nullptr;
    QPushButton* m_replaceButton = nullptr;
    QPushButton* m_replaceAllButton = nullptr;
    QLabel* m_counter = nullptr;
    QLabel* m_result = nullptr;
    bool m_backward = false;
};
