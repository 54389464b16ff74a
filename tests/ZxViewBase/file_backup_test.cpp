/*
 * Runs the two backup services, ZelvCommonBackup and QmflowCommonBackup, against real temporary
 * folders and in real time. The services are singletons that outlive a case, so the fixture points
 * the exported data folder at a fresh directory before a case loads them and unloads both at the
 * end. A case registers a source path with a callback; the service later calls it with the backup
 * path, and the callback records that path or writes the file. Callbacks run on a worker thread
 * while the test waits, so what they share with it is atomic or locked.
 */
#include "zelvara/ZxViewBase/file_backup.hpp"
#include "zelvara/ZxViewBase/queue.hpp"

#include <zelvara/zv_worker/query_registry.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

using namespace zelv::backup::file;
using namespace std::chrono_literals;

namespace {

// Global because its address is handed out through a plain function pointer, which can carry no
// state of the fixture. SetUp changes the text in place, so the address stays the same for all
// cases.
std::string data_dir;
bool data_dir_key(void*, void*& out) {
    out = &data_dir;
    return true;
}

// The callback appends on the worker thread while the test polls, hence the lock. seen() returns a
// copy made under it, so a comparison never reads a list that is still growing.
struct Calls {
    std::mutex m;
    QStringList paths;
    void add(const QString& p) {
        std::lock_guard<std::mutex> l(m);
        paths << p;
    }
    QStringList seen() {
        std::lock_guard<std::mutex> l(m);
        return paths;
    }
};

void write_file(const QString& path, const QByteArray& bytes = "backup") {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// Each case has its own data folder (so its own settings files) and a folder for the sources.
class Backup : public ::testing::Test {
protected:
    // Canonical, because the expected names are compared as strings and the temporary folder may
    // be reached through a link.
    void SetUp() override {
        data_dir = data.path().toStdString();
        zelv::register_export_function("local_data_dir_u", data_dir_key);
        w = QDir(work.path()).canonicalPath();
    }
    // Runs before the QTemporaryDir members are destroyed, so the services still find their
    // folders when they unload.
    void TearDown() override {
        ZelvCommonBackup::instance().unload();
        QmflowCommonBackup::instance().unload();
    }
    QTemporaryDir data, work;
    QString w;
};

}  // namespace

TEST_F(Backup, SettingsLiveInTheUserDataFolder) {
    auto& service = ZelvCommonBackup::instance();
    service.load();
    EXPECT_EQ(service.config()->fileName(), QDir(data.path()).canonicalPath() + "/zelv_backup.ini");
    service.config()->setInterval(7);
    // No save is asked for: the settings file has to be there once the setter has returned.
    EXPECT_TRUE(QFile::exists(QDir(data.path()).canonicalPath() + "/zelv_backup.ini"));
    QmflowCommonBackup::instance().load();
    EXPECT_EQ(QmflowCommonBackup::instance().config()->fileName(),
              QDir(data.path()).canonicalPath() + "/qmflow_backup.ini");
}

TEST_F(Backup, ANewlyRegisteredFileIsBackedUpOnceWithinTwoSeconds) {
    auto& scripts = ZelvCommonBackup::instance();
    auto& models = QmflowCommonBackup::instance();
    scripts.load();
    models.load();
    Calls script_calls, model_calls;
    scripts.addBackup(w + "/a.m", [&](const QString& p) { script_calls.add(p); });
    // The same path again: the first callback stays in charge. Had this one replaced it or joined
    // it, an entry starting with "second" would show up below.
    scripts.addBackup(w + "/a.m", [&](const QString& p) { script_calls.add("second " + p); });
    models.addBackup(w + "/m.zv", [&](const QString& p) { model_calls.add(p); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !script_calls.seen().isEmpty() && !model_calls.seen().isEmpty(); }, 2000));
    // Leaves time for a repeated backup, which would make the lists below longer than one entry.
    QTest::qWait(1300);
    EXPECT_EQ(script_calls.seen(), QStringList{w + "/a.didi"});
    EXPECT_EQ(model_calls.seen(), QStringList{w + "/m.zvasv"});
}

TEST_F(Backup, BackupNamesFollowTheSettings) {
    auto& service = ZelvCommonBackup::instance();
    service.load();
    BackupConfig* c = service.config();
    const QString b = w + "/b";
    QDir().mkpath(b);
    EXPECT_EQ(service.backupPathOf(w + "/a.m"), w + "/a.didi");
    EXPECT_EQ(service.backupPathOf(w + "/notes"), w + "/notes.didi");
    // Just the last suffix is replaced, so x.tar.m keeps its .tar; a name without a suffix, like
    // notes, gets one added.
    EXPECT_EQ(service.backupPathOf(w + "/x.tar.m"), w + "/x.tar.didi");
    c->setBackupLocationType(Custom);
    // The spaces around the folder and its trailing slash must not reach the backup path.
    c->setBackupLocationCustom("  " + b + "/  ");
    EXPECT_EQ(service.backupPathOf(w + "/a.m"), b + "/a.didi");
    c->setBackupNameExtensionType(AppendName);
    // The mark goes before the suffix, a.m giving a~.m, and to the end of a name that has none.
    EXPECT_EQ(service.backupPathOf(w + "/a.m"), b + "/a~.m");
    EXPECT_EQ(service.backupPathOf(w + "/notes"), b + "/notes~");
    // A folder that does not exist: beside the source, never the root.
    c->setBackupLocationCustom(w + "/missing");
    EXPECT_EQ(service.backupPathOf(w + "/a.m"), w + "/a~.m");
    c->setBackupLocationType(AsSource);
    c->setBackupNameExtensionType(ReplaceExtension);
    // A backup name equal to the source is never made: deleting it would delete the file.
    c->setBackupReplaceExtension("m");
    EXPECT_EQ(service.backupPathOf(w + "/a.m"), "");
    // An extension with path separators could lead out of the folder; it is dropped in favour of
    // didi.
    c->setBackupReplaceExtension("../../etc/x");
    EXPECT_EQ(service.backupPathOf(w + "/a.m"), w + "/a.didi");
    c->setBackupReplaceExtension("");
    c->setBackupNameExtensionType(7);
    EXPECT_EQ(service.backupPathOf(w + "/a.m"), "");
    c->setBackupNameExtensionType(ReplaceExtension);
    // New files (no folder) go to their own folder setting, or nowhere when they are not backed up.
    c->setBackupLocationAsSource(b);
    EXPECT_EQ(service.backupPathOf("a.m"), b + "/a.didi");
    c->setBackupNewCreated(false);
    EXPECT_EQ(service.backupPathOf("a.m"), "");
}

