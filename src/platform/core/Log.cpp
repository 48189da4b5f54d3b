/*
 * Passes each log line to stderr, if enabled, and then to the registered sinks in the order they
 * were added. One mutex guards the sink list, the id counter and the console flag. LogCapture is a
 * sink that stores lines for as long as it lives.
 */
#include "Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool console = true;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    default:
        return "";
    }
}

} // namespace

void Log::write(LogLevel level, std::string_view line) {
    auto& s = state();
    std::string text(line);
    std::vector<Sink> sinks;
    bool console = false;
    {
        // Sinks are copied under the lock and called after it is released. A sink may therefore
        // log, add or remove sinks itself without deadlocking on the mutex, which is not
        // recursive.
        std::lock_guard lock(s.mutex);
        for (auto& [id, sink] : s.sinks)
            sinks.push_back(sink);
        console = s.console;
    }
    if (console) std::fprintf(stderr, "%s%s\n", prefix(level), text.c_str());
    for (auto& sink : sinks)
        sink(level, text);
}

int Log::addSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void Log::removeSink(int id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& entry) { return entry.first == id; });
}

void Log::setConsoleEnabled(bool enabled) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

LogCapture::LogCapture() {
    // The sink holds a pointer to this capture, so the destructor has to unregister it.
    sink_ = Log::addSink([this](LogLevel level, const std::string& text) {
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    Log::removeSink(sink_);
}

// Counts lines, not occurrences, and an empty fragment matches every line.
int LogCapture::count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

int LogCapture::countLevel(LogLevel level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const Line& l) { return l.level == level; }));
}

} // namespace eng
