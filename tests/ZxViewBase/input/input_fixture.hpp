#pragma once
// A shown, active top-level window to host the widget under test, and a recorder of debug messages.
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class InputWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(400, 200);
        layout = new QVBoxLayout(window.get());
    }

    // Adds `w` to the window, shows it and waits until it can take the focus.
    template <class W>
    W* host(W* w) {
        layout->addWidget(w);
        w->show();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return w;
    }

    std::unique_ptr<QWidget> window;
    QVBoxLayout* layout = nullptr;
};

// Collects the debug messages written while it lives.
class MessageLog {
public:
    MessageLog() { previous = qInstallMessageHandler(&MessageLog::record); }
    ~MessageLog() {
        qInstallMessageHandler(previous);
        lines().clear();
    }
    static QStringList& lines() {
        static QStringList all;
        return all;
    }
    bool contains(const QString& text) const {
        for (const QString& line : lines())
            if (line.contains(text)) return true;
        return false;
    }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& text) {
        lines().append(text);
    }
    QtMessageHandler previous = nullptr;
};
