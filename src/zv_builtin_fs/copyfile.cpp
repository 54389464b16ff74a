// copyfile: copies a file or folder into an existing destination with the system copy program
// in archive mode, started with an argument vector so that no shell sees the paths.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include <zelvara/zv_builtin_base/file_name.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "folder_builtins.hpp"
#include "folder_ops.hpp"
#include "format_text.hpp"

extern char** environ;

namespace zelv::fs {

namespace {

constexpr int kind_folder = 0, kind_other = 1;

// Callback for file_name_check. status follows links, so a link to a folder counts as a folder. On
// an error kind keeps the caller's -1, which equals neither constant, so the folder-onto-file test
// does not fire.
void pathKind(stdfs::path& p, int& kind) {
    std::error_code ec;
    const stdfs::file_status st = stdfs::status(p, ec);
    if (!ec) kind = stdfs::is_directory(st) ? kind_folder : kind_other;
}

// True when the copy program ran and reported success.
bool run_copy(const std::string& source, const std::string& destination) {
    // "--" ends the options, so a path that begins with a dash is still taken as a path. The list
    // must end in a null pointer.
    const char* argv[] = {"cp", "-a", "--", source.c_str(), destination.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With its three standard streams on /dev/null the child can neither wait for an answer nor
    // write into the program's own output; failure shows only in the exit status.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "cp", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A nonzero code means that no child was started, so there is nothing to wait for.
    if (rc != 0) return false;
    int status = 0;
    // A signal can interrupt the wait while the child still runs; only then is it repeated. The
    // wait also reaps the child.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string missing(const std::string& path) { return formatText(tr("文件'%s'不存在。"), path.c_str()); }

constexpr const char* folder_onto_file = "如果 source 是文件夹，则 destination 必须是文件夹。";
constexpr const char* copy_failed = "调用系统指令失败";

// Form used when the caller takes no result: each failure becomes an error. The destination is
// checked first, so when both paths are missing the error names the destination.
void copy_throwing(std::string source, std::string destination) {
    int source_kind = -1, destination_kind = -1;
    if (!internal::file_name_check(destination, pathKind, true, destination_kind, true))
        throw std::invalid_argument(missing(destination));
    if (!internal::file_name_check(source, pathKind, false, source_kind, true)) throw std::invalid_argument(missing(source));
    if (source_kind == kind_folder && destination_kind == kind_other) arg_error(folder_onto_file);
    if (!run_copy(source, destination)) arg_error(copy_failed);
}

// Form used when the caller takes status outputs: the same checks, with failures returned as a
// translated message and an English text. An invalid_argument from a name check is turned into a
// report too.
status_report copy_reporting(std::string source, std::string destination) {
    status_report r{false, {}, {}};
    int source_kind = -1, destination_kind = -1;
    bool destination_exists = false, source_exists = false;
    try {
        destination_exists = internal::file_name_check(destination, pathKind, true, destination_kind, true);
        if (!destination_exists) r = {false, missing(destination), "File'" + destination + "'Does Not Exist."};
    } catch (const std::invalid_argument&) {
        r = {false, tr("参数2必须包含有效的文件名"), "Param2 Must Have Valid File Name."};
    }
    // The source is checked even after the destination has failed, and its report then replaces
    // the earlier one. With both paths missing the caller therefore reads about the source.
    try {
        source_exists = internal::file_name_check(source, pathKind, false, source_kind, true);
        if (!source_exists) r = {false, missing(source), "File'" + source + "'Does Not Exist."};
    } catch (const std::invalid_argument&) {
        r = {false, tr("参数1必须包含有效的文件名"), "Param1 Must Have Valid File Name."};
    }
    if (!source_exists || !destination_exists) return r;
    if (source_kind == kind_folder && destination_kind == kind_other)
        return {false, tr(folder_onto_file), "If Source Is Directory, Destination Should Be Directory."};
    if (!run_copy(source, destination)) return {false, tr(copy_failed), "Call System Instruction Failed."};
    return {true, {}, {}};
}

}  // namespace

void builtin_copyfile(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 2);
    if (out.empty()) core_arg_error("输出参数过少。");
    if (out.size() > 3) core_arg_error("输出参数过多。");
    const std::string source = text_or_fail(*in[0], "参数 1 必须是字符数组或字符串");
    const std::string destination = in.size() > 1 ? text_or_fail(*in[1], "参数 2 必须是字符数组或字符串") : "./";
    // Whether the first output is wanted decides between raising an error and returning a status.
    if (is_no_result(out[0])) return copy_throwing(source, destination);
    set_status_outputs(out, copy_reporting(source, destination));
}

}  // namespace zelv::fs
