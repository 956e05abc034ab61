#pragma once

// Passes the core's messages on to another sink on the window's thread: a
// calculation running on a worker thread asks its questions and shows its
// errors there, and waits for the answer.

#include "base/message_sink.h"

namespace qv {

class TWindowThreadMessageSink : public IMessageSink {
  public:
    explicit TWindowThreadMessageSink(IMessageSink& target) : fTarget(target) {}

    void ShowError(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    TMessageAnswer AskYesNoCancel(const std::string& text) override;

  private:
    IMessageSink& fTarget;
};

}  // namespace qv
