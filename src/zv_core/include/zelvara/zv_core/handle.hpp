#pragma once
// Handle-object arrays (payload of type code 19): objects with reference semantics. Copies share
// the per-object property records; the class's delete method runs when the last array holding an
// object goes away.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>

namespace zelv {

class za_obj;
class object_meta;
class object_property;

// One object at one class level.
struct prop_data {
    bool valid = true;
    std::map<std::string, std::shared_ptr<za_obj>> values;
    std::vector<std::shared_ptr<prop_data>> supers;
    std::weak_ptr<object_meta> class_meta;
};

class handle : public matrix_base {
public:
    using object_table = matrix<std::shared_ptr<prop_data>>;

    handle();
    explicit handle(const std::string& name);
    handle(const std::string& name, const std::vector<long>& dims);
    explicit handle(const std::shared_ptr<object_meta>& meta);
    handle(const std::shared_ptr<object_meta>& meta, const std::vector<long>& dims);
    handle(const handle& other);
    handle& operator=(const handle& other);
    handle(handle&& other) noexcept;
    handle& operator=(handle&& other) noexcept;
    ~handle() override;

    // Element k of the result shares object picks[k].second of sources[picks[k].first]; a
    // negative source gives a new object of default values.
    using element_pick = std::pair<long, long>;
    static handle compose(const std::shared_ptr<object_meta>& meta, const std::vector<const handle*>& sources,
                          const std::vector<element_pick>& picks, const std::vector<long>& dims);

    long rows() const override;
    long cols() const override;
    long pages() const override;
    long ndims() const override;
    long dim(long k) const override;
    const std::vector<long>& dim_vec() const override;
    void resize(long rows, long cols) override;
    void resize(const std::vector<long>& dims) override;
    void conservative_resize(long rows, long cols) override;
    void conservative_resize(const std::vector<long>& dims) override;
    bool is_scalar() const override;
    bool is_empty() const override;
    long size() const;
    long head_dim(long k) const;
    long tail_dim(long k) const;
    bool is_row() const;
    bool is_column() const;
    bool is_vector() const;

    const std::string& classname() const;
    const object_table& property_data() const;
    object_table& property_data();
    long nsuperclasses() const;
    const handle* superclass_object_ptr(unsigned long k) const;
    handle* superclass_object_ptr(unsigned long k);
    // A 1x1 array sharing object i.
    handle operator()(long i) const;

    // Follows a changed class definition; throws when the class became a value class.
    std::shared_ptr<object_meta> meta() const;
    // meta() as a question: null also where meta() throws.
    std::shared_ptr<object_meta> find_meta() const;
    void meta(const std::shared_ptr<object_meta>& m);
    int classid() const;
    const handle* find_subobject(int classid) const;

    std::shared_ptr<const za_obj> get_local_property(const std::string& name, int classid,
                                                     std::shared_ptr<object_property>* out, long i) const;
    std::shared_ptr<za_obj> get_local_property(const std::string& name, int classid,
                                               std::shared_ptr<object_property>* out, long i);
    std::shared_ptr<const za_obj> get_property(const std::string& name, long i) const;
    std::shared_ptr<za_obj> get_property(const std::string& name, long i);
    void all_public_visible_properties(const za_obj* value,
                                       std::vector<std::pair<std::string, std::shared_ptr<za_obj>>>& out) const;

    std::string to_string(const za_obj* value, bool loose) const;

    // The record; declared here so that the release queue can hold records.
    struct handle_impl;

private:
    void create_objects(const std::vector<long>& dims);
    static handle compose_parts(const std::shared_ptr<object_meta>& meta, const std::vector<const handle*>& sources,
                                const std::vector<element_pick>& picks, const std::vector<long>& dims);
    void sync_to_meta(const std::shared_ptr<object_meta>& m) const;
    std::shared_ptr<za_obj> local_value(const std::string& name, int classid, std::shared_ptr<object_property>* out,
                                        long i) const;
    std::shared_ptr<za_obj> resolved_value(const std::string& name, long i) const;
    void run_delete_methods();
    static void release(std::unique_ptr<handle_impl> impl);
    std::unique_ptr<handle_impl> impl_;
};

}  // namespace zelv
