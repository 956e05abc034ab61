/*
 * Provides two message sinks. The stream sink writes each message as a line and appends its one
 * fixed answer after each question. The recording sink keeps every call as a kind-and-text entry
 * and draws answers from a queue, so callers can inspect or replay what was said.
 */
#include "base/message_sink.h"

#include <ostream>

namespace qv {

void TStreamMessageSink::ShowError(const std::string& text) {
    fOut << text << '\n';
}

void TStreamMessageSink::ShowInformation(const std::string& text) {
    fOut << text << '\n';
}

bool TStreamMessageSink::AskYesNo(const std::string& text) {
    const bool yes = fAnswer == TMessageAnswer::Yes;
    fOut << text << (yes ? " Yes" : " No") << '\n';
    return yes;
}

TMessageAnswer TStreamMessageSink::AskYesNoCancel(const std::string& text) {
    // Indexed by the answer's enum value, so the words must stay in the order Yes, No, Cancel.
    static const char* const kWords[] = {" Yes", " No", " Cancel"};
    fOut << text << kWords[static_cast<int>(fAnswer)] << '\n';
    return fAnswer;
}

void TRecordingMessageSink::ShowError(const std::string& text) {
    fEntries.push_back({TMessageKind::Error, text});
}

void TRecordingMessageSink::ShowInformation(const std::string& text) {
    fEntries.push_back({TMessageKind::Information, text});
}

bool TRecordingMessageSink::AskYesNo(const std::string& text) {
    fEntries.push_back({TMessageKind::YesNo, text});
    return NextAnswer() == TMessageAnswer::Yes;
}

TMessageAnswer TRecordingMessageSink::AskYesNoCancel(const std::string& text) {
    fEntries.push_back({TMessageKind::YesNoCancel, text});
    return NextAnswer();
}

// Only errors and information are replayed; recorded questions are skipped, as their answers were
// already given.
void TRecordingMessageSink::ShowNoticesOn(IMessageSink& sink) const {
    for (const TEntry& e : fEntries) {
        if (e.kind == TMessageKind::Error)
            sink.ShowError(e.text);
        else if (e.kind == TMessageKind::Information)
            sink.ShowInformation(e.text);
    }
}

std::vector<std::string> TRecordingMessageSink::Texts(TMessageKind kind) const {
    std::vector<std::string> out;
    for (const TEntry& e : fEntries)
        if (e.kind == kind) out.push_back(e.text);
    return out;
}

TMessageAnswer TRecordingMessageSink::NextAnswer() {
    // An empty queue answers Yes, so AskYesNo then returns true.
    if (fAnswers.empty()) return TMessageAnswer::Yes;
    const TMessageAnswer answer = fAnswers.front();
    fAnswers.pop_front();
    return answer;
}

}  // namespace qv
