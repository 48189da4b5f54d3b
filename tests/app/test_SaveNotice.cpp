// A save that fails on a full disk or a read-only data folder is not only a line on standard
// error: the player reads it on the screen, whichever screen is up, and the next save tries
// again. Each case runs in a child process with a small file system of its own (a private
// mount namespace), so nothing of the machine's fills up.

#include "app/GameApp.h"
#include "menus/NoticeCard.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Label.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kSkipped = 77;

// A private mount namespace with a 64 KiB tmpfs on dir; false when the machine allows none.
bool ownTmpfs(const fs::path& dir) {
    if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
}

void fillUp(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, "x", 1) > 0) {
    }
    ::close(fd);
}

struct Case {
    const char* name;
    bool readOnly;
    const char* notice;
};

// The child's part: every failed check a line on the pipe.
[[noreturn]] void runCase(const Case& c, const fs::path& dir, int out) {
    std::ostringstream report;
    auto check = [&report](bool ok, const std::string& what) {
        if (!ok) report << what << '\n';
    };
    if (!ownTmpfs(dir)) ::_exit(kSkipped);
    const fs::path store = dir / eng::PrefStore::kFileName;
    if (c.readOnly) {
        std::ofstream(store) << "{\"cash\": 100}";
        check(::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0,
              "no read-only remount");
    } else {
        fillUp(dir / "filler");
    }
    {
        app::HostOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        options.scene = "1.MainMenu";
        app::GameApp game(options);
        std::string error;
        check(game.start(error), "no start: " + error);
        eng::Engine& engine = game.engine();
        eng::LogCapture log;
        for (int i = 0; i < 3; ++i)
            engine.frame(1.0f / 60.0f);
        engine.prefs().setInt("cash", 4700);
        check(!engine.prefs().save(), "the save said it worked");
        check(!engine.prefs().save(), "the second save said it worked");
        engine.frame(1.0f / 60.0f);
        auto* card = engine.findObjectOfType<menus::NoticeCard>();
        check(card != nullptr, "no notice card");
        if (card) {
            check(card->showing(), "the notice is not on screen");
            check(card->text() == c.notice, "the notice reads \"" + card->text() + "\"");
            check(card->line && card->line->text == c.notice, "the label does not hold it");
        }
        check(log.countLevel(eng::LogLevel::Warning) == 1,
              "warnings: " + std::to_string(log.countLevel(eng::LogLevel::Warning)));
        check(engine.prefs().getInt("cash") == 4700, "the store in memory lost the coins");
        // The line leaves by itself; the game goes on.
        for (int i = 0; i < 7 * 60; ++i)
            engine.frame(1.0f / 60.0f);
        check(card && !card->showing(), "the notice stays up");
        if (!c.readOnly) {
            fs::remove(dir / "filler");
            check(engine.prefs().save(), "no save once there was room");
            check(log.contains("again"), "no line when saving worked again");
            engine.prefs().flush();
        }
    }
    if (!c.readOnly) {
        check(eng::PrefStore(store).getInt("cash") == 4700, "the coins are not on disk");
    }
    const std::string text = report.str();
    (void)!::write(out, text.data(), text.size());
    ::_exit(text.empty() ? 0 : 1);
}

TEST(SaveNotice, AFullOrReadOnlyDataFolderShowsTheNoticeOnScreen) {
    const std::vector<Case> cases = {
        {"a full disk", false, "Progress could not be saved: the disk is full"},
        {"a read-only folder", true, "Progress could not be saved: the data folder is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = fs::temp_directory_path() /
                             ("longshot-notice-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            runCase(c, dir, fds[1]);
        }
        ::close(fds[1]);
        std::string report;
        char buffer[512];
        for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
            report.append(buffer, static_cast<std::size_t>(got));
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        fs::remove_all(dir);
        ASSERT_TRUE(WIFEXITED(status)) << "the child died: " << status;
        if (WEXITSTATUS(status) == kSkipped) GTEST_SKIP() << "no private mount namespace here";
        EXPECT_EQ(WEXITSTATUS(status), 0) << report;
    }
}

} // namespace
