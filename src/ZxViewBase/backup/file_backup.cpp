#include "zelvara/ZxViewBase/file_backup.hpp"

#include "zelvara/ZxViewBase/queue.hpp"
#include "zelvara/ZxViewBase/utils.hpp"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <chrono>

namespace zelv::backup::file {
namespace {

// The user's data folder; the installation tree is never written.
QString settings_file(const char* name) {
    QString folder = utils::path::AppDataPath();
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(folder);
    }
    return folder + QLatin1Char('/') + QLatin1String(name);
}

// Texts that would lead the backup name into another folder are not taken.
bool usable_name_part(const QString& text) {
    return !text.contains(QLatin1Char('/')) && !text.contains(QChar(0));
}

std::int64_t now_ms() { return QDateTime::currentMSecsSinceEpoch(); }

void remove_existing(const QList<BackupEntry>& entries) {
    for (const auto& entry : entries)
        if (QFileInfo::exists(entry.backup)) QFile::remove(entry.backup);
}

// A target folder; a missing one gives an empty path (the source's own folder).
QString target_folder(const QString& folder) {
    if (folder.trimmed().isEmpty()) return QString();
    QString canonical = QFileInfo(folder.trimmed()).canonicalFilePath().trimmed();
    if (canonical.isEmpty() || !QFileInfo(canonical).isDir()) return QString();
    if (!canonical.endsWith(QLatin1Char('/'))) canonical += QLatin1Char('/');
    return canonical;
}

}  // namespace

BackupConfig::BackupConfig(const QString& path) : settings_(path, QSettings::IniFormat) {}

BackupConfig::~BackupConfig() = default;

QString BackupConfig::text(const char* key, const QString& fallback) const {
    const QString value = settings_.value(QLatin1String(key)).toString().trimmed();
    return value.isEmpty() ? fallback : value;
}

void BackupConfig::write(const char* key, const QVariant& value) {
    settings_.setValue(QLatin1String(key), value);
    settings_.sync();
}

bool BackupConfig::enabled() const { return settings_.value("backup/enabled", true).toBool(); }
std::uint32_t BackupConfig::interval() const { return settings_.value("backup/interval", 5u).toUInt(); }
bool BackupConfig::backupNewCreated() const { return settings_.value("backup/backup.new.created", true).toBool(); }
bool BackupConfig::deleteBackupWhenClosed() const {
    return settings_.value("backup/delete.when.closed", true).toBool();
}
int BackupConfig::backupNameExtensionType() const {
    return settings_.value("backup/extension.type", int(ReplaceExtension)).toInt();
}
QString BackupConfig::backupReplaceExtension() const { return backupReplaceExtension(QString()); }
QString BackupConfig::backupReplaceExtension(const QString& defaultExtension) const {
    const QString value = text("backup/extension.replace", defaultExtension);
    return usable_name_part(value) ? value : defaultExtension;
}
QString BackupConfig::backupAppendName() const {
    const QString value = text("backup/name.append", QStringLiteral("~"));
    return usable_name_part(value) ? value : QStringLiteral("~");
}
int BackupConfig::backupLocationType() const { return settings_.value("backup/location.type", int(AsSource)).toInt(); }
QString BackupConfig::backupLocationAsSource() const { return text("backup/location.source", QString()); }
QString BackupConfig::backupLocationCustom() const { return text("backup/location.custom", QString()); }

void BackupConfig::setEnabled(bool value) { write("backup/enabled", value); }
void BackupConfig::setInterval(std::uint32_t minutes) { write("backup/interval", minutes); }
void BackupConfig::setBackupNewCreated(bool value) { write("backup/backup.new.created", value); }
void BackupConfig::setDeleteBackupWhenClosed(bool value) { write("backup/delete.when.closed", value); }
void BackupConfig::setBackupNameExtensionType(int value) { write("backup/extension.type", value); }
void BackupConfig::setBackupReplaceExtension(const QString& value) { write("backup/extension.replace", value); }
void BackupConfig::setBackupAppendName(const QString& value) { write("backup/name.append", value); }
void BackupConfig::setBackupLocationType(int value) { write("backup/location.type", value); }
void BackupConfig::setBackupLocationAsSource(const QString& value) { write("backup/location.source", value); }
void BackupConfig::setBackupLocationCustom(const QString& value) { write("backup/location.custom", value); }

ZelvBackupConfig::ZelvBackupConfig() : BackupConfig(settings_file("zelv_backup.ini")) {}
QString ZelvBackupConfig::backupReplaceExtension() const {
    return BackupConfig::backupReplaceExtension(QStringLiteral("didi"));
}

QmflowBackupConfig::QmflowBackupConfig() : BackupConfig(settings_file("qmflow_backup.ini")) {}
QString QmflowBackupConfig::backupReplaceExtension() const {
    return BackupConfig::backupReplaceExtension(QStringLiteral("zvasv"));
}

BackupWorker::BackupWorker(std::uint32_t minutes, bool deleteWhenClosed, QObject* parent)
    : QThread(parent), minutes_(minutes ? minutes : 5), deleteWhenClosed_(deleteWhenClosed) {
    start(QThread::InheritPriority);
}

BackupWorker::~BackupWorker() { stop(); }

void BackupWorker::configure(std::uint32_t minutes, bool deleteWhenClosed) {
    std::lock_guard<std::mutex> lock(mutex_);
    minutes_ = minutes ? minutes : 5;
    deleteWhenClosed_ = deleteWhenClosed;
}

void BackupWorker::add(BackupEntry entry) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!registry_.contains(entry.source)) registry_.insert(entry.source, std::move(entry));
}

