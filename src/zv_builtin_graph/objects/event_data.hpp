#pragma once
// The event data of window callbacks: fields added to the event struct of an invocation cell.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::graph {

using EventFields = std::vector<std::pair<std::string, std::shared_ptr<const za_obj>>>;

// A copy of the invocation cell {f; source; event; ...} whose event struct also holds the fields;
// null when the value is no cell of at least three elements or its third is no struct.
std::shared_ptr<const za_obj> withEventFields(const std::shared_ptr<const za_obj>& invocation, const EventFields& fields);

// A 1-by-n cell of texts (1-by-0 when empty).
std::shared_ptr<const za_obj> textCellRow(const std::vector<std::string>& texts);

}  // namespace zelv::graph
