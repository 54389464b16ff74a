// Libraries ask each other by string keys, which no compiler checks: a key asked for that no
// library registers fails only at run time, and often silently (the asker takes "no answer").
// The keys asked for are listed from the sources when the test is built (scan_query_keys.cmake);
// the kernel's registrations are looked up in the program's own libraries, loaded as the program
// loads them, since many are made from tables or at load time.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include "asked_query_keys.inc"

namespace {

// Keys answered by parts that this build does not make; their askers check for the answer first
// or take no answer as "no such part".
const std::set<std::string> answered_elsewhere = {
    // The toolbox manager's list of installed toolboxes.
    "available_toolbox_id", "toolbox_name", "lookup_toolbox_path_by_id", "lookup_toolbox_secret_by_id",
    // The desktop front-end: documents, variables and files opened in its windows, the
    // block-diagram tool's progress.
    "doc", "edit", "openfile", "openvar", "set_simu_status_progress",
};

// Loads the program's libraries as the program does: the value library, the interpreter
// library (whose loading registers the kernel's keys), the builtin libraries.
void start_program_libraries()
{
    dlopen(VALUE_LIBRARY, RTLD_LAZY | RTLD_GLOBAL);
    ASSERT_NE(dlopen(INTERPRETER_LIBRARY, RTLD_LAZY), nullptr) << dlerror();
    setenv("ZELV_FRONTEND", "libzv_io_noninteractive.so", 1);
    zelv::load_shared_library(AGGREGATOR_LIBRARY);
}

}  // namespace

TEST(QueryKeys, EveryKeyAskedOfTheKernelIsRegistered)
{
    start_program_libraries();
    ASSERT_GT(std::size(kernel_keys), 20u);
    for (const asked_key& k : kernel_keys) {
        if (!answered_elsewhere.count(k.key)) {
            EXPECT_TRUE(zelv::has_export_function(k.key))
                << "\"" << k.key << "\", asked for in " << k.file << ", is registered by no library";
        }
    }
}

TEST(QueryKeys, EveryKeyAskedOfTheFrontEndIsRegisteredByOne)
{
    std::set<std::string> registered;
    for (const asked_key& k : frontend_registered_keys)
        registered.insert(k.key);
    ASSERT_FALSE(registered.empty());
    ASSERT_GT(std::size(frontend_keys), 2u);
    for (const asked_key& k : frontend_keys) {
        if (!answered_elsewhere.count(k.key)) {
            EXPECT_TRUE(registered.count(k.key))
                << "\"" << k.key << "\", asked for in " << k.file << ", is registered by no front-end";
        }
    }
}
