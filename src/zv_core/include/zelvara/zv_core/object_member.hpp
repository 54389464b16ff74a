/*
 * Holds the attributes of class members and counts the changes made to them. Each setter of a
 * method or property passes its field through one shared helper, which compares, assigns and then
 * moves a process-wide counter. Code that caches a lookup keeps the counter's value beside the
 * answer and looks up again once the two differ. Properties can hold methods as their getter and
 * setter, so a change inside such a method moves the same counter. The setters check no
 * combination of attributes; each changes just its own field.
 */
#pragma once
// Descriptors of the members of a class definition: methods and properties with their attributes.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelv {

class za_obj;

// The numbers rise with restriction. The fixed underlying type lets a variable hold any 32-bit
// value, so code that switches on the level must allow for values outside these three.
enum access_level : std::int32_t {
    public_access = 0,
    protected_access = 1,
    private_access = 2,
};

// "public", "protected", "private", or "unknown" for any other value.
const char* access_word(access_level a);

// Moves on at every change to a class definition: class metadata made, changed, replaced or
// destroyed, or an attribute of a method or property changed. An answer drawn from class
// metadata (which method a name reaches) stays good while the count is the one it was drawn at.
class class_changes {
public:
    // Relaxed order keeps the count itself exact across threads but orders no other memory: seeing
    // a new count does not guarantee seeing the field written before it.
    static std::uint64_t count() noexcept { return count_.load(std::memory_order_relaxed); }
    static void note() noexcept { count_.fetch_add(1, std::memory_order_relaxed); }
    // Sets `field` to `v`, noting a change when it differs.
    template <class T, class V> static void set(T& field, V&& v)
    {
        // An equal value leaves the count alone, so cached answers survive: with the count at 7,
        // hidden(true) on a visible member gives 8, and repeating it stays at 8. Shared pointers
        // compare by address, so a new object with equal contents counts as a change, while
        // editing the pointed-to object in place goes unnoticed.
        if (field == v) return;
        // The comparison must come first, since forwarding may move from v and leave it empty. If
        // the assignment throws, the count stays put.
        field = std::forward<V>(v);
        note();
    }

private:
    // One counter serves every class, so a change to one member outdates cached answers about all
    // of them.
    static std::atomic<std::uint64_t> count_;
};

class object_method {
public:
    enum MethodType : std::int32_t { compiled = 0, native = 1 };
    using native_function = void (*)(std::vector<std::shared_ptr<const za_obj>>& inputs,
                                     std::vector<std::shared_ptr<za_obj>>& outputs);

    object_method(const std::string& name, std::shared_ptr<void> pcd);
    object_method(const std::string& name, std::shared_ptr<void> pcd, int classid);
    // Not copyable, because holders share a descriptor by pointer and the setters compare those
    // pointers by identity.
    object_method(const object_method&) = delete;
    object_method& operator=(const object_method&) = delete;
    ~object_method();

