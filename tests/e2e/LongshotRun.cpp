#include "LongshotRun.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program; it is passed on so the child inherits the
// environment.
extern char** environ;

namespace e2e {

// Parsing with exceptions off yields a discarded value on bad text, which is not an object and so
// becomes null. Any extra text around the object has the same effect.
nlohmann::json RunResult::summary() const {
    auto j = nlohmann::json::parse(out, nullptr, false);
    return j.is_object() ? j : nlohmann::json();
}

Run::Run() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("longshot-e2e-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
}

Run::~Run() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::filesystem::path Run::script(const std::string& text, const std::string& name) {
    auto p = dir_ / name;
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned.
    std::ofstream(p) << text;
    return p;
}

void Run::prefs(const nlohmann::json& values) {
    std::ofstream(dir_ / "prefs.json") << values.dump();
}

RunResult Run::operator()(const std::vector<std::string>& args) {
    std::vector<std::string> all{"--headless", "--data-dir", dir_.string()};
    all.insert(all.end(), args.begin(), args.end());
    return raw(all);
}

pid_t Run::start(const std::vector<std::string>& args, const std::filesystem::path& out,
                 const std::filesystem::path& err, const std::vector<std::string>& unset) {
    std::vector<std::string> argv{LONGSHOT_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // GL and sound drivers keep allocations to the end (some in modules already unloaded), so
    // a process that draws (a window, or an offscreen screenshot or clip) runs without leak
    // checks, as the window test programs do; the sanitizer still checks every access there,
    // and headless runs that draw nothing keep leak checks.
    const auto has = [&](const char* flag) {
        return std::find(args.begin(), args.end(), flag) != args.end();
    };
    const bool window = !has("--headless") || has("--clip") || has("--screenshot");
    std::string asan = "ASAN_OPTIONS=detect_leaks=0";
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry(*e);
        if (window && entry.starts_with("ASAN_OPTIONS=")) {
            asan = std::string(entry) + ":detect_leaks=0";
            continue;
        }
        if (std::none_of(unset.begin(), unset.end(),
                         [&](const std::string& name) { return entry.starts_with(name + "="); }))
            env.push_back(*e);
    }
    if (window) env.push_back(asan.data());
    env.push_back(nullptr);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, LONGSHOT_EXE, &actions, nullptr, cargv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

RunResult Run::raw(const std::vector<std::string>& args, const std::vector<std::string>& unset) {
    auto tmp = std::filesystem::temp_directory_path();
    std::random_device rd;
    auto outPath = tmp / ("longshot-out-" + std::to_string(rd()));
    auto errPath = tmp / ("longshot-err-" + std::to_string(rd()));
    RunResult r;
    if (const pid_t pid = start(args, outPath, errPath, unset); pid > 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    r.out = readText(outPath);
    r.err = readText(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return r;
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool onPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string windowGameCommand() {
    return std::string("ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" '") +
           LONGSHOT_EXE + "'";
}

int onOwnScreen(const std::filesystem::path& script) {
    const std::string command =
        "xvfb-run -a -s '-screen 0 1280x720x24' sh '" + script.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str());
}

void forEachParallel(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next{0};
    // hardware_concurrency() may return 0, hence the minimum of one; a count of 0 starts no
    // threads.
    const std::size_t workers =
        std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (std::size_t w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            // The atomic increment gives each index to one worker only. A job must not let an
            // exception escape, as that would end the whole process.
            for (std::size_t i = next++; i < count; i = next++)
                job(i);
        });
    // The threads use next, count and job by reference, so all must finish before this returns.
    for (auto& t : threads)
        t.join();
}

} // namespace e2e
