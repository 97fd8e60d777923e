#pragma once

#include <QtQml/qqmlregistration.h>
#include <QStringList>

#include "shell/views/shell_view.h"

namespace velmora::shell {

// The in-game log viewer of debug mode: the engine's latest lines, refreshed
// while it is shown.
class LogViewerView : public velmora::shell::ShellView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList lines READ lines NOTIFY linesChanged)

  public:
    static constexpr float kRefreshSeconds = 0.5F;
    static constexpr int kShownLines = 200;

    using ShellView::ShellView;
    const QStringList& lines() const { return lines_; }
    Q_INVOKABLE void refresh();

  signals:
    void linesChanged();

  protected:
    void enabled() override;
    void disabled() override;

  private:
    QStringList lines_;
    engine::TaskId task_ = 0;
};

}  // namespace velmora::shell
