// The library's text domain: the installation root from the program's path, one binding per
// process however many threads translate first, and a failed binding tried again.
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "sf_text.hpp"

namespace {

using zelv::sf::domain_binding;
using zelv::sf::installation_root_of;

// The expected roots follow from cutting twice at the last separator, slash or backslash:
// "/opt/app/bin/prog" gives "/opt/app/bin", then "/opt/app". A trailing slash counts as an empty
// file name, so "/opt/app/bin/" gives the same root. Where nothing is left in front, as for
// "bin/prog", the root is empty.
TEST(SfText, InstallationRootOfTheProgramsPath) {
    const struct {
        const char* program;
        const char* root;
    } cases[] = {
        {"/opt/app/bin/prog", "/opt/app"},
        {"/opt/app/bin/", "/opt/app"},
        {"/bin/prog", ""},
        {"/prog", ""},
        {"prog", ""},
        {"", ""},
        {"bin/prog", ""},
        {"app/bin/prog", "app"},
        {"/opt/my\\app/bin/prog", "/opt/my\\app"},
        {"/opt/app/bin\\prog", "/opt/app"},
        {"C:\\app\\bin\\prog.exe", "C:\\app"},
        {"//prog", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(installation_root_of(c.program), c.root) << c.program;
}

// Counters are atomic because the threads of one test share them. They outlive a single test, so
// each test that uses them sets them first.
std::atomic<int> binds{0}, lookups{0}, failures_left{0};
std::string bound_folder;

std::string fake_program() {
    // Counted before the possible throw, so failed attempts show up in lookups too.
    ++lookups;
    if (failures_left > 0) {
        --failures_left;
        throw std::filesystem::filesystem_error("canonical", "/proc/self/exe",
                                                std::make_error_code(std::errc::no_such_file_or_directory));
    }
    return "/srv/zv/bin/zelvara";
}

void fake_bind(const char*, const std::string& folder) {
    // A plain string without a lock: this relies on the binding running in one thread at a time,
    // and the test reads it after the joins.
    bound_folder = folder;
    // Long enough for the other threads to arrive while the first binds.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Raised last, after the sleep, so a thread let through too early still sees 0 and is missing
    // from done.
    ++binds;
}

TEST(SfText, ThreadsBindOnce) {
    binds = lookups = failures_left = 0;
    domain_binding binding("zvtest_domain", &fake_program, &fake_bind);
    std::vector<std::thread> threads;
    std::atomic<int> done{0};
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            binding.ensure();
            // No caller goes on before the binding is made.
            if (binds == 1) ++done;
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(binds, 1);
    EXPECT_EQ(done, 8);
    // The folder is the program's root plus "/locale": "/srv/zv/bin/zelvara" gives "/srv/zv".
    EXPECT_EQ(bound_folder, "/srv/zv/locale");
    // A later call on a made binding neither looks up the program nor binds again, hence the
    // counts of 1.
    binding.ensure();
    EXPECT_EQ(binds, 1);
    EXPECT_EQ(lookups, 1);
}

TEST(SfText, FailedBindingIsTriedAgain) {
    binds = lookups = 0;
    failures_left = 1;
    domain_binding binding("zvtest_domain", &fake_program, &fake_bind);
    // The failure comes from the program lookup, ahead of the bind, so the binding stays unmade
    // and binds stays 0. The second ensure() starts over with a new lookup, which makes two.
    EXPECT_THROW(binding.ensure(), std::filesystem::filesystem_error);
    EXPECT_FALSE(binding.bound());
    EXPECT_EQ(binds, 0);
    binding.ensure();
    EXPECT_TRUE(binding.bound());
    EXPECT_EQ(binds, 1);
    EXPECT_EQ(lookups, 2);
}

TEST(SfText, UntranslatedIdsComeBackAsTheyAre) {
    const char* id = "请检查输入参数！";
    EXPECT_STREQ(zelv::sf::sf_gettext(id), id);
    EXPECT_STREQ(zelv::sf::sf_text("\nhermite_func_deriv\n"), "\nhermite_func_deriv\n");
}

}  // namespace
