#include "SystemOpener.h"

#include "platform/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace app {

bool openWithDesktop(const std::string& url) {
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        eng::Log::warning("Could not start xdg-open for " + url);
        return false;
    }
    // Reaped aside so that no zombie stays behind; the game never waits for the browser.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace app
