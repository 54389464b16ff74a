#pragma once
// Callback values: {function, extra arguments...} cells, the invocation cells that carry the
// source object and the event data, and their evaluation on the interpreter thread.
#include <memory>
#include <string>

namespace zelv {
class za_obj;
}

namespace zelv::graph {

class GraphicsBase;

// An empty cell, or a cell whose first element is a function handle.
bool isCallbackCell(const za_obj& value);
// {f, a...} becomes {f; source; event; a...} (one column): source the object's struct, event a
// struct of Source and EventName, or [] without an event name. An empty cell stays as it is.
void makeEventData(std::shared_ptr<const za_obj>& out, const za_obj& callback, const GraphicsBase& source,
                   const std::string& eventName);
// Calls an invocation cell of more than two elements with feval; failures are printed, never
// thrown. Anything else does nothing.
void invokeCallback(const std::shared_ptr<const za_obj>& invocation);
// The number of parameters of an anonymous function, -1 for a named function's handle; throws
// "输入必须为函数句柄。" for a value that is no function handle.
int functionHandleArity(const za_obj& value);

}  // namespace zelv::graph
