#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

#include "core_state/core_listeners.h"
#include "shell/views/shell_view.h"

namespace velmora::shell {

// Press feedback of a button: a short squash of its scale and the click
// sound; optionally an analytics event named after the button.
class MyCustomButton : public velmora::shell::ShellView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal pressedAmount MEMBER pressedAmount_)
    Q_PROPERTY(bool isSendingEvent MEMBER sendsEvent_)

  public:
    static constexpr float kPunchSeconds = 0.2F;
    static constexpr int kVibrato = 2;

    using ShellView::ShellView;
    Q_INVOKABLE void Pressed();

  protected:
    void started() override;

  private:
    qreal pressedAmount_ = -0.05;
    bool sendsEvent_ = false;
    qreal defaultScale_ = 1.0;
    engine::TweenId punch_ = 0;
};

// Shows or hides a control by the store the build is for.
class CurrentMarketView : public velmora::shell::ShellView,
                          public core_state::ICurrentMarketListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int availableOnMarket MEMBER availableOnMarket_)
    Q_PROPERTY(int prohibitType MEMBER prohibitType_)

  public:
    using ShellView::ShellView;
    void OnCurrentMarket(core_state::CoreEntity& entity,
                         core_state::CurrentMarketEnum Market) override;

  protected:
    void started() override;

  private:
    int availableOnMarket_ = 0;
    int prohibitType_ = 0;  // 0 fade, 1 prohibit
};

}  // namespace velmora::shell
