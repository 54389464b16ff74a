// Struct arrays.

#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <libintl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace zelv {

struct structure::record {
    field_map fields;
    std::vector<std::string> names;
    // A hash index of the fields once there are more than a few; empty below.
    struct text_hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view t) const noexcept { return std::hash<std::string_view>{}(t); }
    };
    std::unordered_map<std::string, field_table*, text_hash, std::equal_to<>> index;

    static constexpr std::size_t k_indexed_from = 9;

    // Below the index's size one pass over the fields, lengths compared first, takes fewer steps
    // than the map's ordered compares.
    field_table* scan(std::string_view name)
    {
        for (auto& [key, t] : fields)
            if (key.size() == name.size() && std::memcmp(key.data(), name.data(), name.size()) == 0) return &t;
        return nullptr;
    }
    field_table* find(std::string const& name)
    {
        if (index.empty()) {
            if (fields.size() < k_indexed_from) return scan(name);
            auto it = fields.find(name);
            return it == fields.end() ? nullptr : &it->second;
        }
        auto it = index.find(name);
        return it == index.end() ? nullptr : it->second;
    }
    field_table* find(std::string_view name)
    {
        if (index.empty()) return fields.size() < k_indexed_from ? scan(name) : find(std::string(name));
        auto it = index.find(name);
        return it == index.end() ? nullptr : it->second;
    }
    // Called after a key was added to the map.
    void indexed(field_map::iterator it)
    {
        if (!index.empty()) {
            index.emplace(it->first, &it->second);
        } else if (fields.size() >= k_indexed_from) {
            index.reserve(fields.size() * 2);
            for (auto& [name, t] : fields) index.emplace(name, &t);
        }
    }
    // Called before a key leaves the map (or its node is extracted).
    void unindexed(std::string const& name)
    {
        if (index.empty()) return;
        index.erase(name);
        if (fields.size() <= k_indexed_from / 2) index.clear();
    }
};

namespace {

// At least two entries, negatives to 0, trailing 1s beyond the second dropped.
std::vector<long> normalized(std::vector<long> dims)
{
    if (dims.empty()) dims = {1, 1};
    else if (dims.size() == 1) dims.push_back(1);
    for (long& d : dims) d = std::max(d, 0L);
    while (dims.size() > 2 && dims.back() == 1) dims.pop_back();
    return dims;
}

// A table of dims whose elements are empty doubles of their own that share one empty array
// (a writer copies a shared array before it changes it): one allocation less per element.
structure::field_table empty_table(std::vector<long> const& dims)
{
    auto t = structure::field_table::for_overwrite(dims);
    if (t.size() == 0) return t;
    auto* e = t.data();
    e[0] = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), nullptr);
    for (long i = 1; i < t.size(); ++i) e[i] = std::make_shared<za_obj>(*e[0]);
    return t;
}

std::string pad_left(std::string const& name, int width)
{
    int const n = std::snprintf(nullptr, 0, "%*s", width, name.c_str());
    std::string out(static_cast<std::size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, "%*s", width, name.c_str());
    return out;
}

}  // namespace

structure::structure() : shaped_container({1, 1}), rec_(std::make_unique<record>()) {}

// A negative count would leave the field tables (which clamp to 0) out of step.
structure::structure(long rows, long cols)
    : shaped_container({std::max(rows, 0L), std::max(cols, 0L)}), rec_(std::make_unique<record>())
{
}

structure::structure(std::vector<long> const& dims)
    : shaped_container(normalized(dims)), rec_(std::make_unique<record>())
{
}

structure::structure(structure const& other) : shaped_container(other), rec_(std::make_unique<record>())
{
    rec_->names = other.rec_->names;
    for (auto const& [name, src] : other.rec_->fields) {
        auto t = field_table::for_overwrite(other.dims_);
        for (long i = 0; i < t.size(); ++i)
            t[i] = i < src.size() ? std::make_shared<za_obj>(*src[i])
                                  : std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), nullptr);
        rec_->indexed(rec_->fields.emplace(name, std::move(t)).first);
    }
}

