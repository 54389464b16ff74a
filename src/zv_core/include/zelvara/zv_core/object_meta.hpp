#pragma once
// Run-time description of one class: its own members, attributes and direct superclasses, the
// rules for adding members and the resolution of member names under multiple inheritance. Every
// change (made, moved, destroyed, a member added, an attribute set) moves class_changes on.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <zelvara/zv_core/object_member.hpp>

namespace zelv {

class object_meta {
public:
    using property_map = std::map<std::string, std::shared_ptr<object_property>>;
    using method_map = std::map<std::string, std::shared_ptr<object_method>>;
    using superclass_list = std::vector<std::pair<std::string, std::weak_ptr<object_meta>>>;

    object_meta(int classid, const std::string& name);
    object_meta(object_meta&& other) noexcept;
    object_meta& operator=(object_meta&& other) noexcept;
    object_meta(const object_meta&) = delete;
    object_meta& operator=(const object_meta&) = delete;
    ~object_meta();

    int classid() const { return rec_->classid; }
    const std::string& classname() const { return rec_->classname; }
    const std::string& fullname() const { return rec_->fullname; }
    void fullname(const std::string& name) { class_changes::set(rec_->fullname, name); }
    bool is_valid() const { return rec_->is_valid; }
    void is_valid(bool v) { class_changes::set(rec_->is_valid, v); }
    bool abstract() const { return rec_->abstract; }
    void abstract(bool v) { class_changes::set(rec_->abstract, v); }
    bool sealed() const { return rec_->sealed; }
    void sealed(bool v) { class_changes::set(rec_->sealed, v); }
    bool hidden() const { return rec_->hidden; }
    void hidden(bool v) { class_changes::set(rec_->hidden, v); }
    bool handle_type() const { return rec_->handle_type; }
    void handle_type(bool v) { class_changes::set(rec_->handle_type, v); }

    const std::vector<std::string>& properties() const { return rec_->properties; }
    const std::vector<std::string>& abstract_properties() const { return rec_->abstract_properties; }
    const std::vector<std::string>& methods() const { return rec_->methods; }
    const std::vector<std::string>& abstract_methods() const { return rec_->abstract_methods; }
    const property_map& property_data() const { return rec_->property_data; }
    const method_map& method_data() const { return rec_->method_data; }
    const superclass_list& superclasses() const { return rec_->superclasses; }
    std::shared_ptr<object_method> ctor() const { return rec_->ctor; }

    // Lookups give an empty reference for a missing or ambiguous name.
    std::shared_ptr<object_property> lookup_self_property(const std::string& name) const;
    std::shared_ptr<object_method> lookup_self_method(const std::string& name, bool exclude_ctor) const;
    std::shared_ptr<object_property> lookup_property(const std::string& name) const;
    std::shared_ptr<object_method> lookup_method(const std::string& name, bool exclude_ctor) const;
    std::shared_ptr<object_property> lookup_local_property(const std::string& name, int classid) const;
    std::shared_ptr<object_method> lookup_local_method(const std::string& name, int classid) const;
    std::shared_ptr<object_meta> lookup_superclass(const std::string& fullname) const;
    std::shared_ptr<object_meta> lookup_superclass(int classid) const;
    bool is_derived_by(int classid) const;

    std::vector<std::string> inheritable_properties() const;
    std::vector<std::string> inheritable_methods() const;
    std::vector<std::string> all_inheritable_properties() const;
    std::vector<std::string> all_properties() const;
    std::vector<std::string> all_abstract_properties() const;
    std::vector<std::string> all_inheritable_methods() const;
    std::vector<std::string> all_methods() const;
    std::vector<std::string> all_abstract_methods() const;
    bool is_abstract() const;

    // On false, reason holds the translated cause.
    bool define_property(std::shared_ptr<object_property> p, std::string& reason);
    bool define_method(std::shared_ptr<object_method> m, std::string& reason);
    bool set_superclasses(const std::vector<std::shared_ptr<object_meta>>& supers, std::string& reason);

    void clear();
    // Report on the process's standard output.
    void summary() const;

private:
    // The checks that end those of either kind of member, then its entry: the name is no member
    // of the other kind, and a sealed class declares nothing abstract.
    template <class Member>
    bool add_member(std::shared_ptr<Member> member, std::string& reason);

    struct record {
        std::int32_t classid;
        std::string classname;
        std::string fullname;
        bool is_valid = true;
        property_map property_data;
        std::vector<std::string> properties;
        std::vector<std::string> abstract_properties;
        std::shared_ptr<object_method> ctor;
        method_map method_data;
        std::vector<std::string> methods;
        std::vector<std::string> abstract_methods;
        superclass_list superclasses;
        mutable std::uint8_t abstract_cache = 255;
        bool declares_abstract = false;
        bool abstract = false;
        bool sealed = false;
        bool hidden = false;
        bool handle_type = false;
    };
    struct walk;
    friend struct walk;
    std::unique_ptr<record> rec_;
};

}  // namespace zelv

namespace zelv {

// Argument of the kernel query "update_class_meta": the handler may replace *meta.
struct update_class_meta_record {
    const char* fullname;
    std::shared_ptr<object_meta>* meta;
};

// Argument of the kernel query "get_class_meta_by_id": the slot receives the registered class of
// that id, or empty.
struct class_meta_id_record {
    const std::int32_t* id;
    std::shared_ptr<object_meta>* meta;
};

// Argument of the kernel query "call_prop_getter_za_obj": the handler stores the get method's result.
struct call_prop_getter_record {
    const za_obj* value;
    std::shared_ptr<object_method>* getter;
    std::shared_ptr<za_obj>* result;
};

}  // namespace zelv
