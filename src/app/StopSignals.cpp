#include "StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace app {
namespace {

volatile std::sig_atomic_t caught = 0;

void noteSignal(int signal) {
    caught = signal;
}

} // namespace

void installStopSignals() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = noteSignal;
        sigemptyset(&action.sa_mask);
        // Interrupted reads and sleeps go on; the loop looks at the flag once a frame.
        action.sa_flags = SA_RESTART;
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            ::sigaction(signal, &action, nullptr);
        return true;
    }();
    (void)installed;
}

int stopSignal() {
    return caught;
}

} // namespace app
