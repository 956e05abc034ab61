/*
 * Runs a spreadsheet reader in a child process and serves it to the parent through ISheetReader.
 * OpenSheetReaderInChild starts the child, which runs ServeSheets: it opens the file with the
 * given opener, sends the sheet list, then answers each sheet index it reads with that sheet's
 * rows or a message. In the parent, TChildSheetReader::Open waits for the list, and each ReadSheet
 * sends one index and reads one answer under a wall-clock deadline. Once an exchange fails, the
 * child is stopped and fFailure holds the message, which later in-range ReadSheet calls return
 * without asking the child again.
 */
#include "project/import/sheet_child_reader.h"

#include <algorithm>
#include <limits>
#include <new>

#include "base/child_process.h"
#include "base/text.h"
#include "project/import/sheet_cells.h"
#include "project/import/sheet_limits.h"
#include "project/import/sheet_wire.h"

namespace qv {
namespace {

// A child whose channel closed is given this long to end by itself, so that
// its exit status (memory ran out) can be told.
constexpr std::chrono::milliseconds kEndGrace(2000);

// The child: opens the file, sends the list, then one sheet per request
// until the parent closes the channel.
int ServeSheets(TChildChannel& channel, const std::string& path, const TSheetOpener& open) {
    // Bytes go to the channel in blocks; once a send fails, every later Flush is false, and the
    // child returns.
    TWireWriter out([&](std::string_view bytes) { return channel.Send(bytes); });
    std::string error;
    // When the file cannot be opened, the child's whole answer is this one message; the parent's
    // Open passes it on as its error.
    std::unique_ptr<ISheetReader> reader = open(path, error);
    if (!reader) {
        WriteSheetMessage(out, error);
        out.Flush();
        return 0;
    }
    WriteSheetList(out, reader->SheetNames());
    if (!out.Flush()) return 0;
    // The child puts no budget on what it reads. Count fails once the channel yields no more
    // bytes, as when the parent closes it, and the loop then ends.
    TWireReader in([&](char* data, std::size_t size) { return channel.Receive(data, size); },
                   std::numeric_limits<std::uint64_t>::max());
    std::uint64_t index = 0;
    while (in.Count(index)) {
        TSheetRows rows;
        std::string message;
        // Each request gets exactly one answer, sheet or message, so the parent reads answers in
        // step with its requests.
        if (reader->ReadSheet(static_cast<std::size_t>(index), rows, message))
            WriteSheetRows(out, rows);
        else
            WriteSheetMessage(out, message);
        if (!out.Flush()) return 0;
    }
    // Every path returns 0; the parent tells failures apart by the answers and by the stop status,
    // not by this value.
    return 0;
}

// Parent side: holds the child and the sheet names from its list; a non-empty fFailure marks a
// child that is no longer asked.
class TChildSheetReader : public ISheetReader {
  public:
    TChildSheetReader(std::string path, const TSheetChildLimits& limits)
        : fPath(std::move(path)), fLimits(limits) {}

    bool Open(const TSheetOpener& open, std::string& error) {
        const TChildLimits limits{fLimits.memory, fLimits.cpuSeconds};
        const std::string& path = fPath;
        if (!fChild.Start([&](TChildChannel& channel) { return ServeSheets(channel, path, open); },
                          limits)) {
            error =
                SheetFileMessage(fPath, "cannot be read: no process to read it could be started.");
            return false;
        }
        TSheetAnswer answer;
        // Receive fails on garbage, a closed channel or the deadline; Failure stops the child and
        // picks the message from how it ended.
        if (!Receive(answer)) {
            error = Failure();
            return false;
        }
        if (answer.kind == TSheetAnswer::TKind::List) {
            fSheetNames = std::move(answer.names);
            return true;
        }
        // A Sheet answer where the list was due counts like garbage.
        error = answer.kind == TSheetAnswer::TKind::Message ? answer.message : Failure();
        return false;
    }

    bool ReadSheet(std::size_t index, TSheetRows& rows, std::string& error) override {
        // Checked before anything is sent, so an out-of-range index never reaches the child and
        // never marks it failed.
        if (index >= fSheetNames.size()) {
            error = SheetIndexMessage(index, fSheetNames.size(), fPath);
            return false;
        }
        // Allocation failure while the rows arrive lands here, as does any other exception.
        try {
            return AskForSheet(index, rows, error);
        } catch (const std::bad_alloc&) {
            error = SheetMemoryMessage(fSheetNames[index]);
        } catch (...) {
            error = UnreadableSheetMessage(fSheetNames[index], fPath);
        }
        // The answer was left half read: the child cannot serve another.
        fChild.Stop();
        // Kept so that every later request gets this same message instead of talking to a stopped
        // child.
        fFailure = error;
        return false;
    }

