// The plain Qt Widgets program the desktop's start and output are measured against: a main window
// with a transcript and five docked panels. Return on a line "for k = 1:N, ..." appends the lines
// 1 to N with appendPlainText, a thousand per event-loop turn (one call a line, or PLAIN_JOIN lines a
// call), then a fresh prompt; any other line gets a fresh prompt at once.
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTimer>

namespace {

class Transcript : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
            moveCursor(QTextCursor::End);
            QPlainTextEdit::keyPressEvent(event);
            return;
        }
        static const QRegularExpression loop(QStringLiteral("^>> for k = 1:(\\d+),"));
        const QRegularExpressionMatch m = loop.match(document()->lastBlock().text());
        if (!m.hasMatch()) {
            appendPlainText(QStringLiteral(">> "));
            return;
        }
        m_next = 1;
        m_last = m.captured(1).toInt();
        QTimer::singleShot(0, this, [this] { slice(); });
    }

private:
    // PLAIN_JOIN=n hands the lines over n at a time, as one text per call.
    void slice() {
        static const int join = std::max(1, qEnvironmentVariableIntValue("PLAIN_JOIN"));
        const int end = std::min(m_last, m_next + 999);
        if (join == 1) {
            for (; m_next <= end; ++m_next) appendPlainText(QString::number(m_next));
        } else {
            while (m_next <= end) {
                QString text;
                for (int i = 0; i < join && m_next <= end; ++i, ++m_next) {
                    if (!text.isEmpty()) text += QLatin1Char('\n');
                    text += QString::number(m_next);
                }
                appendPlainText(text);
            }
        }
        if (m_next <= m_last) QTimer::singleShot(0, this, [this] { slice(); });
        else appendPlainText(QStringLiteral(">> "));
    }

    int m_next = 0, m_last = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setObjectName(QStringLiteral("plain"));
    window.setWindowTitle(QStringLiteral("plain"));
    auto* transcript = new Transcript;
    transcript->setObjectName(QStringLiteral("transcript"));
    window.setCentralWidget(transcript);
    const struct {
        const char* title;
        Qt::DockWidgetArea area;
    } panels[] = {{"files", Qt::LeftDockWidgetArea},
                  {"assistant", Qt::LeftDockWidgetArea},
                  {"editor", Qt::TopDockWidgetArea},
                  {"workspace", Qt::RightDockWidgetArea},
                  {"history", Qt::RightDockWidgetArea}};
    QDockWidget* first = nullptr;
    for (const auto& p : panels) {
        auto* dock = new QDockWidget(QString::fromLatin1(p.title), &window);
        dock->setObjectName(QString::fromLatin1(p.title));
        dock->setWidget(new QLabel(QString::fromLatin1(p.title)));
        window.addDockWidget(p.area, dock);
        if (!first) first = dock;
        else if (p.area == Qt::LeftDockWidgetArea) window.tabifyDockWidget(first, dock);
    }
    window.resize(1280, 720);
    window.show();
    transcript->setFocus();
    transcript->setPlainText(QStringLiteral(">> "));
    transcript->moveCursor(QTextCursor::End);
    return app.exec();
}
