// What the graphics library registers while it loads, and withdraws, in reverse order, when it
// unloads.
#include <string>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_builtin_graph/figure_functions.hpp>

#include "builtins/graph_builtins.hpp"
#include "queue/deferred.hpp"

namespace zelv::graph {

namespace {

constexpr builtin_scope internal_only = builtin_scope::internal;

const builtin_row builtins[] = {
    {"figure", &figure,
     "\nfigure 创建图窗窗口。\n\n    figure 创建一个新的图窗并使其成为当前图窗。\n"
     "    figure(n) 使编号为 n 的图窗成为当前图窗，不存在时创建它。\n    f = figure(___) 返回图窗对象。\n"},
    {appCallbackName, &app_callback, nullptr},
    {figure_functions::exportImage, &exportFigureImage, nullptr, internal_only},
    {figure_functions::openNumbers, &openFigureNumbers, nullptr, internal_only},
    {figure_functions::closeAllWindows, &closeAllGraphWindows, nullptr, internal_only},
};

const builtin_table_registrar library_registration(builtins);

}  // namespace

}  // namespace zelv::graph
