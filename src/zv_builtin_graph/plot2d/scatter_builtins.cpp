// Registration of the scatter family and gscatter.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "builtins/entry_frame.hpp"
#include "plot2d/scatter_family.hpp"

namespace zelv::graph {

namespace {

// Each row joins a name, its entry and the help text. The first five bodies are one-line calls
// into the shared scatterFamilyPlot, so leading axes, size, colour, up to three option texts and
// trailing pairs are parsed by the same code; a change to that parsing has to be carried into five
// help texts here. gscatter has its own positional list (groups, colours, symbols, sizes, legend,
// axis names), and its help promises line objects instead of scatter objects.
const builtin_row scatterBuiltins[] = {
    {"scatter", &graphicsEntry<&scatterBody>,
     "\nscatter 散点图\n\n    scatter(x,y) 在 x 和 y 指定的位置创建包含圆形标记的散点图，x 和 y 为矩阵时每列（或每行）一个序列。\n"
     "    scatter(x,y,sz) 指定标记面积，sz 为标量、每点一个值的向量或每点每序列一个值的矩阵。\n"
     "    scatter(x,y,sz,c) 指定颜色：RGB 三元组、每点或每序列一行 RGB 的矩阵，或每点一个映射到颜色图的值。\n"
     "    scatter(___,'filled') 填充标记，scatter(___,mkr) 指定标记和颜色，最多三个选项文本。\n"
     "    scatter(ax,___) 在坐标区 ax 中绘图，scatter(___,Name,Value) 设置散点图属性。\n"
     "    s = scatter(___) 返回所创建的散点图对象。\n"},
    {"scatter3", &graphicsEntry<&scatter3Body>,
     "\nscatter3 三维散点图\n\n    scatter3(X,Y,Z) 在 X、Y 和 Z 指定的位置显示标记，X、Y、Z 为长度相同的向量、大小相同的矩阵或两者的组合。\n"
     "    scatter3(X,Y,Z,S) 指定标记面积，scatter3(X,Y,Z,S,C) 指定颜色，S 为 [] 时使用自动大小。\n"
     "    scatter3(___,'filled') 填充标记，scatter3(___,markertype) 指定标记类型或颜色名称。\n"
     "    scatter3(ax,___) 在坐标区 ax 中绘图，scatter3(___,Name,Value) 设置散点图属性。\n"
     "    h = scatter3(___) 返回所创建的散点图对象。\n"},
    {"polarscatter", &graphicsEntry<&polarscatterBody>,
     "\npolarscatter - 极坐标中的散点图。\n\n    polarscatter(th,r) 在极坐标区中 th（弧度）和 r 指定的位置绘制标记。\n"
     "    polarscatter(th,r,sz) 指定标记面积，polarscatter(th,r,sz,c) 指定颜色。\n"
     "    polarscatter(___,mkr) 指定标记，polarscatter(___,'filled') 填充标记。\n"
     "    polarscatter(pax,___) 在极坐标区 pax 中绘图，polarscatter(___,Name,Value) 设置散点图属性。\n"
     "    ps = polarscatter(___) 返回所创建的散点图对象。\n"},
    {"swarmchart", &graphicsEntry<&swarmchartBody>,
     "\nswarmchart 群散点图\n\n    swarmchart(x,y) 绘制群散点图，各点沿 x 方向按 y 值的密度散开。\n"
     "    swarmchart(x,y,sz) 指定标记面积，swarmchart(x,y,sz,c) 指定颜色。\n"
     "    swarmchart(___,mkr) 指定标记，swarmchart(___,'filled') 填充标记。\n"
     "    swarmchart(ax,___) 在坐标区 ax 中绘图，swarmchart(___,Name,Value) 设置散点图属性。\n"
     "    s = swarmchart(___) 返回所创建的散点图对象。\n"},
    {"swarmchart3", &graphicsEntry<&swarmchart3Body>,
     "\nswarmchart 群散点图\n\n    swarmchart3(x,y,z) 绘制三维群散点图，各点沿 x 和 y 方向按 z 值的密度散开。\n"
     "    swarmchart3(x,y,z,sz) 指定标记面积，swarmchart3(x,y,z,sz,c) 指定颜色。\n"
     "    swarmchart3(___,mkr) 指定标记，swarmchart3(___,'filled') 填充标记。\n"
     "    swarmchart3(ax,___) 在坐标区 ax 中绘图，swarmchart3(___,Name,Value) 设置散点图属性。\n"
     "    s = swarmchart3(___) 返回所创建的散点图对象。\n"},
    {"gscatter", &graphicsEntry<&gscatterBody>,
     "\ngscatter 按组绘制散点图\n\n    gscatter(x,y,g) 绘制 x 对 y 的散点图，按分组变量 g 分组，每组一种颜色和标记。\n"
     "    gscatter(x,y,g,clr,sym,siz) 指定各组的颜色、标记符号和标记大小。\n"
     "    gscatter(x,y,g,clr,sym,siz,doleg) doleg 为 'off' 时不创建图例。\n"
     "    gscatter(x,y,g,clr,sym,siz,doleg,xnam,ynam) 指定 x 轴和 y 轴的名称。\n"
     "    gscatter(ax,___) 在坐标区 ax 中绘图，gscatter(___,Name,Value) 设置线条属性。\n"
     "    h = gscatter(___) 返回所创建的线条对象。\n"},
};

// The registrar's constructor runs during static initialisation and enters the table above. It
// stands after the table because objects in one translation unit are initialised in the order they
// are defined. No other code names this object, so the six builtins exist only if this object file
// is linked in; a linker may leave it out of a static archive.
const builtin_table_registrar scatterRegistration(scatterBuiltins);

}  // namespace

}  // namespace zelv::graph