    // The name has no setter; renaming a member means making a new descriptor.
    const std::string& name() const { return name_; }
    access_level access() const { return access_; }
    void access(access_level a) { class_changes::set(access_, a); }
    bool hidden() const { return hidden_; }
    void hidden(bool v) { class_changes::set(hidden_, v); }
    bool is_static() const { return is_static_; }
    void is_static(bool v) { class_changes::set(is_static_, v); }
    bool abstract() const { return abstract_; }
    void abstract(bool v) { class_changes::set(abstract_, v); }
    bool sealed() const { return sealed_; }
    void sealed(bool v) { class_changes::set(sealed_, v); }
    std::shared_ptr<void> pcd() const { return pcd_; }
    void pcd(std::shared_ptr<void> p) { class_changes::set(pcd_, std::move(p)); }
    int classid() const { return classid_; }
    void classid(int id) { class_changes::set(classid_, id); }
    int orig_classid() const { return orig_classid_; }
    void orig_classid(int id) { class_changes::set(orig_classid_, id); }
    bool is_ctor() const { return is_ctor_; }
    void is_ctor(bool v) { class_changes::set(is_ctor_, v); }
    MethodType type() const { return type_; }
    // Does not touch ptr. Turning a fresh method native takes both setters, and the count moves by
    // two.
    void type(MethodType t) { class_changes::set(type_, t); }
    native_function ptr() const { return ptr_; }
    void ptr(native_function f) { class_changes::set(ptr_, f); }

private:
    std::string name_;
    access_level access_ = public_access;
    bool hidden_ = false;
    bool is_static_ = false;
    bool abstract_ = false;
    bool sealed_ = false;
    // The void pointer still destroys its object correctly, as the deleter was stored when the
    // owner was made, but a reader must know the real type to cast back.
    std::shared_ptr<void> pcd_;
    // Stays -1 until an id is set. Setting classid leaves orig_classid as it was.
    std::int32_t classid_ = -1;
    std::int32_t orig_classid_ = -1;
    bool is_ctor_ = false;
    native_function ptr_ = nullptr;
    MethodType type_ = compiled;
};

class object_property {
public:
    explicit object_property(const std::string& name);
    object_property(const std::string& name, int classid);
    object_property(const object_property&) = delete;
    object_property& operator=(const object_property&) = delete;
    ~object_property();

    const std::string& name() const { return name_; }
    // Returns a shared reference, so a caller's default stays alive after the property is given
    // another.
    std::shared_ptr<const za_obj> default_value() const { return default_value_; }
    void default_value(std::shared_ptr<const za_obj> v) { class_changes::set(default_value_, std::move(v)); }
    std::shared_ptr<void> default_value_ast() const { return default_value_ast_; }
    void default_value_ast(std::shared_ptr<void> a) { class_changes::set(default_value_ast_, std::move(a)); }
    std::shared_ptr<void> validator_data() const { return validator_data_; }
    void validator_data(std::shared_ptr<void> v) { class_changes::set(validator_data_, std::move(v)); }
    access_level get_access() const { return get_access_; }
    void get_access(access_level a) { class_changes::set(get_access_, a); }
    access_level set_access() const { return set_access_; }
    void set_access(access_level a) { class_changes::set(set_access_, a); }
    bool hidden() const { return hidden_; }
    void hidden(bool v) { class_changes::set(hidden_, v); }
    bool abstract() const { return abstract_; }
    void abstract(bool v) { class_changes::set(abstract_, v); }
    bool dependent() const { return dependent_; }
    void dependent(bool v) { class_changes::set(dependent_, v); }
    bool constant() const { return constant_; }
    void constant(bool v) { class_changes::set(constant_, v); }
    int classid() const { return classid_; }
    void classid(int id) { class_changes::set(classid_, id); }
    std::shared_ptr<object_method> getter() const { return getter_; }
    void getter(std::shared_ptr<object_method> m) { class_changes::set(getter_, std::move(m)); }
    std::shared_ptr<object_method> setter() const { return setter_; }
    void setter(std::shared_ptr<object_method> m) { class_changes::set(setter_, std::move(m)); }
    // Private only when both sides are private; a property with one private side is inherited.
    bool is_private() const { return get_access_ == private_access && set_access_ == private_access; }

private:
    std::string name_;
    std::shared_ptr<const za_obj> default_value_;
    std::shared_ptr<void> default_value_ast_;
    std::shared_ptr<void> validator_data_;
    access_level get_access_ = public_access;
    access_level set_access_ = public_access;
    bool hidden_ = false;
    bool abstract_ = false;
    bool dependent_ = false;
    bool constant_ = false;
    std::int32_t classid_ = -1;
    // Shared ownership keeps the accessor method alive for as long as the property refers to it;
    // null until one is set.
    std::shared_ptr<object_method> getter_;
    std::shared_ptr<object_method> setter_;
};

}  // namespace zelv
