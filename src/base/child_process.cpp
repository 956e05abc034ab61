/*
 * Runs a function in a forked child under resource limits, joined to the parent by a Unix socket
 * pair. Start measures the parent's address space and then forks. The child resets its signals,
 * points its standard streams at /dev/null, lowers its limits and sets an out-of-memory handler,
 * then runs the body and leaves through _exit with the body's result. The parent keeps one socket
 * end. Stop closes that end, waits out the grace period, kills the child if it is still running,
 * and turns the wait status into a TChildEnd that later calls return again.
 */
#include "base/child_process.h"

#include <climits>
#include <fstream>
#include <new>
#include <thread>

#if defined(__unix__) || defined(__APPLE__)
#define QV_HAS_FORK 1
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#endif
#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace qv {

#ifdef QV_HAS_FORK

namespace {

// The parent's address space now (Linux); 0 when it cannot be known.
std::uint64_t AddressSpaceInUse() {
    // The first field of statm is the total size in pages, so 50,000 pages of 4096 bytes gives
    // 204,800,000 bytes.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    if (!(statm >> pages)) return 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pageSize > 0 ? pages * static_cast<std::uint64_t>(pageSize) : 0;
}

// Lowers a limit, never raises it.
void LowerLimit(int resource, rlim_t soft, rlim_t hard) {
    rlimit now{};
    if (getrlimit(resource, &now) != 0) return;
    rlimit wanted{soft, hard};
    // An unprivileged process cannot raise its hard limit, so the wanted hard limit is clamped to
    // the current one. The soft limit is then clamped to the hard one, because the kernel rejects
    // a soft limit above it. A failed setrlimit is ignored.
    if (now.rlim_max != RLIM_INFINITY && wanted.rlim_max > now.rlim_max)
        wanted.rlim_max = now.rlim_max;
    if (wanted.rlim_cur > wanted.rlim_max) wanted.rlim_cur = wanted.rlim_max;
    setrlimit(resource, &wanted);
}

void OutOfMemory() {
    // This exit code is what lets Stop report OutOfMemory rather than a plain exit.
    _exit(kChildOutOfMemoryExit);
}

// Everything the child does before the body: only calls that need no lock
// another thread of the parent may have held at the fork.
void PrepareChild(const TChildLimits& limits, std::uint64_t addressSpace, pid_t parent) {
    // The parent's handlers must not run in the child. SIGKILL and SIGSTOP are skipped because
    // their actions cannot be changed.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (int s = 1; s < NSIG; ++s)
        if (s != SIGKILL && s != SIGSTOP) sigaction(s, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
#if defined(__linux__)
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    // If the parent died between the fork and prctl, the child has already been reparented and
    // would never get the death signal, so it leaves at once.
    if (getppid() != parent) _exit(1);

    // If open returned one of 0 to 2, that descriptor already is /dev/null, so it is neither
    // duplicated onto itself nor closed.
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        for (int fd = 0; fd <= 2; ++fd)
            if (null != fd) dup2(null, fd);
        if (null > 2) close(null);
    }
    LowerLimit(RLIMIT_CORE, 0, 0);
    // Reaching the soft limit sends SIGXCPU, which Stop reports as OutOfTime. With cpuSeconds 10,
    // the soft limit is 10 and the hard limit is 11.
    if (limits.cpuSeconds) LowerLimit(RLIMIT_CPU, limits.cpuSeconds, limits.cpuSeconds + 1);
    if (limits.extraAddressSpace && addressSpace) {
        // The cap is the parent's measured size plus the extra, for example 200 MB plus 1 GB. It
        // is skipped when either value is 0.
        const std::uint64_t cap = addressSpace + limits.extraAddressSpace;
        LowerLimit(RLIMIT_AS, static_cast<rlim_t>(cap), static_cast<rlim_t>(cap));
    }
    std::set_new_handler(OutOfMemory);
}

}  // namespace

