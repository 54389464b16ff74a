// Roots own what they hold and never what the workspace still holds; the default range, shape and
// identity rules of variable objects.
#include <zelvara/ZxViewBase/workspace_variable.hpp>
#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using zelv::workspace::variable::BaseVariable;
using zelv::workspace::variable::ZvxVariable;

namespace {

// The live count is taken for this type alone, so native objects of other types do not disturb it.
constexpr std::int32_t kProbeType = 7101;

zxArray* as_array(zelv::za_obj* v) { return reinterpret_cast<zxArray*>(v); }

long live_probes() { return zelv::internal::live_extern_objects({kProbeType}); }

// A native object whose lifetime the test can count.
zxArray* new_probe() { return as_array(new zelv::za_obj(new zelv::extern_obj_base(kProbeType))); }

// Builds a handle object of a class "H" with one property "a" that defaults to 1.0. The caller
// owns the returned array and has to destroy it.
zxArray* new_handle()
{
    auto meta = std::make_shared<zelv::object_meta>(1, "H");
    meta->handle_type(true);
    std::string reason;
    auto p = std::make_shared<zelv::object_property>("a", 1);
    p->default_value(std::make_shared<zelv::za_obj>(1.0));
    // EXPECT rather than ASSERT, because the fatal form returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(meta->define_property(p, reason)) << reason;
    return as_array(new zelv::za_obj(zelv::ZA_HANDLE, new zelv::handle(meta)));
}

// A variable of given dims; rows and columns are the first two.
class Shaped : public BaseVariable {
public:
    Shaped(std::vector<std::int64_t> dims, std::shared_ptr<ZvxVariable> root = nullptr, QString fullName = {})
        : BaseVariable(std::move(root)), dims_(std::move(dims))
    {
        m_fullName = fullName;
        // dims_ is already initialised when the body runs, and virtual calls made here resolve to
        // the overrides of this class. Dimensions {5, 4} give "5x4".
        m_dimensionValue = QStringLiteral("%1x%2").arg(GetRowCount()).arg(GetColumnCount());
    }
    std::vector<std::int64_t> GetDims() const override { return dims_; }
    // Missing dimensions count as zero, so an empty list reads as 0 by 0 instead of being indexed
    // out of range.
    std::int64_t GetRowCount() const override { return dims_.empty() ? 0 : dims_[0]; }
    std::int64_t GetColumnCount() const override { return dims_.size() < 2 ? 0 : dims_[1]; }

private:
    std::vector<std::int64_t> dims_;
};

}  // namespace

TEST(WorkspaceRoot, DuplicateSharesThePayloadAndLeavesTheWorkspaceValueAlone)
{
    zxArray* given = zxCreateDoubleMatrix(2, 3, 0);
    // Element 5 is the last of the 2 by 3 matrix; its value serves as the marker that the data is
    // still intact after the root has gone.
    zxGetPr(given)[5] = 42.0;
    auto root = ZvxVariable::DuplicateFromWorkspace("m", given);
    // The root has an array header of its own, while the data pointer is the same as the
    // workspace's: the numbers are shared, not copied.
    EXPECT_NE(root->GetZaObj(), given);
    EXPECT_EQ(root->GetVariable(), root->GetZaObj());
    EXPECT_EQ(zxGetPr(root->GetZaObj()), zxGetPr(given));
    EXPECT_EQ(root->GetType(), zelv::ZA_DOUBLE);
    EXPECT_EQ(root->GetName(), "m");
    // Releasing the root comes before the next read on purpose: had the root freed the shared
    // data, the marker would be lost. The given array still belongs to the test, which destroys it
    // afterwards.
    root.reset();
    EXPECT_EQ(zxGetPr(given)[5], 42.0);
    zxDestroyArray(given);
}

