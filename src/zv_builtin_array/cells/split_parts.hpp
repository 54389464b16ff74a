#pragma once
// Parts of an array as new values of its own kind, for the builtins that split an array into
// cells (num2cell, mat2cell): A's element arrays seen contiguously, and a maker of new values of
// A's type whose element arrays the caller fills.
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "../index/dense_types.hpp"
#include "../shape/element_kinds.hpp"

namespace zelv::internal::split {

using shape::copy_elem;
using shape::copy_run;

// Calls f(from, make) for a dense, string, cell, struct or time value: `from` holds A's element
// arrays in column-major order (one per field for a struct, one otherwise); make(dims, to) gives a
// new value of A's type and attributes with those dims and puts its element arrays into `to`.
// False for any other kind.
template <class F>
bool with_split_kind(const za_obj& a, F&& f) {
    const int t = a.type();
    auto dense = [&](auto tag) {
        using T = typename decltype(tag)::type;
        const matrix<T> src = a.payload<matrix<T>>().contiguous();
        const std::vector<const T*> from{src.data()};
        f(from, [t](const std::vector<long>& dims, std::vector<T*>& to) {
            auto* m = new matrix<T>(dims);
            auto v = std::make_shared<za_obj>(t, m);
            to.assign(1, m->data());
            return v;
        });
    };
    // Time arrays: the element matrix plus the display attributes every part carries.
    auto timed = [&](const auto& payload, auto&& dress) {
        using P = std::remove_cvref_t<decltype(payload)>;
        using T = typename std::remove_cvref_t<decltype(payload.data())>::value_type;
        const matrix<T> src = payload.data().contiguous();
        const std::vector<const T*> from{src.data()};
        f(from, [t, &dress](const std::vector<long>& dims, std::vector<T*>& to) {
            auto* p = new P(dims);
            auto v = std::make_shared<za_obj>(t, p);
            dress(*p);
            to.assign(1, p->data().data());
            return v;
        });
    };
    if (with_dense_type(t, dense)) return true;
    switch (t) {
    case ZA_STRING: dense(type_tag<std::string>{}); return true;
    case ZA_CELL: {
        const auto src = a.payload<cell_array>().data().contiguous();
        const std::vector<const std::shared_ptr<za_obj>*> from{src.data()};
        f(from, [](const std::vector<long>& dims, std::vector<std::shared_ptr<za_obj>*>& to) {
            auto* c = new cell_array(dims);
            auto v = std::make_shared<za_obj>(ZA_CELL, c);
            to.assign(1, c->data().data());
            return v;
        });
        return true;
    }
    case ZA_STRUCT: {
        const structure& s = a.payload<structure>();
        std::vector<structure::field_table> tables;
        std::vector<const std::shared_ptr<za_obj>*> from;
        for (const std::string& name : s.fieldnames()) tables.push_back(s.get_field_table(name)->contiguous());
        for (const auto& table : tables) from.push_back(table.data());
        f(from, [&s](const std::vector<long>& dims, std::vector<std::shared_ptr<za_obj>*>& to) {
            auto* p = new structure(dims);
            auto v = std::make_shared<za_obj>(ZA_STRUCT, p);
            to.clear();
            for (const std::string& name : s.fieldnames()) to.push_back(p->create_field_table(name)->data());
            return v;
        });
        return true;
    }
    case ZA_DATETIME: {
        const datetime& d = a.payload<datetime>();
        icu::UnicodeString zone;
        std::string zone_id, format;
        display_zone(d).getID(zone).toUTF8String(zone_id);
        display_pattern(d).toUTF8String(format);
        timed(d, [&](datetime& p) {
            p.set_timezone(zone_id);
            p.set_format(format);
        });
        return true;
    }
    case ZA_DURATION: {
        const duration& d = a.payload<duration>();
        timed(d, [&](duration& p) { p.set_format(d.get_format()); });
        return true;
    }
    case ZA_CALENDAR_DURATION: {
        const calendar_duration& d = a.payload<calendar_duration>();
        timed(d, [&](calendar_duration& p) { p.set_format(d.get_format()); });
        return true;
    }
    default: return false;
    }
}

// Copies the r x c block at (row0, col0) of each source array (rows rows) into each target.
template <class T>
void copy_block(const std::vector<const T*>& from, const std::vector<T*>& to, long rows, long row0, long col0,
                long r, long c) {
    for (std::size_t f = 0; f < from.size(); ++f)
        for (long t = 0; t < c; ++t) {
            T* d = to[f] + t * r;
            const T* s = from[f] + row0 + (col0 + t) * rows;
            // Short plain runs copied inline: a library call per column costs more than the copy.
            if constexpr (std::is_trivially_copyable_v<T>) {
                if (r <= 16) {
                    for (long l = 0; l < r; ++l) d[l] = s[l];
                    continue;
                }
            }
            copy_run(d, s, r);
        }
}

}  // namespace zelv::internal::split
