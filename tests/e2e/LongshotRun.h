#pragma once
// Runs the longshot executable headless in a fresh data folder and collects what it printed.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

struct RunResult {
    int exitCode = -1;
    std::string out; // standard output
    std::string err; // standard error
    /// The run summary printed on standard output (null when it is not one JSON object).
    nlohmann::json summary() const;
};

class Run {
  public:
    /// A run with its own empty data folder.
    Run();
    ~Run();
    /// The run's data folder.
    const std::filesystem::path& dataDir() const { return dir_; }
    /// Writes an input script into the data folder and returns its path.
    std::filesystem::path script(const std::string& text, const std::string& name = "input.txt");
    /// Writes the store file before the run.
    void prefs(const nlohmann::json& values);
    /// Runs longshot with these arguments (after --headless --data-dir DIR).
    RunResult operator()(const std::vector<std::string>& args);
    /// Starts longshot with exactly these arguments, its output into the two files, without the
    /// named environment variables; its process id, or -1.
    static pid_t start(const std::vector<std::string>& args, const std::filesystem::path& out,
                       const std::filesystem::path& err,
                       const std::vector<std::string>& unset = {});
    /// Runs longshot with exactly these arguments, without the named environment variables.
    static RunResult raw(const std::vector<std::string>& args,
                         const std::vector<std::string>& unset = {});

  private:
    std::filesystem::path dir_;
};

/// The lines of a text file (a run's --log file); empty when it cannot be read.
std::vector<std::string> readLines(const std::filesystem::path& file);
/// The whole text of a file; empty when it cannot be read.
std::string readText(const std::filesystem::path& file);
/// True when the shell finds the tool.
bool onPath(const std::string& tool);
/// The start of a shell line that runs longshot in a window, without leak checks as start()
/// runs one; the caller appends the arguments.
std::string windowGameCommand();
/// Runs the shell script on a 1280 x 720 virtual screen of its own, where no other test's
/// window can take its pointer and keys; its std::system status.
int onOwnScreen(const std::filesystem::path& script);

/// Calls `job(0)` ... `job(count - 1)`, as many at once as the machine has cores. Each job
/// usually starts its own run; assertions belong after the call, on the main thread.
void forEachParallel(std::size_t count, const std::function<void(std::size_t)>& job);

} // namespace e2e
