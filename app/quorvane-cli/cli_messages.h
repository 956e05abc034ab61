#pragma once

// Messages of the command-line program on standard error: one line each, the
// carriage returns the desktop's message boxes break lines at folded into
// the line, and a count so that a failure nothing reported can still be named.

#include <iosfwd>
#include <string>
#include <string_view>

#include "base/message_sink.h"
#include "cli_progress.h"

namespace qv {

// The text on one line: each run of blanks holding a carriage return or a
// line feed becomes one space, and the ends are trimmed.
std::string OneLine(std::string_view text);

class TCliMessageSink : public IMessageSink {
  public:
    // A message first clears the progress line that may stand on the terminal.
    TCliMessageSink(std::ostream& out, TMessageAnswer answer, TCliProgressSink& progress)
        : fOut(out), fAnswer(answer), fProgress(progress) {}
    void ShowError(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    TMessageAnswer AskYesNoCancel(const std::string& text) override;

    // Messages and questions written so far.
    int Count() const { return fCount; }

  private:
    void Write(const std::string& text, std::string_view answer = {});

    std::ostream& fOut;
    TMessageAnswer fAnswer;
    TCliProgressSink& fProgress;
    int fCount = 0;
};

}  // namespace qv
