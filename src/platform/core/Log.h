#pragma once
// Debug log of plain text lines; sinks decide where lines go (console, file, test capture).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

/// Process-wide debug log. Lines are stored exactly as written; the level travels beside them.
class Log {
  public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    /// Writes one informational line.
    static void info(std::string_view line) { write(LogLevel::Info, line); }
    /// Writes one warning line.
    static void warning(std::string_view line) { write(LogLevel::Warning, line); }
    /// Writes one error line.
    static void error(std::string_view line) { write(LogLevel::Error, line); }
    /// Writes one line at the given level to every sink.
    static void write(LogLevel level, std::string_view line);

    /// Adds a sink; returns its id for removeSink.
    static int addSink(Sink sink);
    /// Removes a sink added earlier; unknown ids are ignored.
    static void removeSink(int id);
    /// Turns the default stderr sink on or off (hosts route lines elsewhere).
    static void setConsoleEnabled(bool enabled);
};

/// Collects log lines while alive; tests use it to read what the game wrote.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    /// Number of lines that contain the fragment.
    int count(std::string_view fragment) const;
    /// True when some line contains the fragment.
    bool contains(std::string_view fragment) const { return count(fragment) > 0; }
    /// Number of lines at the given level.
    int countLevel(LogLevel level) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<Line> lines_;
    int sink_ = -1;
};

} // namespace eng
