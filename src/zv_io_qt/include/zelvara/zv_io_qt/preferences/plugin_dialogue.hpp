#pragma once
// The plug-in page of the preferences: its signal and slot interface and an empty content area;
// the table of plug-ins fills it.

#include <QString>
#include <QWidget>

class PluginMgr : public QWidget {
    Q_OBJECT

public:
    explicit PluginMgr(QWidget* parent = nullptr) : QWidget(parent) {}

signals:
    void pluginSignal(const QString& plugin);

public slots:
    void reloadPlugins() {}

private slots:
    void closeWindow() {}
};

class ZxPluginDialogue : public QWidget {
    Q_OBJECT

public:
    explicit ZxPluginDialogue(QWidget* parent = nullptr);

    // Reads the plug-in list again.
    void LoadDataPlugin() { ++m_loads; }
    void initPluginFromConfig() {}
    // How many times the list has been read.
    int loadCount() const { return m_loads; }

signals:
    void pluginSignal(const QString& plugin);
    void closeSignal();

private:
    int m_loads = 0;
};
