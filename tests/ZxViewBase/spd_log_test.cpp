/*
 * Takes the process-wide logger from its silent state to a working log file, then checks how it
 * creates folders. Since the logger is a singleton, its set-up carries over from step to step, and
 * the first test relies on that order. Output is checked by capturing stdout and by reading the
 * file back.
 */
#include "zelvara/ZxViewBase/spd_log.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

using namespace SLog;

namespace {

// A file that cannot be opened reads as empty text, so a missing log fails the later match.
QString read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

// The singleton goes through its states in order, so this is one case.
TEST(SpdLog, OffUntilASoundSetUpThenFiltersByLevelAndFlushesAtOnce) {
    SpdLogLoad* log = SpdLogLoad::Instance();
    EXPECT_EQ(SpdLogLoad::Instance(), log);

    testing::internal::CaptureStdout();
    log->PrintLog(LogCritical, "panel", "load", 1, "before set-up %d", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    QTemporaryDir dir;
    DependenceRecord record;
    record.logLevel = LogInfo;
    record.logDir = "/Log/";
    record.logFile = "log.log";
    // An empty base path leaves the logger off, so even a critical message prints nothing.
    log->InitInstance(LogToRotatingFile, "", record);
    testing::internal::CaptureStdout();
    log->PrintLog(LogCritical, "panel", "load", 2, "empty base path");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    log->InitInstance(LogToRotatingFile, dir.path().toStdString(), record);
    const QString file = dir.path() + "/Log/log.log";
    log->PrintLog(LogDebug, "panel", "load", 41, "dropped %s", "debug");
    log->PrintLog(6, "panel", "load", 43, "no such level");
    log->PrintLog(LogInfo, "panel", "load", 42, "loading %s", "done");
    // Read without any flush of ours: info records reach the file at once.
    const QString text = read_all(file);
    // Anchored at both ends, the pattern must match the whole file. A line from the debug call,
    // which is below the info level, or from level 6 would break it.
    const QRegularExpression line(
        R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\]\[info\]\[thread:\d+\]:loading done \[panel\]\[func\(load\)\]:42\n$)");
    EXPECT_TRUE(line.match(text).hasMatch()) << text.toStdString();

    // A message longer than the buffer is cut, never written past it.
    const std::string long_text(6000, 'x');
    log->PrintLog(LogWarn, "panel", "load", 44, "%s", long_text.c_str());
    EXPECT_TRUE(read_all(file).contains(QString(4095, 'x') + " [panel][func(load)]:44"));
}

TEST(SpdLog, CreateLogDirectoryMakesTheFoldersBeforeTheLastSeparator) {
    QTemporaryDir dir;
    // The folders are made relative to the working directory, so work inside the temporary one and
    // switch back at the end.
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    SpdLogLoad* log = SpdLogLoad::Instance();
    // What follows the last separator is taken as a file name: a and a/b are made, c is not.
    EXPECT_EQ(log->CreateLogDirectory("a/b/c"), 0);
    EXPECT_TRUE(QFileInfo(dir.path() + "/a/b").isDir());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/a/b/c"));
    // The backslash is an ordinary character here, so this makes one folder named x\y.
    EXPECT_EQ(log->CreateLogDirectory("x\\y/"), 0);
    EXPECT_TRUE(QFileInfo(dir.path() + "/x\\y").isDir());
    // 2 + 255 = 257 characters are refused before the first folder is made, so n does not appear
    // either.
    const std::string too_long = "n/" + std::string(255, 'p');
    EXPECT_EQ(log->CreateLogDirectory(too_long), -1);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/n"));
    QFile blocker(dir.path() + "/plain");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file stands where a folder is needed, so the call reports -1.
    EXPECT_EQ(log->CreateLogDirectory("plain/sub/"), -1);
    EXPECT_EQ(SpdLogLoad::CurrentWorkDirectory(), QDir::currentPath().toStdString());
    QDir::setCurrent(old);
}
