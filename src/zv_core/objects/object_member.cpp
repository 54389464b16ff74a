// Method and property descriptors.
#include <zelvara/zv_core/object_member.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv {

std::atomic<std::uint64_t> class_changes::count_{0};

const char* access_word(access_level a)
{
    switch (a) {
    case public_access: return "public";
    case protected_access: return "protected";
    case private_access: return "private";
    }
    return "unknown";
}

object_method::object_method(const std::string& name, std::shared_ptr<void> pcd) : name_(name), pcd_(std::move(pcd)) {}

object_method::object_method(const std::string& name, std::shared_ptr<void> pcd, int classid)
    : name_(name), pcd_(std::move(pcd)), classid_(classid), orig_classid_(classid)
{
}

object_method::~object_method() = default;

object_property::object_property(const std::string& name) : name_(name) {}

object_property::object_property(const std::string& name, int classid) : name_(name), classid_(classid) {}

object_property::~object_property() = default;

}  // namespace zelv
