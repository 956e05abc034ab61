/*
 * Forwards each message call to the wrapped sink on the application's main thread and blocks the
 * calling thread until that call has run, so answers can be returned to a worker thread.
 */
#include "ui/dialogs/window_thread_message_sink.h"

#include <functional>

#include <QCoreApplication>
#include <QThread>

namespace qv {
namespace {

// Runs `call` on the window's thread and returns when it has run.
void OnWindowThread(const std::function<void()>& call) {
    // On the main thread the call runs directly, because a blocking queued call from that thread
    // would deadlock.
    if (QThread::currentThread() == qApp->thread())
        call();
    else
        QMetaObject::invokeMethod(qApp, call, Qt::BlockingQueuedConnection);
}

}  // namespace

void TWindowThreadMessageSink::ShowError(const std::string& text) {
    OnWindowThread([&] { fTarget.ShowError(text); });
}

void TWindowThreadMessageSink::ShowInformation(const std::string& text) {
    OnWindowThread([&] { fTarget.ShowInformation(text); });
}

bool TWindowThreadMessageSink::AskYesNo(const std::string& text) {
    // Capturing by reference is valid here because OnWindowThread returns only after the lambda
    // has run.
    bool answer = false;
    OnWindowThread([&] { answer = fTarget.AskYesNo(text); });
    return answer;
}

TMessageAnswer TWindowThreadMessageSink::AskYesNoCancel(const std::string& text) {
    TMessageAnswer answer = TMessageAnswer::Cancel;
    OnWindowThread([&] { answer = fTarget.AskYesNoCancel(text); });
    return answer;
}

}  // namespace qv
