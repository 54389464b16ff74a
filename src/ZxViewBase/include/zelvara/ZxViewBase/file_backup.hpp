#pragma once
// Backup copies of open scripts and models: the service calls the registering editor back with
// the backup file's path, beside the file or in a chosen folder, every few minutes.

#include <QHash>
#include <QList>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QThread>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace zelv::backup::file {

enum NameExtensionType { ReplaceExtension = 0, AppendName = 1 };
enum LocationType { AsSource = 0, Custom = 1 };

// The settings of one kind of document, read from the file on every call.
class BackupConfig {
public:
    explicit BackupConfig(const QString& path);
    BackupConfig(const BackupConfig&) = delete;
    BackupConfig& operator=(const BackupConfig&) = delete;
    virtual ~BackupConfig();

    virtual bool enabled() const;
    // Minutes between two full passes.
    virtual std::uint32_t interval() const;
    virtual bool backupNewCreated() const;
    virtual bool deleteBackupWhenClosed() const;
    virtual int backupNameExtensionType() const;
    virtual QString backupReplaceExtension() const;
    virtual QString backupReplaceExtension(const QString& defaultExtension) const;
    virtual QString backupAppendName() const;
    virtual int backupLocationType() const;
    virtual QString backupLocationAsSource() const;
    virtual QString backupLocationCustom() const;

    void setEnabled(bool value);
    void setInterval(std::uint32_t minutes);
    void setBackupNewCreated(bool value);
    void setDeleteBackupWhenClosed(bool value);
    void setBackupNameExtensionType(int value);
    void setBackupReplaceExtension(const QString& value);
    void setBackupAppendName(const QString& value);
    void setBackupLocationType(int value);
    void setBackupLocationAsSource(const QString& value);
    void setBackupLocationCustom(const QString& value);

    QString fileName() const { return settings_.fileName(); }

private:
    QString text(const char* key, const QString& fallback) const;
    void write(const char* key, const QVariant& value);

    mutable QSettings settings_;
};

// The files' settings live in the user's data folder.
class ZelvBackupConfig : public BackupConfig {
public:
    ZelvBackupConfig();
    using BackupConfig::backupReplaceExtension;
    QString backupReplaceExtension() const override;
};

class QmflowBackupConfig : public BackupConfig {
public:
    QmflowBackupConfig();
    using BackupConfig::backupReplaceExtension;
    QString backupReplaceExtension() const override;
};

using BackupCallback = std::function<void(const QString& backupPath)>;

struct BackupEntry {
    QString source;
    QString backup;
    BackupCallback callback;
    std::int64_t lastBackup = 0;
};

class BackupWorker : public QThread {
    Q_OBJECT
public:
    BackupWorker(std::uint32_t minutes, bool deleteWhenClosed, QObject* parent);
    ~BackupWorker() override;

    void configure(std::uint32_t minutes, bool deleteWhenClosed);
    // An already registered source keeps its entry.
    void add(BackupEntry entry);
    void remove(const QString& source);
    // Stops the worker; the GUI thread keeps serving the event queue meanwhile, so a callback
    // that waits for it can finish.
    void stop();

private:
    void run() override;

    bool running_ = true;
    std::uint32_t minutes_;
    bool deleteWhenClosed_;
    QHash<QString, BackupEntry> registry_;
    QList<BackupEntry> removals_;
    std::mutex mutex_;
    std::condition_variable wake_;
};

class CommonBackupPrivate : public QObject {
    Q_OBJECT
public:
    CommonBackupPrivate();
    // True when a worker was created.
    bool startOrUpdate(std::uint32_t minutes, bool deleteWhenClosed);
    void stopWorker();
    BackupWorker* worker = nullptr;
};

class CommonBackup {
public:
    CommonBackup();
    CommonBackup(const CommonBackup&) = delete;
    CommonBackup& operator=(const CommonBackup&) = delete;
    virtual ~CommonBackup();
    virtual BackupConfig* createConfig() const = 0;

    void load();
    void unload();
    // Applies changed settings; when this starts a worker, calls the closure (which registers the
    // open files again).
    void update(const std::function<void()>& reRegister);
    void addBackup(const QString& source, const BackupCallback& callback);
    void deleteBackup(const QString& source);
    BackupConfig* config() const { return config_.get(); }
    // The backup file of a source under the current settings; empty when none is made.
    QString backupPathOf(const QString& source) const;

private:
    std::unique_ptr<CommonBackupPrivate> d_;
    std::unique_ptr<BackupConfig> config_;
};

class ZelvCommonBackup : public CommonBackup {
public:
    static ZelvCommonBackup& instance();
    ~ZelvCommonBackup() override;
    BackupConfig* createConfig() const override { return new ZelvBackupConfig; }
};

class QmflowCommonBackup : public CommonBackup {
public:
    static QmflowCommonBackup& instance();
    ~QmflowCommonBackup() override;
    BackupConfig* createConfig() const override { return new QmflowBackupConfig; }
};

}  // namespace zelv::backup::file
