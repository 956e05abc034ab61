#pragma once

// A stream buffer whose text a thread of its own passes on to another
// stream, so that the writing (the system copying a long document into a
// file) goes on beside the making of the text. The text travels in blocks of
// 64 KB, and only two wait at a time, so little is held.

#include <condition_variable>
#include <exception>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

namespace qv {

class TBackgroundOutput final : public std::streambuf {
  public:
    explicit TBackgroundOutput(std::ostream& out);
    // Passes on what is left and waits for it (errors are then only in
    // `out`'s state).
    ~TBackgroundOutput() override;
    TBackgroundOutput(const TBackgroundOutput&) = delete;
    TBackgroundOutput& operator=(const TBackgroundOutput&) = delete;

    // Passes on everything and waits until it is written; `out`'s state says
    // how that went. An exception the writing raised comes out here.
    void Finish();

  protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int_type overflow(int_type c) override;

  private:
    void Hand();  // the current block to the thread
    void Run();

    std::ostream& fOut;
    std::string fBlock;
    std::mutex fMutex;
    std::condition_variable fChanged;
    std::vector<std::string> fWaiting;  // in their order
    std::vector<std::string> fSpare;    // written blocks, to be filled again
    bool fFinished = false;
    std::exception_ptr fError;
    std::thread fThread;
};

}  // namespace qv
