#pragma once
// Work queued for the interpreter thread (callbacks of windows, deletions that wait for delete
// callbacks, "openfile" requests) and the deletion of objects. The interpreter runs the queued
// work when the front-end commits the hidden task builtin's name.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace zelv {
class za_obj;
}

namespace zelv::graph {

class GraphicsBase;

// The hidden task builtin: "app_callback" after a zero-width space (U+200B).
inline constexpr char appCallbackName[] = "\xE2\x80\x8B" "app_callback";

// Queues the evaluation of the object's callback entry (read when it runs) and commits the task
// builtin. Deleting: the delete callbacks of the object's descendants run first, and handles under
// deletion stay valid meanwhile. Takes no lock and waits for nothing.
void eval_call_back(std::int32_t handle, std::uint64_t serial, std::size_t entry, bool deleting);
void eval_call_back(const GraphicsBase& object, std::size_t entry, bool deleting);
// Queues one invocation cell as it is now (with the event data of the event that queued it), run
// while the object still exists, and commits the task builtin.
void queue_invocation(std::int32_t handle, std::uint64_t serial, std::shared_ptr<const za_obj> invocation);
// Marks the object as being deleted and deletes it, now or after its queued delete callbacks.
// The caller holds graphicsMutex.
void delete_object_call_back(std::int32_t handle);
// Deletes the object and its descendants; a figure with a window goes on the GUI thread.
// The caller holds graphicsMutex.
void deleteObject(std::int32_t handle);
// Queues the front-end query "openfile" {action, path, &number} for the interpreter thread.
void zxK2FQuery_call_back(const std::string& action, const std::string& path, int number);
// Asks the front-end to commit the task builtin's name.
void commitTaskBuiltin();
// Runs the queued tasks in order (the body of the task builtin); never under the lock.
void runPendingTasks();

}  // namespace zelv::graph
