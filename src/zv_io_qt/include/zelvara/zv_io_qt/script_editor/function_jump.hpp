#pragma once
// Jump to a function's definition: a name written in a script resolved, through the
// interpreter's search path, to the file that defines it, and that file announced for opening.

#include <QString>
#include <QWidget>

class FunctionJump : public QWidget {
    Q_OBJECT

public:
    // The argument is not a parent: the editor owns this object.
    explicit FunctionJump(QWidget* editor = nullptr);

    // The path of the file the name resolves to, with "/" separators; empty when none.
    QString queryAbsolutePath(const QString& name);
    QString storedPath() const { return m_path; }
    void jumpToFunction();
    void jumpToFunction(const QString& path);

signals:
    void openFunction(const QString& path);

private:
    QString m_path;
};