structure& structure::operator=(structure const& other)
{
    if (this != &other) {
        structure copy(other);
        dims_.swap(copy.dims_);
        rec_ = std::move(copy.rec_);
    }
    return *this;
}

structure::structure(structure&& other) noexcept = default;
structure& structure::operator=(structure&& other) noexcept = default;
structure::~structure() = default;

void structure::copy_on_write_each()
{
    for (auto& [name, t] : rec_->fields)
        for (long i = 0; i < t.size(); ++i) t[i]->copy_on_write(true);
}

structure::field_map const& structure::data() const { return rec_->fields; }
std::vector<std::string> const& structure::fieldnames() const { return rec_->names; }
long structure::nfields() const { return static_cast<long>(rec_->names.size()); }
bool structure::isfield(std::string const& name) const { return rec_->find(name) != nullptr; }
bool structure::is_no_fields() const { return rec_->fields.empty(); }

std::shared_ptr<za_obj const> structure::get_field(std::string const& name) const
{
    auto const* t = get_field_table(name);
    return t && t->size() > 0 ? (*t)[0] : nullptr;
}

std::shared_ptr<za_obj> structure::get_field(std::string const& name)
{
    auto* t = get_field_table(name);
    return t && t->size() > 0 ? (*t)[0] : nullptr;
}

structure::field_table const* structure::get_field_table(std::string const& name) const { return rec_->find(name); }

structure::field_table* structure::get_field_table(std::string const& name) { return rec_->find(name); }

structure::field_table* structure::find_field_table(std::string_view name) const { return rec_->find(name); }

structure::field_table* structure::create_field_table(std::string const& name)
{
    return create_field_table_at(nfields(), name);
}

structure::field_table* structure::create_field_table_at(long index, std::string const& name)
{
    if (field_table* t = rec_->find(name)) return t;
    index = std::clamp(index, 0L, nfields());
    // Everything that can fail comes before the map changes, so that the map and the name
    // list never disagree.
    std::string listed = name;
    // Room grows geometrically: building a struct field by field stays linear.
    if (rec_->names.size() == rec_->names.capacity()) rec_->names.reserve(2 * rec_->names.size() + 4);
    auto it = rec_->fields.emplace(name, empty_table(dims_)).first;
    rec_->names.insert(rec_->names.begin() + index, std::move(listed));
    try {
        rec_->indexed(it);
    } catch (...) {
        // Without room for the index entry the struct goes back to its map alone.
        rec_->index.clear();
    }
    return &it->second;
}

void structure::set_field(std::string const& name, std::shared_ptr<za_obj const> const& value, bool copy)
{
    field_table* t = create_field_table(name);
    if (t->size() == 0) return;
    (*t)[0] = copy ? std::make_shared<za_obj>(*value) : std::const_pointer_cast<za_obj>(value);
}

void structure::set_field(std::string const& name, za_obj* value)
{
    // Always adopted: a struct without elements frees the value instead of handing it back.
    std::unique_ptr<za_obj> owned(value);
    field_table* t = create_field_table(name);
    if (t->size() == 0) return;
    (*t)[0] = std::shared_ptr<za_obj>(std::move(owned));
}

void structure::remove_field(std::string const& name)
{
    auto found = rec_->fields.find(name);
    if (found == rec_->fields.end()) return;
    // A copy: name may be the key itself.
    std::string const key = name;
    rec_->index.erase(key);
    rec_->fields.erase(found);
    if (rec_->fields.size() <= record::k_indexed_from / 2) rec_->index.clear();
    auto it = std::find(rec_->names.begin(), rec_->names.end(), key);
    if (it != rec_->names.end()) rec_->names.erase(it);
}

void structure::rename_field(long index, std::string const& name)
{
    if (index < 0 || index >= nfields()) return;
    std::string const old = rec_->names[index];
    if (old == name) return;
    auto src = rec_->fields.find(old);
    auto dst = rec_->fields.find(name);
    if (dst != rec_->fields.end()) {
        dst->second = std::move(src->second);
        remove_field(old);
        return;
    }
    // Both copies of the name first: once the node is out of the map nothing may throw.
    std::string key = name;
    std::string listed = name;
    rec_->unindexed(old);
    auto node = rec_->fields.extract(src);
    node.key() = std::move(key);
    auto placed = rec_->fields.insert(std::move(node)).position;
    rec_->names[index] = std::move(listed);
    try {
        rec_->indexed(placed);
    } catch (...) {
        rec_->index.clear();
    }
}

