#include <zelvara/ZxViewBase/workspace_variable.hpp>

#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::workspace::variable {

namespace {

// Extension-API handles are values of the language allocated one by one.
std::int32_t type_code(const zxArray* a)
{
    return a ? static_cast<std::int32_t>(reinterpret_cast<const zelv::za_obj*>(a)->type()) : 0;
}

}  // namespace

ZvxVariable::ZvxVariable(const QString& name, zxArray* value) : m_name(name), m_value(value), m_type(type_code(value)) {}

ZvxVariable::~ZvxVariable()
{
    if (m_value) zxDestroyArray(m_value);
}

std::shared_ptr<ZvxVariable> ZvxVariable::DuplicateFromWorkspace(const QString& name, const zxArray* value)
{
    return std::make_shared<ZvxVariable>(name, value ? zxDuplicateArrayS(value) : nullptr);
}

std::shared_ptr<ZvxVariable> ZvxVariable::CreateFromImport(const QString& name, zxArray* value)
{
    return std::make_shared<ZvxVariable>(name, value);
}

}  // namespace zelv::workspace::variable
