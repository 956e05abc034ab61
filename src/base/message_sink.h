#pragma once

// How the core talks to the user: the desktop program answers with message
// boxes, the command-line program with standard error and fixed answers, the
// tests with a recorder.

#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

namespace qv {

enum class TMessageKind { Error, Information, YesNo, YesNoCancel };
enum class TMessageAnswer { Yes, No, Cancel };

class IMessageSink {
  public:
    virtual ~IMessageSink() = default;
    virtual void ShowError(const std::string& text) = 0;
    virtual void ShowInformation(const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& text) = 0;
    virtual TMessageAnswer AskYesNoCancel(const std::string& text) = 0;
};

// Writes every message to a stream and answers each question with the same answer.
class TStreamMessageSink : public IMessageSink {
  public:
    TStreamMessageSink(std::ostream& out, TMessageAnswer answer) : fOut(out), fAnswer(answer) {}
    void ShowError(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    TMessageAnswer AskYesNoCancel(const std::string& text) override;

  private:
    std::ostream& fOut;
    TMessageAnswer fAnswer;
};

// Keeps every message and answers questions from a queue (Yes when it is empty).
class TRecordingMessageSink : public IMessageSink {
  public:
    struct TEntry {
        TMessageKind kind;
        std::string text;
    };

    void ShowError(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    TMessageAnswer AskYesNoCancel(const std::string& text) override;

    void QueueAnswer(TMessageAnswer answer) { fAnswers.push_back(answer); }
    const std::vector<TEntry>& Entries() const { return fEntries; }
    // Shows the errors and information kept, in their order, on `sink` (work
    // that ran beside other work reports this way in a fixed order).
    void ShowNoticesOn(IMessageSink& sink) const;
    std::vector<std::string> Texts(TMessageKind kind) const;
    void Clear() { fEntries.clear(); }

  private:
    TMessageAnswer NextAnswer();
    std::vector<TEntry> fEntries;
    std::deque<TMessageAnswer> fAnswers;
};

}  // namespace qv
