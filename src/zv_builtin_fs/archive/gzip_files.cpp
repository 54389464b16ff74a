// gzip and gunzip: one .gz file per source through zlib's gzip-file interface.
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <clocale>
#include <unordered_set>

#include "../folder_ops.hpp"
#include "../format_text.hpp"
#include "archive_common.hpp"

namespace zelv::fs {

namespace {

// Pairs the name as the caller wrote it, or as a wildcard matched it, with its path under the
// current folder. Reported names are built from text, while file access, sorting and the duplicate
// check use absolute.
struct gzip_item {
    std::string text;
    std::string absolute;
};

// The error_code overload turns a missing or unreadable path into false instead of an exception,
// which matters inside the sort comparator.
bool is_folder(const std::string& path) {
    std::error_code ec;
    return stdfs::is_directory(path, ec);
}

std::string generic(const stdfs::path& p) { return p.generic_string(); }

// Case-sensitive, and the name needs at least one character before the dot: "a.tar.gz" passes,
// "a.GZ" and a bare ".gz" do not.
bool has_gz_extension(const std::string& path) {
    const std::string last = stdfs::path(path).filename().string();
    const auto dot = last.find_last_of('.');
    return dot != std::string::npos && dot != 0 && last.substr(dot) == ".gz";
}

// Writes target through a file beside it, renamed over it on success.
int deflateFileToGz(const std::string& source, const std::string& target) {
    // Result codes: 1 the source cannot be opened or read, 10 the target cannot be created or
    // renamed, 11 compressing or writing fails.
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return 1;
    TemporaryTarget temp(target);
    gzFile gz = temp.ok() ? gzopen(temp.path().c_str(), "wb") : nullptr;
    if (!gz) {
        ::close(in);
        return 10;
    }
    char buffer[16384];
    int code = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        // A read interrupted by a signal has consumed nothing, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            code = 1;
            break;
        }
        if (n == 0) break;
        if (gzwrite(gz, buffer, static_cast<unsigned>(n)) < n) {
            code = 11;
            break;
        }
    }
    ::close(in);
    // gzclose writes out the remaining compressed data and the trailer, so it can fail after every
    // gzwrite succeeded. It must come before the commit, and an earlier error code is kept.
    if (gzclose(gz) != Z_OK && code == 0) code = 11;
    if (code == 0 && !temp.commit()) code = 10;
    return code;
}

// Compresses one file and records the name to report. The done set is shared by all items of a
// call, so a file reached both directly and through a folder is compressed and listed once.
int gzipOneFile(const std::string& file, const std::string& outputFolder, std::unordered_set<std::string>& done,
                const std::string& base, const std::string& itemText, bool isItem, GzipResult& result) {
    std::error_code ec;
    // status follows links, so a link to a regular file is compressed. Anything else gets a
    // warning and code 0, which lets the remaining files go on.
    if (stdfs::status(file, ec).type() != stdfs::file_type::regular) {
        char text[4096];
        formatBuffer(text, sizeof text, tr("'%s' 是不可压缩文件，已跳过。\n"), generic(file).c_str());
        write_io_flush(ZELV_IO_WARNING, text);
        return 0;
    }
    const std::string key = generic(file);
    if (!done.insert(key).second) return 0;
    const std::string inner = relativeEntryName(file, base);
    // The suffix is added to the whole name, so "a.txt" becomes "a.txt.gz", either beside the
    // source or at its relative place under the output folder.
    const std::string target = outputFolder.empty() ? generic(stdfs::absolute(file)) + ".gz" : generic(stdfs::path(outputFolder) / inner) + ".gz";
    const int code = deflateFileToGz(file, target);
    if (code == 1) result.failedPath = key;
    if (code != 0) return code;
    // With an output folder the target path is reported. Otherwise the name follows the caller's
    // spelling: item "logs" with inner "a.txt" gives "logs/a.txt.gz", not the absolute path.
    if (!outputFolder.empty()) result.names.push_back(target);
    else if (isItem) result.names.push_back(itemText + ".gz");
    else result.names.push_back(generic(stdfs::path(itemText) / inner) + ".gz");
    return 0;
}

