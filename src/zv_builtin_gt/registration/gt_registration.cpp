// The graph builtins with their help texts, in one table in registration order.
// A row whose entry is not defined in this library is left out.
#include <vector>

#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

// Binds each graph builtin's name to its entry function and help text, and hands the usable rows
// to the builtin table while the library loads. The entries are weak declarations, so naming one
// here links even when nothing defines it, and its address is then null. Control runs once,
// through static initialisation: defined_rows filters gt_rows, rows keeps the result, and
// registration passes it on. These three objects depend on each other in that order, so they must
// stay defined in it. The name in a row, the function beside it and the help text are matched by
// position only, so a swapped entry would still compile.
const builtin_row gt_rows[] = {
    {"addedge", builtin_addedge,
     "\naddedge 向图添加新边。\n"
     "\n"
     "    H = addedge(G,s,t) 在图 G 中的节点 s 和 t 之间添加一条边。如果 s 或 t 指定的节点在 G 中不存在，则还会添加该节点。新图 H 等价于 G，但包括新边和任何必需的新节点。\n"
     "\n"
     "    H = addedge(G,s,t,w) 还对 s 和 t 之间的边指定权重 w。\n"
     "\n"
     "    H = addedge(G,s,t,EdgeTable) 在节点 s 和 t 之间添加由表 EdgeTable 指定属性的边。\n"
     "\n"
     "    H = addedge(G,EdgeTable) 添加由表 EdgeTable 指定属性的边。EdgeTable 输入必须能够与 getedges(G) 串联。\n"},
    {"addnode", builtin_addnode,
     "\naddnode 将新节点添加到图。\n"
     "\n"
     "    H = addnode(G,nodeIDs) 将 nodeIDs 指定的节点添加到图 G。nodeIDs 中的节点名称不能是 G 中已存在的节点。\n"
     "\n"
     "    H = addnode(G,numNodes) 将一定数目的新节点添加到 G，节点数量等于 numNodes。\n"
     "    如果 G 包含具有名称的节点，则会为新节点分配序列名，用于指示它们在 getnodes(G).Name 中的行位置。例如，'Node5' 所在的位置是 getnodes(G).Name(5)。\n"
     "\n"
     "    H = addnode(G,NodeProps) 使用 NodeProps 中的节点属性将新节点添加到 G。\n"
     "    为 NodeProps 中的每一行对应添加一个节点。NodeProps 表必须能够与 getnodes(G) 串联，这样 getnodes(H) 结果就是 [getnodes(G); NodeProps]。\n"},
    {"adjacency", builtin_adjacency,
     "\nadjacency 图邻接矩阵。\n"
     "\n"
     "    A = adjacency(G) 返回图 G 的稀疏邻接矩阵 A：节点 i 与 j 之间有边时 A(i,j) 为 1；无向图的 A 对称，自环计为 1，重边计为一次。\n"
     "\n"
     "    A = adjacency(G,'weighted') 以边的权重作为 A 的元素。仅支持简单图。\n"
     "\n"
     "    A = adjacency(G,weights) 以向量 weights 中第 k 个元素作为第 k 条边的值，weights 的长度等于边数。仅支持简单图。\n"},
    {"allcycles", builtin_allcycles, "\nallcycles 查找图中的所有循环。\n"},
    {"allpaths", builtin_allpaths, "\nallpaths 查找两个图节点之间的所有路径。\n"},
    {"bctree", builtin_bctree, "\nbctree 块割点树图。\n"},
    {"bfsearch", builtin_bfsearch, "\nbfsearch 广度优先图搜索。\n"},
    {"biconncomp", builtin_biconncomp, "\nbiconncomp 双连通图分量。\n"},
    {"condensation", builtin_condensation, "\ncondensation 图凝聚。\n"},
    {"conncomp", builtin_conncomp, "\nconncomp 图的连通分量。\n"},
    {"graph", builtin_graph,
     "\ngraph 创建无向图。\n"
     "\n"
     "    G = graph 创建一个没有节点和边的空无向图对象 G。\n"
     "\n"
     "    G = graph(A) 使用对称方阵 A 作为邻接矩阵创建加权无向图。A 的每个非零元素 A(i,j) 对应节点 i 与 j 之间\n"
     "    一条权重为 A(i,j) 的边；对角线上的非零元素为自环。节点按 1, 2, ... 命名。\n"
     "\n"
     "    G = graph(A,nodenames) 另外使用字符串数组或字符向量元胞数组 nodenames 指定节点名称，名称个数为 size(A,1)，\n"
     "    且各不相同。\n"
     "\n"
     "    G = graph(A,NodeTable) 使用表 NodeTable 指定节点名称（变量 Name）和其他节点属性，NodeTable 的行数必须等于 size(A,1)。\n"
     "\n"
     "    G = graph(s,t) 在节点 s(k) 和 t(k) 之间创建边。s 和 t 均为正整数节点索引，或均为节点名称（字符向量、字符串数组或\n"
     "    字符向量元胞数组）；其中一个为标量时，它与另一个的每个元素组成一条边。允许重边和自环。\n"
     "\n"
     "    G = graph(s,t,weights) 还使用 weights 指定边的权重，weights 为标量或每条边一个元素；weights 为空时图不加权。\n"
     "\n"
     "    G = graph(s,t,weights,nodenames) 另外指定节点名称，名称个数不少于 s 和 t 所需的节点数，且各不相同。\n"
     "\n"
     "    G = graph(s,t,weights,NodeTable) 使用表 NodeTable 指定节点名称和其他节点属性。\n"
     "\n"
     "    G = graph(s,t,weights,num) 指定节点数 num，num 不小于 s 和 t 中的最大节点索引。\n"
     "\n"
     "    G = graph(EdgeTable) 使用表 EdgeTable 创建图。EdgeTable 的第一个变量必须为 EndNodes（两列节点索引或节点名称），\n"
     "    可选的变量 Weight 指定边的权重，其他变量为边的属性。\n"
     "\n"
     "    G = graph(EdgeTable,NodeTable) 另外使用表 NodeTable 指定节点名称和其他节点属性。\n"
     "\n"
     "    G 的边按端节点排序，每条边的较小节点在前；getedges(G) 的行号即边索引。\n"},
    {"digraph", builtin_digraph,
     "\ndigraph 创建有向图。\n"
     "\n"
     "    G = digraph 创建一个没有节点和边的空有向图对象 G。\n"
     "\n"
     "    G = digraph(A) 使用方阵 A 作为邻接矩阵创建加权有向图。A 的每个非零元素 A(i,j) 对应一条从节点 i 指向节点 j、\n"
     "    权重为 A(i,j) 的边。节点按 1, 2, ... 命名。\n"
     "\n"
     "    G = digraph(A,nodenames) 另外使用字符串数组或字符向量元胞数组 nodenames 指定节点名称，名称个数为 size(A,1)，\n"
     "    且各不相同。\n"
     "\n"
     "    G = digraph(A,NodeTable) 使用表 NodeTable 指定节点名称（变量 Name）和其他节点属性，NodeTable 的行数必须等于 size(A,1)。\n"
     "\n"
     "    G = digraph(s,t) 创建从节点 s(k) 指向节点 t(k) 的边。s 和 t 均为正整数节点索引，或均为节点名称（字符向量、\n"
     "    字符串数组或字符向量元胞数组）；其中一个为标量时，它与另一个的每个元素组成一条边。允许重边和自环。\n"
     "\n"
     "    G = digraph(s,t,weights) 还使用 weights 指定边的权重，weights 为标量或每条边一个元素；weights 为空时图不加权。\n"
     "\n"
     "    G = digraph(s,t,weights,nodenames) 另外指定节点名称，名称个数不少于 s 和 t 所需的节点数，且各不相同。\n"
     "\n"
     "    G = digraph(s,t,weights,NodeTable) 使用表 NodeTable 指定节点名称和其他节点属性。\n"
     "\n"
     "    G = digraph(s,t,weights,num) 指定节点数 num，num 不小于 s 和 t 中的最大节点索引。\n"
     "\n"
     "    G = digraph(EdgeTable) 使用表 EdgeTable 创建有向图。EdgeTable 的第一个变量必须为 EndNodes（两列节点索引或\n"
     "    节点名称，第一列为源节点），可选的变量 Weight 指定边的权重，其他变量为边的属性。\n"
     "\n"
     "    G = digraph(EdgeTable,NodeTable) 另外使用表 NodeTable 指定节点名称和其他节点属性。\n"
     "\n"
     "    G 的边按 (源节点, 目标节点) 排序；getedges(G) 的行号即边索引。\n"},
    {"cyclebasis", builtin_cyclebasis, "\ncyclebasis 图的基础循环基。\n"},
    {"degree", builtin_degree,
     "\ndegree 图节点的度。\n"
     "\n"
     "    D = degree(G) 返回无向图 G 中每个节点的度，即与节点相连的边数，自环计两次。D 为列向量。\n"
     "\n"
     "    D = degree(G,nodeIDs) 返回 nodeIDs 指定的节点的度。\n"},
    {"indegree", builtin_indegree,
     "\nindegree 节点的入度。\n"
     "\n"
     "    D = indegree(G) 返回有向图 G 中每个节点的入度，即以节点为目标的边数。\n"
     "\n"
     "    D = indegree(G,nodeIDs) 返回 nodeIDs 指定的节点的入度。\n"},
    {"outdegree", builtin_outdegree,
     "\noutdegree 节点的出度。\n"
     "\n"
     "    D = outdegree(G) 返回有向图 G 中每个节点的出度，即以节点为源的边数。\n"
     "\n"
     "    D = outdegree(G,nodeIDs) 返回 nodeIDs 指定的节点的出度。\n"},
    {"dfsearch", builtin_dfsearch, "\ndfsearch 深度优先图搜索。\n"},
    {"distances", builtin_distances, "\ndistances 所有节点对组的最短路径距离。\n"},
    {"edgecount", builtin_edgecount,
     "\nedgecount 两个节点之间的边数。\n"
     "\n"
     "    C = edgecount(G,s,t) 返回图 G 中节点 s(i) 与 t(i) 之间的边数 C(i)，C 为列向量。对有向图只计算从 s(i) 指向 t(i)\n"
     "    的边；自环计为一条边。s 和 t 均为数值节点 ID 或均为节点名称，其中一个为标量时与另一个的每个元素配对。\n"},
    {"findedge", builtin_findedge,
     "\nfindedge 定位图中的边。\n"
     "\n"
     "    [sOut,tOut] = findedge(G) 返回图 G 中所有边的源节点 sOut 和目标节点 tOut，按边索引排列。\n"
     "\n"
     "    [sOut,tOut] = findedge(G,idx) 返回边索引为 idx 的边的源节点和目标节点。\n"
     "\n"
     "    idxOut = findedge(G,s,t) 返回节点 s 和 t 之间的边的边索引 idxOut；两节点之间没有边时索引为 0。\n"
     "    两节点之间有多条边时返回全部边索引。\n"
     "\n"
     "    [idxOut,m] = findedge(G,s,t) 还返回 m，指示 idxOut 的每一行属于哪一对节点 (s(m),t(m))；没有边时为 0。\n"},
    {"findnode", builtin_findnode,
     "\nfindnode 定位图中的节点。\n"
     "\n"
     "    k = findnode(G,nodeID) 返回图 G 中名称或索引为 nodeID 的节点的数值节点 ID k。如果节点不在图中，则数值节点 ID 为零。\n"},
    {"flipedge", builtin_flipedge,
     "\nflipedge 反转边的方向。\n"
     "\n"
     "    H = flipedge(G) 返回一个与 G 具有相同边但方向相反的有向图。H 包含与 G 相同的节点和边属性。\n"
     "\n"
     "    H = flipedge(G,s,t) 使用节点对组 s 和 t 反转部分边。\n"
     "\n"
     "    H = flipedge(G,idx) 使用边索引 idx 反转部分边。\n"
     "\n"
     "    H 的边仍按 (源节点, 目标节点) 排序。\n"},
    {"getedges", builtin_getedges,
     "\ngetedges 以 table 形式返回图的边信息。\n"
     "\n"
     "    T = getedges(G) 以 table 形式返回图 G 的边信息。T 的每一行对应一条边，行号即边索引。变量 EndNodes 为\n"
     "    两个端节点的名称；如果图进行了加权，变量 Weight 为边的权重；其他变量为边的属性。\n"},
    {"getnodes", builtin_getnodes,
     "\ngetnodes 以 table 形式返回图的节点信息。\n"
     "\n"
     "    T = getnodes(G) 以 table 形式返回图 G 的节点信息。T 的每一行对应一个节点，变量 Name 为节点名称，\n"
     "    其他变量为节点的属性。\n"},
    {"hascycles", builtin_hascycles, "\nhascycles 确定图是否包含循环。\n"},
    {"incidence", builtin_incidence,
     "\nincidence 图关联矩阵。\n"
     "\n"
     "    I = incidence(G) 返回图 G 的稀疏关联矩阵 I，行对应节点，列对应边：第 j 条边的源节点（无向图中较小的端节点）\n"
     "    所在行为 -1，目标节点所在行为 1。不支持具有自环的图。\n"},
    {"inedges", builtin_inedges,
     "\ninedges 进入节点的入向边。\n"
     "\n"
     "    eid = inedges(G,nodeID) 返回有向图 G 中以节点 nodeID 为目标的边的索引 eid。\n"
     "\n"
     "    [eid,nid] = inedges(G,nodeID) 还返回每条边的源节点 nid。\n"},
    {"outedges", builtin_outedges,
     "\noutedges 节点的出向边。\n"
     "\n"
     "    eid = outedges(G,nodeID) 返回图 G 中从节点 nodeID 出发的边（无向图中与其相连的边）的索引 eid。\n"
     "\n"
     "    [eid,nid] = outedges(G,nodeID) 还返回每条边另一端的节点 nid。\n"},
    {"isdag", builtin_isdag, "\nisdag 确定图是否为无环。\n"},
    {"isdirected", builtin_isdirected,
     "\nisdirected 判断图是否为有向图。\n"
     "\n"
     "    ret = isdirected(G) 当 G 为有向图时返回逻辑值 true，为无向图时返回 false。\n"},
    {"ismultigraph", builtin_ismultigraph,
     "\nismultigraph 确定图是否具有多条边。\n"
     "\n"
     "    tf = ismultigraph(G) 当图 G 中有两条或更多条边连接同一对节点时返回 true，否则返回 false。\n"
     "    在有向图中，方向相反的两条边连接的不是同一对有序节点。\n"},
    {"laplacian", builtin_laplacian,
     "\nlaplacian 图拉普拉斯矩阵。\n"
     "\n"
     "    L = laplacian(G) 返回无向简单图 G 的稀疏拉普拉斯矩阵 L = D - A，D 为节点度的对角矩阵，A 为邻接矩阵。\n"
     "    不使用边的权重。\n"},
    {"maxflow", builtin_maxflow, "\nmaxflow 图中的最大流。\n"},
    {"minspantree", builtin_minspantree, "\nminspantree 图的最小生成树。\n"},
    {"nearest", builtin_nearest, "\nnearest 半径范围内最近的邻点。\n"},
    {"graphneighbors", builtin_graphneighbors,
     "\ngraphneighbors 图节点的相邻节点。\n"
     "\n"
     "    N = graphneighbors(G,nodeID) 返回无向图 G 中通过边与节点 nodeID 相连的节点 N，每条边一个，按边的顺序。\n"},
    {"numedges", builtin_numedges,
     "\nnumedges 图中边的数量。\n"
     "\n"
     "    N = numedges(G) 返回图 G 中的边数，重边和自环逐条计数。\n"},
    {"numnodes", builtin_numnodes,
     "\nnumnodes 图中节点的数量。\n"
     "\n"
     "    N = numnodes(G) 返回图 G 中的节点数。\n"},
    {"predecessors", builtin_predecessors,
     "\npredecessors 前趋节点。\n"
     "\n"
     "    preIDs = predecessors(G,nodeID) 返回有向图 G 中有边指向节点 nodeID 的节点，按节点索引升序排列。\n"},
    {"successors", builtin_successors,
     "\nsuccessors 后继节点。\n"
     "\n"
     "    sucIDs = successors(G,nodeID) 返回有向图 G 中节点 nodeID 的边所指向的节点，按节点索引升序排列。\n"},
    {"reordernodes", builtin_reordernodes,
     "\nreordernodes 对图节点重新排序。\n"
     "\n"
     "    H = reordernodes(G,order) 按 order 对 G 的节点重新排序：H 的第 k 个节点是 G 的节点 order(k)，带有其名称和属性。\n"
     "    此重新排序对应于 G 的邻接矩阵的对称置换。\n"
     "\n"
     "    [H,idx] = reordernodes(G,order) 还返回边索引的置换向量 idx，使 getedges(H).Weight == getedges(G).Weight(idx)。\n"},
    {"rmedge", builtin_rmedge,
     "\nrmedge 从图中删除边。\n"
     "\n"
     "    H = rmedge(G,s,t) 删除节点对组 s 和 t 指定的边；s 和 t 之间有多条边时全部删除。\n"
     "\n"
     "    H = rmedge(G,idx) 删除边索引为 idx 的边（getedges(G) 的行）。\n"},
    {"rmnode", builtin_rmnode,
     "\nrmnode 从图中删除节点。\n"
     "\n"
     "    H = rmnode(G,nodeIDs) 删除 nodeIDs 指定的节点以及与其相连的所有边。其余节点保持顺序并重新编号。\n"},
    {"setedgeprop", builtin_setedgeprop,
     "\nsetedgeprop 设置指定边属性。\n"
     "\n"
     "    H = setedgeprop(G,e,Key1,Value1,Key2,Value2,...) 为边索引为 e 的边设置属性。\n"
     "\n"
     "    H = setedgeprop(G,s,t,Key1,Value1,Key2,Value2,...) 为节点对组 s 和 t 之间的边设置属性。\n"
     "\n"
     "    Key 为 'Weight' 时设置边的权重；其他 Key 设置或新建边属性，Value 的每一行对应一条边，只有一行时用于所有边。\n"},
    {"setnodeprop", builtin_setnodeprop,
     "\nsetnodeprop 设置指定节点属性。\n"
     "\n"
     "    H = setnodeprop(G,v,Key1,Value1,Key2,Value2,...) 为节点 v 设置属性。Key 为 'Name' 时重命名节点；其他 Key\n"
     "    设置或新建节点属性，Value 的每一行对应一个节点，只有一行时用于所有节点。\n"},
    {"shortestpath", builtin_shortestpath, "\nshortestpath 两个单一节点之间的最短路径。\n"},
    {"shortestpathtree", builtin_shortestpathtree, "\nshortestpathtree 从节点的最短路径树。\n"},
    {"simplify", builtin_simplify,
     "\nsimplify 将多重图简化为简单图。\n"
     "\n"
     "    H = simplify(G) 返回没有重边和自环的图：同一对节点之间的多条边只保留第一条，边属性随之保留。\n"
     "\n"
     "    H = simplify(G,pickmethod) 指定保留哪一条边：'first'（默认）、'last'、'min'（权重最小）或 'max'（权重最大）。\n"
     "\n"
     "    H = simplify(G,pickmethod,'PickVariable',var) 指定 'min' 和 'max' 比较的边属性 var，默认为 'Weight'。\n"
     "\n"
     "    H = simplify(G,aggregatemethod) 将同一对节点之间各边的权重合并为一条新边的权重：'sum' 求和，'mean' 求平均；\n"
     "    G 的其他边属性不保留。\n"
     "\n"
     "    H = simplify(G,aggregatemethod,'AggregationVariables',var) 指定合并的边属性 var；其他边属性不保留。\n"
     "\n"
     "    H = simplify(___,selfloopflag) 'omitselfloops'（默认）删除自环，'keepselfloops' 保留自环。\n"
     "\n"
     "    [H,eind,ecount] = simplify(___) 还返回 eind 和 ecount：eind(k) 为 G 的第 k 条边在 H 中对应的边（删除的自环为 0），\n"
     "    ecount(j) 为合并为 H 的第 j 条边的 G 中边数。\n"},
    {"subgraph", builtin_subgraph,
     "\nsubgraph 提取子图。\n"
     "\n"
     "    H = subgraph(G,nodeIDs) 返回只包含 nodeIDs 指定节点及其之间的边的图，节点按 nodeIDs 的顺序排列。\n"
     "\n"
     "    H = subgraph(G,idx) 使用长度等于节点数的逻辑向量 idx 选择节点。\n"},
    {"toposort", builtin_toposort, "\ntoposort 有向无环图的拓扑顺序。\n"},
};

