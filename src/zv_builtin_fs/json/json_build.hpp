#pragma once
// Values of a parsed JSON document, whatever form holds it: nested arrays of one shape and one
// kind of element become one N-d array (numbers, logicals) or nested cells of strings, arrays of
// objects with one set of member names a struct array, any other array a cell per element.
// Doc gives the parts of its items:
//   using item; json_item kind(const item&) (throws for a kind it cannot give);
//   std::size_t count(const item&) (elements or members); const item& element(const item&, i);
//   std::string_view key(const item&, i); const item& member(const item&, i);
//   double number(const item&); std::string_view text(const item&).
// Every step below a container goes one level deeper, as deep as the document nests.
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "json_value.hpp"

namespace zelv::fs {

enum class json_item : std::uint8_t { null, no, yes, number, string, array, object };

template <class Doc> class json_value_builder {
public:
    using item = typename Doc::item;

    explicit json_value_builder(const Doc& doc) : doc_(doc) {}

    std::shared_ptr<za_obj> value(const item& x) const {
        switch (doc_.kind(x)) {
            case json_item::number: return std::make_shared<za_obj>(doc_.number(x));
            case json_item::no: return std::make_shared<za_obj>(false);
            case json_item::yes: return std::make_shared<za_obj>(true);
            case json_item::null: return std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(0, 0));
            case json_item::string: {
                // A char row up to the first NUL.
                std::string_view s = doc_.text(x);
                s = s.substr(0, std::min(s.size(), s.find('\0')));
                if (s.empty()) return std::make_shared<za_obj>("", ZA_CHAR);
                return std::make_shared<za_obj>(s.data(), 1L, static_cast<long>(s.size()));
            }
            case json_item::array:
                if (doc_.count(x) == 0) return std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(0, 0));
                return array(x);
            default: return object(x);
        }
    }

