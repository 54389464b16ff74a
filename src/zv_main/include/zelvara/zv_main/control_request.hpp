#pragma once
// A request that ends the running command from any depth: thrown by the stop checks (quit,
// Ctrl-C, system stop), by exit/quit and by the debugger's dbquit; caught by type at the command
// loop and the batch run. Not a std::exception, so the evaluator's error handling lets it pass.

namespace zelv {

struct control_request {
    enum kind_t { quit, interrupt, system_stop, dbquit };
    kind_t kind;

    // The request's word, as the logs and tests show it.
    const char* name() const {
        switch (kind) {
        case quit: return "quit";
        case interrupt: return "interrupt";
        case system_stop: return "system_stop";
        case dbquit: return "dbquit";
        }
        return "";
    }
};

}  // namespace zelv