TEST_F(Backup, AClosedFilesBackupIsRemovedOnlyWhenTheSettingSaysSo) {
    // Both rounds use the same singleton, loaded anew, with different source names so that neither
    // sees the other's backup.
    for (const bool remove : {true, false}) {
        auto& service = ZelvCommonBackup::instance();
        service.load();
        service.config()->setDeleteBackupWhenClosed(remove);
        service.update([] {});
        std::atomic<int> calls{0};
        const QString source = w + (remove ? "/r.m" : "/k.m");
        service.addBackup(source, [&](const QString& p) {
            write_file(p);
            // Counted after the write, so a count of 1 means the file is already on disk.
            ++calls;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return calls.load() == 1; }, 2000));
        const QString backup = service.backupPathOf(source);
        ASSERT_TRUE(QFile::exists(backup));
        service.deleteBackup(source);
        QTest::qWait(1500);
        EXPECT_EQ(QFile::exists(backup), !remove) << "delete.when.closed " << remove;
        EXPECT_EQ(calls.load(), 1);
        service.unload();
        // The closed file is no longer registered, so unloading leaves a kept backup alone, unlike
        // the backup of a file still registered.
        EXPECT_EQ(QFile::exists(backup), !remove);
    }
}

TEST_F(Backup, UnloadRemovesTheBackupsOfRegisteredFiles) {
    auto& service = ZelvCommonBackup::instance();
    service.load();
    std::atomic<int> calls{0};
    service.addBackup(w + "/u.m", [&](const QString& p) {
        write_file(p);
        ++calls;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls.load() == 1; }, 2000));
    service.unload();
    EXPECT_FALSE(QFile::exists(w + "/u.didi"));
    // The source itself was never created: registering a path does not need the file to exist.
    EXPECT_TRUE(QDir(w).entryList(QDir::Files).isEmpty());
}

TEST_F(Backup, DisablingStopsTheWorkerAndReEnablingStartsOneAndReRegisters) {
    auto& service = ZelvCommonBackup::instance();
    service.load();
    service.config()->setEnabled(false);
    int reRegistered = 0;
    service.update([&] { ++reRegistered; });
    Calls calls;
    // Registered while disabled: it is neither called now nor among the calls seen after enabling,
    // so callers have to register again from the function given to update().
    service.addBackup(w + "/off.m", [&](const QString& p) { calls.add(p); });
    QTest::qWait(1300);
    EXPECT_TRUE(calls.seen().isEmpty());
    service.config()->setEnabled(true);
    service.update([&] {
        ++reRegistered;
        service.addBackup(w + "/on.m", [&](const QString& p) { calls.add(p); });
    });
    // One run out of two updates: disabling does not call the function, enabling does.
    EXPECT_EQ(reRegistered, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calls.seen().isEmpty(); }, 2000));
    EXPECT_EQ(calls.seen(), QStringList{w + "/on.didi"});
    // An update with the worker running starts nothing new.
    service.update([&] { ++reRegistered; });
    EXPECT_EQ(reRegistered, 1);
}

TEST_F(Backup, StoppingDoesNotDeadlockWithACallbackWaitingForTheGuiThread) {
    using zelv::context::RuntimeContext;
    QObject owner;
    RuntimeContext::Initialize(&owner);
    auto& service = ZelvCommonBackup::instance();
    service.load();
    std::atomic<bool> started{false}, fetched{false};
    service.addBackup(w + "/gui.m", [&](const QString& p) {
        started = true;
        QByteArray text;
        // Blocks the worker until the GUI thread has run the lambda, which is why a reference to
        // the local text may be captured.
        RuntimeContext::uiEventQueue->BlockingQueue([&] { text = "from the editor"; });
        fetched = true;
        write_file(p, text);
    });
    // The GUI thread does not serve events until it stops the service.
    const auto end = std::chrono::steady_clock::now() + 3s;
    while (!started && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(started.load());
    // Gives the callback time to get from setting the flag to waiting in BlockingQueue.
    std::this_thread::sleep_for(50ms);
    // Has to serve the queued call while it waits for the worker; a bare join would hang here,
    // each thread waiting for the other.
    service.unload();
    EXPECT_TRUE(fetched.load());
    // After the unload, so that no callback can still need the queue.
    RuntimeContext::Destroy();
}
