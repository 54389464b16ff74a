#pragma once
// Entries of the graph builtins, declared weak. A builtin is added by defining its
// builtin_<name> (namespace zelv::graphtheory) in the file of its family and writing the usage
// of its help text in its row of gt_registration.cpp; a row whose entry is not defined
// registers neither its names nor its help.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::graphtheory {

using gt_inputs = std::vector<std::shared_ptr<const za_obj>>;
using gt_outputs = std::vector<std::shared_ptr<za_obj>>;

#define ZV_GT_ENTRY(name) \
    [[gnu::weak, gnu::visibility("hidden")]] void builtin_##name(gt_inputs& in, gt_outputs& out);
ZV_GT_ENTRY(addedge)
ZV_GT_ENTRY(addnode)
ZV_GT_ENTRY(adjacency)
ZV_GT_ENTRY(allcycles)
ZV_GT_ENTRY(allpaths)
ZV_GT_ENTRY(bctree)
ZV_GT_ENTRY(bfsearch)
ZV_GT_ENTRY(biconncomp)
ZV_GT_ENTRY(condensation)
ZV_GT_ENTRY(conncomp)
ZV_GT_ENTRY(graph)
ZV_GT_ENTRY(digraph)
ZV_GT_ENTRY(cyclebasis)
ZV_GT_ENTRY(degree)
ZV_GT_ENTRY(indegree)
ZV_GT_ENTRY(outdegree)
ZV_GT_ENTRY(dfsearch)
ZV_GT_ENTRY(distances)
ZV_GT_ENTRY(edgecount)
ZV_GT_ENTRY(findedge)
ZV_GT_ENTRY(findnode)
ZV_GT_ENTRY(flipedge)
ZV_GT_ENTRY(getedges)
ZV_GT_ENTRY(getnodes)
ZV_GT_ENTRY(hascycles)
ZV_GT_ENTRY(incidence)
ZV_GT_ENTRY(inedges)
ZV_GT_ENTRY(outedges)
ZV_GT_ENTRY(isdag)
ZV_GT_ENTRY(isdirected)
ZV_GT_ENTRY(ismultigraph)
ZV_GT_ENTRY(laplacian)
ZV_GT_ENTRY(maxflow)
ZV_GT_ENTRY(minspantree)
ZV_GT_ENTRY(nearest)
ZV_GT_ENTRY(graphneighbors)
ZV_GT_ENTRY(numedges)
ZV_GT_ENTRY(numnodes)
ZV_GT_ENTRY(predecessors)
ZV_GT_ENTRY(successors)
ZV_GT_ENTRY(reordernodes)
ZV_GT_ENTRY(rmedge)
ZV_GT_ENTRY(rmnode)
ZV_GT_ENTRY(setedgeprop)
ZV_GT_ENTRY(setnodeprop)
ZV_GT_ENTRY(shortestpath)
ZV_GT_ENTRY(shortestpathtree)
ZV_GT_ENTRY(simplify)
ZV_GT_ENTRY(subgraph)
ZV_GT_ENTRY(toposort)
#undef ZV_GT_ENTRY

}  // namespace zelv::graphtheory