// Walks a folder, mirroring its subfolders under the output folder and handing the other entries
// to gzipOneFile. The first failing code is kept, and later callbacks return at once because of
// it.
int gzipFolder(const std::string& folder, const std::string& outputFolder, std::unordered_set<std::string>& done,
               const std::string& base, const std::string& itemText, GzipResult& result) {
    int code = 0;
    // Folder links already on the walk are not entered again, so a link cycle ends.
    walk_tree(folder, [&](const std::string& path, stdfs::file_type type) {
        if (code != 0) return false;
        if (type == stdfs::file_type::directory) {
            if (!outputFolder.empty()) {
                std::error_code ec;
                stdfs::create_directories(stdfs::path(outputFolder) / relativeEntryName(path, base), ec);
                if (ec) {
                    code = 12;
                    return false;
                }
            }
            return true;
        }
        code = gzipOneFile(path, outputFolder, done, base, itemText, false, result);
        return false;
    });
    return code;
}

// Result codes: 9 the source cannot be opened, 1 the target cannot be opened or written, 10 the
// compressed data is bad. zlib passes input without a gzip header through unchanged.
int inflateGzToFile(const std::string& source, const std::string& target) {
    gzFile gz = gzopen(source.c_str(), "rb");
    if (!gz) return 9;
    // Opened after the source, so a source that cannot be opened leaves an existing target
    // untouched.
    const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        gzclose(gz);
        return 1;
    }
    char buffer[16384];
    int code = 0;
    for (;;) {
        const int n = gzread(gz, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            code = 10;
            break;
        }
        if (::write(out, buffer, static_cast<std::size_t>(n)) != n) {
            code = 1;
            break;
        }
    }
    // A member cut short reads as a clean end; the stream's state tells.
    int err = 0;
    // Has to run before gzclose, which frees the stream and its error state. A truncated member
    // shows up here as Z_BUF_ERROR.
    gzerror(gz, &err);
    if (code == 0 && err != Z_OK && err != Z_STREAM_END) code = 10;
    if (gzclose(gz) != Z_OK && code == 0) code = 10;
    ::close(out);
    return code;
}

}  // namespace

// Expands the inputs, orders them, then compresses item by item. The first failure sets
// result.code and ends the call, with the names finished so far left in the result.
void gzipFiles(GzipResult& result, const std::vector<std::string>& inputs, const std::string& outputFolder) {
    const std::string cwd = currentFolder();
    std::vector<gzip_item> items;
    items.reserve(inputs.size());
    for (const auto& input : inputs) {
        try {
            if (hasWildcard(input)) {
                if (wildcardInFolder(input)) {
                    result.code = 4;
                    return;
                }
                const auto [folder, pattern] = splitFolderAndPattern(input);
                for (const auto& m : listMatchingEntries(folder, pattern)) items.push_back({m, generic(stdfs::path(cwd) / m)});
            } else {
                items.push_back({input, generic(stdfs::path(cwd) / input)});
            }
        } catch (const std::exception&) {
            result.code = 1;
            result.failedPath = input;
            return;
        }
    }
    // Folders come first, and shorter paths before longer ones, so an outer folder precedes what
    // lies inside it. Given "d/a.txt" and "d", the walk of d compresses a.txt at its place
    // relative to d, and the single item is then skipped as done. Ties keep the input order.
    std::stable_sort(items.begin(), items.end(), [](const gzip_item& a, const gzip_item& b) {
        const bool fa = is_folder(a.absolute), fb = is_folder(b.absolute);
        if (fa != fb) return fa;
        return a.absolute.size() < b.absolute.size();
    });
    if (!outputFolder.empty()) {
        std::error_code ec;
        stdfs::create_directories(outputFolder, ec);
        if (ec || !is_folder(outputFolder)) {
            result.code = 12;
            return;
        }
    }
    std::unordered_set<std::string> done;
    for (const auto& item : items) {
        // Existence is checked as each item is reached, so items before a missing one are already
        // compressed.
        std::error_code ec;
        const auto status = stdfs::status(item.absolute, ec);
        if (ec || !stdfs::exists(status)) {
            result.code = 1;
            result.failedPath = item.absolute;
            return;
        }
        const int code = stdfs::is_directory(status) ? gzipFolder(item.absolute, outputFolder, done, item.absolute, item.text, result)
                                                     : gzipOneFile(item.absolute, outputFolder, done, item.absolute, item.text, true, result);
        if (code != 0) {
            result.code = code;
            return;
        }
    }
}

