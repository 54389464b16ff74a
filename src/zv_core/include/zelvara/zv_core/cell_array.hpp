#pragma once
// Payload of cell values: an array of value handles.
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/container_base.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv {

class cell_array : public container_base {
public:
    using elements_type = matrix<std::shared_ptr<za_obj>>;

    cell_array();
    // rows x cols cell of distinct empty double values.
    cell_array(long rows, long cols);
    explicit cell_array(const std::vector<long>& dims);
    // Cell of size dims with null handles (elements_type::for_overwrite), for a caller that
    // writes every slot before the cell is handed out.
    struct for_overwrite_t {};
    static constexpr for_overwrite_t for_overwrite{};
    cell_array(for_overwrite_t, const std::vector<long>& dims);
    // Null gives a 0x0 cell; otherwise a copy with distinct handles.
    explicit cell_array(const elements_type* elements);
    // 1xn row; copy false shares the handles, true gives each element a handle of its own.
    cell_array(const std::vector<std::shared_ptr<za_obj>>& values, bool copy);
    explicit cell_array(const std::vector<std::shared_ptr<const za_obj>>& values);
    // Cell of size dims holding the given handles in column-major order, as they are (no copies,
    // no placeholder elements); a null handle becomes an empty double. The number of handles
    // must be the element count of dims (std::invalid_argument otherwise).
    cell_array(const std::vector<long>& dims, std::vector<std::shared_ptr<za_obj>>&& values);
    cell_array(const cell_array& other);
    cell_array(cell_array&& other) noexcept;
    cell_array& operator=(const cell_array& other);
    cell_array& operator=(cell_array&& other) noexcept;
    ~cell_array() override;

    long rows() const override { return elements_.rows(); }
    long cols() const override { return elements_.cols(); }
    long pages() const override { return elements_.pages(); }
    long ndims() const override { return elements_.ndims(); }
    long dim(long k) const override { return elements_.dim(k); }
    const std::vector<long>& dim_vec() const override { return elements_.dim_vec(); }
    void copy_on_write_each() override;

    elements_type& data() { return elements_; }
    const elements_type& data() const { return elements_; }
    long size() const { return elements_.size(); }
    bool is_empty() const { return elements_.is_empty(); }
    bool is_scalar() const { return elements_.is_scalar(); }

    std::vector<std::shared_ptr<const za_obj>> as_std_vector_c() const;
    std::vector<std::shared_ptr<za_obj>> as_std_vector() const;
    // Comma list (code 31) sharing the element handles.
    za_obj as_variable_list() const;
    // One line per row of the first page: "  {" brief type "}" per element.
    std::string to_string() const;

    static const char* type_str_cell(std::shared_ptr<const za_obj> v);
    static std::string size_str_cell(std::shared_ptr<const za_obj> v);
    static std::string size_str_cell(std::shared_ptr<const za_obj> v, int wr, int wc);

private:
    elements_type elements_;
};

}  // namespace zelv
