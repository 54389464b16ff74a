// Struct fields: borrowed slot values, adopted stores, field order edits and row/block extracts.
#include "handle_access.hpp"

#include <zelvara/zv_core/structure.hpp>

#include <string_view>

using namespace zelv;
using namespace zelv::zvx;

namespace {

using table_t = structure::field_table;

structure* struct_of(const zxArray* a) { return payload_if<structure>(a, ZA_STRUCT); }
structure* private_struct(zxArray* a) { return private_payload<structure>(a, ZA_STRUCT); }

// The value model fills slots that were never stored with a 0x0 double: that counts as empty.
bool is_empty_slot(const std::shared_ptr<za_obj>& p)
{
    if (!p) return true;
    if (p->type() != ZA_DOUBLE) return false;
    if (!p->has_payload()) return true;
    const auto& m = p->payload<matrix<double>>();
    return m.size() == 0 && m.ndims() == 2 && m.rows() == 0 && m.cols() == 0;
}

const std::string* name_at(const structure& s, int k)
{
    if (k < 0 || k >= s.nfields()) return nullptr;
    return &s.fieldnames()[static_cast<std::size_t>(k)];
}

std::shared_ptr<za_obj>* slot_at(structure* s, std::int64_t i, std::string_view name)
{
    if (!s) return nullptr;
    table_t* t = s->find_field_table(name);
    if (!t || i < 0 || i >= t->size()) return nullptr;
    return &(*t)[i];
}

zxArray* borrowed(std::shared_ptr<za_obj>* slot)
{
    return slot && !is_empty_slot(*slot) ? handle(slot->get()) : nullptr;
}

// The slot gets a handle of its own first, so RW writes through it reach no other value.
zxArray* borrowed_rw(std::shared_ptr<za_obj>* slot)
{
    if (!slot || is_empty_slot(*slot)) return nullptr;
    if (slot->use_count() > 1) *slot = std::make_shared<za_obj>(**slot);
    return handle(slot->get());
}

void store(std::shared_ptr<za_obj>* slot, zxArray* v)
{
    if (!slot) return;
    if (v) slot->reset(obj(v));
    else *slot = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), nullptr);
}

std::shared_ptr<za_obj> share(const std::shared_ptr<za_obj>& src) { return std::make_shared<za_obj>(*src); }

// A struct with the fields of s (same order) and the dims given.
structure* same_fields(const structure& s, const std::vector<long>& dims)
{
    auto* out = new structure(dims);
    for (const std::string& n : s.fieldnames()) out->create_field_table(n);
    return out;
}

bool all_below(const std::int64_t* idx, int n, long limit)
{
    for (int k = 0; k < n; ++k)
        if (idx[k] < 0 || idx[k] >= limit) return false;
    return true;
}

long trailing_count(const std::vector<long>& dims, std::size_t from)
{
    long t = 1;
    for (std::size_t k = from; k < dims.size(); ++k) t *= dims[k];
    return t;
}

// Copies slot src_of(r, c, p) into slot r + nr*(c + nc*p) of every field.
template <class Src> zxArray* gather(const structure& s, std::vector<long> dims, long nr, long nc, long np, Src src_of)
{
    std::unique_ptr<structure> out(same_fields(s, dims));
    for (const std::string& n : s.fieldnames()) {
        const table_t& from = *s.get_field_table(n);
        table_t& to = *out->get_field_table(n);
        for (long p = 0; p < np; ++p)
            for (long c = 0; c < nc; ++c)
                for (long r = 0; r < nr; ++r) to[r + nr * (c + nc * p)] = share(from[src_of(r, c, p)]);
    }
    return adopt(ZA_STRUCT, out.release());
}

}  // namespace

