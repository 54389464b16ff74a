#pragma once
// The git state of one file: libgit2's status flags with the icon and description of their category.

#include <QString>

#include <cstdint>

namespace zelv::git::file {

class Status {
public:
    Status(const QString& path, std::int32_t status, bool is_file);
    explicit Status(std::int32_t status);

    std::int32_t status() const { return status_; }
    bool isFile() const { return is_file_; }
    const QString& filePath() const { return path_; }
    const QString& iconPath() const { return *icon_; }
    const QString& descritpion() const { return *description_; }

    // A file that the scan did not list: tracked and unchanged.
    static const Status& defaultStatus();
    // A folder that holds no listed file; its negative status means no git state.
    static const Status& directoryStatus();

private:
    QString path_;
    std::int32_t status_;
    bool is_file_;
    // Shared by every record of the category, for the whole process.
    const QString* icon_;
    const QString* description_;
};

}  // namespace zelv::git::file
