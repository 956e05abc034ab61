/*
 * Moves text from the producing thread to a worker thread that writes it to the target stream.
 * Written text gathers in fBlock. Full blocks, or a large block given to Pass, go through Queue
 * into fWaiting under fMutex. Run takes them in order, writes them and keeps the emptied strings
 * in fSpare for refilling. fChanged wakes both sides: the producer waits while too much is queued,
 * and the worker waits while nothing is. Finish, which the destructor also calls, hands over the
 * last partial block, stops the worker and joins it.
 */
#include "project/report/background_output.h"

#include <algorithm>
#include <utility>

namespace qv {
namespace {

// Each gathered block holds 65,536 characters, and xsputn hands it on exactly when it reaches that
// size.
constexpr std::size_t kBlockSize = 1 << 16;
// More waits only while nothing else does (a single longer block).
constexpr std::size_t kMaxWaitingSize = std::size_t{1} << 22;
// At most 8 written strings are kept for refilling; any more are freed.
constexpr std::size_t kMaxSpare = 8;

}  // namespace

TBackgroundOutput::TBackgroundOutput(std::ostream& out) : fOut(out) {
    fBlock.reserve(kBlockSize);
    fThread = std::thread([this] { Run(); });
}

TBackgroundOutput::~TBackgroundOutput() {
    try {
        Finish();
    } catch (...) {
        // The stream's state tells the caller that the text is incomplete.
    }
}

// A long text is cut into blocks, so that every block keeps its size.
std::streamsize TBackgroundOutput::xsputn(const char* text, std::streamsize count) {
    for (auto left = static_cast<std::size_t>(count); left > 0;) {
        // Takes only what fits. With 65,500 characters held and 100 to write, 36 go in, the block
        // is handed on, and the other 64 start a new one.
        const std::size_t part = std::min(left, kBlockSize - fBlock.size());
        fBlock.append(text, part);
        text += part;
        left -= part;
        if (fBlock.size() >= kBlockSize) Hand();
    }
    return count;
}

TBackgroundOutput::int_type TBackgroundOutput::overflow(int_type c) {
    // EOF writes nothing, and not_eof reports success instead of failure.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char character = traits_type::to_char_type(c);
    xsputn(&character, 1);
    return c;
}

std::string TBackgroundOutput::Pass(std::string&& block) {
    if (block.size() < kBlockSize) {
        xsputn(block.data(), static_cast<std::streamsize>(block.size()));
        block.clear();
        // The cleared string goes back, so the caller can fill it again.
        return std::move(block);
    }
    // The partial block goes first, so text written earlier stays ahead of this block.
    if (!fBlock.empty()) Hand();
    return Queue(std::move(block));
}

void TBackgroundOutput::Hand() {
    // Queue returns a spare or empty string, and that becomes the next block to fill.
    fBlock = Queue(std::move(fBlock));
    fBlock.reserve(kBlockSize);
}

std::string TBackgroundOutput::Queue(std::string&& block) {
    std::unique_lock lock(fMutex);
    fChanged.wait(
        lock, [&] { return fWaiting.empty() || fWaitingSize + block.size() <= kMaxWaitingSize; });
    fWaitingSize += block.size();
    fWaiting.push_back(std::move(block));
    fChanged.notify_all();
    if (fSpare.empty()) return std::string();
    std::string spare = std::move(fSpare.back());
    fSpare.pop_back();
    return spare;
}

void TBackgroundOutput::Run() {
    for (;;) {
        std::string block;
        {
            std::unique_lock lock(fMutex);
            fChanged.wait(lock, [this] { return !fWaiting.empty() || fFinished; });
            // The finished flag ends the thread only once the queue is drained, so every queued
            // block is written.
            if (fWaiting.empty()) return;
            block = std::move(fWaiting.front());
            fWaiting.pop_front();
            fWaitingSize -= block.size();
            // Wakes a producer that is waiting in Queue for room.
            fChanged.notify_all();
        }
        try {
            // After the first exception nothing more is written, but blocks are still taken off
            // the queue so producers never stay blocked.
            if (!fError) fOut.write(block.data(), static_cast<std::streamsize>(block.size()));
        } catch (...) {
            fError = std::current_exception();
        }
        block.clear();
        std::lock_guard lock(fMutex);
        if (fSpare.size() < kMaxSpare) fSpare.push_back(std::move(block));
    }
}

void TBackgroundOutput::Finish() {
    // A second call returns at once, since the thread has already been joined.
    if (!fThread.joinable()) return;
    if (!fBlock.empty()) Hand();
    {
        std::lock_guard lock(fMutex);
        fFinished = true;
    }
    fChanged.notify_all();
    fThread.join();
    fOut.flush();
    // The exchange clears the stored error, so it is rethrown only once.
    if (fError) std::rethrow_exception(std::exchange(fError, nullptr));
}

}  // namespace qv
