// Categorical arrays: element codes, the category list and its edits, element texts.
#include "handle_access.hpp"

#include <zelvara/zv_core/categorical.hpp>

using namespace zelv;
using namespace zelv::zvx;

namespace {

const char* const k_undefined = "<undefined>";

categorical* cat_of(const zxArray* a) { return payload_if<categorical>(a, ZA_CATEGORICAL); }
categorical* private_cat(zxArray* a) { return private_payload<categorical>(a, ZA_CATEGORICAL); }

// Codes readable in column-major order: a view is first replaced by a compact copy.
categorical* compact_cat(const zxArray* a)
{
    categorical* c = cat_of(a);
    // The const handle is written to here, but only the storage layout changes: the compact copy
    // holds the same codes.
    if (c && !c->codes_.is_contiguous()) c = private_cat(const_cast<zxArray*>(a));
    return c;
}

}  // namespace

extern "C" {

// Element codes for reading, or null when the array is not categorical. The call may replace the
// payload of a view, so fetch the pointer again instead of keeping one from before.
std::int64_t* zxGetCategoricalRO(const zxArray* a)
{
    categorical* c = compact_cat(a);
    return c ? c->codes_.data() : nullptr;
}

// Element codes for writing, taken from the payload that private_cat returns. Codes are stored as
// the caller writes them; one outside 1 to the category count shows as "<undefined>".
std::int64_t* zxGetCategoricalRW(zxArray* a)
{
    categorical* c = private_cat(a);
    return c ? c->codes_.data() : nullptr;
}

// The count of categories; -1 marks an array that is not categorical, so that 0 can mean an empty
// list.
std::int64_t zxGetCategoricalCategoryNum(const zxArray* a)
{
    const categorical* c = cat_of(a);
    return c ? c->category_count_ : -1;
}

std::int64_t zxGetCategoricalCategoryName(const zxArray* a, std::int64_t code, char* buf, std::int64_t len)
{
    const categorical* c = cat_of(a);
    if (!c) return -1;
    // Code 0 is accepted as well: with 3 categories, 0 to 3 index the name list and 4 gives -2.
    if (code < 0 || code > c->category_count_) return -2;
    return copy_text(c->category_names_[static_cast<std::size_t>(code)], buf, len);
}

// Here -2 stands for an array that is not categorical, where the name and display getters return
// -1.
std::int64_t zxGetCategoricalCategoryCode(const zxArray* a, const char* name)
{
    const categorical* c = cat_of(a);
    return c ? c->get_code(name) : -2;
}

std::int64_t zxGetCategoricalDisplayString(const zxArray* a, std::int64_t i, char* buf, std::int64_t len)
{
    const categorical* c = compact_cat(a);
    if (!c) return -1;
    // The index is zero-based and counts in column-major order; out of range gives -2.
    if (i < 0 || i >= c->codes_.size()) return -2;
    const long code = c->codes_.data()[i];
    // With 3 categories, code 2 gives the name at index 2, while 0 and 4 both give "<undefined>".
    if (code < 1 || code > c->category_count_) return copy_text(k_undefined, buf, len);
    return copy_text(c->category_names_[static_cast<std::size_t>(code)], buf, len);
}

bool zxIsCategoricalOrdinal(const zxArray* a)
{
    const categorical* c = cat_of(a);
    return c && c->is_ordinal_;
}

bool zxIsCategoricalProtected(const zxArray* a)
{
    const categorical* c = cat_of(a);
    return c && c->is_protected_;
}

// Sums two flags: 1 for ordinal and 2 for protected, so 3 means both; -1 means not categorical.
int zxGetCategoricalType(const zxArray* a)
{
    const categorical* c = cat_of(a);
    return c ? (c->is_ordinal_ ? 1 : 0) + (c->is_protected_ ? 2 : 0) : -1;
}

void zxSetCategoricalCategoryNames(zxArray* a, std::int64_t n, const char** names)
{
    categorical* c = private_cat(a);
    if (!c) return;
    // Empty names are left out, so "a", "", "b" with n = 3 gives two categories. The first
    // character of each of the n names is read, so none may be null.
    std::vector<std::string> list;
    for (std::int64_t k = 0; k < n; ++k)
        if (names[k][0] != '\0') list.emplace_back(names[k]);
    c->set_category_names(list, true);
}

std::int64_t zxAddCategoryName(zxArray* a, const char* name)
{
    categorical* c = private_cat(a);
    return c ? c->add_category_name(name) : -2;
}

void zxRenameCategoryByName(zxArray* a, const char* oldName, const char* newName)
{
    // The std::string conversions pick the overload that finds the category by name; the function
    // below picks the one by code with a long.
    if (categorical* c = private_cat(a)) c->rename_category(std::string(oldName), std::string(newName));
}

void zxRenameCategoryByCode(zxArray* a, std::int64_t code, const char* newName)
{
    if (categorical* c = private_cat(a)) c->rename_category(static_cast<long>(code), std::string(newName));
}

void zxRemoveCategoryNameByName(zxArray* a, const char* name)
{
    if (categorical* c = private_cat(a)) c->remove_category_name(std::string(name), true);
}

void zxRemoveCategoryNameByCode(zxArray* a, std::int64_t code)
{
    if (categorical* c = private_cat(a)) c->remove_category_name(static_cast<long>(code), true);
}

void zxReorderCategoryNames(zxArray* a)
{
    if (categorical* c = private_cat(a)) c->reorder_category_names();
}

zxArray* zxCreateCategoricalArray(std::size_t ndim, const std::int64_t* dims, int type)
{
    // One dimension {5} becomes 5 x 1, and ndim 0 gives 1 x 1.
    std::vector<long> d(dims, dims + ndim);
    while (d.size() < 2) d.push_back(1);
    // Negative extents count as zero, so {-3, 4} makes an empty 0 x 4 array.
    for (long& x : d) x = std::max(x, 0L);
    return adopt(ZA_CATEGORICAL, new categorical(d, true, nullptr, type));
}

zxArray* zxCreateCategoricalMatrix(std::int64_t m, std::int64_t n, int type)
{
    const std::int64_t dims[2] = {m, n};
    return zxCreateCategoricalArray(2, dims, type);
}

}  // extern "C"
