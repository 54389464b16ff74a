// What the graphics library registers while it loads, and withdraws, in reverse order, when it
// unloads: one table of every builtin, and the plot types' handlers.
#include <string>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_builtin_graph/figure_functions.hpp>

#include "builtins/entry_frame.hpp"
#include "builtins/graph_builtins.hpp"
#include "objects/type_handlers.hpp"
#include "queue/deferred.hpp"

namespace zelv::graph {

namespace {

constexpr builtin_scope internal_only = builtin_scope::internal;

// Grouped as the builtins' sources are; a builtin joins its group when it is built.
const builtin_row builtins[] = {
    // Figures and current objects.
    {"figure", &graphicsEntry<&figure>,
     "\nfigure 创建图窗窗口。\n\n    figure 创建一个新的图窗并使其成为当前图窗。\n"
     "    figure(Name,Value) 使用一个或多个名称-值对组参数设置图窗属性。\n"
     "    figure(n) 使编号为 n 的图窗成为当前图窗，不存在时创建它。\n"
     "    figure(f) 使图窗 f 成为当前图窗并显示它。\n    f = figure(___) 返回图窗对象。\n"},
    {"gcf", &graphicsEntry<&gcf>, "\ngcf 当前图窗的句柄。\n\n    fig = gcf 返回当前图窗，没有图窗时创建一个。\n"},
    {"gca", &graphicsEntry<&gca>,
     "\ngca 当前坐标区的句柄。\n\n    ax = gca 返回当前图窗的当前坐标区，没有时创建图窗和坐标区。\n"},
    {"gco", &graphicsEntry<&gco>,
     "\ngco 当前对象的句柄。\n\n    h = gco 返回当前图窗中的当前对象。\n    h = gco(fig) 返回图窗 fig 中的当前对象。\n"},
    // Hold state and new plots.
    {"hold", &graphicsEntry<&hold>,
     "\nhold 新绘图添加到坐标区时保留当前绘图。\n\n    hold on 保留当前坐标区中的绘图，新绘图不删除现有绘图。\n"
     "    hold off 将保留状态设置为 off，新绘图删除现有绘图。\n    hold 切换保留状态。\n"
     "    hold(ax,___) 设置坐标区 ax 的保留状态。\n"},
    {"ishold", &graphicsEntry<&ishold>,
     "\nishold 当前的保留状态。\n\n    tf = ishold 当前坐标区的保留状态为 on 时返回 1。\n"
     "    tf = ishold(ax) 返回坐标区 ax 的保留状态。\n"},
    {"newplot", &graphicsEntry<&newplot>,
     "\nnewplot 为后续图形命令准备图窗和坐标区。\n\n    h = newplot 按 NextPlot 属性准备当前图窗和坐标区并返回坐标区。\n"
     "    h = newplot(hsave) 准备图窗和坐标区，保留对象 hsave。\n"},
    // Property query, setting and reset.
    {"get", &graphicsEntry<&get>,
     "\nget 查询图形对象属性。\n\n    v = get(h) 返回对象 h 的全部属性。\n    v = get(h,propertyName) 返回指定属性的值。\n"
     "    v = get(h,'default') 返回对象类型的默认属性值。\n"},
    {"set", &graphicsEntry<&set>,
     "\nset 设置图形对象属性。\n\n    set(H,Name,Value) 为 H 中的对象设置属性。\n"
     "    set(H,NameArray,ValueArray) 使用元胞数组设置多个属性。\n    set(H,S) 使用结构体 S 的字段设置属性。\n"},
    {"reset", &graphicsEntry<&reset>,
     "\nreset 将图形对象属性重置为其默认值。\n\n    reset(h) 重置对象 h 的属性，Position 和 Units 保持不变。\n"},
    // The hidden task builtin and the figure functions of the front-ends.
    {appCallbackName, &app_callback, nullptr},
    {figure_functions::exportImage, &exportFigureImage, nullptr, internal_only},
    {figure_functions::openNumbers, &openFigureNumbers, nullptr, internal_only},
    {figure_functions::closeAllWindows, &closeAllGraphWindows, nullptr, internal_only},
};

const builtin_table_registrar library_registration(builtins);

// The plot types' draw and update handlers, one row per type as the plot objects are built.
const std::span<const TypeHandlerRow> typeHandlers;

const int typeHandlersEntered = (registerTypeHandlers(typeHandlers), 0);

}  // namespace

}  // namespace zelv::graph