// Restores items in input order, using paths as given. Its codes differ from gzipFiles: 11 for a
// refused wildcard, 9 for a missing input, 2 for the output folder, otherwise the code of
// inflateGzToFile.
void gunzipFiles(GunzipResult& result, const std::vector<std::string>& inputs, const std::string& outputFolder) {
    std::vector<std::string> items;
    for (const auto& input : inputs) {
        try {
            if (hasWildcard(input)) {
                if (wildcardInFolder(input)) {
                    result.code = 11;
                    return;
                }
                const auto [folder, pattern] = splitFolderAndPattern(input);
                // Matches without the .gz ending are dropped here, including folders; a folder
                // named directly is walked further down.
                for (const auto& m : listMatchingEntries(folder, pattern))
                    if (has_gz_extension(m)) items.push_back(m);
            } else {
                items.push_back(input);
            }
        } catch (const std::exception&) {
            result.code = 9;
            return;
        }
    }
    if (!outputFolder.empty()) {
        std::error_code ec;
        stdfs::create_directories(outputFolder, ec);
        if (ec || !is_folder(outputFolder)) {
            result.code = 2;
            return;
        }
    }
    auto restore = [&](const std::string& source, const stdfs::path& target) {
        const int code = inflateGzToFile(source, target.string());
        if (code == 0) result.names.push_back(generic(target));
        return code;
    };
    // Cuts the three characters of ".gz". Callers check has_gz_extension first, so at least one
    // character remains: "a.tar.gz" gives "a.tar".
    auto stem_of = [](const std::string& p) {
        const std::string name = stdfs::path(p).filename().string();
        return name.substr(0, name.size() - 3);
    };
    for (const auto& item : items) {
        std::error_code ec;
        const auto status = stdfs::status(item, ec);
        if (ec || !stdfs::exists(status)) {
            result.code = 9;
            return;
        }
        int code = 0;
        if (stdfs::is_directory(status)) {
            walk_tree(item, [&](const std::string& path, stdfs::file_type type) {
                if (code != 0) return false;
                if (type == stdfs::file_type::directory) {
                    if (!outputFolder.empty()) {
                        std::error_code mk;
                        stdfs::create_directories(stdfs::path(outputFolder) / stdfs::relative(path, item), mk);
                        if (mk) code = 2;
                    }
                    // A folder whose counterpart could not be created is not entered.
                    return code == 0;
                }
                if (type != stdfs::file_type::regular || !has_gz_extension(path)) return false;
                const stdfs::path entry(path);
                stdfs::path target;
                if (outputFolder.empty()) target = entry.parent_path() / stem_of(path);
                else {
                    const auto rel = stdfs::relative(entry.parent_path(), item);
                    // Files directly in the item have the relative path ".", which is left out so
                    // that reported names do not contain "/./". For item "d", "d/x/b.gz" goes to
                    // x/b under the output folder.
                    target = (rel == "." ? stdfs::path(outputFolder) : stdfs::path(outputFolder) / rel) / stem_of(path);
                }
                code = restore(generic(entry), target);
                return false;
            });
        } else if (has_gz_extension(item)) {
            // A bare file name has an empty parent path, so its target stays relative to the
            // current folder. A named file without the .gz ending matches neither branch and is
            // passed over with code 0.
            const stdfs::path folder = outputFolder.empty() ? stdfs::path(item).parent_path() : stdfs::path(outputFolder);
            code = restore(item, folder / stem_of(item));
        }
        if (code != 0) {
            result.code = code;
            return;
        }
    }
}

}  // namespace zelv::fs
