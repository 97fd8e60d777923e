#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <memory>

#include "ads/units/banner_units.h"
#include "core_state/core_listeners.h"
#include "shell/views/my_custom_panel.h"
#include "shell/views/shell_view.h"

namespace velmora::ads {

class AdServices;

// The house network's placeholder on screen: a full-screen card that says what
// it is, counts down, and can be closed at once. A rewarded placeholder closed
// before its countdown ends pays nothing.
class HouseAdView : public velmora::shell::ShellView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showing READ showing NOTIFY changed)
    // A rewarded format with a reward stored to pay: a rewarded interstitial
    // shown as a plain full-screen ad promises nothing.
    Q_PROPERTY(bool rewarded READ rewarded NOTIFY changed)
    Q_PROPERTY(bool earned READ earned NOTIFY changed)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY changed)
    Q_PROPERTY(int bannerCount READ bannerCount NOTIFY changed)

  public:
    using ShellView::ShellView;
    ~HouseAdView() override;
    bool showing() const;
    bool rewarded() const;
    bool earned() const;
    int secondsLeft() const;
    int bannerCount() const;
    Q_INVOKABLE void close();
    Q_INVOKABLE void click();

  signals:
    void changed();

  protected:
    void started() override;

  private:
    AdServices* ads() const;
    void noteEarned();
    std::uint64_t handler_ = 0;
    // Whether the placeholder that ran to its end had a reward to pay then: the
    // payout takes it a moment later, while the placeholder still says so.
    std::uint64_t earnedAd_ = 0;
    bool earnedPays_ = false;
};

// The studio's own full-screen banner: its picture, a tap on it opens its
// page, the close control hides it.
class TarnwickSelfPromotionView : public velmora::shell::ShellView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString picture READ picture NOTIFY changed)

  public:
    using ShellView::ShellView;
    ~TarnwickSelfPromotionView() override;
    bool shown() const;
    QString picture() const;
    Q_INVOKABLE void OnSelfBannerClicked();
    Q_INVOKABLE void OnSelfBannerExit();

  signals:
    void changed();

  protected:
    void started() override;

  private:
    AdServices* ads() const;
    mutable int pictureCount_ = 0;
};

// What both banners of the promotion module share: they follow the module's
// changes from their start, and number their pictures so that a new one is
// loaded afresh.
class ModuleBannerView : public velmora::shell::ShellView {
    Q_OBJECT
    QML_ANONYMOUS

  public:
    using ShellView::ShellView;
    ~ModuleBannerView() override;

  signals:
    void changed();

  protected:
    void started() override;
    AdServices* services() const;
    mutable int pictureCount_ = 0;

  private:
    std::uint64_t handler_ = 0;
};

// The promotion module's full-screen banner: hidden until a caller shows it;
// a tap on the picture opens its page and leaves it up, the close control
// hides it.
class DorranInterstitialBannerHandler : public velmora::ads::ModuleBannerView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString picture READ picture NOTIFY changed)

  public:
    using ModuleBannerView::ModuleBannerView;
    bool shown() const;
    QString picture() const;
    Q_INVOKABLE void OnPictureTapped();
    Q_INVOKABLE void OnCloseTapped();
};

// The promotion module's strip: its box in the canvas by preset or by hand,
// and a close control only when the strip has one.
class DorranStandardBannerHandler : public velmora::ads::ModuleBannerView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString picture READ picture NOTIFY changed)
    Q_PROPERTY(bool hasCloseButton READ hasCloseButton NOTIFY changed)
    Q_PROPERTY(QRectF box READ box NOTIFY changed)

  public:
    static constexpr float kCanvasWidth = 1080.0F;
    static constexpr float kCanvasHeight = 1920.0F;
    using ModuleBannerView::ModuleBannerView;
    bool shown() const;
    QString picture() const;
    bool hasCloseButton() const;
    QRectF box() const;
    Q_INVOKABLE void OnPictureTapped();
    Q_INVOKABLE void OnCloseTapped();
};

// A network banner on a panel while the panel is open, at its bottom edge,
// where the panel keeps no control.
class ShowBannerOnThisPanel : public velmora::shell::ShellView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::shell::MyCustomPanel* panel MEMBER panel_ REQUIRED)
    Q_PROPERTY(bool bannerShown READ bannerShown NOTIFY changed)

  public:
    using ShellView::ShellView;
    ~ShowBannerOnThisPanel() override;
    bool bannerShown() const;
    Q_INVOKABLE void LoadAd();
    Q_INVOKABLE void DestroyBannerView();

  signals:
    void changed();

  protected:
    void started() override;

  private:
    velmora::shell::MyCustomPanel* panel_ = nullptr;
    std::unique_ptr<PanelBanner> banner_;
    std::uint64_t handler_ = 0;
};

// The cross-promotion of the sibling apps on the menu: the promoted sibling's
// artwork, its store page, and the one-time prize for having it installed.
class AlreadyInstalledQuenbyCrossPromotionView
    : public velmora::shell::ShellView,
      public core_state::IAlreadyInstalledQuenbyCrossPromotionListener,
      public core_state::IAlreadyInstalledOstrelCrossPromotionListener,
      public core_state::ICurrentCrossPromotionAppListener {
    Q_OBJECT
    QML_ELEMENT
    // -1 while no sibling is chosen, else 0 for the first and 1 for the second.
    Q_PROPERTY(int promoted READ promoted NOTIFY changed)
    Q_PROPERTY(bool prizeTaken READ prizeTaken NOTIFY changed)
    // The store control shows only when the sibling's page is set.
    Q_PROPERTY(bool hasStorePage READ hasStorePage NOTIFY changed)
    Q_PROPERTY(bool waiting READ waiting NOTIFY changed)
    Q_PROPERTY(bool notInstalled READ notInstalled NOTIFY changed)

  public:
    static constexpr float kRewardWaitSeconds = 1.5F;
    using ShellView::ShellView;
    int promoted() const { return promoted_; }
    bool prizeTaken() const { return prizeTaken_; }
    bool hasStorePage() const { return hasStorePage_; }
    bool waiting() const { return waiting_; }
    bool notInstalled() const { return notInstalled_; }

    Q_INVOKABLE void OnCrossPromotionClicked();
    Q_INVOKABLE void CheckIfHasAppInstalled();
    Q_INVOKABLE void TestGiveReward() { GiveRewardCr(); }

    void OnCurrentCrossPromotionApp(core_state::CoreEntity& entity,
                                    core_state::CrossPromotionGame GameName) override;
    void OnAlreadyInstalledQuenbyCrossPromotion(core_state::CoreEntity& entity) override;
    void OnAlreadyInstalledOstrelCrossPromotion(core_state::CoreEntity& entity) override;

  signals:
    void changed();

  protected:
    void started() override;

  private:
    AdServices* ads() const;
    void refresh();
    void GiveRewardCr();

    int promoted_ = -1;
    bool prizeTaken_ = false;
    bool hasStorePage_ = false;
    bool waiting_ = false;
    bool notInstalled_ = false;
};

}  // namespace velmora::ads
