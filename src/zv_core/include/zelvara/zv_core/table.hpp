#pragma once
// Tables and timetables: named columns, each an independent value whose first dimension is
// the row count, plus row labels (row names for tables, row times in milliseconds for
// timetables). tabular<1> is the table implementation, tabular<0> the timetable payload.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <zelvara/zv_core/container_base.hpp>

namespace zelv {

class za_obj;
struct time_settings;

namespace internal {
template <int N>
struct tabular_record;
}

template <int N>
class tabular : public shaped_container {
public:
    // Row label: a name for tables, a time in milliseconds for timetables.
    using label_type = std::conditional_t<N == 1, std::string, double>;
    using value_ptr = std::shared_ptr<za_obj const>;
    enum InsertMode { before = 0, after = 1 };

    tabular();
    tabular(long rows, long cols, bool fill);
    explicit tabular(std::vector<value_ptr> const& values);
    tabular(tabular const& other);
    tabular& operator=(tabular const& other);
    tabular(tabular&& other) noexcept;
    tabular& operator=(tabular&& other) noexcept;
    ~tabular() override;

    void copy_on_write_each() override;

    std::shared_ptr<za_obj const> column(long i) const;
    std::shared_ptr<za_obj> column(long i);
    std::shared_ptr<za_obj const> column(std::string const& name) const;
    std::shared_ptr<za_obj> column(std::string const& name);
    long column_index(std::string const& name) const;
    std::string const& column_name(long i) const;
    // Also true for the two dimension names.
    bool has_column(std::string const& name) const;

    void set_column(long i, za_obj const& value);
    void set_column(long i, value_ptr const& value);
    void set_column(std::string const& name, za_obj const& value);
    void set_column(std::string const& name, value_ptr const& value);
    void insert_column(std::string const& name, za_obj const& value, long i, InsertMode mode);
    void insert_column(std::string const& name, value_ptr const& value, long i, InsertMode mode);
    void insert_column(std::string const& name, za_obj const& value, std::string const& anchor,
                       InsertMode mode);
    void insert_column(std::string const& name, value_ptr const& value, std::string const& anchor,
                       InsertMode mode);
    void append_column(std::string const& name, za_obj const& value);
    void append_column(std::string const& name, value_ptr const& value);
    void remove_column(long i);
    void remove_column(std::string const& name);
    void rename_column(long i, std::string const& new_name);
    void rename_column(std::string const& old_name, std::string const& new_name);

    std::vector<std::string> const& col_names() const;
    std::vector<label_type> const& row_names() const;
    std::vector<std::string> const& dim_names() const;
    // Each setter takes the whole vector or changes nothing.
    void col_names(std::vector<std::string> const& names);
    void dim_names(std::vector<std::string> const& names);
    void row_names(std::vector<label_type> const& names);
    void rename_row(long i, label_type const& label) const;
    std::string display_string(long i) const;
    // Keeps every column's elements; on failure the object is left as it was.
    void resize_rows(long n);

    // Row-time operations: timetables only.
    bool is_row_names_datetime() const;
    bool is_row_names_duration() const;
    void set_row_names_by_datetime(std::vector<label_type> const& times);
    void set_row_names_by_duration(std::vector<label_type> const& times);
    // The row times' display pattern and zone (display_pattern and display_zone of the calendar
    // library read them); the zone is asked of datetime row times only.
    time_settings const& row_time_settings() const;
    time_settings const& row_time_zone_settings() const;
    bool set_format(std::string const& text);
    bool set_timezone(std::string const& zone_id);
    bool set_timezone();

private:
    void copy_impl(tabular const& other);
    std::unique_ptr<internal::tabular_record<N>> rec_;
};

extern template class tabular<0>;
extern template class tabular<1>;

using timetable = tabular<0>;

// Payload of table values: tabular<1> under a name of its own, which can be declared ahead.
class table : public tabular<1> {
public:
    using tabular<1>::tabular;
};

}  // namespace zelv
