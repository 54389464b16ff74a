#pragma once
// The assistant panel's local server as the main window asks for it.

class AssistantServer {
public:
    virtual ~AssistantServer() = default;
    // Starts the server unless it runs already.
    virtual void checkAndStartServer() = 0;
};

// Stands in until the assistant panel comes: it counts the starts asked of it and starts nothing.
class RecordingAssistantServer : public AssistantServer {
public:
    void checkAndStartServer() override { ++startRequests; }
    int startRequests = 0;
};
