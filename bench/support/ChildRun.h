#pragma once
// Runs the benchmark program again as a child that runs one benchmark of its own, for figures
// that need a fresh process (a cold start, a first load). The child finds its job in an
// environment variable, so the parent's registered benchmarks stay as they are.

#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

/// Monotonic clock, nanoseconds; the same clock in parent and child.
inline std::int64_t monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

/// Runs this program as a child with `variable`=`value` added to its environment, running
/// only `benchmark`, its output thrown away; waits for it. True when it exits 0; `spawnedNs`
/// is the clock just before the spawn.
inline bool runChild(const std::string& benchmark, const std::string& variable,
                     const std::string& value, std::int64_t& spawnedNs) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back(variable + "=" + value);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--benchmark_filter=^" + benchmark + "$";
    char* argv[] = {exe.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    spawnedNs = monotonicNs();
    const int failed = posix_spawn(&pid, exe.c_str(), &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (failed) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace bench
