/*
 * Declares an array that stores a long code per element and keeps the category names apart from
 * the elements. Shape queries go straight to the code matrix, while the name list, the
 * name-to-code map and the count together describe the categories. These fields are public, so
 * code that changes one directly must keep the others in step.
 */
#pragma once
// Payload of categorical values: element codes into an ordered list of category names.
#include <map>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>

namespace zelv {

class categorical : public matrix_base {
public:
    // The values are separate bits, so one int type can carry both: 1 | 2 is 3.
    enum TYPE { ORDINAL = 1, PROTECTED = 2 };

    categorical(const std::vector<long>& dims, bool clear, const std::vector<std::string>* names, int type);
    categorical(long rows, long cols, bool clear, const std::vector<std::string>* names, int type);
    categorical(const categorical& other);
    categorical(categorical&& other) noexcept;
    categorical& operator=(const categorical& other);
    categorical& operator=(categorical&& other) noexcept;
    ~categorical() override;

    long rows() const override { return codes_.rows(); }
    long cols() const override { return codes_.cols(); }
    long pages() const override { return codes_.pages(); }
    long ndims() const override { return codes_.ndims(); }
    long dim(long k) const override { return codes_.dim(k); }
    const std::vector<long>& dim_vec() const override { return codes_.dim_vec(); }
    void resize(long rows, long cols) override;
    void resize(const std::vector<long>& dims) override;
    void conservative_resize(long rows, long cols) override;
    void conservative_resize(const std::vector<long>& dims) override;
    bool is_scalar() const override { return codes_.is_scalar(); }
    bool is_empty() const override { return codes_.is_empty(); }

    // The name is taken by value, so changing it inside leaves the caller's string alone.
    long get_code(std::string name) const;
    long add_category_name(std::string name);
    long set_category_names(const std::vector<std::string>& names, bool clear);
    void rename_category(long code, std::string old_name, std::string new_name);
    long rename_category(std::string old_name, std::string new_name);
    std::string rename_category(long code, std::string new_name);
    void remove_category_name(long code, std::string name, bool update);
    void remove_category_name(std::string name, bool update);
    void remove_category_name(long code, bool update);
    void reorder_category_names();
    void copy_impl(const categorical& other);

    bool is_protected_ = false;
    bool is_ordinal_ = false;
    // The only holder of the shape: rows(), dim() and is_empty() all read it.
    matrix<long> codes_;
    std::vector<std::string> category_names_;
    // Holds at most one code per name and iterates in name order, so category order cannot be read
    // from it.
    std::map<std::string, long> category_codes_;
    long category_count_ = 0;

private:
    void accept_names(const std::vector<std::string>& names);
};

}  // namespace zelv
