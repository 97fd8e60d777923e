#pragma once

#include <QtQml/qqmlregistration.h>

#include "shell/views/shell_view.h"

namespace velmora::shell {

// A spinning decoration: its object turns about the upright axis at a steady
// speed while it shows. The scene binds `angle` to the object's rotation.
class Rotate : public velmora::shell::ShellView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal angle READ angle NOTIFY angleChanged)

  public:
    static constexpr double kDegreesPerSecond = 100.0;

    using ShellView::ShellView;
    qreal angle() const { return angle_; }

  signals:
    void angleChanged();

  protected:
    void started() override;

  private:
    qreal angle_ = 0.0;
};

}  // namespace velmora::shell
