/*
 * Turns a callback cell into a ready call and runs it. makeEventData places the source object and
 * the event between the function handle and the user's own arguments, and invokeCallback hands
 * that list to feval. Cells are expected to pass isCallbackCell first, since makeEventData reads
 * the payload without checking the type.
 */
#include "objects/callbacks.hpp"

#include <exception>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/graph_message.hpp"
#include "objects/graphics_base.hpp"

namespace zelv::graph {

namespace {

// Describes the source by handles and names, as a snapshot: later changes to the object do not
// reach the struct.
std::shared_ptr<za_obj> sourceStruct(const GraphicsBase& object) {
    auto* s = new structure();
    auto value = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
    s->set_field("SelfID", new za_obj(static_cast<int>(object.handle)));
    s->set_field("ParentID", new za_obj(static_cast<int>(object.parent)));
    const long n = static_cast<long>(object.children.size());
    // An object without children gets a 0×0 integer array, so the field is there in both cases.
    s->set_field("ChildID", n ? new za_obj(object.children.data(), 1, n) : new za_obj(static_cast<const int*>(nullptr), 0, 0));
    s->set_field("GraphicsType", new za_obj(object.className));
    if (object.className == "Object" || object.className == "Axis") s->set_field("ObjectType", new za_obj(object.typeName));
    return value;
}

}  // namespace

bool isCallbackCell(const za_obj& value) {
    if (value.type() != ZA_CELL || !value.has_payload()) return false;
    const auto& cell = value.payload<cell_array>();
    // An empty cell is a valid callback that does nothing.
    if (cell.is_empty()) return true;
    const auto& first = cell.data()(0);
    return first && first->type() == ZA_FUNCTION_HANDLE;
}

// For {f, 10, 20} the result is the 5×1 cell {f, source, event, 10, 20}. An empty callback is
// copied as it is.
void makeEventData(std::shared_ptr<const za_obj>& out, const za_obj& callback, const GraphicsBase& source,
                   const std::string& eventName) {
    const auto& cell = callback.payload<cell_array>();
    if (cell.is_empty()) {
        out = std::make_shared<const za_obj>(callback);
        return;
    }
    const long n = cell.size();
    std::vector<std::shared_ptr<za_obj>> elements;
    elements.reserve(static_cast<std::size_t>(n + 2));
    elements.push_back(std::make_shared<za_obj>(*cell.data()(0)));
    std::shared_ptr<za_obj> src = sourceStruct(source);
    elements.push_back(src);
    if (eventName.empty()) {
        // An empty placeholder keeps the event's slot, so the user's arguments stay at the same
        // positions.
        elements.push_back(std::make_shared<za_obj>(static_cast<const double*>(nullptr), 0L, 0L));
    } else {
        auto* event = new structure();
        event->set_field("Source", new za_obj(*src));
        event->set_field("EventName", new za_obj(eventName));
        elements.push_back(std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), event));
    }
    for (long k = 1; k < n; ++k) elements.push_back(std::make_shared<za_obj>(*cell.data()(k)));
    auto* invocation = new cell_array(std::vector<long>{n + 2, 1}, std::move(elements));
    out = std::make_shared<const za_obj>(static_cast<int>(ZA_CELL), invocation);
}

void invokeCallback(const std::shared_ptr<const za_obj>& invocation) {
    if (!invocation || invocation->type() != ZA_CELL || !invocation->has_payload()) return;
    const auto& cell = invocation->payload<cell_array>();
    // A built call has at least three elements, handle, source and event, so this skips empty
    // callbacks.
    if (cell.size() <= 2) return;
    std::vector<std::shared_ptr<const za_obj>> inputs = cell.as_std_vector_c();
    std::vector<std::shared_ptr<za_obj>> outputs{za_obj::make_void(0)};
    // Errors are printed and go no further, so a failing callback cannot interrupt the code that
    // triggered it.
    try {
        feval(inputs, outputs);
    } catch (const std::exception& e) {
        write_to_cout_flush(std::string(e.what()) + "\n");
    } catch (...) {
        write_to_cout_flush(msg::tr("回调事件执行失败！\n"));
    }
}

// Counts parameters in the handle's text, from the first "(" to the next ")": "(a,b)" holds one
// comma and gives 2, "( )" gives 0. Text without such a pair gives -1, meaning the count is
// unknown.
int functionHandleArity(const za_obj& value) {
    if (value.type() != ZA_FUNCTION_HANDLE || !value.has_payload()) msg::arg_error("输入必须为函数句柄。");
    const std::string& text = value.payload<function_handle>().data();
    const auto open = text.find('(');
    if (open == std::string::npos) return -1;
    const auto close = text.find(')', open);
    if (close == std::string::npos) return -1;
    const std::string inside = text.substr(open + 1, close - open - 1);
    if (inside.find_first_not_of(' ') == std::string::npos) return 0;
    int commas = 0;
    for (char c : inside) commas += c == ',';
    return commas + 1;
}

}  // namespace zelv::graph
