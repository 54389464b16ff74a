/*
 * Builds cell values for callbacks: a copy of an invocation cell with extra fields in its event
 * structure, and a row of texts. The inputs are left unchanged, and results are returned as shared
 * constant values.
 */
#include "objects/event_data.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::graph {

std::shared_ptr<const za_obj> withEventFields(const std::shared_ptr<const za_obj>& invocation, const EventFields& fields) {
    if (!invocation || invocation->type() != ZA_CELL || !invocation->has_payload()) return nullptr;
    const auto& cell = invocation->payload<cell_array>();
    // The event structure is the third element, so a shorter cell has none and gives null.
    if (cell.size() < 3) return nullptr;
    std::vector<std::shared_ptr<const za_obj>> elements = cell.as_std_vector_c();
    const std::shared_ptr<const za_obj>& event = elements[2];
    if (!event || event->type() != ZA_STRUCT || !event->has_payload()) return nullptr;
    // Fields are set on a copy, which keeps the caller's event as it was. The reference event
    // points into elements, so it must be read before elements[2] is replaced.
    auto* data = new structure(event->payload<structure>());
    for (const auto& [name, value] : fields) data->set_field(name, value, true);
    elements[2] = std::make_shared<const za_obj>(static_cast<int>(ZA_STRUCT), data);
    std::vector<std::shared_ptr<za_obj>> owned;
    owned.reserve(elements.size());
    // The cell constructor takes pointers to non-const values, hence the cast; the elements are
    // not modified here.
    for (const auto& e : elements) owned.push_back(std::const_pointer_cast<za_obj>(e));
    auto* copy = new cell_array(cell.dim_vec(), std::move(owned));
    return std::make_shared<const za_obj>(static_cast<int>(ZA_CELL), copy);
}

std::shared_ptr<const za_obj> textCellRow(const std::vector<std::string>& texts) {
    std::vector<std::shared_ptr<za_obj>> elements;
    for (const std::string& t : texts) elements.push_back(std::make_shared<za_obj>(t));
    // One row with a column per text; an empty list gives a 1-by-0 cell.
    auto* cell = new cell_array(std::vector<long>{1, static_cast<long>(texts.size())}, std::move(elements));
    return std::make_shared<const za_obj>(static_cast<int>(ZA_CELL), cell);
}

}  // namespace zelv::graph
