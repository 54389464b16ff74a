#pragma once
// Styled context and drop-down menus: ZvMenu and the recent-files menu built on it.
#include <QMenu>
#include <QString>
#include <QStringList>

// Item height class: 0 gives 24-pixel items, any other value 32.
enum HEIGHT_ENUM : int { HEIGHT_24 = 0, HEIGHT_32 = 1 };
// Item width class: 0 gives 180 pixels, 1 gives 200, 2 and above leave the width free.
enum WIDTH_ENUM : int { WIDTH_180 = 0, WIDTH_200 = 1, WIDTH_FREE = 2 };

class ZvMenu : public QMenu {
    Q_OBJECT

public:
    explicit ZvMenu(QWidget* parent = nullptr, QString title = QString(),
                    HEIGHT_ENUM height = HEIGHT_24, WIDTH_ENUM width = WIDTH_180);

    // The sheet the constructor applies for the two classes.
    static QString StyleSheetFor(HEIGHT_ENUM height, WIDTH_ENUM width);
};

// Up to ten recently used paths, numbered, newest last; kept in memory only.
class ZvRecentMenu : public ZvMenu {
    Q_OBJECT

public:
    explicit ZvRecentMenu(QWidget* parent = nullptr, QString title = QString(),
                          HEIGHT_ENUM height = HEIGHT_32, WIDTH_ENUM width = WIDTH_FREE);

    void addFile(const QString& path);
    void clearRecentFiles();
    void updateMenu();
    void openRecentFile(const QString& path);
    const QStringList& recentFiles() const { return m_recentFiles; }

signals:
    void openPath(QString path);

private:
    QStringList m_recentFiles;
};