extern "C" {

std::int64_t zxGetNumberOfFields(const zxArray* s)
{
    const structure* st = struct_of(s);
    return st ? st->nfields() : -1;
}

const char* zxGetFieldNameByNumber(const zxArray* s, int k)
{
    const structure* st = struct_of(s);
    const std::string* n = st ? name_at(*st, k) : nullptr;
    return n ? n->c_str() : nullptr;
}

int zxGetFieldNumber(const zxArray* s, const char* name)
{
    const structure* st = struct_of(s);
    if (!st) return -1;
    const auto& names = st->fieldnames();
    for (std::size_t k = 0; k < names.size(); ++k)
        if (names[k] == name) return static_cast<int>(k);
    return -1;
}

bool zxIsField(const zxArray* s, const char* name)
{
    const structure* st = struct_of(s);
    return st && st->isfield(name);
}

zxArray* zxGetField(const zxArray* s, std::int64_t i, const char* name)
{
    return borrowed(slot_at(struct_of(s), i, name));
}

const zxArray* zxGetFieldRO(const zxArray* s, std::int64_t i, const char* name) { return zxGetField(s, i, name); }

zxArray* zxGetFieldByNumber(const zxArray* s, std::int64_t i, int k)
{
    structure* st = struct_of(s);
    const std::string* n = st ? name_at(*st, k) : nullptr;
    return n ? borrowed(slot_at(st, i, *n)) : nullptr;
}

const zxArray* zxGetFieldByNumberRO(const zxArray* s, std::int64_t i, int k) { return zxGetFieldByNumber(s, i, k); }

zxArray* zxGetFieldRW(zxArray* s, std::int64_t i, const char* name)
{
    return borrowed_rw(slot_at(private_struct(s), i, name));
}

zxArray* zxGetFieldByNumberRW(zxArray* s, std::int64_t i, int k)
{
    structure* st = private_struct(s);
    const std::string* n = st ? name_at(*st, k) : nullptr;
    return n ? borrowed_rw(slot_at(st, i, *n)) : nullptr;
}

void zxSetField(zxArray* s, std::int64_t i, const char* name, zxArray* v)
{
    store(slot_at(private_struct(s), i, name), v);
}

void zxSetFieldByNumber(zxArray* s, std::int64_t i, int k, zxArray* v)
{
    structure* st = private_struct(s);
    const std::string* n = st ? name_at(*st, k) : nullptr;
    if (n) store(slot_at(st, i, *n), v);
}

void zxAddField(zxArray* s, const char* name)
{
    if (structure* st = private_struct(s)) st->create_field_table(name);
}

void zxAddFieldAt(zxArray* s, std::int64_t pos, const char* name)
{
    if (structure* st = private_struct(s)) st->create_field_table_at(static_cast<long>(pos), name);
}

void zxRenameField(zxArray* s, std::int64_t k, const char* newName)
{
    if (structure* st = private_struct(s)) st->rename_field(static_cast<long>(k), newName);
}

void zxRemoveField(zxArray* s, const char* name)
{
    if (structure* st = private_struct(s)) st->remove_field(name);
}

zxArray* zxCreateStructArray(std::size_t ndim, const std::int64_t* dims, int nfields, const char** names)
{
    std::unique_ptr<structure> st(new structure(std::vector<long>(dims, dims + ndim)));
    for (int k = 0; k < nfields; ++k) st->create_field_table(names[k]);
    return adopt(ZA_STRUCT, st.release());
}

zxArray* zxCreateStructMatrix(std::int64_t m, std::int64_t n, int nfields, const char** names)
{
    const std::int64_t dims[2] = {m, n};
    return zxCreateStructArray(2, dims, nfields, names);
}

zxArray* zxExtractStructRows(const zxArray* s, const std::int64_t* rows, int nrows)
{
    const structure* st = struct_of(s);
    if (!st || nrows < 0) return nullptr;
    const long R = st->rows();
    if (!all_below(rows, nrows, R)) return nullptr;
    std::vector<long> dims = st->dim_vec();
    const long T = trailing_count(dims, 1);
    dims[0] = nrows;
    return gather(*st, dims, nrows, T, 1, [&](long r, long t, long) { return rows[r] + R * t; });
}

zxArray* zxExtractStructSubBlock(const zxArray* s, const std::int64_t* rows, int nrows, const std::int64_t* cols,
                                 int ncols)
{
    const structure* st = struct_of(s);
    if (!st) return nullptr;
    if (!rows && !cols) return zxDuplicateArrayS(s);
    const long R = st->rows();
    const long C = st->cols();
    const long nr = rows ? nrows : R;
    if (nr < 0 || ncols < 0) return nullptr;
    if (rows && !all_below(rows, nrows, R)) return nullptr;
    if (cols ? !all_below(cols, ncols, C) : ncols > C) return nullptr;
    std::vector<long> dims = st->dim_vec();
    dims[0] = nr;
    dims[1] = ncols;
    return gather(*st, dims, nr, ncols, trailing_count(dims, 2), [&](long r, long c, long p) {
        const long row = rows ? rows[r] : r;
        const long col = cols ? cols[c] : c;
        return row + R * (col + C * p);
    });
}

}  // extern "C"
