#pragma once

#include <csignal>
#include <cstdint>
#include <functional>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

// A file-size limit binds the whole process, so a test that stands it in for a full disk runs
// its writer in a child of its own. The child may hand one number back; its exit code says
// which of its own checks failed (0: none), and an exception it lets out is exit code 99.

/// Runs `writer` in a forked child with SIGXFSZ ignored (a write past the limit then fails
/// instead of killing the process). `writer` returns the child's exit code and may set the
/// number it reports. Fails the test unless the child exits with 0 and reported its number,
/// and returns that number.
inline std::uint32_t RunDiskLimitedChild(
    const std::function<int(std::uint32_t& reported)>& writer) {
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    EXPECT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        int code = 99;
        std::uint32_t reported = 0;
        bool wrote = false;
        try {
            code = writer(reported);
            wrote = ::write(pipeEnds[1], &reported, sizeof reported) ==
                    static_cast<ssize_t>(sizeof reported);
        } catch (...) {
            code = 99;
        }
        ::_exit(code != 0 ? code : wrote ? 0 : 98);
    }
    ::close(pipeEnds[1]);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    std::uint32_t reported = 0;
    const ssize_t n = ::read(pipeEnds[0], &reported, sizeof reported);
    ::close(pipeEnds[0]);
    EXPECT_TRUE(WIFEXITED(status)) << "the writer died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the writer's codes in the test";
    EXPECT_EQ(n, static_cast<ssize_t>(sizeof reported));
    return reported;
}
