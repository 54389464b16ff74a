#pragma once
// Struct arrays: one value table per field, all with the struct's dims, plus the field order.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <zelvara/zv_core/container_base.hpp>
#include <zelvara/zv_core/matrix.hpp>

namespace zelv {

class za_obj;

class structure : public shaped_container {
public:
    using field_table = matrix<std::shared_ptr<za_obj>>;
    using field_map = std::map<std::string, field_table>;

    structure();
    structure(long rows, long cols);
    explicit structure(std::vector<long> const& dims);
    structure(structure const& other);
    structure& operator=(structure const& other);
    structure(structure&& other) noexcept;
    structure& operator=(structure&& other) noexcept;
    ~structure() override;

    void copy_on_write_each() override;

    field_map const& data() const;
    std::vector<std::string> const& fieldnames() const;
    long nfields() const;
    bool isfield(std::string const& name) const;
    bool is_no_fields() const;

    // First element's value holder of the field; null for a missing field or no elements.
    std::shared_ptr<za_obj const> get_field(std::string const& name) const;
    std::shared_ptr<za_obj> get_field(std::string const& name);
    field_table const* get_field_table(std::string const& name) const;
    field_table* get_field_table(std::string const& name);
    // The same lookup for a name that is not held as a std::string.
    field_table* find_field_table(std::string_view name) const;
    field_table* create_field_table(std::string const& name);
    field_table* create_field_table_at(long index, std::string const& name);

    // copy true stores a new holder sharing the payload; false stores the caller's holder.
    void set_field(std::string const& name, std::shared_ptr<za_obj const> const& value, bool copy);
    // Always adopts a heap value made with new (also when this throws or the struct has no elements).
    void set_field(std::string const& name, za_obj* value);
    void remove_field(std::string const& name);
    void rename_field(long index, std::string const& name);

    void resize(std::vector<long> const& dims);
    void resize(long rows, long cols);
    // On failure the struct is left as it was.
    void conservative_resize(std::vector<long> const& dims);
    void conservative_resize(long rows, long cols);
    // The same, where the new element at of table may take value (left empty then) instead of an
    // empty value of its own; when value is still set afterwards, that element is empty.
    void conservative_resize(long rows, long cols, field_table const* table, long at, std::shared_ptr<za_obj>& value);
    void compress_dims();

    std::string to_string(bool loose) const;

private:
    struct record;
    std::unique_ptr<record> rec_;
};

}  // namespace zelv
