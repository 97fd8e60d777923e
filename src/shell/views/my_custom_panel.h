#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ease.h"
#include "shell/views/shell_view.h"

namespace velmora::shell {

// The studio's standard banner that the ads hold at the moment, as the panels
// that log its showing name it; the app provides it to the scene.
struct CurrentStandardBanner {
    std::function<std::string()> productName;
};

// Shows and hides the panel it sits on with one of three animations, with an
// optional darkening backdrop behind it. Every popup, dialog and side page of
// the game is one.
class MyCustomPanel : public velmora::shell::ShellView {  // spelled in full for the QML tools
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* blackImage MEMBER blackImage_)
    Q_PROPERTY(qreal blackImageTransparency MEMBER blackImageTransparency_)
    Q_PROPERTY(Opening panelOpenAnimation MEMBER openAnimation_)
    Q_PROPERTY(qreal openTime MEMBER openTime_)
    Q_PROPERTY(qreal closeTime MEMBER closeTime_)
    Q_PROPERTY(QQuickItem* cnvsGroup MEMBER canvasGroup_)
    Q_PROPERTY(bool isOpen READ IsOpen NOTIFY isOpenChanged)
    Q_PROPERTY(bool staysOnAfterClose MEMBER staysOnAfterClose_)
    Q_PROPERTY(QQuickItem* movingInTransform MEMBER movingIn_)
    Q_PROPERTY(QQuickItem* movingOutTransform MEMBER movingOut_)
    Q_PROPERTY(bool isSendingStandardBannerEvent MEMBER sendsBannerEvent_)
    Q_PROPERTY(bool isShowingSelfInterstitialBannerOnExit MEMBER showsSelfBannerOnExit_)
    Q_PROPERTY(bool hideOnStart MEMBER hideOnStart_)
    Q_PROPERTY(bool positionToZeroOnStart MEMBER positionToZeroOnStart_)

  public:
    enum class Opening { Scale = 0, Fade = 1, Move = 2 };
    Q_ENUM(Opening)

    static constexpr float kBackdropSeconds = 0.2F;

    using ShellView::ShellView;

    Q_INVOKABLE void OpenPanel();
    Q_INVOKABLE void ClosePanel() { ClosePanel(false); }
    Q_INVOKABLE void ClosePanel(bool immediate);
    bool IsOpen() const { return isOpen_; }

  signals:
    void isOpenChanged();
    void openStarted();
    void closeFinished();

  protected:
    void started() override;

  private:
    QQuickItem* panel() const { return item(); }
    void closeFinish();
    // A new opening or closing stops what the last one still had running, so
    // a hide that is still under way never hides what was shown meanwhile.
    void stopRunning();
    void track(engine::TweenId id) { running_.push_back(id); }

    QQuickItem* blackImage_ = nullptr;
    qreal blackImageTransparency_ = 0.75;
    Opening openAnimation_ = Opening::Scale;
    engine::Ease openingEase_ = engine::Ease::OutQuad;
    engine::Ease closingEase_ = engine::Ease::InBack;
    qreal openTime_ = 0.3;
    qreal closeTime_ = 0.4;
    QQuickItem* canvasGroup_ = nullptr;
    bool isOpen_ = false;
    bool staysOnAfterClose_ = false;
    QQuickItem* movingIn_ = nullptr;
    QQuickItem* movingOut_ = nullptr;
    bool sendsBannerEvent_ = false;
    bool showsSelfBannerOnExit_ = false;
    bool hideOnStart_ = false;
    bool positionToZeroOnStart_ = false;
    std::vector<engine::TweenId> running_;
};

}  // namespace velmora::shell