// Builds the list to register by copying, in table order, the rows whose entry has an address. The
// order of gt_rows therefore carries over, and a skipped row leaves no gap. For example, with
// builtin_maxflow undefined and its neighbours defined, the row of laplacian is followed directly
// by that of minspantree, and maxflow gets neither a name nor a help text. The gt_rows table
// itself is not changed. Whether an entry exists is settled by the linker, not by the compiler,
// which is why the choice is made by a test in running code and not by the preprocessor.
std::vector<builtin_row> defined_rows() {
    // Starts empty and grows by one copy for each row that passes the test. If no entry at all is
    // defined, it stays empty and the registrar is given an empty list, so nothing below may count
    // on a first element.
    std::vector<builtin_row> rows;
    // The test on row.function is what makes the weak declarations usable: an undefined weak
    // function has a null address, and calling it would jump to null. Such a row has to be dropped
    // here, before its name can be looked up and called. The entries also have hidden visibility,
    // so a definition counts only when it is linked into the same library as this table; one in
    // another shared library leaves the address null. The loop takes each row by reference, so a
    // dropped row is never copied.
    for (const builtin_row& row : gt_rows)
        if (row.function) rows.push_back(row);
    // Returned by value, so the caller owns the list and nothing in it refers back to this
    // function's local variable.
    return rows;
}

// Must stay above registration. Objects at namespace scope in one source file are initialised in
// the order of their definitions, so with the two lines swapped the registrar would be handed a
// vector that has not been constructed yet. It is a named object and not a temporary in the call
// below because it then lives as long as the library's other static objects, and a reference to it
// stays valid after the registrar's constructor returns. Destruction runs in reverse, so
// registration goes first and rows is still alive while that happens.
const std::vector<builtin_row> rows = defined_rows();
// Exists for the effect of its constructor; nothing reads the object afterwards. The constructor
// runs during static initialisation, so no explicit setup call is needed here, but code in another
// source file that runs in its own static initialisation can't rely on the graph builtins being
// registered yet. Everything in this namespace has internal linkage, so no other source file can
// refer to the table or to this object. If the code is linked from a static archive, the linker
// needs another reason to pull it in, or the registration does not happen.
const builtin_table_registrar registration(rows);

}  // namespace

}  // namespace zelv::graphtheory
