// What the graphics library registers while it loads, and withdraws, in reverse order, when it
// unloads: one table of every builtin, and the plot types' handlers.
#include <string>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_builtin_graph/figure_functions.hpp>

#include "builtins/entry_frame.hpp"
#include "builtins/graph_builtins.hpp"
#include "builtins/axes_builtins.hpp"
#include "builtins/appearance_builtins.hpp"
#include "builtins/colorbar_builtin.hpp"
#include "builtins/legend_builtin.hpp"
#include "builtins/label_text.hpp"
#include "builtins/tick_builtins.hpp"
#include "objects/type_handlers.hpp"
#include "plot2d/plot_series.hpp"
#include "plot2d/series_plots.hpp"
#include "plot2d/constant_lines.hpp"
#include "plot2d/arrows.hpp"
#include "plot2d/text_builtin.hpp"
#include "plot2d/rectangle_builtin.hpp"
#include "plot2d/bar_plots.hpp"
#include "plot2d/fill_builtin.hpp"
#include "plot2d/patch_builtin.hpp"
#include "plot2d/errorbar_plot.hpp"
#include "plot2d/bubble_legend.hpp"
#include "plot2d/histogram2_plots.hpp"
#include "plot2d/histogram_plots.hpp"
#include "plot2d/polar_histogram.hpp"
#include "plot3d/plots3d.hpp"
#include "plot3d/surfaces3d.hpp"
#include "plot3d/contour_plots.hpp"
#include "plot2d/image_plots.hpp"
#include "plot2d/pie_plots.hpp"
#include "plot2d/heatmap_plots.hpp"
#include "plot2d/function_plots.hpp"
#include "plot3d/function_surfaces.hpp"
#include "queue/deferred.hpp"

