/*
 * Copies the tail of the engine's log into a string list for QML, by a repeating task that runs
 * between enabled() and disabled().
 */
#include "shell/views/log_viewer_view.h"

#include <algorithm>

namespace velmora::shell {

void LogViewerView::enabled() {
    // The task waits before its first refresh, so this call fills the list at once.
    refresh();
    task_ = startTask(engine::Task().wait(kRefreshSeconds).call([this] { refresh(); }).repeat());
}

void LogViewerView::disabled() {
    if (host() != nullptr) engine().tasks().stop(task_);
}

void LogViewerView::refresh() {
    if (host() == nullptr) return;
    const auto& recent = engine().log().recent();
    QStringList lines;
    const auto first =
        recent.size() > static_cast<std::size_t>(kShownLines) ? recent.size() - kShownLines : 0;
    for (std::size_t i = first; i < recent.size(); ++i) {
        const auto& line = recent[i];
        const char* level = line.level == engine::LogLevel::Error     ? "E "
                            : line.level == engine::LogLevel::Warning ? "W "
                                                                      : "I ";
        lines.append(QString::fromUtf8(level) + QString::fromStdString(line.text));
    }
    // An unchanged list sends no signal, so bound views are not rebuilt twice a second.
    if (lines == lines_) return;
    lines_ = std::move(lines);
    emit linesChanged();
}

}  // namespace velmora::shell
