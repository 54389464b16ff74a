/*
 * Classifies files and package folders as entries of a search path and builds their help texts.
 * Classification clears the record, stamps it with the current time, chooses the kind by extension
 * and descends into package folders, carrying the set of folders open above. The stamp is later
 * compared with the file's modification time to decide whether the entry is out of date. Help is
 * put together on request from script headers or fixed sentences, and classifying again discards
 * it. The name filter and the classifier must agree on the extensions, because a name the filter
 * refuses never gets a kind.
 */
#include "path_folder.hpp"
#include "printf_format.hpp"

#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/script_header.hpp>
#include <zelvara/zv_worker/string_utils.hpp>
#include <zelvara/zv_worker/text_domain.hpp>

#include <boost/filesystem.hpp>

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string_view>

namespace fs = boost::filesystem;

namespace zelv {
namespace internal {

// The coarse clock is the one the kernel stamps files with, so a change made right after a
// classification never carries an earlier time.
file_time now_time()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME_COARSE, &ts);
    // The seconds are converted before they are multiplied, so the product is formed in file_time:
    // 2 s and 5 ns give 2000000005.
    return static_cast<file_time>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

bool modification_time(const std::string& path, file_time& out)
{
    struct stat st {};
    // stat follows links, so a link reports the time of its target. On failure out keeps its old
    // value.
    if (::stat(path.c_str(), &st) != 0)
        return false;
    out = static_cast<file_time>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

bool has_class_or_package_part(const std::string& path)
{
    for (const auto& part : fs::path(path)) {
        const std::string text = part.string();
        if (!text.empty() && (text[0] == '@' || text[0] == '+'))
            return true;
    }
    return false;
}

std::string canonical_folder(const std::string& folder)
{
    boost::system::error_code ec;
    const fs::path canonical = fs::canonical(folder, ec);
    return ec ? std::string() : canonical.string();
}

std::string checked_folder(const std::string& folder)
{
    return checked_canonical_folder(canonical_folder(folder));
}

std::string checked_canonical_folder(const std::string& text)
{
    boost::system::error_code ec;
    if (text.empty() || !fs::is_directory(text, ec))
        return {};
    // Tested on the canonical text, so a plainly named link that leads into a package or class
    // folder is refused too.
    if (has_class_or_package_part(text)) {
        io::write_out_flush(worker_gettext("搜索路径中不可有包命名空间或类文件夹。\n"));
        return {};
    }
    return text;
}

bool is_mfile_kind(int kind)
{
    return kind == m_function || kind == m_script || kind == class_file;
}

int precedence_tier(int kind)
{
    // Lower tiers come first within a name's group. Source files share one tier, so their kind can
    // change between function, script and class without upsetting the order.
    switch (kind) {
    case zp_file: return 1;
    case m_function: case m_script: case class_file: return 2;
    case library_function: case library_script: return 3;
    case zvx_module: return 4;
    default: return 5;
    }
}

namespace {

bool in_builtin_folder(const std::string& path)
{
    // Resolved once per process. If the folder cannot be resolved, the unresolved path is compared
    // instead.
    static const fs::path builtin = [] {
        boost::system::error_code ec;
        const fs::path root = fs::path(install_root()) / "scripts" / "LIBM";
        const fs::path canonical = fs::canonical(root, ec);
        return ec ? root : canonical;
    }();
    const fs::path p(path);
    auto b = builtin.begin();
    auto e = p.begin();
    // Compared component by component, since a text prefix would also accept a sibling such as
    // "LIBM2". The folder itself counts as inside.
    for (; b != builtin.end(); ++b, ++e)
        if (e == p.end() || *b != *e)
            return false;
    return true;
}

std::string canonical_text(const std::string& path)
{
    boost::system::error_code ec;
    const fs::path canonical = fs::canonical(path, ec);
    return ec ? std::string() : canonical.string();
}

// Classification with the package folders being listed above it, so a link back up ends.
bool classify_entry(PathEntry& e, std::set<std::string>& ancestors);

std::string extension_of(const std::string& file)
{
    const auto dot = file.rfind('.');
    // "a.b.m" gives ".m", while ".m" gives "", because a leading dot starts a name and not an
    // extension.
    return dot == std::string::npos || dot == 0 ? std::string() : file.substr(dot);
}

void classify_package(PathEntry& e, std::set<std::string>& ancestors)
{
    boost::system::error_code ec;
    fs::directory_iterator it(e.path, ec);
    // A folder that cannot be opened keeps kind 0 and is therefore no entry.
    if (ec)
        return;
    e.kind = package;
    e.watched = true;
    ancestors.insert(e.path);
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        if (!may_be_entry(it->path().filename().string()))
            continue;
        auto item = std::make_shared<PathEntry>();
        item->path = canonical_text(it->path().string());
        // Only folders still open above are skipped, which ends a loop of links. A package reached
        // by two separate links is listed under both.
        if (ancestors.count(item->path))
            continue;
        classify_entry(*item, ancestors);
        if (item->kind != 0)
            e.contents.push_back(std::move(item));
    }
    // Taken out again so that a sibling linking to this folder can still list it.
    ancestors.erase(e.path);
}

bool classify_entry(PathEntry& e, std::set<std::string>& ancestors)
{
    e.kind = 0;
    e.watched = false;
    e.builtin = false;
    e.help.reset();
    e.source.reset();
    e.contents.clear();
    // Stamped before the file is read: a write during the reading gets a time no earlier than
    // this, and changed() then reports it.
    e.classified = now_time();
    if (e.path.empty())
        return false;

    const fs::path p(e.path);
    const std::string file = p.filename().string();
    if (!may_be_entry(file))
        return false;
    const std::string ext = extension_of(file);
    if (ext.empty()) {
        if (file.empty() || file[0] != '+')
            return false;
        classify_package(e, ancestors);
    } else if (ext == ".m") {
        std::ifstream in(e.path, std::ios::binary);
        if (!in.is_open())
            return false;
        std::string unused;
        scan_script_header(in, e.kind, unused, false, true);
        // A readable source file is watched even if the scan gives it kind 0, so the result can be
        // true for something that add_entry will not file.
        e.watched = true;
    } else if (ext == ".zp") {
        e.kind = zp_file;
    } else if (ext == ".zmliba64") {
        e.kind = script_library;
    } else if (ext == ".zvxa64") {
        e.kind = zvx_module;
    } else {
        // Only ".mat" gets here, as may_be_entry has turned away every other extension.
        e.kind = mat_file;
    }
    if (e.kind != 0 && e.kind != package)
        e.watched = true;
    if (e.watched)
        e.builtin = in_builtin_folder(e.path);
    return e.watched;
}

std::string package_name(const std::string& path)
{
    std::string name;
    for (const auto& part : fs::path(path)) {
        const std::string text = part.string();
        // "/x/+a/+b/f.m" gives "a.b". Parts without a plus sign, and a lone "+", add nothing.
        if (text.size() > 1 && text[0] == '+') {
            if (!name.empty())
                name += '.';
            name += text.substr(1);
        }
    }
    return name;
}

unsigned width_of(const std::string& text)
{
    try {
        return display_width(text);
    } catch (const std::exception&) {
        // The byte count stands in when the width cannot be computed, so a listing loses at most
        // its alignment.
        return static_cast<unsigned>(text.size());
    }
}

std::string file_help(const std::string& path)
{
    std::string help;
    scan_script_file(path, help, false);
    return help;
}

}  // namespace

bool may_be_entry(const std::string& file_name)
{
    // The extension as extension_of finds it, without a copy: asked of every name in a folder.
    const auto dot = file_name.rfind('.');
    // Without an extension only a package name passes: "+pkg" does, "+pkg.old" and ".m" do not.
    if (dot == std::string::npos || dot == 0)
        return !file_name.empty() && file_name[0] == '+';
    const std::string_view ext = std::string_view(file_name).substr(dot);
    return ext == ".m" || ext == ".zp" || ext == ".zmliba64" || ext == ".zvxa64" || ext == ".mat";
}

}  // namespace internal

