#pragma once

class QCoreApplication;

namespace velmora::qt {

// SIGTERM and SIGINT as an ordinary quit of the application, so the game saves
// and closes as when its window is closed. `blockStopSignals` goes first in
// main(), before any thread starts, so no thread takes them with the default
// action; `quitOnStopSignals` then hears them from the event loop.
void blockStopSignals();
void quitOnStopSignals(QCoreApplication& app);

}  // namespace velmora::qt
