#pragma once

// A stream buffer whose text a thread of its own passes on to another
// stream, so that the writing (the system copying a long document into a
// file) goes on beside the making of the text. The text travels in blocks:
// what is written to the buffer is gathered into blocks of 64 KB, and a long
// block passed as a whole goes as it is, without a copy. At most about 4 MB
// wait at a time, so little is held.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "project/report/text_block_sink.h"

namespace qv {

class TBackgroundOutput final : public std::streambuf, public TTextBlockSink {
  public:
    explicit TBackgroundOutput(std::ostream& out);
    // Passes on what is left and waits for it (errors are then only in
    // `out`'s state).
    ~TBackgroundOutput() override;
    TBackgroundOutput(const TBackgroundOutput&) = delete;
    TBackgroundOutput& operator=(const TBackgroundOutput&) = delete;

    // A block of 64 KB or more goes to the thread as it is, after the text
    // written before it; a shorter one is copied, as if written.
    std::string Pass(std::string&& block) override;

    // Passes on everything and waits until it is written; `out`'s state says
    // how that went. An exception the writing raised comes out here.
    void Finish();

  protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int_type overflow(int_type c) override;

  private:
    void Hand();  // the block being filled to the thread
    // Waits until there is room, gives `block` to the thread and returns a
    // written block to fill again (or an empty string).
    std::string Queue(std::string&& block);
    void Run();

    std::ostream& fOut;
    std::string fBlock;
    std::mutex fMutex;
    std::condition_variable fChanged;
    std::deque<std::string> fWaiting;  // in their order
    std::size_t fWaitingSize = 0;      // their characters
    std::vector<std::string> fSpare;   // written blocks, to be filled again
    bool fFinished = false;
    std::exception_ptr fError;
    std::thread fThread;
};

}  // namespace qv
