#pragma once
// A GUI thread for the window tests: the test's own thread runs the application, and the
// library's "callback" requests from other threads are run there while a test pumps events.
#include <chrono>
#include <functional>

namespace graph_test {

// Makes the application once (shared GL contexts, as the front-ends make it) and installs the
// "callback" answer.
void startGui();
// Processes events until done() holds or the time is up; the last answer of done().
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20));
void pumpFor(std::chrono::milliseconds time);

}  // namespace graph_test