void BackupWorker::remove(const QString& source) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = registry_.find(source);
    if (it == registry_.end()) return;
    removals_.append(it.value());
    registry_.erase(it);
}

void BackupWorker::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = false;
    }
    wake_.notify_all();
    quit();
    // A callback running now may wait for the GUI thread through the event queue: serve it.
    const bool gui = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    while (!wait(QDeadlineTimer(10))) {
        if (gui && context::RuntimeContext::uiEventQueue)
            QCoreApplication::sendPostedEvents(context::RuntimeContext::uiEventQueue, QEvent::MetaCall);
    }
}

void BackupWorker::run() {
    using namespace std::chrono_literals;
    std::int64_t lastFullPass = 0;
    for (;;) {
        QList<BackupEntry> removed, due;
        bool deleting = false;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!running_) {
                if (deleteWhenClosed_) {
                    remove_existing(removals_);
                    remove_existing(registry_.values());
                }
                return;
            }
            wake_.wait_for(lock, 1s, [this] { return !running_; });
            removed.swap(removals_);
            if (running_) {
                const std::int64_t now = now_ms();
                const bool full = now >= lastFullPass + std::int64_t(minutes_) * 60000;
                if (full) lastFullPass = now;
                for (auto& entry : registry_) {
                    if (!full && entry.lastBackup != 0) continue;
                    entry.lastBackup = now;
                    due.append(entry);
                }
            }
            deleting = deleteWhenClosed_;
        }
        if (deleting) remove_existing(removed);
        for (const auto& entry : due) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (!running_) break;
            }
            try {
                entry.callback(entry.backup);
            } catch (...) {
                // The editor's write failed; the next pass tries again.
            }
        }
    }
}

CommonBackupPrivate::CommonBackupPrivate() { setObjectName(QStringLiteral("CommonBackupPrivate")); }

bool CommonBackupPrivate::startOrUpdate(std::uint32_t minutes, bool deleteWhenClosed) {
    if (worker) {
        worker->configure(minutes, deleteWhenClosed);
        return false;
    }
    worker = new BackupWorker(minutes, deleteWhenClosed, this);
    return true;
}

void CommonBackupPrivate::stopWorker() {
    delete worker;
    worker = nullptr;
}

CommonBackup::CommonBackup() : d_(std::make_unique<CommonBackupPrivate>()) {}

CommonBackup::~CommonBackup() = default;

void CommonBackup::load() {
    config_.reset(createConfig());
    if (!config_->enabled()) {
        d_->stopWorker();
        return;
    }
    d_->startOrUpdate(config_->interval(), config_->deleteBackupWhenClosed());
}

void CommonBackup::unload() {
    d_->stopWorker();
    config_.reset();
}

void CommonBackup::update(const std::function<void()>& reRegister) {
    if (!config_) return;
    if (!config_->enabled()) {
        if (d_->worker) d_->worker->configure(config_->interval(), config_->deleteBackupWhenClosed());
        d_->stopWorker();
        return;
    }
    if (d_->startOrUpdate(config_->interval(), config_->deleteBackupWhenClosed()) && reRegister) reRegister();
}

QString CommonBackup::backupPathOf(const QString& source) const {
    if (!config_ || source.isEmpty()) return QString();
    const QFileInfo info(source);
    const bool isNew = info.fileName() == source;
    if (isNew && !config_->backupNewCreated()) return QString();

    QString folder;
    const int location = config_->backupLocationType();
    if (location == AsSource)
        folder = isNew ? config_->backupLocationAsSource() : QString();
    else if (location == Custom)
        folder = config_->backupLocationCustom();
    folder = target_folder(folder);

    const QString suffix = info.suffix();
    // A name such as ".profile" has no suffix either.
    const bool hasSuffix = !suffix.isEmpty() && info.fileName() != QLatin1Char('.') + suffix;
    const QString base = hasSuffix ? info.completeBaseName() : info.fileName();
    const QString stem = hasSuffix ? source.left(source.size() - suffix.size() - 1) : source;
    QString path;
    switch (config_->backupNameExtensionType()) {
        case ReplaceExtension: {
            const QString extension = QLatin1Char('.') + config_->backupReplaceExtension();
            path = (folder.isEmpty() ? stem : folder + base) + extension;
            break;
        }
        case AppendName: {
            const QString tail = config_->backupAppendName() + (hasSuffix ? QLatin1Char('.') + suffix : QString());
            path = (folder.isEmpty() ? stem : folder + base) + tail;
            break;
        }
        default:
            return QString();
    }
    // Deleting a backup that is the source itself would remove the user's file.
    if (path == source || QFileInfo(path).absoluteFilePath() == info.absoluteFilePath()) return QString();
    return path;
}

void CommonBackup::addBackup(const QString& source, const BackupCallback& callback) {
    if (!d_->worker || !callback) return;
    const QString backup = backupPathOf(source);
    if (backup.isEmpty()) return;
    d_->worker->add(BackupEntry{source, backup, callback, 0});
}

void CommonBackup::deleteBackup(const QString& source) {
    if (d_->worker) d_->worker->remove(source);
}

ZelvCommonBackup& ZelvCommonBackup::instance() {
    static ZelvCommonBackup service;
    return service;
}

ZelvCommonBackup::~ZelvCommonBackup() { unload(); }

QmflowCommonBackup& QmflowCommonBackup::instance() {
    static QmflowCommonBackup service;
    return service;
}

QmflowCommonBackup::~QmflowCommonBackup() { unload(); }

}  // namespace zelv::backup::file
