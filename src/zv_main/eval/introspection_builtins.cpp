// import: the import list of the command-line workspace; localfunctions: handles to the local
// functions of the running file.

#include "eval/introspection_builtins.hpp"

#include "eval/builtin_args.hpp"
#include "eval/nodes/evaluator.hpp"
#include "eval/workspace.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <stdexcept>

namespace zelv {

namespace {

using builtin_args::is_statement_call;

// The handlers write out[0] without a further check, so this has to pass first. A statement call
// must also arrive with one slot, since builtin_import tests for that only afterwards.
void check_single_output(const output_values& out) {
    if (out.empty()) throw std::invalid_argument(kernel_gettext("输出参数过少。"));
    if (out.size() > 1) throw std::invalid_argument(kernel_gettext("输出参数过多。"));
}

// Builds an n-by-1 cell: the single names first, then the packages with the ".*" put back. One
// name and two packages give a 3-by-1 cell. The size is fixed before filling, so both loops must
// cover exactly the two containers counted in n.
value_ptr import_list(const pcdata& body) {
    const long n = static_cast<long>(body.imports.size() + body.import_packages.size());
    auto* cell = new cell_array(n, 1);
    long k = 0;
    for (const auto& name : body.imports) cell->data().data()[k++] = std::make_shared<za_obj>(name.c_str(), ZA_CHAR);
    for (const auto& package : body.import_packages)
        cell->data().data()[k++] = std::make_shared<za_obj>((package + ".*").c_str(), ZA_CHAR);
    return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cell);
}

}  // namespace

void builtin_import(input_values& in, output_values& out) {
    if (in.size() > 1) throw std::invalid_argument(kernel_gettext("输入参数过多。"));
    check_single_output(out);
    pcdata* body = current_pcdata(false);
    // With no current body the call works on the base workspace, so body is never null below.
    if (!body) body = &base_pcdata();
    if (!in.empty()) {
        // Inside a file the argument changes nothing. The warning does not throw, so a call that
        // wants a value still gets the list of that file's body.
        if (is_base_pcdata(body)) {
            body->append_import(in[0]->as_string(), false);
        } else {
            // Inside a file only the file's own import statements count.
            write_io_flush(ZELV_IO_WARNING,
                           kernel_gettext("在 M 文件中，import 不接受变量名称、函数调用或运算符。请改用文字字符向量。\n"));
        }
        // With an argument, a statement call leaves out[0] untouched; without one, the list is
        // stored for statement calls too.
        if (is_statement_call(out)) return;
    }
    out[0] = import_list(*body);
}

void builtin_localfunctions(input_values& in, output_values& out) {
    if (!in.empty()) throw std::invalid_argument(kernel_gettext("输入参数过多。"));
    check_single_output(out);
    pcdata* body = current_pcdata(true);
    // The null test must come first, as the others read the body. Anything but a function or
    // script file body with a local function table gets an empty cell instead of an error.
    if (!body || !(body->is_function || body->is_script) || !body->anonymous_text.empty() || !body->local_functions) {
        out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), new cell_array());
        return;
    }
    // Collected first because skipped entries make the row count unknown until the loop ends:
    // three entries with one unlisted give a 2-by-1 cell.
    std::vector<value_ptr> handles;
    for (const auto& [name, sym] : *body->local_functions) {
        if (!sym || sym->unlisted) continue;
        auto handle = std::make_shared<za_obj>(function_handle(FH_FUNCTION, name));
        // The handle reaches the function also when it is called from outside the file.
        bind_function_handle(*handle, sym);
        handles.push_back(handle);
    }
    auto* cell = new cell_array(static_cast<long>(handles.size()), 1);
    for (std::size_t i = 0; i < handles.size(); ++i) cell->data().data()[i] = handles[i];
    out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cell);
}

const std::string& import_help() {
    // Built on the first call, so the text is ready even when the registration table asks for it
    // during static initialization.
    static const std::string text = kernel_gettext(
        "\nimport 将命名空间、类或函数添加到当前导入列表中\n\n"
        "    import pkg.name 导入完全限定名称的类或函数，此后可以只用 name 调用它。\n"
        "    import pkg.* 导入命名空间 pkg 中的全部类和函数。\n"
        "    import 显示当前导入列表。\n"
        "    L = import 以元胞列向量返回当前导入列表。\n\n"
        "    在命令行中调用时修改命令行工作区的导入列表；M 文件中的导入由文件自身的 import 语句给出。\n\n"
        "参见：<a href=\"docref://clear\">clear</a>\n");
    return text;
}

const std::string& localfunctions_help() {
    static const std::string text = kernel_gettext(
        "\nlocalfunctions 返回当前 M 文件内所有的局部函数（子函数）。\n\n"
        "    fcns = localfunctions 返回由当前文件中各局部函数的函数句柄组成的元胞列向量，顺序不定。\n"
        "    在命令行中调用时返回空元胞数组。\n\n"
        "参见：<a href=\"docref://feval\">feval</a>\n");
    return text;
}

}  // namespace zelv