void structure::resize(std::vector<long> const& dims)
{
    std::vector<long> nd = normalized(dims);
    // -1 for a count beyond 64 bits: no table has it, and making the new one reports it.
    long count = 1;
    for (long d : nd)
        if (__builtin_mul_overflow(count, d, &count)) {
            count = -1;
            break;
        }
    // Tables that need a new block get it before anything changes; the others keep their
    // block and values (storage order) under the new dims, which allocates no elements.
    std::vector<field_table> fresh;
    for (auto const& [name, t] : rec_->fields)
        if (t.size() != count || t.storage_use_count() > 1) fresh.push_back(empty_table(nd));
    auto f = fresh.begin();
    for (auto& [name, t] : rec_->fields) {
        if (t.size() != count || t.storage_use_count() > 1) t = std::move(*f++);
        else t.resize(nd);
    }
    dims_.swap(nd);
}

void structure::resize(long rows, long cols) { resize(std::vector<long>{rows, cols}); }

namespace {

// Whether every element of shape `from` keeps its linear position in shape `to`: the shapes
// agree up to one dim, beyond which both are 1.
bool keeps_linear_order(std::vector<long> const& from, std::vector<long> const& to)
{
    std::size_t const n = std::max(from.size(), to.size());
    auto at = [](std::vector<long> const& d, std::size_t k) { return k < d.size() ? d[k] : 1L; };
    std::size_t k = 0;
    while (k < n && at(from, k) == at(to, k)) ++k;
    for (std::size_t j = k + 1; j < n; ++j)
        if (at(from, j) != 1 || at(to, j) != 1) return false;
    return true;
}

long element_count(std::vector<long> const& dims)
{
    long count = 1;
    for (long d : dims)
        if (__builtin_mul_overflow(count, d, &count)) return -1;
    return count;
}

}  // namespace

void structure::conservative_resize(std::vector<long> const& dims)
{
    std::vector<long> const nd = normalized(dims);
    if (nd == dims_) return;
    // Growth along the linear order (a(end+1) = v) takes spare room in every table, so that
    // appends cost amortised constant time; the new elements get values of their own.
    long const old = element_count(dims_);
    long const count = element_count(nd);
    bool append = count >= old && old >= 0 && keeps_linear_order(dims_, nd);
    for (auto const& [name, t] : rec_->fields)
        append = append && t.is_standard_format() && t.size() == old;
    if (append) {
        for (auto& [name, t] : rec_->fields)
            if (count > t.capacity()) t.reserve(count <= 2 * old + 16 ? std::max(count, old + old / 2 + 8) : count);
        // Made before any table changes, so that a failed allocation leaves the struct as it was.
        std::size_t const n = static_cast<std::size_t>(count - old) * rec_->fields.size();
        std::vector<std::shared_ptr<za_obj>> fresh;
        fresh.reserve(n);
        for (std::size_t i = 0; i < n; ++i) fresh.push_back(std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), nullptr));
        std::vector<long> new_dims = nd;
        auto f = fresh.begin();
        for (auto& [name, t] : rec_->fields) {
            for (long i = old; i < count; ++i) t.data()[i] = std::move(*f++);
            t.reshape(nd);
        }
        dims_.swap(new_dims);
        return;
    }
    // Every table is resized on a private block holding the same element handles, and the
    // results replace the tables only when all of them succeeded.
    std::vector<field_table> staged;
    staged.reserve(rec_->fields.size());
    for (auto const& [name, t] : rec_->fields) {
        if (!t.is_standard_format())
            throw std::runtime_error("matrix<T>::conservative_resize() 仅对标准格式有效。");
        field_table s(t.dim_vec());
        std::copy(t.data(), t.data() + t.size(), s.data());
        s.conservative_resize(nd);
        staged.push_back(std::move(s));
    }
    std::vector<long> new_dims = nd;
    dims_.swap(new_dims);
    auto s = staged.begin();
    for (auto& [name, t] : rec_->fields) t = std::move(*s++);
}

