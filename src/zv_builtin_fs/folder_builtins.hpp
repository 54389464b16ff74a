#pragma once
// The file and folder builtins (registered by folder_registration.cpp) and the routines of dir,
// exist and fullfile that their tests reach.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fs_message.hpp"

namespace zelv::fs {

void builtin_zelvararoot(inputs_t& in, outputs_t& out);
void builtin_copyfile(inputs_t& in, outputs_t& out);
void builtin_dir(inputs_t& in, outputs_t& out);
void builtin_exist(inputs_t& in, outputs_t& out);
void builtin_fileparts(inputs_t& in, outputs_t& out);
void builtin_fullfile(inputs_t& in, outputs_t& out);
void builtin_filesep(inputs_t& in, outputs_t& out);
void builtin_genpath(inputs_t& in, outputs_t& out);
void builtin_isfile(inputs_t& in, outputs_t& out);
void builtin_isfolder(inputs_t& in, outputs_t& out);
void builtin_mkdir(inputs_t& in, outputs_t& out);
void builtin_rmdir(inputs_t& in, outputs_t& out);
void builtin_movefile(inputs_t& in, outputs_t& out);

// dir's columns of one listing, filled entry by entry and turned into the struct array. Names
// and folders are views into the entry paths, which outlive the table.
struct DirEntryTable {
    std::vector<std::string_view> names, folders;
    std::vector<double> times, sizes;  // times: whole milliseconds since 1970 UTC
    std::vector<char> is_folder;

    DirEntryTable() = default;
    DirEntryTable(const DirEntryTable&) = delete;
    DirEntryTable& operator=(const DirEntryTable&) = delete;
    ~DirEntryTable();

    void reserve(std::size_t n);
    void add(const std::string& entry);
    // The distinct date texts, and for each entry the index of its text.
    void formatDates(std::vector<std::string>& texts, std::vector<std::uint32_t>& text_of) const;
    void toStruct(std::shared_ptr<za_obj>& output);

private:
    std::string_view open_folder_;
    int folder_fd_ = -1;
};

bool lessByFolderThenPath(std::string_view a, std::string_view b);
bool sameTopFolder(const std::filesystem::path& a, const std::filesystem::path& b);
int displayWidth(std::string_view text);

// The result of genpath for a folder text.
std::string generatePath(const std::string& folder);

// fullfile's tidying of one joined text: "/./" drops to "/", runs of '/' collapse.
std::string collapseSeparators(std::string text);

}  // namespace zelv::fs
