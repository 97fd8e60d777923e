#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

#include "core_state/core_listeners.h"
#include "shell/views/shell_view.h"

namespace velmora::shell {

// The one toast of the scene: a small panel that pops in over everything,
// stays for the message's time and pops out. Any system raises it with a new
// Core entity carrying ShowGlobalPopUp.
class GlobalPopUpView : public velmora::shell::ShellView,
                        public core_state::IShowGlobalPopUpListener,
                        public core_state::IShowGlobalSyncWindowListener,
                        public core_state::IShowGlobalHeaderListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* popup MEMBER popup_ REQUIRED)
    Q_PROPERTY(QQuickItem* text MEMBER text_ REQUIRED)
    // The header banner and its parts: the XP part always shows, the currency,
    // ticket and border parts only in the default kind.
    Q_PROPERTY(QQuickItem* header MEMBER header_)
    Q_PROPERTY(QQuickItem* headerXp MEMBER headerXp_)
    Q_PROPERTY(QQuickItem* headerCurrency MEMBER headerCurrency_)
    Q_PROPERTY(QQuickItem* headerTicket MEMBER headerTicket_)
    Q_PROPERTY(QQuickItem* headerBorder MEMBER headerBorder_)
    Q_PROPERTY(QQuickItem* headerInTransform MEMBER headerIn_)
    Q_PROPERTY(QQuickItem* headerOutTransform MEMBER headerOut_)

  public:
    static constexpr float kPopSeconds = 0.5F;
    static constexpr float kSyncSeconds = 3.0F;

    using ShellView::ShellView;

    void OnShowGlobalPopUp(core_state::CoreEntity& entity, const std::string& Message,
                           float Duration, const core_state::Color& TextColor) override;
    void OnShowGlobalSyncWindow(core_state::CoreEntity& entity) override;
    void OnShowGlobalHeader(core_state::CoreEntity& entity, const std::function<void()>& Action,
                            core_state::GlobalHeaderType Type) override;

  protected:
    void started() override;

  private:
    QQuickItem* popup_ = nullptr;
    QQuickItem* text_ = nullptr;
    QQuickItem* header_ = nullptr;
    QQuickItem* headerXp_ = nullptr;
    QQuickItem* headerCurrency_ = nullptr;
    QQuickItem* headerTicket_ = nullptr;
    QQuickItem* headerBorder_ = nullptr;
    QQuickItem* headerIn_ = nullptr;
    QQuickItem* headerOut_ = nullptr;
    engine::TaskId popupTask_ = 0;
    engine::TaskId syncTask_ = 0;
    engine::TaskId headerTask_ = 0;
};

}  // namespace velmora::shell