namespace {

// An empty double that nothing else holds and that has no storage: as good as a new one.
bool is_spare_empty(std::shared_ptr<za_obj> const& p)
{
    if (!p || p.use_count() != 1 || p->type() != ZA_DOUBLE || !p->has_payload() || p->payload_use_count() != 1)
        return false;
    auto const& m = p->payload<matrix<double>>();
    return m.ndims() == 2 && m.rows() == 0 && m.cols() == 0 && m.capacity() == 0;
}

}  // namespace

void structure::conservative_resize(long rows, long cols)
{
    std::shared_ptr<za_obj> none;
    conservative_resize(rows, cols, nullptr, 0, none);
}

void structure::conservative_resize(long rows, long cols, field_table const* table, long at,
                                    std::shared_ptr<za_obj>& value)
{
    // A 2-D array growing by whole columns, or a column by rows (a(end+1) = v): the spare room
    // of each table takes the new elements; a slot there that holds an unused empty value keeps
    // it as the element, a null one gets a new value; no shape vectors are made beyond the
    // tables' own.
    auto& d = dims_;
    long count = 0;
    if (d.size() == 2 && rows > 0 && (rows == d[0] ? cols > d[1] : cols == 1 && d[1] == 1 && rows > d[0]) &&
        !__builtin_mul_overflow(rows, cols, &count)) {
        long const old = d[0] * d[1];
        bool fit = true;
        for (auto const& [name, t] : rec_->fields) fit = fit && t.is_standard_format() && t.size() == old;
        if (fit) {
            // Only slots past the last element change until every new element has its value.
            for (auto& [name, t] : rec_->fields) {
                if (count > t.capacity()) t.reserve(count <= 2 * old + 16 ? std::max(count, old + old / 2 + 8) : count);
                for (long i = old; i < count; ++i) {
                    std::shared_ptr<za_obj>& p = t.data()[i];
                    if (i == at && &t == table && value) p = std::move(value);
                    else if (!is_spare_empty(p)) p = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), nullptr);
                }
            }
            long const r0 = d[0], c0 = d[1];
            d[0] = rows;
            d[1] = cols;
            try {
                for (auto& [name, t] : rec_->fields) t.reshape(rows, cols);
            } catch (...) {
                // Out of memory for a shape: the tables already reshaped go back with the dims.
                d[0] = r0;
                d[1] = c0;
                for (auto& [name, t] : rec_->fields) {
                    if (t.size() == old) continue;
                    try {
                        t.reshape(r0, c0);
                    } catch (...) {
                        // No memory even for the old shape: this table stays as it is.
                    }
                }
                throw;
            }
            return;
        }
    }
    conservative_resize(std::vector<long>{rows, cols});
}

void structure::compress_dims()
{
    auto& d = dims_;
    while (d.size() > 2 && d.back() == 1) d.pop_back();
    for (auto& [name, t] : rec_->fields) t.compress_dims();
}

std::string structure::to_string(bool loose) const
{
    if (is_no_fields()) return dgettext("zelv_core", "  （结构体不含任何字段）\n");
    unsigned long w = 0;
    for (auto const& name : rec_->names) w = std::max(w, internal::display_width(name));
    int const width = static_cast<int>(w);
    std::string out;
    if (is_scalar()) {
        for (auto const& name : rec_->names) {
            auto it = rec_->fields.find(name);
            if (it == rec_->fields.end()) continue;
            out += "    " + pad_left(name, width) + ": ";
            if (it->second.size() > 0) out += internal::obj2str_one_line(*it->second[0]);
            out += '\n';
        }
        return out;
    }
    out = dgettext("zelv_core", "  包含如下字段：\n");
    if (loose) out += '\n';
    for (auto const& name : rec_->names) out += "    " + pad_left(name, width) + '\n';
    return out;
}

}  // namespace zelv
