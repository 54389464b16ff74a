#pragma once
// QTest's waiting macros return silently on a timeout inside a gtest body; waitUntil reports it
// through its result, for an ASSERT or EXPECT of the caller.

#include <QElapsedTimer>
#include <QTest>

template <class Pred>
bool waitUntil(Pred pred, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > ms) return false;
        QTest::qWait(10);
    }
    return true;
}