private:
    enum element_kind { kind_boolean, kind_number, kind_string, kind_array, kind_object };

    // From this many records of one array on, the team builds their fields.
    static constexpr long team_records = 1L << 12;

    struct shape {
        int kind = -1;  // of the innermost elements; -1 while none was met
        const item* first_object = nullptr;  // whose member names every object must have
        std::size_t nkeys = 0;
        std::vector<long> dims;
        std::vector<signed char> level_is_array;  // per element depth: -1 unknown
        bool uniform = true;
    };

    element_kind kind_of(const item& x) const {
        switch (doc_.kind(x)) {
            case json_item::no:
            case json_item::yes: return kind_boolean;
            case json_item::null:
            case json_item::number: return kind_number;
            case json_item::string: return kind_string;
            case json_item::array: return kind_array;
            default: return kind_object;
        }
    }

    std::string_view first_key(const shape& s, std::size_t k) const { return doc_.key(*s.first_object, k); }

    // The object's members carry the first object's names, in that order.
    bool same_key_order(const item& object, const shape& s) const {
        if (doc_.count(object) != s.nkeys) return false;
        for (std::size_t k = 0; k < s.nkeys; ++k)
            if (doc_.key(object, k) != first_key(s, k)) return false;
        return true;
    }

    // The position of the member called name, or -1.
    long find_member(const item& object, std::string_view name) const {
        const std::size_t n = doc_.count(object);
        for (std::size_t k = 0; k < n; ++k)
            if (doc_.key(object, k) == name) return static_cast<long>(k);
        return -1;
    }

    // Depth first over a non-empty array; stops at the first sign that the shape is not uniform.
    void analyse(shape& s, const item& array, std::size_t depth) const {
        const long n = static_cast<long>(doc_.count(array));
        if (depth == s.dims.size()) {
            s.dims.push_back(n);
            s.level_is_array.push_back(-1);
        } else if (s.dims[depth] != n) {
            s.uniform = false;
            return;
        }
        for (long i = 0; i < n; ++i) {
            const item& e = doc_.element(array, static_cast<std::size_t>(i));
            const element_kind k = kind_of(e);
            const signed char is_array = k == kind_array;
            // By index: the recursion below grows the vector.
            signed char& arrays_here = s.level_is_array[depth];
            if (arrays_here < 0) arrays_here = is_array;
            if (arrays_here != is_array) {
                s.uniform = false;
                return;
            }
            if (is_array) {
                analyse(s, e, depth + 1);
                if (!s.uniform) return;
                continue;
            }
            if (s.kind < 0) {
                s.kind = k;
                if (k == kind_object) {
                    s.first_object = &e;
                    s.nkeys = doc_.count(e);
                }
            } else if (s.kind != k) {
                s.uniform = false;
                return;
            }
            if (k == kind_object) {
                if (doc_.count(e) != s.nkeys) s.uniform = false;
                if (s.uniform && !same_key_order(e, s))
                    for (std::size_t j = 0; j < s.nkeys; ++j)
                        if (find_member(e, first_key(s, j)) < 0) s.uniform = false;
            }
            if (!s.uniform) return;
        }
    }

    // Visits the innermost elements of a uniform nesting with their linear index; element
    // (i0, i1, ...) lies at i0*s0 + i1*s1 + ...
    template <class Visit>
    void walk(const item& array, std::size_t depth, std::size_t levels, const std::vector<long>& strides, long offset,
              Visit& visit) const {
        const std::size_t n = doc_.count(array);
        long at = offset;
        for (std::size_t i = 0; i < n; ++i) {
            const item& e = doc_.element(array, i);
            if (depth + 1 < levels)
                walk(e, depth + 1, levels, strides, at, visit);
            else
                visit(e, at);
            at += strides[depth];
        }
    }

    // Strings nested over several levels: a cell per array, string scalars innermost.
    std::shared_ptr<za_obj> string_cells(const item& array, std::size_t depth, std::size_t levels) const {
        const std::size_t n = doc_.count(array);
        auto* cells = new cell_array(static_cast<long>(n), 1);
        auto result = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cells);
        auto& data = cells->data();
        for (std::size_t i = 0; i < n; ++i) {
            const item& e = doc_.element(array, i);
            data[static_cast<long>(i)] = depth + 1 < levels ? string_cells(e, depth + 1, levels)
                                                            : std::make_shared<za_obj>(std::string(doc_.text(e)));
        }
        return result;
    }

    std::shared_ptr<za_obj> array(const item& array) const {
        shape s;
        analyse(s, array, 0);
        if (s.kind < 0) s.uniform = false;  // every innermost array empty
        const std::size_t levels = s.dims.size();
        if (!s.uniform) {
            const std::size_t n = doc_.count(array);
            auto* cells = new cell_array(static_cast<long>(n), 1);
            auto result = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cells);
            for (std::size_t i = 0; i < n; ++i) cells->data()[static_cast<long>(i)] = value(doc_.element(array, i));
            return result;
        }
        if (s.kind == kind_string) return string_cells(array, 0, levels);
        if (levels == 1) s.dims.push_back(1);
        std::vector<long> strides(s.dims.size());
        long count = 1;
        for (std::size_t k = 0; k < s.dims.size(); ++k) {
            strides[k] = count;
            count *= s.dims[k];
        }
        if (s.kind == kind_number) {
            // Written straight into the elements; a null is NaN here.
            auto* m = new matrix<double>(matrix<double>::for_overwrite(s.dims));
            auto result = std::make_shared<za_obj>(ZA_DOUBLE, m);
            double* out = m->data();
            auto visit = [&](const item& x, long at) {
                out[at] = doc_.kind(x) == json_item::null ? std::nan("") : doc_.number(x);
            };
            walk(array, 0, levels, strides, 0, visit);
            return result;
        }
        if (s.kind == kind_boolean) {
            auto* m = new matrix<bool>(matrix<bool>::for_overwrite(s.dims));
            auto result = std::make_shared<za_obj>(ZA_LOGICAL, m);
            bool* out = m->data();
            auto visit = [&](const item& x, long at) { out[at] = doc_.kind(x) == json_item::yes; };
            walk(array, 0, levels, strides, 0, visit);
            return result;
        }
        return records(array, s, levels, strides, count);
    }

    // Objects with one set of member names: a struct array, one field per name.
    std::shared_ptr<za_obj> records(const item& array, const shape& s, std::size_t levels,
                                    const std::vector<long>& strides, long count) const {
        auto* st = new structure(s.dims);
        auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), st);
        std::vector<std::shared_ptr<za_obj>*> slots;
        for (std::size_t k = 0; k < s.nkeys; ++k) {
            const std::string name = json_key_to_field_name(std::string(first_key(s, k)));
            structure::field_table* t = st->get_field_table(name);
            slots.push_back((t ? t : st->create_field_table(name))->data());
        }
        // Members in the first object's order are taken in turn, without a search by name.
        auto fill = [&](const item& x, long at) {
            if (same_key_order(x, s)) {
                for (std::size_t k = 0; k < s.nkeys; ++k) slots[k][at] = value(doc_.member(x, k));
                return;
            }
            for (std::size_t k = 0; k < s.nkeys; ++k)
                slots[k][at] = value(doc_.member(x, static_cast<std::size_t>(find_member(x, first_key(s, k)))));
        };
        const int team = count >= team_records && !omp_in_parallel() ? omp_get_max_threads() : 1;
        if (team <= 1) {
            walk(array, 0, levels, strides, 0, fill);
            return result;
        }
        // Many records: listed with their places, then filled by the team, a block of them per
        // thread. A failure drops the result; the first block's failure is the one met first.
        std::vector<std::pair<const item*, long>> list;
        list.reserve(static_cast<std::size_t>(count));
        auto add = [&list](const item& x, long at) { list.emplace_back(&x, at); };
        walk(array, 0, levels, strides, 0, add);
        std::vector<std::exception_ptr> failure(static_cast<std::size_t>(team));
        const long n = static_cast<long>(list.size());
#pragma omp parallel num_threads(team)
        {
            const long t = omp_get_thread_num(), parts = omp_get_num_threads();
            const long first = n / parts * t + std::min(t, n % parts);
            const long last = n / parts * (t + 1) + std::min(t + 1, n % parts);
            try {
                for (long i = first; i < last; ++i) {
                    const auto& [record, at] = list[static_cast<std::size_t>(i)];
                    fill(*record, at);
                }
            } catch (...) {
                failure[static_cast<std::size_t>(t)] = std::current_exception();
            }
        }
        for (const std::exception_ptr& f : failure)
            if (f) std::rethrow_exception(f);
        return result;
    }

    std::shared_ptr<za_obj> object(const item& x) const {
        auto* st = new structure(1, 1);
        auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), st);
        const std::size_t n = doc_.count(x);
        for (std::size_t k = 0; k < n; ++k) {
            const std::string name = json_key_to_field_name(std::string(doc_.key(x, k)));
            structure::field_table* t = st->get_field_table(name);
            if (!t) t = st->create_field_table(name);
            (*t)[0] = value(doc_.member(x, k));
        }
        return result;
    }

    const Doc& doc_;
};

}  // namespace zelv::fs
