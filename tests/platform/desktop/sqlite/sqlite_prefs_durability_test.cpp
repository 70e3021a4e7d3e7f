// A writer process killed with SIGKILL at a random moment: every write it acknowledged is in the
// store, nothing beyond the write in progress is, and the store opens cleanly.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/desktop/sqlite/sqlite_prefs.h"
#include "tests/platform/desktop/sqlite/sqlite_query.h"
#include "tests/support/paths.h"
#include "tests/support/temp_folder.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that the writer
// inherits the environment of the test.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Every round draws a number of writes to wait for and up to 2 ms more, which spreads the kills
// over different points of a write.
constexpr int kRounds = 30;
constexpr int kMostAcknowledgementsAwaited = 40;
constexpr int kLongestExtraDelayUs = 2000;
// Only a writer that hangs ever waits this long.
constexpr int kReadTimeoutMs = 10'000;

// The prefs_writer program with its standard output on a pipe that reads as acknowledged numbers.
class WriterProcess {
public:
    explicit WriterProcess(const fs::path& store) {
        int fds[2];
        // Both ends close on exec, but the copy that adddup2 makes as standard output does not, so
        // the writer holds the pipe only through that one descriptor.
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
        _output = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string program = Testing::TestProgram("prefs_writer");
        std::string storeArgument = store.string();
        char* argv[] = {program.data(), storeArgument.data(), nullptr};
        const int result = posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its write end; otherwise the pipe would stay open after the
        // writer's death and reading would never reach its end.
        close(fds[1]);
        // posix_spawn returns the error number instead of setting errno.
        if (result != 0) {
            _pid = -1;
            throw std::system_error(result, std::generic_category(), "posix_spawn " + program);
        }
    }
    ~WriterProcess() {
        // Kill sets _pid to -1, so a writer is killed here only when the test left before doing
        // it.
        if (_pid > 0) Kill();
        close(_output);
    }
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    // False when the writer's output ends or stalls before `count` numbers have come.
    bool AwaitAcknowledgements(std::size_t count) {
        while (_acknowledged.size() < count) {
            if (!ReadSome()) return false;
        }
        return true;
    }

    // Kills the writer, collects every number it printed before, and gives its wait status.
    int Kill() {
        // Needs a running child in _pid, since kill with -1 addresses every process the user may
        // signal. Numbers printed before the kill stay in the pipe, so it is drained until it
        // ends, and then waitpid reaps the child.
        kill(_pid, SIGKILL);
        while (ReadSome()) {
        }
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        return status;
    }

    const std::vector<std::int32_t>& Acknowledged() const { return _acknowledged; }

private:
    // True means that bytes came, not that a number is complete. A timeout, the end of the pipe
    // and an error all give false.
    bool ReadSome() {
        pollfd ready{_output, POLLIN, 0};
        if (poll(&ready, 1, kReadTimeoutMs) <= 0) return false;
        char buffer[4096];
        const ssize_t got = read(_output, buffer, sizeof buffer);
        if (got <= 0) return false;
        _pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t end;
        // A read can stop in the middle of a line, so the rest waits in _pending: "12\n1" yields
        // 12 and keeps "1".
        while ((end = _pending.find('\n')) != std::string::npos) {
            // Stays -1 when the line holds no number, which then fails the test's check of the
            // sequence.
            std::int32_t number = -1;
            std::from_chars(_pending.data(), _pending.data() + end, number);
            _acknowledged.push_back(number);
            _pending.erase(0, end + 1);
        }
        return true;
    }

    pid_t _pid = -1;
    int _output = -1;
    std::string _pending;
    std::vector<std::int32_t> _acknowledged;
};

std::string Key(std::size_t number) { return "n" + std::to_string(number); }

TEST(SqlitePrefsDurability, KeepsEveryAcknowledgedWriteAfterSigkill) {
    // The seed in the trace repeats the drawn counts and delays, though not the exact timing of
    // the processes.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Testing::TempFolder folder;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path store = folder.path() / std::to_string(round) / "prefs.sqlite";
        const auto awaited = static_cast<std::size_t>(std::uniform_int_distribution(0, kMostAcknowledgementsAwaited)(random));
        const std::chrono::microseconds delay(std::uniform_int_distribution(0, kLongestExtraDelayUs)(random));

        WriterProcess writer(store);
        ASSERT_TRUE(writer.AwaitAcknowledgements(awaited)) << "the writer stopped before acknowledging " << awaited << " writes";
        std::this_thread::sleep_for(delay);
        const int status = writer.Kill();
        // A writer that ended for another reason would say nothing about being killed in
        // mid-write.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself, wait status " << status;

        const auto& acknowledged = writer.Acknowledged();
        for (std::size_t i = 0; i < acknowledged.size(); ++i) ASSERT_EQ(acknowledged[i], static_cast<std::int32_t>(i));

        Engine::SqlitePrefs prefs(store);
        std::vector<std::size_t> lost;
        for (std::size_t i = 0; i < acknowledged.size(); ++i) {
            // The fallback -1 equals no index, so an absent key counts as lost too.
            if (prefs.GetInt(Key(i), -1) != static_cast<std::int32_t>(i)) lost.push_back(i);
        }
        EXPECT_THAT(lost, testing::IsEmpty());
        const std::size_t count = acknowledged.size();
        // With 5 acknowledged, 0 to 4 must be stored and 5 may be, because the kill can fall
        // between storing and printing. 6 can't have been started.
        EXPECT_FALSE(prefs.HasKey(Key(count + 1))) << "a write beyond the one in progress";
        if (count > 0) {
            // With 5 acknowledged, "last" is "4", or "5" if the unprinted write got that far. With
            // none acknowledged the key may not exist yet, so it isn't checked.
            EXPECT_THAT(prefs.GetString("last"), testing::AnyOf(std::to_string(count - 1), std::to_string(count)));
        }
        EXPECT_EQ(Kelvo::Testing::QuerySqlite(store, "PRAGMA integrity_check"), Kelvo::Testing::SqlRows{{"ok"}});
    }
}

}  // namespace