bool TChildChannel::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a closed peer fail with an error instead of raising SIGPIPE. Partial
        // sends loop until every byte is out.
        const ssize_t n = send(fFd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::size_t TChildChannel::Receive(char* data, std::size_t size,
                                   std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    fTimedOut = false;
    for (;;) {
        int timeout = -1;
        if (deadline != steady_clock::time_point{}) {
            // Rounding up keeps a sub-millisecond remainder from becoming a zero timeout and a
            // busy loop.
            const auto left = ceil<milliseconds>(deadline - steady_clock::now()).count();
            if (left <= 0) {
                fTimedOut = true;
                return 0;
            }
            timeout = left > INT_MAX ? INT_MAX : static_cast<int>(left);
        }
        pollfd wait{fFd, POLLIN, 0};
        const int ready = poll(&wait, 1, timeout);
        if (ready < 0 && errno != EINTR) return 0;
        // On a timeout or EINTR the loop goes back to the deadline check, which sets TimedOut once
        // the time is gone.
        if (ready <= 0) continue;
        const ssize_t n = recv(fFd, data, size, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // A recv result of 0 means the child closed its end.
        return n < 0 ? 0 : static_cast<std::size_t>(n);
    }
}

TChildProcess::~TChildProcess() {
    Stop();
}

bool TChildProcess::Start(const TBody& body, const TChildLimits& limits) {
    // Any earlier child is reaped first, so its pid and channel are not overwritten.
    Stop();
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return false;
    // This is measured before the fork because reading a file allocates, and the child may make
    // only lock-free calls.
    const std::uint64_t addressSpace = AddressSpaceInUse();
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        PrepareChild(limits, addressSpace, parent);
        int code = 1;
        try {
            TChildChannel channel(fds[1]);
            code = body(channel);
        } catch (...) {
            code = 1;
        }
        _exit(code);
    }
    // Without this close, the parent's recv would never see end of stream after the child exits.
    close(fds[1]);
    fPid = pid;
    fChannel = TChildChannel(fds[0]);
    fStatus = {};
    fKilled = false;
    return true;
}

TChildStatus TChildProcess::Stop(std::chrono::milliseconds grace) {
    using namespace std::chrono;
    if (fPid <= 0) return fStatus;
    // Closing first lets a child blocked on its own Receive see end of stream and finish within
    // the grace period.
    if (fChannel.Fd() >= 0) close(fChannel.Fd());
    fChannel = TChildChannel();

    int status = 0;
    pid_t ended = 0;
    const auto until = steady_clock::now() + grace;
    // The child is checked every millisecond. With a grace of 0 it is checked once before the
    // kill.
    while ((ended = waitpid(fPid, &status, WNOHANG)) == 0 && steady_clock::now() < until)
        std::this_thread::sleep_for(milliseconds(1));
    if (ended == 0) {
        kill(fPid, SIGKILL);
        fKilled = true;
        while ((ended = waitpid(fPid, &status, 0)) < 0 && errno == EINTR) {
        }
    }
    fPid = -1;
    if (ended < 0) {
        fStatus = {TChildEnd::Crashed, 0};  // reaped elsewhere
    } else if (WIFEXITED(status)) {
        const int code = WEXITSTATUS(status);
        fStatus = {code == kChildOutOfMemoryExit ? TChildEnd::OutOfMemory : TChildEnd::Exited,
                   code};
    } else if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        // SIGKILL counts as Killed only when Stop sent it. A kill at the hard CPU limit therefore
        // reports as Crashed.
        if (signal == SIGXCPU)
            fStatus = {TChildEnd::OutOfTime, signal};
        else if (signal == SIGKILL && fKilled)
            fStatus = {TChildEnd::Killed, signal};
        else
            fStatus = {TChildEnd::Crashed, signal};
    } else {
        fStatus = {TChildEnd::Crashed, 0};
    }
    return fStatus;
}

#else  // no fork

bool TChildChannel::Send(std::string_view) {
    return false;
}
std::size_t TChildChannel::Receive(char*, std::size_t, std::chrono::steady_clock::time_point) {
    return 0;
}
TChildProcess::~TChildProcess() = default;
bool TChildProcess::Start(const TBody&, const TChildLimits&) {
    return false;
}
TChildStatus TChildProcess::Stop(std::chrono::milliseconds) {
    return fStatus;
}

#endif

}  // namespace qv
