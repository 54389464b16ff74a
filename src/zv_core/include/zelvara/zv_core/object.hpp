#pragma once
// Value-class object arrays (payload of type code 20): one value table per stored property,
// the tables of Constant properties once read, and one object array per direct superclass.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <zelvara/zv_core/container_base.hpp>
#include <zelvara/zv_core/matrix.hpp>

namespace zelv {

class za_obj;
class object_meta;
class object_property;

class object : public container_base {
public:
    using value_table = matrix<std::shared_ptr<za_obj>>;
    using table_map = std::map<std::string, std::shared_ptr<value_table>>;

    object();
    explicit object(const std::string& classname);
    object(const std::string& classname, const std::vector<long>& dims);
    explicit object(const std::shared_ptr<object_meta>& meta);
    object(const std::shared_ptr<object_meta>& meta, const std::vector<long>& dims);
    object(const object& other);
    object& operator=(const object& other);
    object(object&& other) noexcept;
    object& operator=(object&& other) noexcept;
    ~object() override;

    // Element k of the result is element picks[k].second of sources[picks[k].first]; a negative
    // source gives an element of default values. The sources are arrays of the class `meta`.
    using element_pick = std::pair<long, long>;
    static object compose(const std::shared_ptr<object_meta>& meta, const std::vector<const object*>& sources,
                          const std::vector<element_pick>& picks, const std::vector<long>& dims);

    long rows() const override;
    long cols() const override;
    long pages() const override;
    long ndims() const override;
    long dim(long i) const override;
    const std::vector<long>& dim_vec() const override;
    void copy_on_write_each() override {}
    bool is_scalar() const;

    const std::string& classname() const;
    const table_map& property_data() const;
    long nsuperclasses() const;
    const object* superclass_object_ptr(unsigned long i) const;
    object* superclass_object_ptr(unsigned long i);

    // Follows a changed class definition; throws when the class became a handle class.
    std::shared_ptr<object_meta> meta() const;
    // meta() as a question: null also where meta() throws.
    std::shared_ptr<object_meta> find_meta() const;
    void meta(const std::shared_ptr<object_meta>& m);
    int classid() const;

    // Tables are owned by this array; null when the class does not store the property.
    const value_table* get_local_property(const std::string& name, int classid,
                                          std::shared_ptr<object_property>* out = nullptr) const;
    value_table* get_local_property(const std::string& name, int classid,
                                    std::shared_ptr<object_property>* out = nullptr);
    const value_table* get_property(const std::string& name) const;
    value_table* get_property(const std::string& name);
    // The same for `p`, the property the class answers for `name` (meta()->lookup_property(name)),
    // which is not looked up again.
    const value_table* get_property(const std::string& name, const object_property& p) const;
    value_table* get_property(const std::string& name, const object_property& p);

    // The public visible properties of the class and then of each superclass, depth-first.
    void all_public_visible_properties(const za_obj* value, std::vector<std::shared_ptr<value_table>>& tables,
                                       std::vector<std::string>& names) const;
    std::string to_string(const za_obj* value, bool loose) const;
    std::string to_string(bool loose) const;

private:
    struct record;
    void adapt(const std::shared_ptr<object_meta>& m) const;
    value_table* find_table(const std::string& name, int classid, std::shared_ptr<object_property>* out) const;
    value_table* resolve_table(const std::string& name, const object_property* known) const;
    // Mutable: reading a property or the metadata may adapt the storage.
    std::unique_ptr<record> rec_;
};

}  // namespace zelv
