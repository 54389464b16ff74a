// Typing 1,000 characters into the search box and a framed input box against a plain QLineEdit,
// and filtering an editable font combo box of 1,000 entries against a QComboBox with a QCompleter.
// Rounds alternate between the widgets; medians of the rounds are printed.
// Run: QT_QPA_PLATFORM=offscreen bench/bench_ZxViewBase_input_box_bench
#include "zelvara/ZxViewBase/input_box.hpp"
#include "zelvara/ZxViewBase/search_box.hpp"

#include <QApplication>
#include <QCompleter>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds for `keys` characters typed into `edit`, starting from an empty field, each key
// followed by the repaint it asks for.
double typing(QWidget* window, QLineEdit* edit, int keys) {
    edit->clear();
    window->activateWindow();
    edit->setFocus();
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < keys; ++i) {
        QTest::keyClick(edit, char('a' + i % 26));
        QApplication::processEvents();
    }
    return double(t.nsecsElapsed()) / 1e6;
}

QStringList entries() {
    QStringList names;
    for (int i = 0; i < 1000; ++i) names << QString("Family %1 Sans").arg(i, 4, 10, QChar('0'));
    return names;
}

// Milliseconds for typing "Family 0" character by character, the completer filtering on each key,
// repeated over `words` words.
double filtering(QComboBox* combo, int words) {
    QLineEdit* edit = combo->lineEdit();
    combo->setFocus();
    QElapsedTimer t;
    t.start();
    for (int w = 0; w < words; ++w) {
        edit->clear();
        for (QChar ch : QString("Family 0%1").arg(w % 10)) {
            QTest::keyClick(edit, ch.toLatin1());
            QApplication::processEvents();
        }
    }
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int keys = 1000, rounds = 15;

    QWidget searchWindow, boxWindow, plainWindow;
    auto* search = new SearchCompBase(&searchWindow);
    auto* box = new ZxInputBox(&boxWindow, ZxInputBox::PlainInput, 24, 300);
    auto* plain = new QLineEdit(&plainWindow);
    plain->resize(300, 24);
    for (QWidget* w : {&searchWindow, &boxWindow, &plainWindow}) {
        w->resize(320, 40);
        w->show();
        (void)QTest::qWaitForWindowExposed(w);
    }
    std::vector<double> s, b, p;
    for (int r = 0; r < rounds; ++r) {
        s.push_back(typing(&searchWindow, search->lineEdit(), keys));
        b.push_back(typing(&boxWindow, box->GetBaseLineEdit(), keys));
        p.push_back(typing(&plainWindow, plain, keys));
    }
    std::printf("type %d keys (median of %d, ms): SearchCompBase %.1f | ZxInputBox %.1f | QLineEdit "
                "%.1f | ratios %.2f %.2f\n",
                keys, rounds, median(s), median(b), median(p), median(s) / median(p),
                median(b) / median(p));

    const QStringList names = entries();
    QWidget fontWindow, refWindow, plainFontWindow;
    auto* fontBox = new ComBoxWidget(&fontWindow, ComBoxWidget::FontComBox);
    fontBox->SetComBoxWidgetProperty(300, 24, true);
    fontBox->fontCombox()->clear();
    fontBox->fontCombox()->addItems(names);
    auto* ref = new QComboBox(&refWindow);
    ref->setEditable(true);
    ref->addItems(names);
    auto* completer = new QCompleter(names, ref);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    ref->setCompleter(completer);
    // The same entries in a bare QFontComboBox: what the font combo box costs by itself.
    auto* plainFont = new QFontComboBox(&plainFontWindow);
    plainFont->setEditable(true);
    plainFont->clear();
    plainFont->addItems(names);
    for (QWidget* w : {&fontWindow, &refWindow, &plainFontWindow}) {
        w->resize(320, 40);
        w->show();
        (void)QTest::qWaitForWindowExposed(w);
    }
    std::vector<double> f, c, q;
    const int words = 50;
    for (int r = 0; r < rounds; ++r) {
        fontWindow.activateWindow();
        f.push_back(filtering(fontBox->fontCombox(), words));
        refWindow.activateWindow();
        c.push_back(filtering(ref, words));
        plainFontWindow.activateWindow();
        q.push_back(filtering(plainFont, words));
    }
    std::printf("filter %d entries, %d words of 9 keys (median of %d, ms): font ComBoxWidget %.1f | "
                "QComboBox+QCompleter %.1f | ratio %.2f | bare QFontComboBox %.1f (entries %d / %d)\n",
                int(names.size()), words, rounds, median(f), median(c), median(f) / median(c), median(q),
                fontBox->fontCombox()->count(), ref->count());
    return 0;
}