using namespace internal;

PathEntry::PathEntry(const std::string& file) : path(canonical_text(file))
{
    classify();
}

bool PathEntry::classify()
{
    std::set<std::string> ancestors;
    return classify_entry(*this, ancestors);
}

bool PathEntry::changed() const
{
    // A package answers for its contents only. Files added to or removed from its folder are found
    // by PathFolder::check_packages.
    if (kind == package)
        return std::any_of(contents.begin(), contents.end(), [](const auto& c) { return c->changed(); });
    file_time modified = 0;
    // Equal times count as changed, because the coarse clock can give a classification and a later
    // write the same stamp: classified 100 is stale at 100 and current at 99. A file whose time
    // cannot be read counts as changed too.
    return !modification_time(path, modified) || classified <= modified;
}

std::string PathEntry::name() const
{
    if (kind == 0)
        return {};
    const fs::path p(path);
    // Classification gives this kind only to names beginning with '+', so there is always a
    // character to drop.
    if (kind == package)
        return p.filename().string().substr(1);
    return p.stem().string();
}

std::shared_ptr<const std::string> PathEntry::help_text()
{
    // Only source files reuse a finished text. The sentences for modules and packages are built
    // again on each call.
    if (is_mfile_kind(kind) && help && !help->empty())
        return help;
    std::string text;
    switch (kind) {
    case m_function: case m_script: case class_file:
        text = file_help(path);
        if (text.empty())
            text = kind_sentence(path, kind);
        break;
    case zvx_module:
        text = printf_format(worker_gettext("ZVX 文件 [%s] 不含帮助信息。\n"), path.c_str());
        break;
    case zp_file:
        text = printf_format(worker_gettext("ZP 文件 [%s] 不含帮助信息。\n"), path.c_str());
        break;
    case package: {
        const std::string qualified = package_name(path);
        if (contents.empty()) {
            text = printf_format(worker_gettext("%s 是个包。\n"), qualified.c_str());
            break;
        }
        text = printf_format(worker_gettext("包 %s 的内容：\n\n"), qualified.c_str());
        unsigned widest = 0;
        for (const auto& c : contents)
            widest = std::max(widest, width_of(c->name()));
        for (const auto& c : contents) {
            const std::string n = c->name();
            text += n;
            // widest is the maximum over these same names, so the unsigned difference cannot wrap:
            // a width of 3 beside a widest of 5 gets 2 spaces.
            text.append(widest - width_of(n), ' ');
            text += " - ";
            text += c->short_description(qualified);
        }
        break;
    }
    case library_function: case library_script:
        return help ? help : std::make_shared<const std::string>();
    default:
        return std::make_shared<const std::string>();
    }
    // In gettext the empty string is the key of the catalogue header, so an empty text is not
    // looked up.
    if (!text.empty())
        text = help_gettext(text.c_str());
    help = std::make_shared<const std::string>(std::move(text));
    return help;
}

std::string PathEntry::short_description(const std::string& prefix)
{
    // Prefix "a" and name "b" give "a.b". Unlike help_text, this reads a source file on each call
    // and stores nothing.
    const std::string qualified = prefix.empty() ? name() : prefix + "." + name();
    switch (kind) {
    case m_function: case m_script: case class_file: {
        std::string text = file_help(path);
        return text.empty() ? kind_sentence(qualified + ".m", kind) : text;
    }
    case zvx_module:
        return printf_format(worker_gettext("ZVX 文件 [%s] 不含帮助信息。\n"), path.c_str());
    case zp_file:
        return printf_format(worker_gettext("ZP 文件 [%s] 不含帮助信息。\n"), path.c_str());
    case package:
        return printf_format(worker_gettext("%s 是个包。\n"), qualified.c_str());
    default:
        return {};
    }
}

}  // namespace zelv
