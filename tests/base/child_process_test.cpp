/*
 * Tests TChildProcess, which runs a function in a child process under limits and talks to it
 * through a TChildChannel. They cover a two-way exchange, each way a child can end as reported by
 * Stop, the address-space limit, receive deadlines, and the child's standard descriptors and
 * signal handlers.
 */
#include "base/child_process.h"

#include <csignal>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace std::chrono_literals;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// Reads until Receive returns zero, so it returns everything the child sent before its side of the
// channel closed.
std::string ReceiveAll(TChildChannel& channel) {
    std::string text;
    char buffer[256];
    while (const std::size_t n = channel.Receive(buffer, sizeof buffer)) text.append(buffer, n);
    return text;
}

// The child reads at most 16 bytes of one message and answers it, exiting with 7 only if the
// answer was sent. A second Stop must return the same status.
TEST(ChildProcess, TalksBothWaysAndEndsWithItsCode) {
    TChildProcess child;
    ASSERT_TRUE(child.Start(
        [](TChildChannel& channel) {
            char buffer[16];
            const std::size_t n = channel.Receive(buffer, sizeof buffer);
            return channel.Send("got " + std::string(buffer, n)) ? 7 : 1;
        },
        {}));
    EXPECT_TRUE(child.Running());
    ASSERT_TRUE(child.Channel().Send("ping"));
    EXPECT_EQ(ReceiveAll(child.Channel()), "got ping");
    const TChildStatus status = child.Stop(10s);
    EXPECT_EQ(status.end, TChildEnd::Exited);
    EXPECT_EQ(status.code, 7);
    EXPECT_FALSE(child.Running());
    EXPECT_EQ(child.Stop().code, 7) << "the status is kept";
}

// Each case runs its body in a fresh child and checks the ending kind and code. A thrown exception
// counts as exit code 1, and crashes report the signal number. The limit {0, 1} ends the endless
// loop with SIGXCPU, and volatile keeps that loop from being optimised away.
TEST(ChildProcess, EveryWayOfEndingIsTold) {
    struct TCase {
        const char* label;
        std::function<int()> body;
        TChildLimits limits;
        TChildEnd end;
        int code;
    };
    const std::vector<TCase> cases = {
        {"returns", [] { return 3; }, {}, TChildEnd::Exited, 3},
        {"throws", []() -> int { throw std::runtime_error("x"); }, {}, TChildEnd::Exited, 1},
        {"aborts", []() -> int { std::abort(); }, {}, TChildEnd::Crashed, SIGABRT},
        {"faults",
         [] {
             std::raise(SIGSEGV);
             return 0;
         },
         {},
         TChildEnd::Crashed,
         SIGSEGV},
        {"spins past its processor time",
         [] {
             volatile unsigned long i = 0;
             for (;;) i = i + 1;
             return 0;
         },
         {0, 1},
         TChildEnd::OutOfTime,
         SIGXCPU},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        TChildProcess child;
        // The body sends nothing, so the channel must come back empty in every case.
        ASSERT_TRUE(child.Start([&](TChildChannel&) { return c.body(); }, c.limits));
        EXPECT_EQ(ReceiveAll(child.Channel()), "");
        const TChildStatus status = child.Stop(10s);
        EXPECT_EQ(status.end, c.end);
        EXPECT_EQ(status.code, c.code);
    }
}

// Under AddressSanitizer the address-space limit cannot work: its shadow and
// allocator spaces are reserved at start, so nothing new is counted.
TEST(ChildProcess, AnAllocationBeyondTheLimitEndsTheChild) {
    if (kAddressSanitizer) GTEST_SKIP() << "the address-space limit does not apply";
    TChildProcess child;
    ASSERT_TRUE(child.Start(
        [](TChildChannel& channel) {
            // Asks for 1 GiB under a 256 MiB limit (256 << 20). The allocation must fail before
            // anything is sent, so the channel stays empty and the child ends with
            // kChildOutOfMemoryExit.
            std::vector<char> big(std::size_t{1} << 30, 'x');
            return channel.Send(std::string(1, big[12345])) ? 0 : 1;
        },
        {256u << 20, 0}));
    EXPECT_EQ(ReceiveAll(child.Channel()), "");
    const TChildStatus status = child.Stop(10s);
    EXPECT_EQ(status.end, TChildEnd::OutOfMemory);
    EXPECT_EQ(status.code, kChildOutOfMemoryExit);
}

TEST(ChildProcess, ADeadlinePassesAndStopKills) {
    TChildProcess child;
    ASSERT_TRUE(child.Start(
        [](TChildChannel&) {
            std::this_thread::sleep_for(60s);
            return 0;
        },
        {}));
    // The child sleeps for a minute, so a receive with a 50 ms deadline returns zero bytes and
    // sets TimedOut. Stop without a timeout then has to kill the child, and it reports SIGKILL.
    char buffer[8];
    EXPECT_EQ(
        child.Channel().Receive(buffer, sizeof buffer, std::chrono::steady_clock::now() + 50ms),
        0u);
    EXPECT_TRUE(child.Channel().TimedOut());
    const TChildStatus status = child.Stop();
    EXPECT_EQ(status.end, TChildEnd::Killed);
    EXPECT_EQ(status.code, SIGKILL);
}

// An empty handler; it exists only so that the parent's handler differs from SIG_DFL.
void CountSignal(int) {}

// The child writes nowhere the parent writes, and the parent's signal
// handlers (a crash reporter, say) do not run in it.
TEST(ChildProcess, TheChildHasNoOutputAndDefaultSignalHandlers) {
    // Installs the parent's own SIGUSR1 handler, then lets the child report where its descriptors
    // 0 to 2 point and whether it still has that handler. readlink does not add a terminator, so
    // only n bytes are taken, and the 63-byte read leaves room in the buffer. The old handler is
    // restored at the end.
    struct sigaction mine {
    }, old{};
    mine.sa_handler = CountSignal;
    sigemptyset(&mine.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &mine, &old), 0);
    TChildProcess child;
    ASSERT_TRUE(child.Start(
        [](TChildChannel& channel) {
            std::string report;
            for (int fd = 0; fd <= 2; ++fd) {
                char target[64] = {};
                const ssize_t n =
                    readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, 63);
                report += std::string(target, n > 0 ? static_cast<std::size_t>(n) : 0) + ";";
            }
            struct sigaction now {};
            sigaction(SIGUSR1, nullptr, &now);
            report += now.sa_handler == SIG_DFL ? "default" : "inherited";
            return channel.Send(report) ? 0 : 1;
        },
        {}));
    EXPECT_EQ(ReceiveAll(child.Channel()), "/dev/null;/dev/null;/dev/null;default");
    EXPECT_EQ(child.Stop(10s).end, TChildEnd::Exited);
    sigaction(SIGUSR1, &old, nullptr);
}

}  // namespace
}  // namespace qv