TEST(WorkspaceRoot, HandlesAndNativeObjectsAreSharedNotBorrowed)
{
    zxArray* h = new_handle();
    auto hroot = ZvxVariable::DuplicateFromWorkspace("h", h);
    EXPECT_EQ(hroot->GetType(), zelv::ZA_HANDLE);
    // Both arrays refer to one handle object, so this compares identity and not property values.
    EXPECT_TRUE(zxIsEqualHandle(hroot->GetZaObj(), h));
    hroot.reset();
    // Dropping the root gives up its share only; the handle object stays valid for the workspace.
    EXPECT_TRUE(zxIsValidHandle(h));
    zxDestroyArray(h);

    // The workspace clears the variable while the GUI still shows it: the root keeps the object.
    const long before = live_probes();
    zxArray* e = new_probe();
    auto eroot = ZvxVariable::DuplicateFromWorkspace("e", e);
    EXPECT_EQ(eroot->GetType(), zelv::ZA_EXTERN);
    // The workspace side goes first this time. The count then stays at one above the start: the
    // object was neither destroyed with the first array nor copied for the root.
    zxDestroyArray(e);
    EXPECT_EQ(live_probes(), before + 1);
    EXPECT_TRUE(zxIsExtern(eroot->GetZaObj()));
    // The root held the last share, so the object dies here and the count returns to its starting
    // value.
    eroot.reset();
    EXPECT_EQ(live_probes(), before);
}

TEST(WorkspaceRoot, ImportTakesItsArrayOverAndRootsCompareByName)
{
    const long before = live_probes();
    // The import takes ownership of the array, so the test keeps no pointer and must not destroy
    // it. Contrast DuplicateFromWorkspace, where the given array remains the caller's.
    auto imported = ZvxVariable::CreateFromImport("x", new_probe());
    EXPECT_EQ(live_probes(), before + 1);
    imported.reset();
    EXPECT_EQ(live_probes(), before);

    auto a = ZvxVariable::CreateFromImport("v", zxCreateDoubleMatrix(1, 1, 0));
    // A different size from the 1 by 1 matrix above, which shows that equality looks at the name
    // and ignores the contents.
    auto b = ZvxVariable::CreateFromImport("v", zxCreateDoubleMatrix(4, 4, 0));
    auto c = ZvxVariable::CreateFromImport("w", zxCreateDoubleMatrix(1, 1, 0));
    EXPECT_TRUE(*a == *b);
    EXPECT_FALSE(*a == *c);
}

TEST(VariableDefaults, RangesAgainstFiveRowsAndFourColumns)
{
    // Five rows and four columns, so the valid indices are 0 to 4 and 0 to 3.
    const Shaped v({5, 4});
    struct Clamp {
        int first, last, want_first, want_last;
        bool rows;
    };
    // Each end is pulled to the nearest valid index: rows -3..9 become 0..4 and columns -1..4
    // become 0..3. Ranges already inside, such as 1..3, stay as they are.
    for (const Clamp& c : {Clamp{-3, 9, 0, 4, true}, Clamp{1, 3, 1, 3, true}, Clamp{-1, 4, 0, 3, false},
                           Clamp{2, 2, 2, 2, false}}) {
        int first = c.first, last = c.last;
        if (c.rows)
            v.checkAndAdjustRowRange(first, last);
        else
            v.checkAndAdjustColumnRange(first, last);
        EXPECT_EQ(first, c.want_first) << c.first << ".." << c.last << (c.rows ? " rows" : " columns");
        EXPECT_EQ(last, c.want_last) << c.first << ".." << c.last << (c.rows ? " rows" : " columns");
    }

    struct Block {
        int r0, c0, r1, c1;
        bool want;
    };
    // The block must start on an existing cell and must not run backwards, but its end may
    // overshoot: (4,3) to (9,9) has data since its first cell is the last one of the matrix.
    // Starting at row 5, column 4 or row -1 is refused, as is row 2 to row 1.
    for (const Block& b : {Block{0, 0, 4, 3, true}, Block{5, 0, 5, 0, false}, Block{2, 0, 1, 0, false},
                           Block{0, 4, 0, 4, false}, Block{4, 3, 9, 9, true}, Block{-1, 0, 2, 2, false},
                           Block{0, 2, 0, 1, false}})
        EXPECT_EQ(v.HasData(b.r0, b.c0, b.r1, b.c1), b.want) << b.r0 << "," << b.c0 << " to " << b.r1 << "," << b.c1;

    EXPECT_TRUE(v.HasDataInRowRange(4, 4));
    EXPECT_FALSE(v.HasDataInRowRange(5, 5));
    // A negative start is refused outright here, although rows 0 to 2 exist; unlike the adjusting
    // functions, nothing is clamped.
    EXPECT_FALSE(v.HasDataInRowRange(-1, 2));
    EXPECT_FALSE(v.HasDataInRowRange(3, 2));
    EXPECT_TRUE(v.HasDataInColumnRange(3, 3));
    EXPECT_FALSE(v.HasDataInColumnRange(4, 4));
}

