// Kernel round trips and display listing shared by the two object payloads.
#include "objects/class_update.hpp"

#include <libintl.h>

#include <algorithm>
#include <stdexcept>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "format_text.hpp"

namespace zelv::internal {

void throw_class_kind_changed(const char* msgid, const object_meta& m)
{
    throw std::runtime_error(format_text(dgettext("zelv_core", msgid), m.fullname().c_str()));
}

void request_class_update(std::shared_ptr<object_meta>& m)
{
    // The name is copied: the handler may replace the metadata that owns it.
    const std::string fullname = m->fullname();
    update_class_meta_record rec{fullname.c_str(), &m};
    global::F2KQuery_fwd("update_class_meta", &rec);
}

bool call_property_getter(const za_obj* value, std::shared_ptr<object_method> getter, std::shared_ptr<za_obj>& result)
{
    result.reset();
    call_prop_getter_record rec{value, &getter, &result};
    global::F2KQuery_fwd("call_prop_getter_za_obj", &rec);
    return result && result->type() != ZA_ERROR;
}

std::string property_listing(const std::vector<std::pair<std::string, std::shared_ptr<const za_obj>>>& listed,
                             bool scalar, bool loose)
{
    const char* none = dgettext("zelv_core", "  （对象不含任何公共属性）\n");
    if (listed.empty()) return none;
    unsigned long w = 0;
    for (const auto& e : listed) w = std::max(w, display_width(e.first));
    if (w == 0) return none;
    const int width = static_cast<int>(w);
    std::string out;
    if (scalar) {
        for (const auto& [name, value] : listed) {
            out += format_text("    %*s: ", width, name.c_str());
            if (value) out += obj2str_one_line(*value);
            out += '\n';
        }
        return out;
    }
    out = dgettext("zelv_core", "  包含如下属性：\n");
    if (loose) out += '\n';
    for (const auto& e : listed) out += format_text("    %*s\n", width, e.first.c_str());
    return out;
}

}  // namespace zelv::internal
