/*
 * Writes each message of the program as one line on the given stream, counting every message and
 * question written. Questions are not asked: each gets the fixed answer given at construction,
 * which is appended to the line and returned. Before writing, the progress line is cleared so that
 * a message never shares a line with it.
 */
#include "cli_messages.h"

#include <ostream>

#include "base/text.h"

namespace qv {

std::string OneLine(std::string_view text) {
    text = TrimBlanks(text);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t end = i;
        bool lineBreak = false;
        // A run of blanks containing a CR or LF becomes one space; a run without one is kept as it
        // is: "a\r\n  b" gives "a b", while "a  b" stays.
        while (end < text.size() && IsBlank(text[end])) {
            lineBreak = lineBreak || text[end] == '\r' || text[end] == '\n';
            ++end;
        }
        if (end == i) {
            out += text[i++];
        } else {
            out.append(lineBreak ? std::string_view(" ") : text.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

void TCliMessageSink::Write(const std::string& text, std::string_view answer) {
    ++fCount;
    // Clears a stage line the progress sink may have left on the terminal, so the message starts
    // at the line start.
    fProgress.ClearLine();
    fOut << OneLine(text) << answer << '\n' << std::flush;
}

void TCliMessageSink::ShowError(const std::string& text) {
    Write(text);
}

void TCliMessageSink::ShowInformation(const std::string& text) {
    Write(text);
}

bool TCliMessageSink::AskYesNo(const std::string& text) {
    const bool yes = fAnswer == TMessageAnswer::Yes;
    Write(text, yes ? " Yes" : " No");
    return yes;
}

TMessageAnswer TCliMessageSink::AskYesNoCancel(const std::string& text) {
    static const char* const kWords[] = {" Yes", " No", " Cancel"};
    // The word is picked by the answer's numeric value: 0 " Yes", 1 " No", 2 " Cancel".
    Write(text, kWords[static_cast<int>(fAnswer)]);
    return fAnswer;
}

}  // namespace qv
