#pragma once
// Roots of the workspace variable trees and the operations every variable object shares.
//
// A ZvxVariable holds one workspace variable: its name and its value as an extension-API array.
// It owns that array: values taken from the workspace are payload-sharing duplicates, so clearing
// the variable on the interpreter thread never leaves the GUI holding a freed array.
#include <zelvara/zvx/zvx.hpp>

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace zelv::workspace::variable {

class ZvxVariable : public std::enable_shared_from_this<ZvxVariable> {
public:
    // Takes the array over; it is destroyed with this object.
    ZvxVariable(const QString& name, zxArray* value);
    ~ZvxVariable();
    ZvxVariable(const ZvxVariable&) = delete;
    ZvxVariable& operator=(const ZvxVariable&) = delete;

    // A duplicate sharing the workspace value's payload (a handle stays the same handle); the
    // given array stays the caller's.
    static std::shared_ptr<ZvxVariable> DuplicateFromWorkspace(const QString& name, const zxArray* value);
    // An imported value the caller made: the root takes it over.
    static std::shared_ptr<ZvxVariable> CreateFromImport(const QString& name, zxArray* value);

    QString GetName() const { return m_name; }
    zxArray* GetZaObj() const { return m_value; }
    zxArray* GetVariable() const { return m_value; }
    std::int32_t GetType() const { return m_type; }

    // Roots are the same variable when their names match; values are not compared.
    bool operator==(const ZvxVariable& other) const { return m_name == other.m_name; }

private:
    QString m_name;
    zxArray* m_value;
    std::int32_t m_type;
};

// One shown variable or member. Rows and columns are 0-based 32-bit indices; counts are 64-bit.
class BaseVariable {
public:
    explicit BaseVariable(std::shared_ptr<ZvxVariable> root) : m_root(std::move(root)) {}
    virtual ~BaseVariable() = default;

    const std::shared_ptr<ZvxVariable>& GetRoot() const { return m_root; }
    QString GetFullName() const { return m_fullName; }
    QString GetDimensionValue() const { return m_dimensionValue; }

    virtual std::vector<std::int64_t> GetDims() const = 0;
    virtual std::int64_t GetRowCount() const = 0;
    virtual std::int64_t GetColumnCount() const = 0;

    virtual QString GetDisplay() const { return GetDimensionValue(); }
    virtual int GetEditFlag(int /*row*/, int /*column*/) const { return 0; }
    virtual bool CanEidtInplace() const { return false; }
    // True for another entry of the same root variable.
    virtual bool IsMemberOf(const std::shared_ptr<BaseVariable>& other) const
    {
        return other && m_root && other->m_root && *m_root == *other->m_root && GetFullName() != other->GetFullName();
    }

    virtual bool HasData(int firstRow, int firstColumn, int lastRow, int lastColumn) const
    {
        return startsInside(firstRow, lastRow, GetRowCount()) && startsInside(firstColumn, lastColumn, GetColumnCount());
    }
    virtual bool HasDataInRowRange(int first, int last) const { return startsInside(first, last, GetRowCount()); }
    virtual bool HasDataInColumnRange(int first, int last) const { return startsInside(first, last, GetColumnCount()); }
    // Rows or columns can be inserted into a matrix that is not empty in both directions, and
    // deleted from one that has both; arrays of three or more dimensions allow neither.
    virtual bool CanInsert() const { return GetDims().size() <= 2 && (GetRowCount() > 0 || GetColumnCount() > 0); }
    virtual bool CanDelete() const { return GetDims().size() <= 2 && GetRowCount() > 0 && GetColumnCount() > 0; }
    // Clamps a range to the rows (columns) that exist.
    virtual void checkAndAdjustRowRange(int& first, int& last) const { clampRange(first, last, GetRowCount()); }
    virtual void checkAndAdjustColumnRange(int& first, int& last) const { clampRange(first, last, GetColumnCount()); }

protected:
    std::shared_ptr<ZvxVariable> m_root;
    QString m_fullName;
    QString m_dimensionValue;

private:
    // Whether [first, last] starts inside 0..count-1 and is not reversed.
    static bool startsInside(int first, int last, std::int64_t count)
    {
        return first >= 0 && last >= first && first < count;
    }
    static void clampRange(int& first, int& last, std::int64_t count)
    {
        if (first < 0) first = 0;
        if (last >= count) last = static_cast<int>(count - 1);
    }
};

}  // namespace zelv::workspace::variable