namespace zelv::graph {

namespace {

// Describes the library's builtins as static data and enters them through objects initialised when
// the library is loaded. A row pairs a name with a function pointer and a help text, and may add a
// scope. Most rows wrap their body in graphicsEntry, whose further template arguments let several
// names share one body, as xlim and ylim do; set, groot and the front-end functions are entered
// directly. Macros produce the rows of the named colour maps and the help of the contour
// functions. The registering objects stand after the data they read, since initialisation within a
// source file follows the order of definition.
constexpr builtin_scope internal_only = builtin_scope::internal;

// The named colormap builtins; each hands its own name to the shared body.
#define ZV_NAMED_COLORMAPS(X) \
    X(nebula) X(abyss) X(colorcube) X(flag) X(prism) X(lines) X(sky) X(hsv) X(turbo) X(parula) X(jet) X(pink) \
    X(copper) X(bone) X(gray) X(winter) X(autumn) X(summer) X(spring) X(cool) X(hot)

namespace map_names {
// Turns a name into a character array holding that name: jet becomes constexpr char jet[] = "jet".
// An array with static storage is needed because a string literal cannot itself be a template
// argument, and graphicsEntry takes the name as one.
#define ZV_MAP_NAME(N) constexpr char N[] = #N;
// Expands to one array for each of the 21 names in the list. The table further down expands the
// same list into rows, so a name added to the list gets both its array and its row, and the two
// cannot drift apart. The enclosing namespace keeps short names such as lines, flag and gray from
// clashing with functions or variables of the library.
ZV_NAMED_COLORMAPS(ZV_MAP_NAME)
#undef ZV_MAP_NAME
}  // namespace map_names

// Template argument for the shared convertColorSpace body, which serves both directions of the
// conversion. It has to be a named array for the same reason as the colour map names: the address
// of a string literal is not allowed there.
constexpr char rgb2hsvName[] = "rgb2hsv";
// Counterpart for the opposite direction. Apart from the builtin's name and help, the two
// conversion rows differ only in which of these arrays they pass, so exchanging them would
// exchange what the two builtins tell the shared body.
constexpr char hsv2rgbName[] = "hsv2rgb";

// Makes a complete table row from one bare name. #N gives the text for the builtin's name and its
// help, while map_names::N picks the array of the same name, so jet yields a row named "jet" that
// runs namedColormap with map_names::jet. The comma after the closing brace belongs to the macro,
// because the list is expanded with no separators between its items. The neighbouring string
// literals are joined into one help text by the compiler.
#define ZV_MAP_ROW(N)                                                                                 \
    {#N, &graphicsEntry<&namedColormap, map_names::N>,                                                \
     "\n" #N " 颜色图数组。\n\n    c = " #N " 返回与当前图窗颜色图行数相同的 m×3 颜色图，没有图窗时为 256 行。\n" \
     "    c = " #N "(m) 返回包含 m 种颜色的颜色图。\n"},

// The help of contour, contourf and contour3: the name in every form, the title and the end of
// the first sentence differ.
#define ZV_CONTOUR_HELP(N, TITLE, WHAT)                                                                    \
    "\n" N " " TITLE "\n\n"                                                                                \
    "    " N "(Z) 创建一个包含矩阵 Z 的等值线" WHAT "，其中 Z 包含 x-y 平面上的高度值。\n"                     \
    "    Z 的列和行索引分别是平面中的 x 和 y 坐标。\n\n"                                                    \
    "    " N "(X,Y,Z) 指定 Z 中各值的 x 和 y 坐标。\n\n"                                                     \
    "    " N "(___,levels) 将要显示的等高线指定为上述任一语法中的最后一个参数。\n"                             \
    "    将 levels 指定为标量值 n，以在 n 个自动选择的层级（高度）上显示等高线。\n"                            \
    "    要在某些特定高度绘制等高线，请将 levels 指定为单调递增值的向量。\n"                                   \
    "    要在一个高度 (k) 绘制等高线，请将 levels 指定为二元素行向量 [k k]。\n\n"                              \
    "    " N "(___,LineSpec) 指定等高线的线型和颜色。\n\n"                                                   \
    "    " N "(___,Name,Value) 使用一个或多个名称-值对组参数指定等高线图的其他选项。\n"                        \
    "    请在所有其他输入参数之后指定这些选项。有关属性列表，请参阅 Contour 属性。\n\n"                         \
    "    " N "(ax,___) 在目标坐标区中显示等高线图。将坐标区指定为上述任一语法中的第一个参数。\n\n"              \
    "    M = " N "(___) 返回等高线矩阵 M，其中包含每个层级的点的 (x, y) 坐标。\n\n"                           \
    "    [M,c] = " N "(___) 返回等高线矩阵和等高线对象 c。\n\n"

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
    {"groot", &groot,
     "\ngroot 图形根对象。\n\n    r = groot 返回图形根对象及屏幕信息：MonitorPositions、ScreenDepth、ScreenPixelsPerInch、\n"
     "    ScreenSize 和 Units。\n"},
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
    {"set", &setEntry,
     "\nset 设置图形对象属性。\n\n    set(H,Name,Value) 为 H 中的对象设置属性。\n"
     "    set(H,NameArray,ValueArray) 使用元胞数组设置多个属性。\n    set(H,S) 使用结构体 S 的字段设置属性。\n"},
    {"reset", &graphicsEntry<&reset>,
     "\nreset 将图形对象属性重置为其默认值。\n\n    reset(h) 重置对象 h 的属性，Position 和 Units 保持不变。\n"},
    // The object tree.
    {"allchild", &graphicsEntry<&allchild>,
     "\nallchild 查找指定对象的所有子级。\n\n    child_handles = allchild(handle_list) 返回对象的所有子级，"
     "包括 HandleVisibility 为 'off' 的子级。\n"},
    {"ancestor", &graphicsEntry<&ancestor>,
     "\nancestor 图形对象的祖先。\n\n    p = ancestor(h,type) 返回 h 或其最近的指定类型的祖先。\n"
     "    p = ancestor(h,type,'toplevel') 返回最顶层的指定类型的祖先。\n"},
    {"isgraphics", &graphicsEntry<&isgraphics>,
     "\nisgraphics 对有效的图形对象句柄为 true。\n\n    tf = isgraphics(H) 对 H 中有效的图形对象元素返回 true。\n"
     "    tf = isgraphics(H,type) 仅对指定类型的有效图形对象返回 true。\n"},
    {"ishandle", &graphicsEntry<&ishandle>,
     "\nishandle 检测有效的图形对象句柄。\n\n    tf = ishandle(H) 对 H 中有效的图形对象元素返回 true。\n"},
    {"gobjects", &graphicsEntry<&gobjects>,
     "\ngobjects 初始化图形对象数组。\n\n    H = gobjects(n) 返回 n×n 的图形对象占位数组。\n"
     "    H = gobjects(s1,...,sN) 返回 s1×...×sN 的数组，H = gobjects(v) 使用向量 v 指定大小。\n"},
    {"findobj", &graphicsEntry<&findobj>,
     "\nfindobj 查找具有特定属性的图形对象。\n\n    h = findobj 返回根对象及其所有后代。\n"
     "    h = findobj(prop,value) 返回属性 prop 的值为 value 的对象，可用 '-and'、'-or'、'-xor'、'-not' 组合条件。\n"
     "    h = findobj(objhandles,___) 只在 objhandles 及其后代中查找，'flat' 或 '-depth',d 限制查找深度。\n"},
    {"findall", &graphicsEntry<&findall>,
     "\nfindall 查找所有图形对象。\n\n    h = findall(objhandles) 返回 objhandles 及其所有后代，包括隐藏的对象。\n"
     "    h = findall(objhandles,prop1,value1,...) 返回属性值全部匹配的对象。\n"},
    // Clearing axes and figures.
    {"cla", &graphicsEntry<&cla>,
     "\ncla 清除坐标区。\n\n    cla 从当前坐标区中删除 HandleVisibility 为 'on' 的图形对象。\n"
     "    cla reset 删除全部对象并将坐标区属性重置为默认值，Position 和 Units 除外。\n    cla(ax,___) 清除坐标区 ax。\n"},
    {"clf", &graphicsEntry<&clf>,
     "\nclf 清除当前图窗窗口。\n\n    clf 删除当前图窗中的所有图形对象。\n"
     "    clf reset 还将图窗属性重置为默认值。\n    clf(fig,___) 清除图窗 fig，f = clf(___) 返回图窗。\n"},
    // Closing figures, deleting files and objects, and the figure window.
    {"close", &graphicsEntry<&close>,
     "\nclose 关闭一个或多个图窗。\n\n    close 关闭当前图窗。\n    close(fig) 关闭图窗 fig，fig 可以是图窗对象、图窗句柄或图窗名称。\n"
     "    close all 关闭所有图窗。\n"},
    {"delete", &graphicsEntry<&deleteBuiltin>,
     "\ndelete 删除文件或图形对象。\n\n    delete(filename) 删除文件，文件名中可以使用通配符 *。\n"
     "    delete(filename1,...,filenameN) 删除多个文件。\n    delete(obj) 删除图形对象 obj。\n"
     "    recycle 为 'on' 时，删除的文件移到回收文件夹中。\n"},
    {"shg", &graphicsEntry<&shg>, "\nshg 显示当前图窗。\n\n    shg 使当前图窗可见并显示在其他窗口之前。\n"},
    {"refresh", &graphicsEntry<&refresh>,
     "\nrefresh 重绘当前图窗。\n\n    refresh 重绘当前图窗。\n    refresh(f) 重绘图窗 f。\n"},
    {"setToolBarVisible", &graphicsEntry<&setToolBarVisible>,
     "\nsetToolBarVisible 显示或隐藏图窗工具栏。\n\n    setToolBarVisible(fig,visible) 按逻辑值 visible 显示或隐藏图窗 fig 的工具栏。\n"},
    {"recycle", &graphicsEntry<&recycle>,
     "\nrecycle 设置删除文件的回收选项。\n\n    status = recycle 返回当前的回收状态 'on' 或 'off'。\n"
     "    previousStatus = recycle(state) 将回收选项设置为 'on' 或 'off'，并返回之前的状态。\n"},
    // Colour maps and colour order.
    ZV_NAMED_COLORMAPS(ZV_MAP_ROW)
    {"colormap", &graphicsEntry<&colormap>,
     "\ncolormap 查看并设置当前颜色图。\n\n    colormap map 将当前图窗的颜色图设置为指定的颜色图。\n"
     "    colormap(map) 使用颜色图名称或 m×3 的 RGB 矩阵设置颜色图。\n"
     "    colormap('default') 将颜色图恢复为默认值。\n    colormap(target,map) 设置图窗或坐标区 target 的颜色图。\n"
     "    cmap = colormap 返回当前图窗的颜色图，cmap = colormap(target) 返回 target 的颜色图。\n"},
    {"colororder", &graphicsEntry<&colororder>,
     "\ncolororder 设置或查询颜色顺序。\n\n    colororder(newcolors) 设置当前图窗及其坐标区的颜色顺序，newcolors 为 m×3 RGB 矩阵、颜色名称、\n"
     "    十六进制颜色代码、字符串数组、字符向量元胞数组或 'default'。\n"
     "    colororder(target,newcolors) 设置图窗或坐标区 target 的颜色顺序。\n"
     "    C = colororder 返回当前图窗的颜色顺序，C = colororder(target) 返回 target 的颜色顺序。\n"},
    // Colour conversions.
    {"rgb2gray", &graphicsEntry<&rgb2gray>,
     "\nrgb2gray 将 RGB 图像或颜色图转换为灰度。\n\n    I = rgb2gray(RGB) 将 m×n×3 的真彩色图像转换为 m×n 的灰度图像。\n"
     "    graymap = rgb2gray(rgbmap) 将 m×3 的颜色图转换为灰度颜色图。\n"},
    {"hex2rgb", &graphicsEntry<&hex2rgb>,
     "\nhex2rgb 将十六进制颜色代码转换为 RGB 三元组。\n\n    RGB = hex2rgb(hexStr) 转换 #RRGGBB 或 #RGB 形式的颜色代码。\n"
     "    RGB = hex2rgb(hexStr,OutputType) 以 'double'、'single'、'uint8' 或 'uint16' 类型返回。\n"},
    {"rgb2hex", &graphicsEntry<&rgb2hex>,
     "\nrgb2hex 将 RGB 三元组转换为十六进制颜色代码。\n\n    hexStr = rgb2hex(RGB) 将 m×3 或 m×n×3 的 RGB 值转换为字符串数组。\n"
     "    hexStr = rgb2hex(RGB,Shorthand) Shorthand 为 true 时返回 #RGB 形式的三位代码。\n"},
    {"rgb2hsv", &graphicsEntry<&convertColorSpace, rgb2hsvName>,
     "\nrgb2hsv 将 RGB 颜色转换为 HSV。\n\n    HSV = rgb2hsv(RGB) 转换 m×n×3 的图像。\n"
     "    hsvmap = rgb2hsv(rgbmap) 转换 m×3 的颜色图。\n"},
    {"hsv2rgb", &graphicsEntry<&convertColorSpace, hsv2rgbName>,
     "\nhsv2rgb 将 HSV 颜色转换为 RGB。\n\n    RGB = hsv2rgb(HSV) 转换 m×n×3 的图像。\n"
     "    rgbmap = hsv2rgb(hsvmap) 转换 m×3 的颜色图。\n"},
    // The hidden task builtin and the figure functions of the front-ends.
    {appCallbackName, &app_callback, nullptr},
    {figure_functions::exportImage, &exportFigureImage, nullptr, internal_only},
    {figure_functions::openNumbers, &openFigureNumbers, nullptr, internal_only},
    // User input handed to a figure window by the test front-end.
    {figure_functions::simulateInput, &simulateFigureInput, nullptr, internal_only},
    {figure_functions::closeAllWindows, &closeAllGraphWindows, nullptr, internal_only},
    // Axes creation, axis, limits, linked axes, aspect ratios, subplot and view.
    {"axes", &graphicsEntry<&createAxesObject, axes_rows::axesType>,
     "\naxes 创建笛卡尔坐标区。\n\n    axes 在当前图窗中创建坐标区并使其成为当前坐标区。\n"
     "    axes(Name,Value) 使用名称-值对组参数设置坐标区属性。\n    axes(parent,Name,Value) 在图窗 parent 中创建坐标区。\n"
     "    ax = axes(___) 返回坐标区对象。\n    axes(cax) 使坐标区 cax 成为当前坐标区。\n"},
    {"polaraxes", &graphicsEntry<&createAxesObject, axes_rows::polarAxesType>,
     "\npolaraxes 创建极坐标区。\n\n    polaraxes 在当前图窗中创建极坐标区。\n"
     "    polaraxes(Name,Value) 使用名称-值对组参数设置属性。\n    polaraxes(parent,___) 在图窗 parent 中创建极坐标区。\n"
     "    pax = polaraxes(___) 返回极坐标区对象。\n    polaraxes(pax) 使极坐标区 pax 成为当前坐标区。\n"},
    {"axis", &graphicsEntry<&axis>,
     "\naxis 设置坐标轴范围和纵横比。\n\n    axis(limits) 指定坐标区的范围 [xmin xmax ymin ymax zmin zmax cmin cmax]。\n"
     "    axis style 使用预定义样式，如 'equal'、'tight'、'square'、'image'、'fill'、'normal'、'vis3d'。\n"
     "    axis mode 设置范围选择模式，如 'manual'、'auto'、'auto x'。\n    axis ydirection 为 'xy' 或 'ij'，axis visibility 为 'on' 或 'off'。\n"
     "    lim = axis 返回当前坐标区的范围。\n    axis(ax,___) 作用于坐标区 ax 或坐标区元胞数组。\n"},
    {"xlim", &graphicsEntry<&axisLimitsBuiltin, axes_rows::xLim>,
     "\nxlim 设置或查询 x 坐标轴范围。\n\n    xlim(limits) 设置范围，limits 为 [xmin xmax]。\n"
     "    xlim('tickaligned')、xlim('tight')、xlim('padded') 设置自动范围的方法。\n    xlim('auto')、xlim('manual') 设置范围模式。\n"
     "    xl = xlim 返回当前范围，m = xlim('mode') 返回模式，m = xlim('method') 返回方法。\n    xlim(target,___) 作用于指定的坐标区。\n"},
    {"ylim", &graphicsEntry<&axisLimitsBuiltin, axes_rows::yLim>,
     "\nylim 设置或查询 y 坐标轴范围。\n\n    ylim(limits) 设置范围，limits 为 [ymin ymax]。\n"
     "    ylim('tickaligned')、ylim('tight')、ylim('padded') 设置自动范围的方法。\n    ylim('auto')、ylim('manual') 设置范围模式。\n"
     "    yl = ylim 返回当前范围，m = ylim('mode') 返回模式，m = ylim('method') 返回方法。\n    ylim(target,___) 作用于指定的坐标区。\n"},
    {"zlim", &graphicsEntry<&axisLimitsBuiltin, axes_rows::zLim>,
     "\nzlim 设置或查询 z 坐标轴范围。\n\n    zlim(limits) 设置范围，limits 为 [zmin zmax]。\n"
     "    zlim('tickaligned')、zlim('tight')、zlim('padded') 设置自动范围的方法。\n    zlim('auto')、zlim('manual') 设置范围模式。\n"
     "    zl = zlim 返回当前范围，m = zlim('mode') 返回模式，m = zlim('method') 返回方法。\n    zlim(target,___) 作用于指定的坐标区。\n"},
    {"clim", &graphicsEntry<&axisLimitsBuiltin, axes_rows::cLim>,
     "\nclim 设置或查询颜色范围。\n\n    clim(limits) 设置颜色范围，limits 为 [cmin cmax]。\n"
     "    clim('auto')、clim('manual') 设置颜色范围模式。\n    cl = clim 返回当前颜色范围，m = clim('mode') 返回模式。\n"
     "    clim(target,___) 作用于指定的坐标区。\n"},
    {"linkaxes", &graphicsEntry<&linkaxes>,
     "\nlinkaxes 同步多个坐标区的范围。\n\n    linkaxes(ax) 同步坐标区 ax 的 x、y 和 z 范围。\n"
     "    linkaxes(ax,dimension) 同步指定的维度，如 'x'、'y'、'xy'、'xyz'。\n    linkaxes(ax,'off') 取消同步。\n"
     "    linkaxes 同步当前图窗中的所有笛卡尔坐标区。\n"},
    {"daspect", &graphicsEntry<&aspectRatioBuiltin, axes_rows::dataAspect>,
     "\ndaspect 控制数据单位长度。\n\n    daspect(ratio) 设置 x、y、z 方向的数据单位长度比例 [dx dy dz]。\n"
     "    d = daspect 返回当前比例。\n    daspect('auto')、daspect('manual') 设置模式，m = daspect('mode') 返回模式。\n"
     "    daspect(ax,___) 作用于坐标区 ax。\n"},
    {"pbaspect", &graphicsEntry<&aspectRatioBuiltin, axes_rows::plotBoxAspect>,
     "\npbaspect 控制各坐标轴的相对长度。\n\n    pbaspect(ratio) 设置绘图框的纵横比 [px py pz]。\n"
     "    p = pbaspect 返回当前比例。\n    pbaspect('auto')、pbaspect('manual') 设置模式，m = pbaspect('mode') 返回模式。\n"
     "    pbaspect(ax,___) 作用于坐标区 ax。\n"},
    {"subplot", &graphicsEntry<&subplot>,
     "\nsubplot 在平铺位置创建坐标区。\n\n    subplot(m,n,p) 将当前图窗划分为 m×n 网格，在 p 指定的位置创建或选择坐标区。\n"
     "    subplot(m,n,p,'replace') 删除该位置的坐标区并创建新坐标区。\n    subplot(m,n,p,ax) 将坐标区 ax 移到该位置。\n"
     "    subplot('Position',pos) 在归一化位置 pos 创建坐标区。\n    subplot(ax) 使坐标区 ax 成为当前坐标区。\n"
     "    ax = subplot(___) 返回坐标区对象。\n"},
    {"view", &graphicsEntry<&view>,
     "\nview 设置相机视线。\n\n    view(az,el) 设置方位角和仰角。\n    view(v) 中 v 为 2、3、[az el] 或方向向量 [x y z]。\n"
     "    [az,el] = view 返回当前方位角和仰角，T = view 返回 4×4 变换矩阵。\n    view(ax,___) 作用于坐标区 ax 或坐标区元胞数组。\n"},
    // Tick values, tick labels, tick-label angles and scales; the limits and ticks of polar axes.
    {"xticks", &graphicsEntry<&axisTicks, tick_rows::xTick>,
     "\nxticks 设置或查询 x 轴刻度值。\n\n    xticks(ticks) 将刻度值设置为递增的数值向量，刻度值模式变为 'manual'。\n"
     "    xticks('auto') 和 xticks('manual') 设置刻度值模式，m = xticks('mode') 返回模式。\n"
     "    xt = xticks 返回当前坐标区的刻度值，xticks(ax,___) 作用于坐标区 ax。\n"},
    {"yticks", &graphicsEntry<&axisTicks, tick_rows::yTick>,
     "\nyticks 设置或查询 y 轴刻度值。\n\n    yticks(ticks) 将刻度值设置为递增的数值向量，刻度值模式变为 'manual'。\n"
     "    yticks('auto') 和 yticks('manual') 设置刻度值模式，m = yticks('mode') 返回模式。\n"
     "    xt = yticks 返回当前坐标区的刻度值，yticks(ax,___) 作用于坐标区 ax。\n"},
    {"zticks", &graphicsEntry<&axisTicks, tick_rows::zTick>,
     "\nzticks 设置或查询 z 轴刻度值。\n\n    zticks(ticks) 将刻度值设置为递增的数值向量，刻度值模式变为 'manual'。\n"
     "    zticks('auto') 和 zticks('manual') 设置刻度值模式，m = zticks('mode') 返回模式。\n"
     "    xt = zticks 返回当前坐标区的刻度值，zticks(ax,___) 作用于坐标区 ax。\n"},
    {"xticklabels", &graphicsEntry<&axisTickLabels, 0>,
     "\nxticklabels 设置或查询 x 轴刻度标签。\n\n    xticklabels(labels) 设置刻度标签，labels 为字符串数组、字符数组、字符向量元胞数组或数值数组；\n"
     "    标签少于刻度时以空标签补齐。\n"
     "    xticklabels('auto') 和 xticklabels('manual') 设置标签模式，m = xticklabels('mode') 返回模式。\n"
     "    xl = xticklabels 返回当前坐标区的刻度标签，xticklabels(ax,___) 作用于坐标区 ax 或坐标区元胞数组。\n"},
    {"yticklabels", &graphicsEntry<&axisTickLabels, 1>,
     "\nyticklabels 设置或查询 y 轴刻度标签。\n\n    yticklabels(labels) 设置刻度标签，labels 为字符串数组、字符数组、字符向量元胞数组或数值数组；\n"
     "    标签少于刻度时以空标签补齐。\n"
     "    yticklabels('auto') 和 yticklabels('manual') 设置标签模式，m = yticklabels('mode') 返回模式。\n"
     "    xl = yticklabels 返回当前坐标区的刻度标签，yticklabels(ax,___) 作用于坐标区 ax 或坐标区元胞数组。\n"},
    {"zticklabels", &graphicsEntry<&axisTickLabels, 2>,
     "\nzticklabels 设置或查询 z 轴刻度标签。\n\n    zticklabels(labels) 设置刻度标签，labels 为字符串数组、字符数组、字符向量元胞数组或数值数组；\n"
     "    标签少于刻度时以空标签补齐。\n"
     "    zticklabels('auto') 和 zticklabels('manual') 设置标签模式，m = zticklabels('mode') 返回模式。\n"
     "    xl = zticklabels 返回当前坐标区的刻度标签，zticklabels(ax,___) 作用于坐标区 ax 或坐标区元胞数组。\n"},
    {"xtickangle", &graphicsEntry<&axisTickAngle, tick_rows::xTickAngle>,
     "\nxtickangle 旋转 x 轴刻度标签。\n\n    xtickangle(angle) 将当前坐标区的刻度标签旋转 angle 度。\n"
     "    xtickangle(ax,angle) 作用于坐标区 ax 或坐标区元胞数组。\n"
     "    ang = xtickangle 返回当前坐标区的旋转角度，ang = xtickangle(ax) 返回各坐标区旋转角度的元胞数组。\n"},
    {"ytickangle", &graphicsEntry<&axisTickAngle, tick_rows::yTickAngle>,
     "\nytickangle 旋转 y 轴刻度标签。\n\n    ytickangle(angle) 将当前坐标区的刻度标签旋转 angle 度。\n"
     "    ytickangle(ax,angle) 作用于坐标区 ax 或坐标区元胞数组。\n"
     "    ang = ytickangle 返回当前坐标区的旋转角度，ang = ytickangle(ax) 返回各坐标区旋转角度的元胞数组。\n"},
    {"ztickangle", &graphicsEntry<&axisTickAngle, tick_rows::zTickAngle>,
     "\nztickangle 旋转 z 轴刻度标签。\n\n    ztickangle(angle) 将当前坐标区的刻度标签旋转 angle 度。\n"
     "    ztickangle(ax,angle) 作用于坐标区 ax 或坐标区元胞数组。\n"
     "    ang = ztickangle 返回当前坐标区的旋转角度，ang = ztickangle(ax) 返回各坐标区旋转角度的元胞数组。\n"},
    {"rtickangle", &graphicsEntry<&axisTickAngle, tick_rows::rTickAngle>,
     "\nrtickangle 旋转 r 轴刻度标签。\n\n    rtickangle(angle) 将当前坐标区的刻度标签旋转 angle 度。\n"
     "    rtickangle(ax,angle) 作用于坐标区 ax 或坐标区元胞数组。\n"
     "    ang = rtickangle 返回当前坐标区的旋转角度，ang = rtickangle(ax) 返回各坐标区旋转角度的元胞数组。\n"},
    {"xscale", &graphicsEntry<&axisScale, tick_rows::xScale>,
     "\nxscale 设置或查询 x 轴标尺刻度。\n\n    xscale(scale) 将当前坐标区的 x 轴设置为 'linear' 或 'log' 刻度。\n"
     "    xscale(ax,scale) 作用于坐标区 ax 或坐标区元胞数组。\n"
     "    s = xscale 返回当前坐标区的刻度，s = xscale(ax) 返回各坐标区刻度的元胞数组。\n"},
    {"yscale", &graphicsEntry<&axisScale, tick_rows::yScale>,
     "\nyscale 设置或查询 y 轴标尺刻度。\n\n    yscale(scale) 将当前坐标区的 y 轴设置为 'linear' 或 'log' 刻度。\n"
     "    yscale(ax,scale) 作用于坐标区 ax 或坐标区元胞数组。\n"
     "    s = yscale 返回当前坐标区的刻度，s = yscale(ax) 返回各坐标区刻度的元胞数组。\n"},
    {"zscale", &graphicsEntry<&axisScale, tick_rows::zScale>,
     "\nzscale 设置或查询 z 轴标尺刻度。\n\n    zscale(scale) 将当前坐标区的 z 轴设置为 'linear' 或 'log' 刻度。\n"
     "    zscale(ax,scale) 作用于坐标区 ax 或坐标区元胞数组。\n"
     "    s = zscale 返回当前坐标区的刻度，s = zscale(ax) 返回各坐标区刻度的元胞数组。\n"},
    {"thetalim", &graphicsEntry<&polarLimits, tick_rows::thetaAxis>,
     "\nthetalim 设置或查询 theta 轴范围。\n\n    thetalim(limits) 设置极坐标区的角度范围 [tmin tmax]，thetalim('auto') 和 thetalim('manual') 设置范围模式。\n"
     "    tl = thetalim 返回当前范围，m = thetalim('mode') 返回模式，thetalim(pax,___) 作用于极坐标区 pax 或极坐标区元胞数组。\n"},
    {"rlim", &graphicsEntry<&polarLimits, tick_rows::radialAxis>,
     "\nrlim 设置或查询 r 轴范围。\n\n    rlim(limits) 设置极坐标区的半径范围 [rmin rmax]，rlim('auto') 和 rlim('manual') 设置范围模式。\n"
     "    rl = rlim 返回当前范围，m = rlim('mode') 返回模式，rlim(pax,___) 作用于极坐标区 pax 或极坐标区元胞数组。\n"},
    {"thetaticks", &graphicsEntry<&polarTicks, tick_rows::thetaAxis>,
     "\nthetaticks 设置或查询 theta 轴刻度值。\n\n    thetaticks(ticks) 将角度刻度设置为递增的数值向量，thetaticks('auto') 和 thetaticks('manual') 设置刻度模式。\n"
     "    tt = thetaticks 返回当前刻度值，m = thetaticks('mode') 返回模式，thetaticks(pax,___) 作用于极坐标区 pax 或极坐标区元胞数组。\n"},
    {"rticks", &graphicsEntry<&polarTicks, tick_rows::radialAxis>,
     "\nrticks 设置或查询 r 轴刻度值。\n\n    rticks(ticks) 将半径刻度设置为递增的数值向量，rticks('auto') 和 rticks('manual') 设置刻度模式。\n"
     "    rt = rticks 返回当前刻度值，m = rticks('mode') 返回模式，rticks(pax,___) 作用于极坐标区 pax 或极坐标区元胞数组。\n"},
    {"thetaticklabels", &graphicsEntry<&polarTickLabels, tick_rows::thetaAxis>,
     "\nthetaticklabels 设置或查询 theta 轴刻度标签。\n\n    thetaticklabels(labels) 设置角度刻度标签，标签少于刻度时以空标签补齐。\n"
     "    thetaticklabels('auto') 和 thetaticklabels('manual') 设置标签模式，m = thetaticklabels('mode') 返回模式。\n"
     "    tl = thetaticklabels 返回标签的元胞数组，thetaticklabels(pax,___) 作用于极坐标区 pax 或极坐标区元胞数组。\n"},
    {"rticklabels", &graphicsEntry<&polarTickLabels, tick_rows::radialAxis>,
     "\nrticklabels 设置或查询 r 轴刻度标签。\n\n    rticklabels(labels) 设置半径刻度标签，标签少于刻度时以空标签补齐。\n"
     "    rticklabels('auto') 和 rticklabels('manual') 设置标签模式，m = rticklabels('mode') 返回模式。\n"
     "    rl = rticklabels 返回标签的元胞数组，rticklabels(pax,___) 作用于极坐标区 pax 或极坐标区元胞数组。\n"},
    // Axis labels and titles.
    {"xlabel", &graphicsEntry<&xlabel>,
     "\nxlabel 为 x 轴添加标签。\n\n    xlabel(txt) 为当前坐标区的 x 轴添加标签，txt 可为字符数组、字符串数组、元胞数组或数值。\n"
     "    xlabel(target,txt) 为坐标区 target 添加标签，xlabel(___,Name,Value) 设置标签的文本属性。\n"
     "    t = xlabel(___) 返回标签文本对象。\n"},
    {"ylabel", &graphicsEntry<&ylabel>,
     "\nylabel 为 y 轴添加标签。\n\n    ylabel(txt) 为当前坐标区的 y 轴添加标签。\n"
     "    ylabel(target,txt) 为坐标区 target 添加标签，ylabel(___,Name,Value) 设置标签的文本属性。\n"
     "    t = ylabel(___) 返回标签文本对象。\n"},
    {"zlabel", &graphicsEntry<&zlabel>,
     "\nzlabel 为 z 轴添加标签。\n\n    zlabel(txt) 为当前坐标区的 z 轴添加标签。\n"
     "    zlabel(target,txt) 为坐标区 target 添加标签，zlabel(___,Name,Value) 设置标签的文本属性。\n"
     "    t = zlabel(___) 返回标签文本对象。\n"},
    {"title", &graphicsEntry<&title>,
     "\ntitle 添加标题。\n\n    title(txt) 为当前坐标区添加标题，title(txt,subtxt) 同时添加副标题。\n"
     "    title(target,___) 为坐标区 target 添加标题，title(___,Name,Value) 设置文本属性。\n"
     "    [t,s] = title(___) 返回标题和副标题文本对象。\n"},
    {"subtitle", &graphicsEntry<&subtitle>,
     "\nsubtitle 添加副标题。\n\n    subtitle(txt) 为当前坐标区添加副标题。\n"
     "    subtitle(target,txt) 为坐标区 target 添加副标题，subtitle(___,Name,Value) 设置文本属性。\n"
     "    s = subtitle(___) 返回副标题文本对象。\n"},
    {"colorbar", &graphicsEntry<&colorbar>,
     "\ncolorbar 显示色阶的颜色栏。\n\n    colorbar 在当前坐标区的右侧显示垂直颜色栏。\n"
     "    colorbar(location) 在指定位置显示颜色栏，colorbar(___,Name,Value) 设置颜色栏属性。\n"
     "    colorbar('off') 删除当前坐标区的颜色栏，colorbar(target,___) 作用于坐标区或颜色栏 target。\n"
     "    c = colorbar(___) 返回颜色栏对象。\n"},
    // Line plots.
    {"plot", &graphicsEntry<&plotBody, cartesianAxesKind>,
     "\nplot 二维线图。\n\n    plot(X,Y) 绘制 Y 对 X 的线条；X 或 Y 为矩阵时按与向量长度相同的维度绘制多条线。\n"
     "    plot(X,Y,LineSpec) 使用线型、标记和颜色设置绘图。\n"
     "    plot(X1,Y1,...,Xn,Yn) 和 plot(X1,Y1,LineSpec1,...) 在同一坐标区绘制多组数据。\n"
     "    plot(Y) 绘制 Y 对其索引的线条，复数 Y 绘制虚部对实部的线条。\n"
     "    plot(___,Name,Value) 使用名称-值对组参数设置线条属性。\n"
     "    plot(ax,___) 在坐标区 ax 中绘图。\n    h = plot(___) 返回所创建线条对象的元胞数组。\n"},
    {"line", &graphicsEntry<&lineBody>,
     "\nline 创建基本线条。\n\n    line(x,y) 在当前坐标区中绘制线条，x 或 y 为矩阵时绘制多条线。与 plot 不同，line\n"
     "    添加线条时不删除其他图形对象，也不重置坐标区属性。\n"
     "    line(x,y,z) 在三维坐标中绘制线条。\n    line 绘制一条从 (0,0) 到 (1,1) 的线条。\n"
     "    line(___,Name,Value) 使用名称-值对组参数设置线条属性，名称-值对组位于其他参数之后；以名称-值对组\n"
     "    给出的数据（如 line('XData',x,'YData',y)）必须为向量。\n"
     "    line(ax,___) 在笛卡尔坐标区 ax 中绘制线条。\n    h = line(___) 返回所创建的全部 Line 对象。\n"},
    // Three-dimensional lines and arrow plots.
    {"plot3", &graphicsEntry<&plot3Body>,
     "\nplot3 三维点或线图\n\n    plot3(X,Y,Z) 在三维空间中绘制坐标；X、Y、Z 为长度相同的向量时绘制一条线，\n"
     "    其中至少一个为矩阵时按列（或与向量长度相同的维度）绘制多条线，方阵按列绘制。\n"
     "    plot3(X,Y,Z,LineSpec) 使用线型、标记和颜色设置绘图。\n"
     "    plot3(X1,Y1,Z1,...,Xn,Yn,Zn) 和 plot3(X1,Y1,Z1,LineSpec1,...) 在同一坐标区绘制多组数据，\n"
     "    每个 LineSpec 只作用于它前面的一组坐标。\n"
     "    plot3(ax,___) 在坐标区 ax 中绘图。\n"
     "    plot3(___,Name,Value) 使用名称-值对组参数设置所有线条的属性，名称-值对组位于其他参数之后。\n"
     "    h = plot3(___) 返回所创建线条对象的元胞数组。\n"},
    {"quiver", &graphicsEntry<&quiverBody, quiver2D>,
     "\nquiver 箭头图\n\n    quiver(X,Y,U,V) 在 X 和 Y 指定的位置绘制分量为 U 和 V 的箭头；X 和 Y 为与 U 大小相同的数组，\n"
     "    或长度分别与 U 的列数和行数相同的向量。\n"
     "    quiver(U,V) 在等距的点上绘制箭头，第 (i,j) 个箭头从 (j,i) 出发。\n"
     "    quiver(___,scale) 调整箭头长度：正数为自动缩放后的倍数，0 或负数关闭自动缩放。\n"
     "    quiver(___,LineSpec) 设置线型、标记和颜色，带标记时不绘制箭头尖；quiver(___,'filled') 填充标记。\n"
     "    quiver(___,Name,Value) 设置箭头图属性，quiver(ax,___) 在坐标区 ax 中绘图。\n"
     "    q = quiver(___) 返回所创建的箭头图对象。\n"},
    {"quiver3", &graphicsEntry<&quiverBody, quiver3D>,
     "\nquiver3 三维箭头图\n\n    quiver3(X,Y,Z,U,V,W) 在 X、Y、Z 指定的位置绘制分量为 U、V、W 的箭头；X 和 Y 为与 Z 大小相同的数组，\n"
     "    或长度分别与 Z 的列数和行数相同的向量。\n"
     "    quiver3(Z,U,V,W) 在 Z 为矩阵时以列号和行号为 x 和 y，Z 为向量时以 1 到 numel(Z) 为 x、以 1 为 y。\n"
     "    quiver3(___,scale) 调整箭头长度：正数为自动缩放后的倍数，0 或负数关闭自动缩放。\n"
     "    quiver3(___,LineSpec) 设置线型、标记和颜色，quiver3(___,'filled') 填充标记。\n"
     "    quiver3(___,Name,Value) 设置箭头图属性，quiver3(ax,___) 在坐标区 ax 中绘图。\n"
     "    q = quiver3(___) 返回所创建的箭头图对象。\n"},
    // Surfaces over grids: the surf family, pcolor, ribbons, 3-D bars, waterfall curtains, surf2patch.
    {"surf", &graphicsEntry<&surfaceFamilyBody, surface_modes::surf>,
     "\nsurf 曲面图\n\n    surf(X,Y,Z) 创建一个三维曲面图，Z 为 x-y 平面中网格上方的高度，颜色随高度变化。\n"
     "    X 和 Y 为长度分别等于 Z 的列数和行数的向量，或与 Z 大小相同的矩阵。\n"
     "    surf(Z) 以 Z 的列号和行号作为 x 和 y 坐标。\n"
     "    surf(___,C) 使用 C 指定曲面颜色。\n"
     "    surf(ax,___) 在坐标区 ax 中绘图，surf(___,Name,Value) 设置曲面属性。\n"
     "    s = surf(___) 返回 Surface 对象。\n"},
    {"surface", &graphicsEntry<&surfaceFamilyBody, surface_modes::surface>,
     "\nsurface 基本曲面\n\n    surface(X,Y,Z) 在当前坐标区中创建曲面，不清除坐标区，也不改变视图。\n"
     "    surface(Z)、surface(___,C) 和 surface(ax,___) 的含义与 surf 相同。\n"
     "    surface(___,Name,Value) 设置曲面属性，s = surface(___) 返回 Surface 对象。\n"},
    {"surfc", &graphicsEntry<&surfaceFamilyBody, surface_modes::surfc>,
     "\nsurfc 曲面图下的等高线图\n\n    surfc(X,Y,Z) 创建一个三维曲面图，并在其下方绘制等高线图；X 和 Y 必须为有限值。\n"
     "    surfc(Z)、surfc(___,C) 和 surfc(ax,___) 的含义与 surf 相同，名称-值对组用于曲面。\n"
     "    sc = surfc(___) 返回 Surface 对象和 Contour 对象。\n"},
    {"mesh", &graphicsEntry<&surfaceFamilyBody, surface_modes::mesh>,
     "\nmesh 网格曲面图\n\n    mesh(X,Y,Z) 创建一个网格图，边颜色随高度变化，面为白色。\n"
     "    mesh(Z)、mesh(___,C) 和 mesh(ax,___) 的含义与 surf 相同。\n"
     "    mesh(___,Name,Value) 设置曲面属性，s = mesh(___) 返回 Surface 对象。\n"},
    {"meshc", &graphicsEntry<&surfaceFamilyBody, surface_modes::meshc>,
     "\nmeshc 网格图下的等高线图\n\n    meshc(X,Y,Z) 创建网格图，并在其下方绘制等高线图；X 和 Y 必须为有限值。\n"
     "    meshc(Z)、meshc(___,C) 和 meshc(ax,___) 的含义与 mesh 相同。\n"
     "    sc = meshc(___) 返回 Surface 对象和 Contour 对象。\n"},
    {"meshz", &graphicsEntry<&surfaceFamilyBody, surface_modes::meshz>,
     "\nmeshz 带帘幕的网格图\n\n    meshz(X,Y,Z) 创建网格图，并在其四周绘制降至最小高度的帘幕。\n"
     "    meshz(Z)、meshz(___,C) 和 meshz(ax,___) 的含义与 mesh 相同，C 必须为二维数组。\n"
     "    s = meshz(___) 返回 Surface 对象。\n"},
    {"pcolor", &graphicsEntry<&pcolorBody>,
     "\npcolor 伪彩图\n\n    pcolor(C) 使用矩阵 C 中的值创建一个伪彩图，以彩色单元（称为面）阵列形式显示矩阵数据。"
     "在 x-y 平面上创建该图的单一着色平面图。\n\n"
     "    pcolor(X,Y,C) 指定顶点的 x 坐标和 y 坐标。C 的大小必须与 x-y 坐标网格的大小匹配。\n\n"
     "    pcolor(ax,___) 指定绘图的目标坐标区。\n\n    s = pcolor(___) 返回 Surface 对象。\n"},
    {"ribbon", &graphicsEntry<&ribbonBody>,
     "\nribbon 条带图\n\n    ribbon(Z) 将 Z 的每一列绘制为一条宽度相同的三维条带，y 坐标为 1 到 Z 的行数，宽度为 0.75。\n"
     "    ribbon(Y,Z) 在 Y 指定的位置绘制条带，Y 为向量或与 Z 大小相同的矩阵。\n"
     "    ribbon(Y,Z,width) 指定条带的宽度。\n    ribbon(ax,___) 在坐标区 ax 中绘图。\n"
     "    s = ribbon(___) 返回 Surface 对象，每条条带一个。\n"},
    {"bar3", &graphicsEntry<&bar3Body, false>,
     "\nbar3 三维条形图\n\n"
     "    bar3(z) 为 z 的元素创建一个三维条形图。每个条形对应于 z 中的一个元素。\n"
     "     - 要绘制单个条形序列，请将 z 指定为向量。对于长度为 m 的向量，该函数在 y 轴上绘制条形，范围从 1 到 m。\n"
     "     - 要绘制多个条形序列，请将 z 指定为矩阵，每个序列对应一列。对于 m×n 矩阵，该函数在 x 轴上（范围从 1 到 n）和 y 轴上（范围从 1 到 m）绘制条形。\n\n"
     "    bar3(y,z) 在 y 中指定的 y 值处创建 z 中元素的条形图。如果 z 是矩阵，则 z 中位于同一行内的元素将出现在 y 轴上的相同位置。\n\n"
     "    bar3(___,width) 设置沿 x 和 y 轴的条形宽度并控制组中各个条形的间隔。默认情况下，width 为 0.8，条形之间有细小间隔。如果 width 为 1，组内的条形将紧挨在一起。\n\n"
     "    bar3(___,style) 指定条形图的样式，其中 style 可以是 'detached'、'grouped' 或 'stacked'。默认显示模式为 'detached'。\n\n"
     "    bar3(___,color) 使用 color 指定的颜色显示所有条形。例如，使用 'r' 指定以红色显示所有条形。\n\n"
     "    bar3(ax,___) 将图形绘制到 ax 指定的坐标区中，而不是当前坐标区 (gca) 中。选项 ax 可以位于前面的语法中的任何输入参数组合之前。\n\n"
     "    b = bar3(___) 返回一个或多个 Surface 对象。如果 z 是向量，则 bar3 将创建一个 Surface 对象。如果 z 是矩阵，则 bar3 为每个序列返回一个 Surface 对象。显示条形图后，使用 b 设置条形的属性。\n"},
    {"bar3h", &graphicsEntry<&bar3Body, true>,
     "\nbar3h 水平三维条形图\n\n"
     "    bar3h(y) 为 y 的元素创建一个水平三维条形图。每个条形对应于 y 中的一个元素。\n"
     "     - 要绘制单个条形序列，请将 y 指定为向量。对于长度为 m 的向量，该函数在 z 轴上绘制条形，范围从 1 到 m。\n"
     "     - 要绘制多个条形序列，请将 y 指定为矩阵，每个序列对应一列。对于 m×n 矩阵，该函数在 x 轴上（范围从 1 到 n）和 z 轴上（范围从 1 到 m）绘制条形。\n\n"
     "    bar3h(z,y) 在 z 中指定的 z 值处创建 y 中元素的水平条形图。\n\n"
     "    bar3h(___,width) 设置沿 x 和 z 轴的条形宽度并控制组中各个条形的间隔。默认情况下，width 为 0.8，条形之间有细小间隔。如果 width 为 1，则组中的条形将紧挨在一起。\n\n"
     "    bar3h(___,style) 指定条形图的样式，其中 style 可以是 \"detached\"、\"grouped\" 或 \"stacked\"。默认样式为 \"detached\"。\n\n"
     "    bar3h(___,color) 使用 color 指定的颜色显示所有条形。\n\n"
     "    bar3h(ax,___) 将图形绘制到 ax 指定的坐标区中，而不是当前坐标区 (gca) 中。选项 ax 可以位于上述语法中的任何输入参数组合之前。\n\n"
     "    h = bar3h(___) 返回一个或多个 Surface 对象。如果 y 是向量，则 bar3h 将创建一个 Surface 对象。如果 y 是矩阵，则 bar3h 为每个序列返回一个 Surface 对象。显示条形图后，使用 h 设置条形的属性。\n"},
    {"waterfall", &graphicsEntry<&waterfallBody>,
     "\nwaterfall 瀑布图\n\n    waterfall(Z) 将 Z 的每一行绘制为一道帘幕，两端降至共同的基准高度，帘幕为白色，边颜色随高度变化。\n"
     "    waterfall(X,Y,Z) 使用 X 和 Y 指定 x 和 y 坐标，X 和 Y 为向量或与 Z 大小相同的矩阵。\n"
     "    waterfall(___,C) 使用与 Z 大小相同的 C 指定边颜色。\n    waterfall(ax,___) 在坐标区 ax 中绘图。\n"
     "    p = waterfall(___) 返回 Patch 对象。\n"},
    {"surf2patch", &graphicsEntry<&surf2patchBody>,
     "\nsurf2patch 将曲面数据转换为补片数据\n\n"
     "    fvc = surf2patch(h) 将曲面 h 的几何和颜色数据转换为补片格式，返回包含 faces、vertices 和\n"
     "    facevertexcdata 字段的结构体。\n"
     "    fvc = surf2patch(Z)、surf2patch(Z,C)、surf2patch(X,Y,Z) 和 surf2patch(X,Y,Z,C) 转换给定的数组；\n"
     "    没有颜色数据时结构体没有 facevertexcdata 字段。\n"
     "    fvc = surf2patch(___,'triangles') 将每个网格单元分为两个三角形面。\n"
     "    [f,v] = surf2patch(___) 和 [f,v,c] = surf2patch(___) 分别返回面、顶点和颜色数据。\n"},
    // Polar line plots.
    {"polarplot", &graphicsEntry<&plotBody, polarAxesKind>,
     "\npolarplot 在极坐标中绘制线条\n\n    polarplot(theta,rho) 在极坐标中绘制线条，theta 为以弧度表示的角度，rho 为各点的半径；\n"
     "    theta 或 rho 为矩阵时按与向量长度相同的维度绘制多条线。\n"
     "    polarplot(theta,rho,LineSpec) 使用线型、标记和颜色设置绘图。\n"
     "    polarplot(theta1,rho1,...,thetan,rhon) 和 polarplot(theta1,rho1,LineSpec1,...) 绘制多组数据。\n"
     "    polarplot(rho) 在 0 到 2π 之间等间隔的角度处绘制 rho 行向量；rho 为列向量或矩阵时以点的序号为角度。\n"
     "    polarplot(Z) 绘制复数行向量 Z 的辐角与模。\n"
     "    polarplot(___,Name,Value) 使用名称-值对组参数设置线条属性。\n"
     "    polarplot(pax,___) 在极坐标区 pax 中绘图。\n    h = polarplot(___) 返回所创建线条对象的元胞数组。\n"},
    // Legends.
    {"legend", &graphicsEntry<&legend>,
     "\nlegend 在坐标区上添加图例。\n\n    legend 为当前坐标区中的每个绘图对象创建带有描述性标签的图例。\n"
     "    legend(label1,...,labelN) 设置图例标签，标签也可以是元胞数组、字符串数组或字符矩阵。\n"
     "    legend(subset,___) 仅在图例中包含 subset 列出的绘图对象。\n"
     "    legend(target,___) 使用 target 指定的坐标区。\n"
     "    legend(___,Name,Value) 使用名称-值对组参数设置图例属性。\n"
     "    legend('off')、legend('boxon')、legend('boxoff')、legend('hide')、legend('show') 和\n"
     "    legend('toggle') 删除图例、显示或隐藏其边框、隐藏、显示或切换图例。\n"
     "    lgd = legend(___) 返回图例对象。\n"},
    // Logarithmic line plots, stairs, spy and stems.
    {"loglog", &graphicsEntry<&logPlotBody, logBoth>,
     "\nloglog 双对数刻度图\n\n    loglog(X,Y) 在 x 轴和 y 轴上使用以 10 为底的对数刻度绘制 Y 对 X 的线条。\n"
     "    loglog(Y) 绘制 Y 对其索引的线条，复数 Y 绘制虚部对实部的线条。\n"
     "    loglog(X1,Y1,LineSpec1,...) 绘制多组数据，loglog(___,Name,Value) 设置线条属性。\n"
     "    loglog(ax,___) 在坐标区 ax 中绘图。\n    h = loglog(___) 返回所创建线条对象的元胞数组。\n"},
    {"semilogx", &graphicsEntry<&logPlotBody, logX>,
     "\nsemilogx 半对数图（ x 轴有对数刻度）\n\n    semilogx(X,Y) 在 x 轴上使用以 10 为底的对数刻度、在 y 轴上保持原有刻度绘制 Y 对 X 的线条。\n"
     "    其他调用形式与 loglog 相同。\n"},
    {"semilogy", &graphicsEntry<&logPlotBody, logY>,
     "\nsemilogy 半对数图（ y 轴有对数刻度）\n\n    semilogy(X,Y) 在 y 轴上使用以 10 为底的对数刻度、在 x 轴上保持原有刻度绘制 Y 对 X 的线条。\n"
     "    其他调用形式与 loglog 相同。\n"},
    {"stairs", &graphicsEntry<&stairsBody>,
     "\nstairs 阶梯图\n\n    stairs(Y) 绘制 Y 中各列的阶梯图，stairs(X,Y) 在 X 指定的位置绘制 Y 的阶梯图。\n"
     "    stairs(___,LineSpec) 设置线型、标记和颜色，stairs(___,Name,Value) 设置阶梯对象的属性。\n"
     "    stairs(ax,___) 在坐标区 ax 中绘图。\n    h = stairs(___) 返回所创建的阶梯对象。\n"
     "    [xb,yb] = stairs(___) 不绘图，返回 plot(xb,yb) 可绘制同样阶梯的坐标矩阵。\n"},
    {"spy", &graphicsEntry<&spyBody>,
     "\nspy 可视化矩阵的稀疏模式\n\n    spy(S) 为矩阵 S 的每个非零元素绘制一个标记，x 轴为列号，y 轴为行号，x 轴标签给出非零元素个数。\n"
     "    spy(S,LineSpec) 设置标记和颜色，spy(S,MarkerSize) 设置标记大小，两者可同时给出。\n"},
    {"stem", &graphicsEntry<&stemBody>,
     "\nstem 绘制离散序列数据\n\n    stem(Y) 将 Y 中的数据序列绘制为从沿 x 轴的基线延伸的针状图，Y 为矩阵时每列绘制一个序列。\n"
     "    stem(X,Y) 在 X 指定的位置绘制 Y 的数据序列。\n"
     "    stem(___,'filled') 填充圆，stem(___,LineSpec) 设置线型、标记和颜色，stem(___,Name,Value) 设置针状图属性。\n"
     "    stem(ax,___) 在坐标区 ax 中绘图。\n    h = stem(___) 返回针状图对象。\n"},
    {"stem3", &graphicsEntry<&stem3Body>,
     "\nstem3 绘制三维离散序列数据\n\n    stem3(Z) 将 Z 中的各项绘制为从 xy 平面延伸并在 z 值处以标记结束的针状图。\n"
     "    stem3(X,Y,Z) 在 X 和 Y 指定的位置绘制 Z 的针状图，X、Y 和 Z 的大小必须相同。\n"
     "    stem3(___,'filled') 填充标记，stem3(___,LineSpec) 设置线型、标记和颜色，stem3(___,Name,Value) 设置属性。\n"
     "    stem3(ax,___) 在坐标区 ax 中绘图。\n    h = stem3(___) 返回针状图对象。\n"},
    // Contour plots, their labels and images.
    {"contour", &graphicsEntry<&contourBody, contourLines>, ZV_CONTOUR_HELP("contour", "矩阵的等高线图", "的等高线图")},
    {"contourf", &graphicsEntry<&contourBody, contourFilled>, ZV_CONTOUR_HELP("contourf", "填充的二维等高线图", "的填充等高线图")},
    {"contour3", &graphicsEntry<&contourBody, contourLines3>, ZV_CONTOUR_HELP("contour3", "三维等高线图", "的三维等高线图")},
    {"contourc", &graphicsEntry<&contourBody, contourMatrixOnly>,
     "\ncontourc 低级等高线矩阵计算\n\n"
     "    M = contourc(Z) 计算曲面的等高线矩阵 M。将 Z 指定为包含曲面相对于 x-y 平面的高度值的矩阵。\n"
     "    Z 的列和行索引分别是平面中的 x 和 y 坐标。\n\n"
     "    M = contourc(x,y,Z) 指定 Z 中各值的 x 和 y 坐标。\n\n"
     "    M = contourc(___,levels) 将要计算的等高线指定为上述任一语法中的最后一个参数。\n"
     "    将 levels 指定为标量值 n，以在 n 个自动选择的层级（高度）上计算等高线。\n"
     "    要在某些特定高度计算等高线，请将 levels 指定为单调递增值的向量。\n"
     "    要在一个高度 (k) 计算等高线，请将 levels 指定为二元素行向量 [k k]。\n\n"},
    {"clabel", &graphicsEntry<&clabelBody>,
     "\nclabel 为等高线图添加高程标签。\n\n"
     "    clabel(C,h) 为当前等高线图添加标签，将文本插入每条等高线。\n\n"
     "    clabel(C,h,v) 为由向量 v 指定的等高线层级添加标签。\n\n"
     "    clabel(C,v) 将垂直向上的标签添加到由向量 v 指定的等高线层级\n\n"
     "    tl = clabel(___) 返回创建的文本和线条对象。使用上述语法中不包含等高线对象 h 的任意输入参数组合。\n\n"
     "    clabel(___,Name,Value) 使用一个或多个 Name,Value 对组参数修改标签外观。\n"
     "    使用上述语法中的任何输入参数组合。例如，'FontSize',14 将字体大小设置为 14 磅。\n"},
    {"image", &graphicsEntry<&imageBody, imageMode>,
     "\nimage 从数组显示图像\n\n"
     "    image(C) 将数组 C 中的数据显示为图像，C 的每个元素对应图像的一个像素；C 为 m×n 矩阵时其值为\n"
     "    颜色图索引，为 m×n×3 数组时为真彩色。\n\n"
     "    image(x,y,C) 指定图像位置：x 和 y 的第一个和最后一个元素为 C(1,1) 和 C(m,n) 的像素中心。\n\n"
     "    image('CData',C) 将图像添加到当前坐标区中，不替换现有绘图，也不改变坐标区。\n\n"
     "    image('XData',x,'YData',y,'CData',C) 以名称-值对组给出图像位置和数据。\n\n"
     "    image(___,Name,Value) 使用一个或多个名称-值对组参数设置图像属性。\n\n"
     "    image(ax,___) 在坐标区 ax 中创建图像。\n\n"
     "    im = image(___) 返回所创建的图像对象。\n\n"},
    {"imagesc", &graphicsEntry<&imageBody, imagescMode>,
     "\nimagesc 使用缩放颜色显示图像\n\n"
     "    imagesc(C) 将数组 C 中的数据显示为图像，数据值缩放到颜色图的整个范围。\n\n"
     "    imagesc(x,y,C) 指定图像位置：x 和 y 的第一个和最后一个元素为 C(1,1) 和 C(m,n) 的像素中心。\n\n"
     "    imagesc('CData',C) 将图像添加到当前坐标区中，不替换现有绘图，也不改变坐标区。\n\n"
     "    imagesc('XData',x,'YData',y,'CData',C) 以名称-值对组给出图像位置和数据。\n\n"
     "    imagesc(___,Name,Value) 使用一个或多个名称-值对组参数设置图像属性。\n\n"
     "    imagesc(___,clims) 将映射到颜色图第一个和最后一个颜色的数据值指定为二元素向量 clims，\n"
     "    clims 位于名称-值对组之后。\n\n"
     "    imagesc(ax,___) 在坐标区 ax 中创建图像。\n\n"
     "    im = imagesc(___) 返回所创建的图像对象。\n\n"},
    // Function plots.
    {"fplot", &graphicsEntry<&fplotBody>,
     "\nfplot 绘制表达式或函数\n\n    fplot(f) 在 x 的默认区间 [-5 5] 上绘制由函数 y = f(x) 定义的曲线。\n"
     "    fplot(f,xinterval) 在指定区间上绘图，区间为 [xmin xmax] 形式的二元素向量。\n"
     "    fplot(funx,funy) 在 t 的默认区间 [-5 5] 上绘制由 x = funx(t) 和 y = funy(t) 定义的曲线。\n"
     "    fplot(funx,funy,tinterval) 在指定区间上绘图，区间为 [tmin tmax] 形式的二元素向量。\n"
     "    fplot(___,LineSpec) 设置线型、标记和颜色，fplot(___,Name,Value) 设置线条属性。\n"
     "    fplot(ax,___) 在坐标区 ax 中绘图。\n"
     "    fp = fplot(___) 返回 FunctionLine 或 ParameterizedFunctionLine 对象。\n"},
    {"fplot3", &graphicsEntry<&fplot3Body>,
     "\nfplot3 三维参数化曲线绘图函数\n\n"
     "    fplot3(funx,funy,funz) 在默认区间 [-5,5]（对于 t）绘制由 x = funx(t)、y = funy(t) 和 z = funz(t) 定义的参数化曲线。\n\n"
     "    fplot3(funx,funy,funz,tinterval) 将在指定区间绘图。将区间指定为 [tmin tmax] 形式的二元素向量。\n\n"
     "    fplot3(___,LineSpec) 设置线型、标记符号和线条颜色。\n\n"
     "    fplot3(___,Name,Value) 使用一个或多个名称-值对组参数指定线条属性。\n\n"
     "    fplot3(ax,___) 将图形绘制到 ax 指定的坐标区中。\n\n"
     "    fp = fplot3(___) 返回 ParameterizedFunctionLine 对象。\n"},
    // Function surfaces.
    {"fsurf", &graphicsEntry<&functionSurfaceBody, false>,
     "\nfsurf 绘制三维曲面\n\n"
     "    fsurf(f) 在 x 和 y 的默认区间 [-5 5] 上绘制由函数 z = f(x,y) 定义的曲面。\n"
     "    fsurf(f,xyinterval) 在指定区间上绘图，[min max] 同时用于 x 和 y，[xmin xmax ymin ymax] 分别指定。\n"
     "    fsurf(funx,funy,funz) 在 u 和 v 的默认区间 [-5 5] 上绘制由 x = funx(u,v)、y = funy(u,v) 和 z = funz(u,v) 定义的参数化曲面。\n"
     "    fsurf(funx,funy,funz,uvinterval) 在指定区间上绘制参数化曲面。\n"
     "    fsurf(___,LineSpec) 设置线型、标记和面颜色，fsurf(___,Name,Value) 设置曲面属性。\n"
     "    fsurf(ax,___) 在坐标区 ax 中绘图。\n"
     "    fs = fsurf(___) 返回 FunctionSurface 或 ParameterizedFunctionSurface 对象。\n"},
    {"fmesh", &graphicsEntry<&functionSurfaceBody, true>,
     "\nfmesh 绘制三维网格图\n\n"
     "    fmesh(f) 在 x 和 y 的默认区间 [-5 5] 上绘制由函数 z = f(x,y) 定义的网格图。\n"
     "    fmesh(f,xyinterval) 在指定区间上绘图，[min max] 同时用于 x 和 y，[xmin xmax ymin ymax] 分别指定。\n"
     "    fmesh(funx,funy,funz) 在 u 和 v 的默认区间 [-5 5] 上绘制由 x = funx(u,v)、y = funy(u,v) 和 z = funz(u,v) 定义的参数化网格图。\n"
     "    fmesh(funx,funy,funz,uvinterval) 在指定区间上绘制参数化网格图。\n"
     "    fmesh(___,LineSpec) 设置线型、标记和边颜色，fmesh(___,Name,Value) 设置网格属性。\n"
     "    fmesh(ax,___) 在坐标区 ax 中绘图。\n"
     "    fm = fmesh(___) 返回 FunctionSurface 或 ParameterizedFunctionSurface 对象。\n"},
    // Constant lines.
    {"xline", &graphicsEntry<&xlineBody>,
     "\nxline 具有常量 x 值的垂直线\n\n    xline(x) 在当前坐标区中为向量 x 的每个元素绘制一条垂直线。\n"
     "    xline(x,LineSpec) 设置线型和颜色，xline(x,LineSpec,labels) 为线条添加标签。\n"
     "    xline(___,Name,Value) 设置常量线属性，xline(ax,___) 在坐标区 ax 中绘图。\n"
     "    xl = xline(___) 返回所创建的常量线对象。\n"},
    {"yline", &graphicsEntry<&ylineBody>,
     "\nyline 具有常量 y 值的水平线\n\n    yline(y) 在当前坐标区中为向量 y 的每个元素绘制一条水平线。\n"
     "    yline(y,LineSpec) 设置线型和颜色，yline(y,LineSpec,labels) 为线条添加标签。\n"
     "    yline(___,Name,Value) 设置常量线属性，yline(ax,___) 在坐标区 ax 中绘图。\n"
     "    yl = yline(___) 返回所创建的常量线对象。\n"},
    // Arrow plots.
    {"feather", &graphicsEntry<&plotArrows, cartesianAxesKind>,
     "\nfeather 羽状图\n\n    feather(U,V) 绘制沿 x 轴等距分布的箭头，第 k 个箭头从 (k,0) 出发，分量为 U(k) 和 V(k)。\n"
     "    feather(Z) 使用复数 Z 的实部和虚部作为分量。\n"
     "    feather(___,LineSpec) 设置线型、标记和颜色，feather(___,Name,Value) 设置线条属性。\n"
     "    feather(ax,___) 在坐标区 ax 中绘图。\n    f = feather(___) 返回所创建的线条对象。\n"},
    {"compass", &graphicsEntry<&plotArrows, polarAxesKind>,
     "\ncompass 罗盘图\n\n    compass(U,V) 在极坐标区中绘制从原点出发、分量为 U 和 V 的箭头。\n"
     "    compass(Z) 使用复数 Z 的实部和虚部作为分量。\n"
     "    compass(___,LineSpec) 设置线型、标记和颜色，compass(___,Name,Value) 设置线条属性。\n"
     "    compass(ax,___) 在极坐标区 ax 中绘图。\n    c = compass(___) 返回所创建的线条对象。\n"},
    // Free text.
    {"text", &graphicsEntry<&textBody>,
     "\ntext 向数据点添加文本说明\n\n    text(x,y,txt) 在 x 和 y 指定的各数据点处添加文本说明，txt 为字符向量、字符矩阵、\n"
     "    字符串数组或元胞数组。text(x,y,z,txt) 在三维坐标中放置文本。\n"
     "    text(___,Name,Value) 设置文本属性，text(ax,___) 在坐标区 ax 中创建文本。\n"
     "    t = text(___) 返回所创建的文本对象。\n"},
    // Rectangles.
    {"rectangle", &graphicsEntry<&rectangleBody>,
     "\nrectangle 创建带有尖角或圆角的矩形\n\n    rectangle('Position',pos) 在当前坐标区中创建矩形，pos 为 [x y w h]。\n"
     "    rectangle('Position',pos,'Curvature',cur) 为矩形添加圆角，cur 为标量或 [水平 垂直]，取值范围为 [0 1]。\n"
     "    rectangle(___,Name,Value) 设置矩形属性，rectangle(ax,___) 在坐标区 ax 中创建矩形。\n"
     "    r = rectangle(___) 返回所创建的矩形对象。\n"},
    // Bar graphs.
    {"bar", &graphicsEntry<&barBody, 0>,
     "\nbar 条形图\n\n    bar(y) 创建条形图，y 中的每个元素对应一个条形；y 为矩阵时按行分组，每列一个序列。\n"
     "    bar(x,y) 在 x 指定的位置绘制条形，bar(___,width) 设置条形宽度。\n"
     "    bar(___,'grouped') 或 bar(___,'stacked') 设置条形组的布局，bar(___,color) 设置所有条形的颜色。\n"
     "    bar(___,Name,Value) 设置条形属性，bar(ax,___) 在坐标区 ax 中绘图。\n"
     "    b = bar(___) 返回所创建的条形对象。\n"},
    {"barh", &graphicsEntry<&barBody, 1>,
     "\nbarh 水平条形图\n\n    barh(y) 创建水平条形图，y 中的每个元素对应一个条形；y 为矩阵时按行分组，每列一个序列。\n"
     "    barh(x,y) 在 x 指定的位置绘制条形，barh(___,width) 设置条形宽度。\n"
     "    barh(___,'grouped') 或 barh(___,'stacked') 设置条形组的布局，barh(___,color) 设置所有条形的颜色。\n"
     "    barh(___,Name,Value) 设置条形属性，barh(ax,___) 在坐标区 ax 中绘图。\n"
     "    b = barh(___) 返回所创建的条形对象。\n"},
    {"area", &graphicsEntry<&areaBody>,
     "\narea 填充区二维绘图\n\n    area(Y) 绘制 Y 对其索引的填充区，Y 为矩阵时每列一个填充区，各列依次堆叠。\n"
     "    area(X,Y) 在 X 指定的位置绘制，area(___,basevalue) 设置填充区的基值。\n"
     "    area(___,Name,Value) 设置填充区属性，area(ax,___) 在坐标区 ax 中绘图。\n"
     "    a = area(___) 返回所创建的填充区对象。\n"},
    // Filled polygons.
    {"fill", &graphicsEntry<&fillBody>,
     "\nfill 创建二维填充补片。\n\n    fill(X,Y,C) 绘制由 X 和 Y 的顶点定义的填充多边形，C 为颜色。X 和 Y 同为向量时长度必须相同；\n"
     "    同为矩阵时大小必须相同，每列为一个多边形；一个为向量一个为矩阵时，向量的长度必须与矩阵的一维相等，\n"
     "    方阵按列取多边形。C 可为颜色名称或短名称、由 [0,1] 之间的值组成的 RGB 三元组、每个区域一个元素的\n"
     "    颜色图索引向量，或与 X 和 Y 大小相同的颜色图索引矩阵。\n"
     "    fill(X1,Y1,C1,...,Xn,Yn,Cn) 绘制多组多边形，fill(ax,___) 在坐标区 ax 中绘图。\n"
     "    fill(___,Name,Value) 设置补片属性，名称-值对组位于其他参数之后。\n"
     "    h = fill(___) 返回所创建的补片对象。\n"},
    {"fill3", &graphicsEntry<&fill3Body>,
     "\nfill3 创建三维填充补片。\n\n    fill3(X,Y,Z,C) 将填充多边形区域绘制为补片，其顶点位于由 X、Y 和 Z 指定的 (x,y,z) 位置。\n"
     "        如果 X , Y 和 Z 都是向量，则它们的长度必须相同。fill3 函数绘制一个区域。\n"
     "        如果 X , Y 和 Z 均为矩阵，则它们的大小必须相同。fill3 函数绘制多个区域, 其中每列对应一个多边形。\n"
     "        如果 X , Y 或 Z 中既有向量也有矩阵，则矩阵的各维中必须有一维与向量的长度相等。\n"
     "        如果矩阵的行数等于向量长度，则 fill3 函数绘制矩阵中的每一列对向量的图。\n"
     "        如果矩阵的列数等于向量长度，则该函数绘制矩阵中的每一行对向量的图。\n"
     "        如果矩阵为方阵，则该函数绘制每一列对向量的图。\n"
     "        C 为补片颜色：颜色名称、RGB 三元组、每个多边形一个值的向量，或与数据大小相同的矩阵。\n"
     "    fill3(X1,Y1,Z1,C1,...,Xn,Yn,Zn,Cn) 绘制多组区域，fill3(ax,___) 在坐标区 ax 中绘图。\n"
     "    fill3(___,Name,Value) 设置补片属性，h = fill3(___) 返回所创建的补片对象。\n"},
    {"patch", &graphicsEntry<&patchBody>,
     "\npatch 创建彩色多边形的补片。\n\n    patch(X,Y,C) 在当前坐标区中创建多边形，X 和 Y 的每列为一个多边形，C 为颜色。\n"
     "    patch(X,Y,Z,C) 在三维坐标中创建多边形。\n"
     "    patch('XData',X,'YData',Y) 和 patch('XData',X,'YData',Y,'ZData',Z) 以名称-值对组给出坐标。\n"
     "    patch('Faces',F,'Vertices',V) 由顶点 V 和各面的顶点索引 F 创建多边形。\n"
     "    patch(S) 使用结构体 S 的字段名称和值作为属性。\n"
     "    patch(___,Name,Value) 设置补片属性，patch(ax,___) 在坐标区 ax 中创建补片。\n"
     "    p = patch(___) 返回所创建的补片对象。\n"},
    // Error bars.
    {"errorbar", &graphicsEntry<&errorbarBody>,
     "\nerrorbar 含误差条的线图\n\n    errorbar(y,err) 绘制 y 的线图，并在每个数据点处绘制长度为 err 的垂直误差条。\n"
     "    errorbar(x,y,err) 在 x 指定的位置绘制，errorbar(x,y,neg,pos) 分别给出下方和上方的误差长度。\n"
     "    errorbar(___,ornt) 设置误差条方向：'vertical'（默认）、'horizontal' 或 'both'。\n"
     "    errorbar(x,y,yneg,ypos,xneg,xpos) 同时给出垂直和水平误差长度。\n"
     "    errorbar(___,LineSpec) 设置线型、标记和颜色，errorbar(___,Name,Value) 设置误差条属性。\n"
     "    errorbar(ax,___) 在坐标区 ax 中绘图。\n    e = errorbar(___) 返回所创建的误差条对象。\n"},
    // Histograms.
    {"histcounts", &graphicsEntry<&histcountsBody>,
     "\nhistcounts 直方图 bin 计数\n\n"
     "    [N,edges] = histcounts(X) 将 X 的值划分到覆盖 X 范围的等宽 bin 中，返回各 bin 的计数 N 和 bin 边界 edges。\n"
     "    [N,edges] = histcounts(X,nbins) 使用标量 nbins 个 bin。\n"
     "    [N,edges] = histcounts(X,edges) 使用向量 edges 给出的 bin 边界；边界上的值属于右侧的 bin，\n"
     "    最后一个边界上的值属于最后一个 bin。\n"
     "    [N,edges,bin] = histcounts(___) 还返回与 X 大小相同的数组 bin，给出每个元素所在 bin 的索引（未计数为 0）。\n"
     "    [___] = histcounts(___,Name,Value) 使用名称-值对组 NumBins、BinEdges、BinWidth、BinLimits、\n"
     "    Normalization 和 BinMethod。\n"
     "    histcounts 属于图形库，在 -r 运行和终端中不可用。\n"},
    {"hist", &graphicsEntry<&histBody>,
     "\nhist 直方图\n\n"
     "    hist(x) 将 x 的元素划分到 x 最小值和最大值之间的 10 个等距 bin 中，沿 x 轴以矩形显示，矩形高度为计数；\n"
     "    x 为多列数组时每列一个直方图，叠加在一个图中。\n"
     "    hist(x,nbins) 使用标量 nbins 个 bin。\n"
     "    hist(x,xbins) 中等距的 xbins 为 bin 中心；否则相邻值的中点为 bin 边界。xbins 的长度为 bin 的个数。\n"
     "    hist(ax,___) 在坐标区 ax 中绘图。\n"
     "    counts = hist(___) 返回每个 bin 的计数构成的行向量，不绘图。\n"
     "    [counts,centers] = hist(___) 还返回 x 轴上 bin 中心构成的行向量。\n"},
    {"histogram", &graphicsEntry<&histogramBody>,
     "\nhistogram 直方图。\n\n"
     "    histogram(X) 使用自动确定的 bin 绘制 X 的直方图。\n"
     "    histogram(X,nbins) 使用标量 nbins 个 bin。\n"
     "    histogram(X,edges) 使用向量 edges 给出的 bin 边界；每个 bin 包含其左边界，最后一个 bin 包含两个边界。\n"
     "    histogram('BinEdges',edges,'BinCounts',counts) 绘制给定的计数，不对数据分 bin。\n"
     "    histogram(___,Name,Value) 设置其他属性，例如 'BinWidth' 与标量，'Normalization' 与 'count'、\n"
     "    'probability'、'countdensity'、'pdf'、'cumcount' 或 'cdf'。\n"
     "    histogram(ax,___) 在坐标区 ax 而非当前坐标区中绘图。\n"
     "    h = histogram(___) 返回 Histogram 对象。\n"},
    // Pie charts and Pareto charts.
    {"pie", &graphicsEntry<&pieBody, 0>,
     "\npie 饼图\n\n    pie(X) 使用 X 中的数据绘制饼图，每个非负元素为一个扇区；sum(X) 小于 1 时绘制不完整的饼图。\n"
     "    pie(X,explode) 将 explode 中非零元素对应的扇区从饼图中心移出。\n"
     "    pie(X,labels) 指定扇区的文本标签，labels 也可以是一个数值格式，如 '%.1f%%'。\n"
     "    pie(X,explode,labels) 同时移出扇区并指定标签，pie(ax,___) 在坐标区 ax 中绘图。\n"
     "    p = pie(___) 返回补片和文本对象的元胞数组。\n"},
    {"pie3", &graphicsEntry<&pieBody, 1>,
     "\npie3 三维饼图\n\n    pie3(X) 使用 X 中的数据绘制三维饼图，每个非负元素为一个扇区。\n"
     "    pie3(X,explode) 将 explode 中非零元素对应的扇区从饼图中心移出。\n"
     "    pie3(X,labels) 指定扇区的文本标签，pie3(X,explode,labels) 同时移出扇区并指定标签。\n"
     "    pie3(ax,___) 在坐标区 ax 中绘图。\n    p = pie3(___) 返回补片、曲面和文本对象的元胞数组。\n"},
    {"piechart", &graphicsEntry<&piechartBody>,
     "\npiechart 饼图\n\n    piechart(data) 在当前图窗中使用数值向量 data 创建饼图。\n"
     "    piechart(data,names) 为每个扇区指定名称，名称显示在扇区标签中。\n"
     "    piechart(parent,___) 在图窗、面板、选项卡或网格布局 parent 中创建饼图。\n"
     "    piechart(___,Name,Value) 使用名称-值对组参数设置饼图属性。\n"
     "    p = piechart(___) 返回 PieChart 对象。\n"},
    {"pareto", &graphicsEntry<&paretoBody>,
     "\npareto 帕累托图。\n\n"
     "    pareto(y) 创建 y 的帕累托图。帕累托图是以降序排列各条形的条形图，它包括一条显示累积分布的线。\n"
     "              该图会显示占累积分布 95% 的最高的若干个条形，最多显示 10 个条形。\n"
     "              如果 n 个条形加起来正好包含分布的 95%，并且 n 小于 10，图将显示 n+1 个条形。\n"
     "              沿 x 轴的条形标签是 y 向量中条形值的索引。\n\n"
     "    pareto(y,x) 指定条形的 x 坐标（或标签）。y 和 x 的长度都必须相同。\n\n"
     "    pareto(___,threshold) 指定一个介于 0 和 1 之间的阈值。阈值是要包含在图中的累积分布的比例。\n"
     "                          图包括占该比例的最高的若干个条形，最多显示 10 个条形。\n"
     "                          如果 n 个条形加起来正好包含指定的比例，并且 n 小于 10，图将显示 n+1 个条形。\n\n"
     "    pareto(target,___) 在指定的目标坐标区中创建图。\n\n"
     "    charts = pareto(___) 以数组形式返回 Bar 和 Line 对象。通过设置属性，您可以使用这些对象修改帕累托图的各个方面。\n"
     "                         有关属性列表，请参阅 Bar 属性 和 Line 属性。\n\n"
     "    除了以 charts 数组形式返回对象，[charts,ax] = pareto(___) 还返回一个由两个 Axes 对象组成的数组。\n"
     "    通过设置属性，您可以使用这些对象修改图的各个方面。有关属性列表，请参阅 Axes 属性、Bar 属性 和 Line 属性。\n"},
    // Heat maps and their sorting.
    {"heatmap", &graphicsEntry<&heatmapBody>,
     "\nheatmap 创建热图\n\n"
     "    heatmap(cdata) 基于包含预聚合数据的二维矩阵 cdata 创建一个热图。热图上的每个单元格对应 cdata 中的一个值。\n\n"
     "    heatmap(xvalues,yvalues,cdata) 指定沿 x 轴和 y 轴显示的值的标签。\n\n"
     "    heatmap(___,Name,Value) 使用一个或多个名称-值对组参量指定热图的其他选项。\n\n"
     "    heatmap(parent,___) 在由 parent 指定的图窗上创建热图。\n\n"
     "    h = heatmap(___) 返回 HeatmapChart 对象。\n"},
    {"sortx", &graphicsEntry<&sortHeatmap, 'x'>,
     "\nsortx 对热图的列排序\n\n    sortx(h) 按第一个显示行的值对热图 h 的列升序排序，缺失值放在最后。\n"
     "    sortx(h,row) 按 row 指定的行（字符向量、字符串数组或字符向量元胞数组）排序，多行时依次用于区分相等值。\n"
     "    sortx(h,row,direction) 指定 'ascend' 或 'descend'，可为每行各指定一个方向。\n"
     "    sortx(___,'MissingPlacement',lcn) 将缺失值放在 'first'、'last' 或按方向自动放置 ('auto')。\n"
     "    [C,x] = sortx(___) 返回排序后显示的颜色数据和 XDisplayData。\n"},
    {"sorty", &graphicsEntry<&sortHeatmap, 'y'>,
     "\nsorty 对热图的行排序\n\n    sorty(h) 按第一个显示列的值对热图 h 的行升序排序，缺失值放在最后。\n"
     "    sorty(h,column) 按 column 指定的列（字符向量、字符串数组或字符向量元胞数组）排序，多列时依次用于区分相等值。\n"
     "    sorty(h,column,direction) 指定 'ascend' 或 'descend'，可为每列各指定一个方向。\n"
     "    sorty(___,'MissingPlacement',lcn) 将缺失值放在 'first'、'last' 或按方向自动放置 ('auto')。\n"
     "    [C,y] = sorty(___) 返回排序后显示的颜色数据和 YDisplayData。\n"},
    // Bivariate histograms and the bin-count steps.
    {"histogram2", &graphicsEntry<&histogram2Body>,
     "\nhistogram2 二元直方图\n\n"
     "    histogram2(X,Y) 使用自动确定的 bin 绘制 X 和 Y 的二元直方图；bin 的面积相同，覆盖 X 和 Y 的范围，\n"
     "    以高度为计数的三维柱形显示。\n"
     "    histogram2(X,Y,nbins) 指定每个维度中 bin 的数量。\n"
     "    histogram2(X,Y,Xedges,Yedges) 使用向量 Xedges 和 Yedges 指定每个维度中 bin 的边界。\n"
     "    histogram2('XBinEdges',Xedges,'YBinEdges',Yedges,'BinCounts',counts) 绘制给定的计数，不进行分 bin。\n"
     "    histogram2(___,Name,Value) 使用名称-值对组设置其他属性。\n"
     "    histogram2(ax,___) 在 ax 指定的坐标区而非当前坐标区中绘图。\n"
     "    h = histogram2(___) 返回 Histogram2 对象。\n"},
    {"polarhistogram", &graphicsEntry<&polarhistogramBody>,
     "\npolarhistogram 极坐标直方图\n\n"
     "    polarhistogram(theta) 将 theta 中的角度（以弧度为单位）划分到自动确定的 bin 中，在极坐标区中以扇形显示。\n"
     "    polarhistogram(theta,nbins) 使用标量 nbins 个 bin。\n"
     "    polarhistogram(theta,edges) 使用向量 edges 给出的 bin 边界，最大值与最小值之差不能大于 2*pi。\n"
     "    polarhistogram('BinEdges',edges,'BinCounts',counts) 绘制给定的计数，不对数据分 bin。\n"
     "    polarhistogram(___,Name,Value) 使用名称-值对组设置其他属性。\n"
     "    polarhistogram(pax,___) 在极坐标区 pax 中绘图。\n"
     "    h = polarhistogram(___) 返回 Histogram 对象。\n"},
    {"morebins", &graphicsEntry<&morebinsBody>,
     "\nmorebins 增加直方图的 bin 数量\n\n"
     "    N = morebins(h) 直方图 h 中 bin 的数量增加 10%（向上四舍五入为最近的整数），并返回新的 bin 数量。"
     "对于二元直方图，这会增加 x 和 y 方向的 bin 数量。\n\n"
     "    N = morebins(h,direction)（其中 h 必须是 histogram2 对象）只会增加 direction 指定的维度中的 bin 数量。"
     "direction 选项可以是 'x'、'y' 或 'both'。默认值为 'both'。\n\n"},
    {"fewerbins", &graphicsEntry<&fewerbinsBody>,
     "\nfewerbins 减少直方图 bin 数量\n\n"
     "    N = fewerbins(h) 将直方图 h 中的 bin 数量减少 10%（向下四舍五入为最近的整数），并返回新的 bin 数量。"
     "对于二元直方图，这会减少 x 和 y 这两个方向的 bin 计数。\n\n"
     "    N = fewerbins(h,direction)（其中 h 必须是 histogram2 对象）仅会减少 direction 指定的维度中的 bin 数量。"
     "direction 选项可以是 'x'、'y' 或 'both'。默认值为 'both'。\n\n"},
    // Appearance of axes: alpha limits, transparency, alpha maps, outline, hidden faces, grid lines,
    // shading, fonts, bubble limits and sizes.
    {"alim", &graphicsEntry<&alim>,
     "\nalim 设置或查询坐标区的 alpha 范围。\n\n    alim(limits) 设置 alpha 范围，limits 为 [amin amax]。\n"
     "    alim('auto')、alim('manual') 设置范围模式，m = alim('mode') 返回模式。\n"
     "    al = alim 返回当前范围。\n    alim(ax,___) 作用于坐标区 ax。\n"},
    {"alpha", &graphicsEntry<&alpha>,
     "\nalpha 设置图形对象的透明度。\n\n    alpha(value) 设置当前坐标区中对象的透明度，value 为 0 到 1 之间的数值、\n"
     "    'clear'、'opaque'、透明度数据、'x'、'y'、'z'、'color'、'rand'、'flat'、'interp'、'texture'、\n"
     "    'none'、'direct' 或 'scaled'。\n    alpha(obj,value) 设置对象、坐标区或图窗 obj 的透明度。\n"},
    {"alphamap", &graphicsEntry<&alphamap>,
     "\nalphamap 设置或查询 alpha 图。\n\n    alphamap(map) 设置当前图窗的 alpha 图，map 为 0 到 1 之间的向量。\n"
     "    alphamap(name) 使用 'default'、'rampup'、'rampdown'、'vup' 或 'vdown'，alphamap(name,m) 指定长度。\n"
     "    alphamap(param,delta) 使用 'increase'、'decrease' 或 'spin' 修改当前 alpha 图。\n"
     "    amap = alphamap(___) 返回 alpha 图而不设置它。\n    alphamap(target,___) 作用于图窗或坐标区 target。\n"},
    {"box", &graphicsEntry<&box>,
     "\nbox 显示坐标区轮廓。\n\n    box on 显示坐标区的框轮廓，box off 隐藏它，box 切换显示状态。\n"
     "    box(ax,___) 作用于坐标区 ax。\n"},
    {"hidden", &graphicsEntry<&hidden>,
     "\nhidden 网格图的隐线消除。\n\n    hidden on 用背景色填充网格面，遮挡其后的线条。\n"
     "    hidden off 使网格面透明，hidden 切换状态。\n    hidden(ax,___) 作用于坐标区 ax，s = hidden(___) 返回状态。\n"},
    {"grid", &graphicsEntry<&grid>,
     "\ngrid 显示或隐藏坐标区网格线。\n\n    grid on 显示主网格线，grid off 隐藏所有网格线。\n"
     "    grid minor 切换次网格线，grid 切换主网格线。\n    grid(ax,___) 作用于坐标区 ax。\n"},
    {"shading", &graphicsEntry<&shading>,
     "\nshading 设置曲面和补片的着色方式。\n\n    shading flat 每个面使用单一颜色，不显示网格线。\n"
     "    shading faceted 使用单一颜色并叠加黑色网格线。\n    shading interp 在各面上插值颜色。\n"
     "    shading(ax,___) 作用于坐标区 ax。\n"},
    {"listfonts", &graphicsEntry<&listfonts>,
     "\nlistfonts 列出可用的系统字体。\n\n    d = listfonts 以排序后的元胞数组返回系统中已安装的字体名称。\n"},
    {"fontname", &graphicsEntry<&fontname>,
     "\nfontname 更改字体名称。\n\n    fontname(name) 设置当前图窗中所有文本的字体，'default' 使用默认字体。\n"
     "    fontname(obj,name) 设置对象 obj 及其子级中文本的字体。\n"},
    {"fontsize", &graphicsEntry<&fontsize>,
     "\nfontsize 更改字体大小。\n\n    fontsize(size,units) 设置当前图窗中所有文本的字号，units 为 'points'、'pixels'、\n"
     "    'inches' 或 'centimeters'。\n    fontsize('increase')、fontsize('decrease') 将字号增大或减小 10%。\n"
     "    fontsize('scale',factor) 按比例缩放字号，fontsize('default') 恢复默认字号。\n"
     "    fontsize(obj,___) 作用于对象 obj 及其子级。\n"},
    {"bubblelim", &graphicsEntry<&bubblelim>,
     "\nbubblelim 映射到气泡大小的数据范围。\n\n    bubblelim(limits) 设置映射到最小和最大气泡的数据值 [bmin bmax]。\n"
     "    bl = bubblelim 返回当前范围，bubblelim('auto')、bubblelim('manual') 设置模式，\n"
     "    m = bubblelim('mode') 返回模式。\n    bubblelim(ax,___) 作用于坐标区 ax。\n"},
    {"bubblesize", &graphicsEntry<&bubblesize>,
     "\nbubblesize 设置气泡大小范围。\n\n    bubblesize(sizerange) 设置最小和最大气泡的直径（磅）[minsize maxsize]。\n"
     "    sz = bubblesize 返回当前范围。\n    bubblesize(ax,___) 作用于坐标区 ax。\n"},
    // Bubble legend.
    {"bubblelegend", &graphicsEntry<&bubblelegend>,
     "\nbubblelegend 气泡图的气泡大小图例。\n\n    bubblelegend 在当前坐标区中创建气泡大小图例，显示最小、中间和最大气泡及其对应的数据值。\n"
     "    bubblelegend(title) 同时设置图例标题，bubblelegend(___,Name,Value) 设置图例属性，\n"
     "    例如 'Style'（'vertical'、'horizontal' 或 'telescopic'）、'NumBubbles'（2 或 3）和 'LimitLabels'。\n"
     "    bubblelegend(ax,___) 作用于坐标区 ax；同一坐标区再次调用时更新已有的图例。\n"
     "    blgd = bubblelegend(___) 返回图例对象。\n"},
};

#undef ZV_MAP_ROW
#undef ZV_NAMED_COLORMAPS
#undef ZV_CONTOUR_HELP

// The work lies in the constructor, which receives the table while the library's static objects
// are being initialised; nothing else here uses the object. It must stay below the definition of
// builtins. The macros may already be undefined at this point, as their rows were expanded inside
// the table.
const builtin_table_registrar library_registration(builtins);

// The plot types' draw and update handlers, one row per type as the plot objects are built.
const std::span<const TypeHandlerRow> typeHandlers;

// Exists only to have a function called during static initialisation. The comma operator runs
// registerTypeHandlers first, discards its result and yields 0 for the constant. As it is defined
// after library_registration and typeHandlers, the builtins are entered before the handlers, and
// the span is already constructed when it is passed. Moving it above either of them would change
// that order.
const int typeHandlersEntered = (registerTypeHandlers(typeHandlers), 0);

}  // namespace

}  // namespace zelv::graph
