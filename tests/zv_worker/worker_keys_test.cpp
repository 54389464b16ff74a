#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/query_registry.hpp>
#include <zelvara/zv_worker/text_domain.hpp>

namespace {

std::string text_key(const char* key, void* in = nullptr) {
    std::string out;
    EXPECT_TRUE(F2KQueryInplace(key, in, &out)) << key;
    return out;
}

void no_op(std::vector<std::shared_ptr<const zelv::za_obj>>&, std::vector<std::shared_ptr<zelv::za_obj>>&) {}

TEST(WorkerKeys, FoldersAndRoot) {
    const std::string home = std::getenv("HOME");
    for (const char* key : {"local_data_dir", "local_data_dir_u"}) EXPECT_EQ(text_key(key), home + "/.config/zelvara");
    EXPECT_EQ(text_key("zelvara_root"), zelv::install_root());
    EXPECT_EQ(text_key("zelvara_root_u"), zelv::install_root());
    // The plain form answers storage of the handler.
    const auto* root = static_cast<const std::string*>(F2KQuery("zelvara_root", nullptr));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(*root, zelv::install_root());
}

TEST(WorkerKeys, KeywordListOfBuiltins) {
    zelv::register_shared_function("zz_beta", no_op);
    zelv::register_shared_function("zz_alpha", no_op);
    int builtins = 2;
    const std::string all = text_key("keyword_list", &builtins);
    const auto a = all.find("zz_alpha"), b = all.find("zz_beta");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    EXPECT_LT(a, b);  // byte order
    EXPECT_NE(all.back(), ';');
    int unknown = 7;
    EXPECT_EQ(text_key("keyword_list", &unknown), "");
    EXPECT_NE(text_key("keyword_list").find("zz_alpha"), std::string::npos);  // no selector: every source
    zelv::unregister_shared_function("zz_alpha");
    zelv::unregister_shared_function("zz_beta");
}

TEST(WorkerKeys, LogSettings) {
    int level = 1;
    F2KQuery("set_log_level", &level);
    const auto* got = static_cast<const int*>(F2KQuery("get_log_level", nullptr));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(*got, 1);
    const auto* files = static_cast<const int*>(F2KQuery("get_log_max_files", nullptr));
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(*files, 150);
}

}  // namespace
