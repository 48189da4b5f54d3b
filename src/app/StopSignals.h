#pragma once
// The polite ways a desktop session ends a program (SIGTERM, SIGINT, SIGHUP): the handler only
// notes the signal; the host's frame loop sees it, saves on the way out and exits 0.

namespace app {

/// Installs the handlers (the executable does so first thing); later calls do nothing.
void installStopSignals();
/// The signal that asked the run to stop, or 0.
int stopSignal();

} // namespace app