TEST(VariableDefaults, InsertAndDeleteNeedAMatrixWithRowsOrColumns)
{
    struct Case {
        std::vector<std::int64_t> dims;
        bool insert, remove;
    };
    // Inserting needs two dimensions with at least one of them non-zero, so 0x3 and 1x0 qualify
    // and 0x0 does not. Deleting needs both to be non-zero. Three dimensions rule out both.
    for (const Case& c : {Case{{0, 0}, false, false}, Case{{0, 3}, true, false}, Case{{1, 0}, true, false},
                          Case{{1, 1}, true, true}, Case{{2, 3, 4}, false, false}}) {
        const Shaped v(c.dims);
        // The message reads the first two dimensions, so every case in the table must list at
        // least two.
        EXPECT_EQ(v.CanInsert(), c.insert) << c.dims.size() << " dims, " << c.dims[0] << "x" << c.dims[1];
        EXPECT_EQ(v.CanDelete(), c.remove) << c.dims.size() << " dims, " << c.dims[0] << "x" << c.dims[1];
    }
}

TEST(VariableDefaults, MembersShareARootButNotAFullName)
{
    auto root = ZvxVariable::CreateFromImport("s", zxCreateDoubleMatrix(1, 1, 0));
    // A separate root object with the same name as the first, used to show that roots are matched
    // by name and not by address.
    auto same_name = ZvxVariable::CreateFromImport("s", zxCreateDoubleMatrix(1, 1, 0));
    auto other = ZvxVariable::CreateFromImport("t", zxCreateDoubleMatrix(1, 1, 0));
    auto whole = std::make_shared<Shaped>(std::vector<std::int64_t>{1, 1}, root, "s");
    auto field = std::make_shared<Shaped>(std::vector<std::int64_t>{1, 1}, root, "s.a");
    auto twin = std::make_shared<Shaped>(std::vector<std::int64_t>{1, 1}, same_name, "s.b");
    auto stranger = std::make_shared<Shaped>(std::vector<std::int64_t>{1, 1}, other, "t.a");
    auto rootless = std::make_shared<Shaped>(std::vector<std::int64_t>{1, 1}, nullptr, "s.c");

    // An equal full name means the same variable, which is not counted as a member of itself.
    EXPECT_FALSE(whole->IsMemberOf(whole));
    EXPECT_TRUE(field->IsMemberOf(whole));
    // The relation does not look at which side is nested: the whole "s" counts as a member of
    // "s.b", because the root names match and the full names differ.
    EXPECT_TRUE(whole->IsMemberOf(twin));
    EXPECT_FALSE(field->IsMemberOf(stranger));
    // Without a root there is nothing to match, so the answer is false in both directions, even
    // though "s.c" looks like a field of "s".
    EXPECT_FALSE(field->IsMemberOf(rootless));
    EXPECT_FALSE(rootless->IsMemberOf(field));
    EXPECT_FALSE(field->IsMemberOf(nullptr));

    const Shaped m({5, 4});
    // With nothing overridden, the display text is the dimension text that the constructor
    // composed.
    EXPECT_EQ(m.GetDisplay(), m.GetDimensionValue());
    EXPECT_EQ(m.GetDisplay(), "5x4");
    EXPECT_EQ(m.GetEditFlag(0, 0), 0);
    EXPECT_FALSE(m.CanEidtInplace());
}
