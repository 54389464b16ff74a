// The kernel queries about registered classes that need no class file.

#include "eval/classes/class_support.hpp"

#include <zelvara/zv_main/class_keys.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

namespace {

std::shared_ptr<zelv::object_meta> registered(const char* name) {
    auto& registry = zelv::class_meta_registry();
    if (auto m = registry.find(name)) return m;
    auto m = std::make_shared<zelv::object_meta>(registry.next_class_id(), name);
    m->fullname(name);
    registry.add(m);
    return m;
}

TEST(ClassKeys, MetadataById) {
    auto a = registered("KeyA");
    std::shared_ptr<zelv::object_meta> slot;
    const std::int32_t ids[] = {a->classid(), -1, a->classid() + 1000};
    const bool found[] = {true, false, false};
    for (int i = 0; i < 3; ++i) {
        slot = a;
        zelv::class_meta_id_record rec{&ids[i], &slot};
        EXPECT_TRUE(F2KQueryInplace("get_class_meta_by_id", &rec, nullptr));
        EXPECT_EQ(slot == a, found[i]) << ids[i];
        if (!found[i]) {
            EXPECT_FALSE(slot) << ids[i];
        }
    }
}

TEST(ClassKeys, InvalidateOneOrAllButTheBaseClass) {
    zelv::define_handle_base_class();
    auto a = registered("KeyA");
    auto b = registered("KeyB");
    EXPECT_TRUE(F2KQueryInplace("invalidate_class", const_cast<char*>("KeyA"), nullptr));
    EXPECT_FALSE(a->is_valid());
    EXPECT_TRUE(b->is_valid());
    EXPECT_TRUE(F2KQueryInplace("invalidate_class", nullptr, nullptr));
    EXPECT_FALSE(b->is_valid());
    EXPECT_TRUE(zelv::class_meta_registry().find("handle")->is_valid());
    a->is_valid(true);
    b->is_valid(true);
}

TEST(ClassKeys, ValidMetadataByNameComesFromTheRegistry) {
    auto a = registered("KeyA");
    a->is_valid(true);
    std::shared_ptr<zelv::object_meta> slot;
    zelv::update_class_meta_record rec{"KeyA", &slot};
    EXPECT_TRUE(F2KQueryInplace("get_class_meta", &rec, nullptr));
    EXPECT_EQ(slot, a);
}

}  // namespace
