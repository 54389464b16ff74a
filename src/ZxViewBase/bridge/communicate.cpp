/*
 * Gives the rest of the program one shared hub object between the interface and the kernel.
 * Building the hub also creates the interactive module and passes on that module's allow-input
 * signal as readyStatusSignal. Text to run goes down through sendInstruct to the module, while
 * result text and changes of the busy state go out as signals of the hub. The module pointer in
 * g_pInteractiveModule is shared with the module's own code, which sets it to null on destruction.
 */
#include "zelvara/ZxViewBase/communicate.hpp"

#include "zelvara/ZxViewBase/interactive_module.hpp"
#include "zelvara/ZxViewBase/kernel_query.hpp"

#include <zelvara/zv_logger/logger.hpp>

#include <QTimer>

QObject* g_pInteractiveModule = nullptr;

Communicate* Communicate::communicateInstance = nullptr;
bool Communicate::b_state = false;
bool Communicate::QF_Debug_Status = false;
bool Communicate::VS_Debug_Status = false;

namespace {

// Registered under its qualified name so that queued connections can carry the type.
const int highlight_type = qRegisterMetaType<Communicate::HighLight>("Communicate::HighLight");

void log_text(const char* function, const QString& text) {
    // The text is an argument of %s, not the format, so a percent sign in a command is logged as
    // it stands.
    logger::Logger::LogPrintf(logger::INFO, "ZxCommunicate/src/communicate", __LINE__, "ZxCommunicate", function,
                              true, "%s", text.toUtf8().constData());
}

}  // namespace

Communicate::Communicate() : QObject(nullptr) {
    (void)highlight_type;
    InteractiveModule* module = getInteractInstance();
    connect(module, &InteractiveModule::signalAllowInput, this, &Communicate::readyStatusSignal);
}

Communicate::~Communicate() {
    if (communicateInstance == this) communicateInstance = nullptr;
}

Communicate* Communicate::getCommunicateInstance() {
    if (!communicateInstance) communicateInstance = new Communicate;
    return communicateInstance;
}

InteractiveModule* Communicate::getInteractInstance() {
    InteractiveModule* module = InteractiveModule::CreatInteractiveModule(nullptr);
    g_pInteractiveModule = module;
    return module;
}

void Communicate::getBackendStatus() {
    Communicate* hub = getCommunicateInstance();
    // A child of the hub, so it goes with it; the watchers share b_state, so each change is
    // signalled once, by the first watcher that sees it.
    auto* timer = new QTimer(hub);
    connect(timer, &QTimer::timeout, hub, [hub] {
        const bool busy = zelv::bridge::get_state_in();
        if (busy == b_state) return;
        b_state = busy;
        emit hub->backStateChangedSignal(b_state);
    });
    timer->start(20);
}

void Communicate::interruptBackEnd() { zelv::bridge::interrupt(); }

void Communicate::sendPrintRst(const QString& text, int* index) {
    log_text("sendPrintRst", text);
    emit getCommunicateInstance()->instructRstSignal(text, index);
}

void* Communicate::queryBackInfo(const QString& key, void* argument) { return zelv::gui::queryKernel(key, argument); }

void Communicate::sendInstructPrintRst(const QString& text) {
    log_text("sendInstructPrintRst", text);
    emit getCommunicateInstance()->instructNeedRstSignal(text);
}

int Communicate::sendInstruct(const QString& text) {
    log_text("sendInstruct", text);
    auto* module = qobject_cast<InteractiveModule*>(g_pInteractiveModule);
    // The cast gives null for a null pointer too. Making the hub creates the module when neither
    // exists yet; if the hub is there but its module was destroyed, both pointers stay null and
    // the result is -1.
    if (!module) {
        getCommunicateInstance();
        module = InteractiveModule::s_pInteractiveModule;
    }
    return module ? module->SendInstructions(text) : -1;
}