  private:
    bool AskForSheet(std::size_t index, TSheetRows& rows, std::string& error) {
        // A child that failed once is not asked again; the first message is repeated.
        if (!fFailure.empty()) {
            error = fFailure;
            return false;
        }
        TWireWriter request([&](std::string_view bytes) { return fChild.Channel().Send(bytes); });
        request.Count(index);
        TSheetAnswer answer;
        // A list answering a sheet request is out of step with the requests, so it fails like a
        // broken answer.
        if (!request.Flush() || !Receive(answer) || answer.kind == TSheetAnswer::TKind::List) {
            error = Failure();
            return false;
        }
        if (answer.kind == TSheetAnswer::TKind::Message) {
            error = answer.message;
            return false;
        }
        // `rows` is replaced only on success, so a failed read leaves it as it was.
        rows = std::move(answer.rows);
        return true;
    }

    bool Receive(TSheetAnswer& answer) {
        // One deadline for the whole answer: bytes that trickle in still fail once answerTime has
        // passed since this call.
        const auto deadline = std::chrono::steady_clock::now() + fLimits.answerTime;
        TChildChannel& channel = fChild.Channel();
        TWireReader in(
            [&](char* data, std::size_t size) { return channel.Receive(data, size, deadline); },
            kMaxSheetReplyBytes);
        if (ReadSheetAnswer(in, answer)) return true;
        // Remembered so that Failure stops a child that ran out of wall time at once, with no
        // grace period.
        fTimedOut = channel.TimedOut();
        return false;
    }

    // Ends the child after it failed, and the message that tells how.
    const std::string& Failure() {
        // Without a timeout the child gets kEndGrace to exit, so an out-of-memory end can be told
        // from damage. Memory wins over time, and time over damage, in choosing the message.
        const TChildStatus status =
            fChild.Stop(fTimedOut ? std::chrono::milliseconds(0) : kEndGrace);
        if (status.end == TChildEnd::OutOfMemory)
            fFailure = SheetFileMessage(fPath, "is too large to open.");
        else if (fTimedOut || status.end == TChildEnd::OutOfTime)
            fFailure =
                SheetFileMessage(fPath, "could not be read in time: it is damaged or too large.");
        else
            fFailure = DamagedSheetFileMessage(fPath, LowerExtension(fPath));
        return fFailure;
    }

    std::string fPath;
    TSheetChildLimits fLimits;
    TChildProcess fChild;
    bool fTimedOut = false;
    std::string fFailure;
};

}  // namespace

TSheetChildLimits SheetChildLimits(std::uint64_t fileBytes) {
    // Compared by division first so that fileBytes * 32 cannot overflow: above 256 MiB (8192 MiB /
    // 32) the per-byte part is the cap itself.
    const std::uint64_t perByte = fileBytes > kSheetChildMemoryMax / kSheetChildMemoryPerFileByte
                                      ? kSheetChildMemoryMax
                                      : fileBytes * kSheetChildMemoryPerFileByte;
    // Started mebibytes, rounded up: 1 byte counts as 1, and 3 MiB + 1 byte as 4.
    const std::uint64_t mebibytes = fileBytes / kMebibyte + (fileBytes % kMebibyte ? 1 : 0);
    // For 3 MiB + 1 byte: 10 + 4 * 2 = 18 CPU seconds and 3 * 18 = 54 s of wall time per answer;
    // the cap of 600 is reached from 295 started MiB.
    const std::uint64_t seconds = std::min<std::uint64_t>(
        kSheetChildSecondsBase + mebibytes * kSheetChildSecondsPerMebibyte, kSheetChildSecondsMax);
    TSheetChildLimits limits;
    // Base plus per-byte part, capped: 3 MiB + 1 byte gives 1024 MiB + 96 MiB + 32 bytes.
    limits.memory = std::min(kSheetChildMemoryBase + perByte, kSheetChildMemoryMax);
    limits.cpuSeconds = static_cast<unsigned>(seconds);
    limits.answerTime = std::chrono::seconds(kSheetChildWallFactor * seconds);
    return limits;
}

std::unique_ptr<ISheetReader> OpenSheetReaderInChild(const std::string& path,
                                                     const TSheetOpener& open,
                                                     const TSheetChildLimits& limits,
                                                     std::string& error) {
    // Exceptions while starting become a message, so the caller only sees nullptr and `error`.
    try {
        auto reader = std::make_unique<TChildSheetReader>(path, limits);
        if (reader->Open(open, error)) return reader;
    } catch (const std::bad_alloc&) {
        error = SheetFileMessage(path, "is too large to open.");
    } catch (...) {
        error = SheetFileMessage(path, "cannot be opened.");
    }
    return nullptr;
}

}  // namespace qv
