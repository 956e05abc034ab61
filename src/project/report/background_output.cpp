#include "project/report/background_output.h"

#include <algorithm>
#include <utility>

namespace qv {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;
constexpr std::size_t kMaxWaiting = 2;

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
        const std::size_t part = std::min(left, kBlockSize - fBlock.size());
        fBlock.append(text, part);
        text += part;
        left -= part;
        if (fBlock.size() >= kBlockSize) Hand();
    }
    return count;
}

TBackgroundOutput::int_type TBackgroundOutput::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char character = traits_type::to_char_type(c);
    xsputn(&character, 1);
    return c;
}

void TBackgroundOutput::Hand() {
    std::unique_lock lock(fMutex);
    fChanged.wait(lock, [this] { return fWaiting.size() < kMaxWaiting; });
    fWaiting.push_back(std::move(fBlock));
    if (fSpare.empty()) {
        fBlock = std::string();
        fBlock.reserve(kBlockSize);
    } else {
        fBlock = std::move(fSpare.back());
        fSpare.pop_back();
    }
    fChanged.notify_all();
}

void TBackgroundOutput::Run() {
    for (;;) {
        std::string block;
        {
            std::unique_lock lock(fMutex);
            fChanged.wait(lock, [this] { return !fWaiting.empty() || fFinished; });
            if (fWaiting.empty()) return;
            block = std::move(fWaiting.front());
            fWaiting.erase(fWaiting.begin());
            fChanged.notify_all();
        }
        try {
            if (!fError) fOut.write(block.data(), static_cast<std::streamsize>(block.size()));
        } catch (...) {
            fError = std::current_exception();
        }
        block.clear();
        std::lock_guard lock(fMutex);
        fSpare.push_back(std::move(block));
    }
}

void TBackgroundOutput::Finish() {
    if (!fThread.joinable()) return;
    if (!fBlock.empty()) Hand();
    {
        std::lock_guard lock(fMutex);
        fFinished = true;
    }
    fChanged.notify_all();
    fThread.join();
    fOut.flush();
    if (fError) std::rethrow_exception(std::exchange(fError, nullptr));
}

}  // namespace qv
