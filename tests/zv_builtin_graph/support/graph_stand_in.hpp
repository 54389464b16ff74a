#pragma once
// The kernel and front-end as the graphics library sees them, stood in for: what it prints, the
// lines it asks to commit, the figure requests it forwards, and the calls of feval.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "queue/callback_queue.hpp"

namespace zelv::graph {
class Axes;
class Figure;
}  // namespace zelv::graph

namespace graph_test {

using value = std::shared_ptr<const zelv::za_obj>;
using inputs = std::vector<std::shared_ptr<const zelv::za_obj>>;
using outputs = std::vector<std::shared_ptr<zelv::za_obj>>;

struct StandIn {
    std::mutex mutex;
    std::string output;
    std::vector<std::string> committed;
    std::vector<zelv::graph::FigureRequest> forwarded;
    // The "callback" key: runs the record's function somewhere and says whether it ran. The
    // default runs nothing (a front-end without a GUI).
    std::function<bool(void (*)(void*), void*)> callback;
    std::function<void(inputs&, outputs&)> feval;
    // Marks the stand-in as gone: a query answered after it ends the process with status 3.
    ~StandIn();
};

StandIn& standIn();
// Installs the stand-in as the library's kernel and front-end (once per process).
void install();
std::string takeOutput();
std::vector<std::string> takeCommitted();
std::vector<zelv::graph::FigureRequest> takeForwarded();
// Deletes every registered object and forgets the figure numbers and the queued tasks.
void clearObjects();
// After install and clearObjects, a new figure holding one axes that keeps its plots (NextPlot
// "add"): the start of most object tests.
std::pair<zelv::graph::Figure*, zelv::graph::Axes*> freshAxes();
// Runs the tasks queued for the interpreter thread, as the hidden task builtin does.
void runTasks();

value num(double v);
value text(const char* t);
value row(std::initializer_list<double> values);
value cell(const std::vector<value>& elements);
value handleTo(const char* name);

}  // namespace graph_test
