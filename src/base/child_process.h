#pragma once

// A function run in a forked child process under resource limits, talking
// with the parent over one socket, so that whatever goes wrong in it (an
// abort, a bad memory access, memory or time running out) ends the child and
// not the program.
//
// Safe to start from a program with threads (the desktop program): the child
// keeps only the thread that forked, so the function must do plain work
// (reading, computing, allocating; no windows, no locks other threads may
// hold) and the child ends with _exit: no exit handlers run and no buffered
// output of the parent is written twice. Its standard input, output and error
// are /dev/null, its signal handlers the defaults, and it is killed when the
// parent ends. On systems without fork, Start always fails.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace qv {

struct TChildLimits {
    // Growth of the address space over the parent's at the start; 0: none.
    std::uint64_t extraAddressSpace = 0;
    // Processor seconds for the whole child; 0: none.
    unsigned cpuSeconds = 0;
};

// How a child ended.
enum class TChildEnd {
    Exited,       // returned from its function or called _exit; see code
    OutOfMemory,  // an allocation failed (operator new)
    OutOfTime,    // its processor time ran out
    Killed,       // killed by Stop
    Crashed,      // ended by any other signal, or its end is unknown
};

struct TChildStatus {
    TChildEnd end = TChildEnd::Exited;
    int code = 0;  // Exited: the exit code; Crashed: the signal (0 when unknown)
};

// One end of the socket between parent and child.
class TChildChannel {
  public:
    explicit TChildChannel(int fd = -1) : fFd(fd) {}

    // Sends all of `bytes`; false when the other side is gone.
    bool Send(std::string_view bytes);
    // Up to `size` bytes into `data`, waiting at most until `deadline` (no
    // limit when it is the zero time point). 0 at the end of the stream, on
    // an error, or when the deadline passed (then TimedOut()).
    std::size_t Receive(char* data, std::size_t size,
                        std::chrono::steady_clock::time_point deadline = {});
    bool TimedOut() const { return fTimedOut; }
    int Fd() const { return fFd; }

  private:
    int fFd;
    bool fTimedOut = false;
};

class TChildProcess {
  public:
    // The function run in the child gets its end of the socket; its result
    // is the child's exit code.
    using TBody = std::function<int(TChildChannel&)>;

    TChildProcess() = default;
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    // Forks the child with `limits` and runs `body` there. False when no
    // child could be started.
    bool Start(const TBody& body, const TChildLimits& limits);
    bool Running() const { return fPid > 0; }
    // The parent's end of the socket.
    TChildChannel& Channel() { return fChannel; }

    // Ends the child: waits up to `grace` for it to end by itself, then
    // kills it, and says how it ended. A child already ended gives its
    // status again.
    TChildStatus Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(0));

  private:
    int fPid = -1;
    TChildChannel fChannel;
    TChildStatus fStatus;
    bool fKilled = false;
};

// Exit code of a child whose allocation failed.
constexpr int kChildOutOfMemoryExit = 125;

}  // namespace qv
