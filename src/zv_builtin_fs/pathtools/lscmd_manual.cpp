// lscmd: the names of the callable commands by kind; manual: the installed manual text.
#include <unistd.h>

#include <fstream>
#include <sys/stat.h>

#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/compact_value.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "pathtools.hpp"

namespace zelv::fs {

void setTextColumn(const std::vector<std::string_view>& texts, std::shared_ptr<za_obj>& slot) {
    // The cell made directly, each row in one allocation: which gives its lines through here on
    // every call. Kept between calls: the shape and the rows' vector (emptied by the cell), each
    // of the thread's own looked up once.
    thread_local std::vector<long> kept_dims{0, 1};
    thread_local std::vector<std::shared_ptr<za_obj>> kept_rows;
    cell_array* cell;
    if (texts.empty()) {
        cell = new cell_array();
    } else {
        std::vector<long>& dims = kept_dims;
        std::vector<std::shared_ptr<za_obj>>& rows = kept_rows;
        // Only the row count changes between calls; the column count stays 1 from the initial
        // shape.
        dims[0] = static_cast<long>(texts.size());
        // A call that threw while making rows leaves some behind in the thread's vector; they must
        // not reach this cell.
        rows.clear();
        for (std::string_view text : texts) rows.push_back(make_char_row(text));
        cell = new cell_array(dims, std::move(rows));
        // A vector that has been moved from has no promised contents, so it is emptied explicitly
        // and no row is kept alive until the next call.
        rows.clear();
    }
    za_obj column(ZA_CELL, cell);
    // An occupied slot keeps its object and takes over the new contents; only an empty slot
    // allocates one.
    if (slot) *slot = std::move(column);
    else slot = std::make_shared<za_obj>(std::move(column));
}

void setNameColumn(std::vector<std::string>& names, std::shared_ptr<za_obj>& slot) {
    // The views borrow the characters of names, which must stay unchanged until the call returns.
    setTextColumn(std::vector<std::string_view>(names.begin(), names.end()), slot);
}

void builtin_lscmd(inputs_t& in, outputs_t& out) {
    if (in.size() > 1) core_arg_error("输入参数过多。");
    check_outputs(out, 1);
    std::int32_t kind = 0;
    if (!in.empty()) {
        std::string option;
        try {
            option = in[0]->as_string();
        } catch (const std::exception&) {
            arg_error("输入必须为字符串。");
        }
        static const char* const options[] = {"-all", "-path", "-builtin", "-plugin"};
        // The position in options is the code sent to the kernel, so "-builtin" sends 2 and no
        // argument sends 0, the same as "-all". Reordering the array changes the meaning of the
        // query.
        kind = -1;
        for (std::int32_t k = 0; k < 4; ++k)
            if (option == options[k]) kind = k;
        if (kind < 0) arg_error("type 参数必须为 '-all'、'-path'、'-builtin' 或 '-plugin' 之一。");
    }
    std::vector<std::string> names;
    // Without an answer names stays empty and the result is the empty cell.
    if (const auto* text = static_cast<const std::string*>(global::F2KQuery_fwd("keyword_list", &kind)))
        names = split_v(*text, ';');
    setNameColumn(names, out[0]);
}

void builtin_manual(inputs_t& in, outputs_t& out) {
    if (!in.empty()) core_arg_error("输入参数过多。");
    check_no_result(out);
    char buffer[4095];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n < 1) {
        write_to_cerr_flush(tr("配置文件路径错误。 \n"));
        return;
    }
    // readlink writes no terminating null, so the length has to come from n.
    const std::string exe(buffer, static_cast<std::size_t>(n));
    const std::size_t bin = exe.rfind('/');
    // Drops the last two components: "/opt/x/bin/app" gives the root "/opt/x". With fewer than two
    // slashes the root is empty; the test for 0 also keeps bin - 1 from wrapping around.
    const std::size_t top = bin == std::string::npos || bin == 0 ? std::string::npos : exe.rfind('/', bin - 1);
    const std::string root = top == std::string::npos ? std::string() : exe.substr(0, top);
    const std::string file = root + "/config/manual.txt";
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) {
        write_to_cerr_flush(tr("文件 manual.txt 不存在。 \n"));
        return;
    }
    std::ifstream stream(file);
    // Opening a folder for reading can succeed, so the mode from stat is checked as well.
    if (!stream.is_open() || S_ISDIR(st.st_mode)) {
        write_to_cerr_flush(tr("文件 manual.txt 打开失败。 \n"));
        return;
    }
    std::string text, row;
    // The read that meets the end adds its empty line too.
    while (true) {
        // A file "a\n" needs a second read, which fails with an empty row, and gives "a\n\n"; a
        // file "a" meets the end in its first read and gives "a\n".
        const bool got = static_cast<bool>(std::getline(stream, row));
        text += row;
        text += '\n';
        if (!got || stream.eof()) break;
    }
    write_to_cout_flush(text);
}

}  // namespace zelv::fs
