// The library's registration: each defined builtin under its name and "builtin::" + name, with
// its help text.
#include <string>

#include <gtest/gtest.h>

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

namespace {

// Looks each name up twice, plain and qualified, and compares the function pointers, so a
// qualified name bound to another function fails even though both lookups succeed.
TEST(Registration, NamesShareOneEntryAndCarryHelp) {
    const char* names[] = {"graph",    "digraph",  "addedge",      "addnode",  "numnodes",  "numedges", "isdirected",
                           "ismultigraph", "getnodes", "getedges", "edgecount", "findnode", "findedge",
                           "adjacency", "incidence", "laplacian", "degree", "indegree", "outdegree", "inedges",
                           "outedges", "predecessors", "successors", "graphneighbors", "flipedge", "reordernodes",
                           "rmedge", "rmnode", "setedgeprop", "setnodeprop", "simplify", "subgraph", "condensation",
                           "conncomp", "biconncomp", "bfsearch", "dfsearch", "hascycles", "isdag", "toposort",
                           "distances", "nearest", "shortestpath", "shortestpathtree", "minspantree", "maxflow",
                           "bctree", "allcycles", "allpaths", "cyclebasis"};
    for (const char* name : names) {
        zelv::BuiltinFunction plain = nullptr, qualified = nullptr;
        // The ASSERT checks end the test at the first name that is missing, so later names are
        // then not checked; the EXPECT checks let the loop go on.
        ASSERT_TRUE(zelv::lookup_shared_function(name, plain)) << name;
        ASSERT_TRUE(zelv::lookup_shared_function(("builtin::" + std::string(name)).c_str(), qualified)) << name;
        EXPECT_EQ(plain, qualified) << name;
        const char* help = zelv::lookup_help(name);
        ASSERT_NE(help, nullptr) << name;
        // rfind with position 0 can match only at the start, so this is a prefix test. The
        // trailing space keeps help that starts with "graphneighbors" from passing for "graph".
        EXPECT_EQ(std::string(help).rfind("\n" + std::string(name) + " ", 0), 0u) << name;
    }
}

}  // namespace
