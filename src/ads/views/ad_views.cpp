/*
 * Joins the scene's ad views to the ad services found through their host. Once started, a view
 * hangs a callback or listener on a service; when it fires the view emits changed, and the scene
 * reads the getters again. Most getters ask the services afresh, while the cross-promotion view
 * keeps copies that refresh() renews. Pictures take their own path: a getter returns an image
 * address, and a provider registered with the QML engine decodes the bytes the service holds. Taps
 * go back to the services as plain calls.
 */
#include "ads/views/ad_views.h"

#include <QQmlEngine>
#include <QQuickImageProvider>
#include <cmath>

#include "ads/ads_members.h"
#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "model/meta_components.h"
#include "model/services/sound_service.h"
#include "shell/views/ui_manager.h"

namespace velmora::ads {

namespace {
// The answer may be null, when a view has no host or the host has no ads, so callers test it
// before use.
AdServices* adsOf(const qt::SceneHost* host) {
    return host != nullptr ? host->find<AdServices>() : nullptr;
}

constexpr const char* kBannerProvider = "studiobanner";

// Hands the scene the studio banners' downloaded pictures, by position.
class BannerPictures final : public QQuickImageProvider {
  public:
    explicit BannerPictures(AdServices& ads) : QQuickImageProvider(Image), ads_(ads) {}
    QImage requestImage(const QString& id, QSize* size, const QSize& /*requested*/) override {
        // The id is a position, a dash and a showing count: "2-7" gives index 2, and the count
        // serves only to make the address new.
        const int index = id.section(QLatin1Char('-'), 0, 0).toInt();
        const auto& bytes = ads_.selfPromotion().picture(index);
        QImage image;
        if (bytes) {
            image =
                QImage::fromData(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
        }
        // The engine may pass no size pointer. Without bytes, or with bytes that do not decode,
        // the image is null and its size is empty.
        if (size != nullptr) *size = image.size();
        return image;
    }

  private:
    AdServices& ads_;
};

constexpr const char* kModuleProvider = "modulebanner";

// Hands the scene the banner module's pictures: "interstitial" or "standard".
class ModulePictures final : public QQuickImageProvider {
  public:
    explicit ModulePictures(AdServices& ads) : QQuickImageProvider(Image), ads_(ads) {}
    QImage requestImage(const QString& id, QSize* size, const QSize& /*requested*/) override {
        auto& module = ads_.bannerModule();
        // An id such as "interstitial-3" picks the interstitial picture; any other id falls to the
        // standard one.
        const auto& bytes = id.startsWith(QLatin1String("interstitial"))
                                ? module.interstitialBanner().Texture
                                : module.standardBanner().Texture;
        QImage image;
        if (bytes) {
            image =
                QImage::fromData(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
        }
        if (size != nullptr) *size = image.size();
        return image;
    }

  private:
    AdServices& ads_;
};

void addModulePictures(QObject* view, AdServices& ads) {
    QQmlEngine* engine = qmlEngine(view);
    // Both module views call this, so the provider is added only if the engine lacks it. The
    // engine owns what it is given, which is why nothing here deletes the provider.
    if (engine != nullptr && engine->imageProvider(kModuleProvider) == nullptr) {
        engine->addImageProvider(kModuleProvider, new ModulePictures(ads));
    }
}

// Each showing gets a new address, so a replaced picture is read afresh.
QString modulePicture(const char* kind, int& count) {
    // The count belongs to the calling view and goes up at each read, not only at each showing:
    // its first address ends in "interstitial-1", the next in "interstitial-2".
    return QStringLiteral("image://%1/%2-%3")
        .arg(QString::fromLatin1(kModuleProvider), QString::fromLatin1(kind))
        .arg(++count);
}
}  // namespace

AdServices* HouseAdView::ads() const {
    return adsOf(host());
}

void HouseAdView::started() {
    if (auto* services = ads()) {
        // The note is taken before the signal goes out, because the scene answers changed by
        // reading rewarded(), which relies on it.
        handler_ = services->network().onChanged().add([this] {
            noteEarned();
            emit changed();
        });
    }
}

// Remembers, when an ad is first seen as earned, whether a reward was waiting for it. The payout
// takes that reward from the handler while the ad may still be on screen, so asking the handler
// later would give false. If ad 7 is earned with a reward stored, earnedPays_ stays true for ad 7
// after the payout.
void HouseAdView::noteEarned() {
    if (!earned()) return;
    // earned() was true, so the services and a current showing both exist and the dereference
    // holds.
    const auto& showing = *ads()->network().showing();
    // Later changes of the same ad must not overwrite the first answer, as the reward may be gone
    // by then.
    if (earnedAd_ == showing.ad) return;
    earnedAd_ = showing.ad;
    earnedPays_ = ads()->handler().hasRewardAction();
}

// The scene goes before the ads: what the view hung on them goes with it.
HouseAdView::~HouseAdView() {
    // The callback holds this view's pointer, so it has to leave the network's list before the
    // view is gone.
    if (auto* services = ads()) services->network().onChanged().remove(handler_);
}

bool HouseAdView::showing() const {
    auto* services = ads();
    return services != nullptr && services->network().showing().has_value();
}

bool HouseAdView::rewarded() const {
    if (!showing()) return false;
    const auto& showing = *ads()->network().showing();
    if (showing.format != AdFormat::Rewarded && showing.format != AdFormat::RewardedInterstitial) {
        return false;
    }
    // An earned ad uses the remembered answer; before that, or for an ad not yet noted, the
    // handler's present state decides.
    if (showing.earned && showing.ad == earnedAd_) return earnedPays_;
    return ads()->handler().hasRewardAction();
}

bool HouseAdView::earned() const {
    return showing() && ads()->network().showing()->earned;
}

int HouseAdView::secondsLeft() const {
    if (!showing()) return 0;
    // Rounded up, so 4.2 s reads as 5 and 0.3 s as 1: the countdown shows 0 only when no time is
    // left.
    return static_cast<int>(std::ceil(ads()->network().showing()->secondsLeft));
}

int HouseAdView::bannerCount() const {
    auto* services = ads();
    if (services == nullptr) return 0;
    int loaded = 0;
    // Banners still loading are in the network's list too, but do not count.
    for (const auto& banner : services->network().banners()) loaded += banner.loaded ? 1 : 0;
    return loaded;
}

void HouseAdView::close() {
    if (auto* services = ads()) services->network().closeShowing();
}

void HouseAdView::click() {
    if (auto* services = ads()) services->network().clickShowing();
}

AdServices* TarnwickSelfPromotionView::ads() const {
    return adsOf(host());
}

TarnwickSelfPromotionView::~TarnwickSelfPromotionView() {
    // A view that never started set no callback, so it must not clear one that another view may
    // have set.
    if (auto* services = ads(); services != nullptr && hasStarted()) {
        services->selfPromotion().setOnChanged({});
    }
}

void TarnwickSelfPromotionView::started() {
    if (auto* services = ads(); services != nullptr) {
        QQmlEngine* engine = qmlEngine(this);
        if (engine != nullptr && engine->imageProvider(kBannerProvider) == nullptr) {
            engine->addImageProvider(kBannerProvider, new BannerPictures(*services));
        }
    }
    if (auto* services = ads()) services->selfPromotion().setOnChanged([this] { emit changed(); });
}

bool TarnwickSelfPromotionView::shown() const {
    auto* services = ads();
    return services != nullptr && services->selfPromotion().shown().has_value();
}

QString TarnwickSelfPromotionView::picture() const {
    // This check also guards the dereference of shown() below, which holds a position only while a
    // banner is up.
    if (!shown()) return {};
    // The count makes each showing a new address, so a replaced picture is read afresh.
    return QStringLiteral("image://%1/%2-%3")
        .arg(QString::fromLatin1(kBannerProvider))
        .arg(*ads()->selfPromotion().shown())
        .arg(++pictureCount_);
}

void TarnwickSelfPromotionView::OnSelfBannerClicked() {
    if (auto* services = ads()) services->selfPromotion().OnSelfBannerClicked();
}

void TarnwickSelfPromotionView::OnSelfBannerExit() {
    if (auto* services = ads()) services->selfPromotion().OnSelfBannerExit();
}

void ModuleBannerView::started() {
    if (auto* ads = services()) {
        addModulePictures(this, *ads);
        handler_ = ads->bannerModule().onChanged().add([this] { emit changed(); });
    }
}

ModuleBannerView::~ModuleBannerView() {
    // Mirrors started(): the callback captured this view and must not be run after it.
    if (auto* ads = services()) ads->bannerModule().onChanged().remove(handler_);
}

AdServices* ModuleBannerView::services() const {
    return adsOf(host());
}

bool DorranInterstitialBannerHandler::shown() const {
    auto* services = adsOf(host());
    return services != nullptr && services->bannerModule().interstitialShown();
}

QString DorranInterstitialBannerHandler::picture() const {
    return shown() ? modulePicture("interstitial", pictureCount_) : QString();
}

void DorranInterstitialBannerHandler::OnPictureTapped() {
    if (auto* services = adsOf(host())) services->bannerModule().clickInterstitial();
}

void DorranInterstitialBannerHandler::OnCloseTapped() {
    if (auto* services = adsOf(host())) services->bannerModule().closeInterstitial();
}

bool DorranStandardBannerHandler::shown() const {
    auto* services = adsOf(host());
    return services != nullptr && services->bannerModule().standardShown();
}

QString DorranStandardBannerHandler::picture() const {
    return shown() ? modulePicture("standard", pictureCount_) : QString();
}

bool DorranStandardBannerHandler::hasCloseButton() const {
    auto* services = adsOf(host());
    return services != nullptr && services->bannerModule().standardBanner().HasCloseButton;
}

// Gives the standard banner's rectangle in canvas units, worked out by boxOf from the module's
// layout and the fixed canvas size. Without services or a layout the rectangle is empty.
QRectF DorranStandardBannerHandler::box() const {
    auto* services = adsOf(host());
    if (services == nullptr) return {};
    const auto layout = services->bannerModule().standardLayout();
    if (!layout) return {};
    const BannerBox b = boxOf(*layout, kCanvasWidth, kCanvasHeight);
    return {b.x, b.y, b.width, b.height};
}

void DorranStandardBannerHandler::OnPictureTapped() {
    if (auto* services = adsOf(host())) services->bannerModule().clickStandard();
}

void DorranStandardBannerHandler::OnCloseTapped() {
    if (auto* services = adsOf(host())) services->bannerModule().closeStandard();
}

ShowBannerOnThisPanel::~ShowBannerOnThisPanel() {
    if (auto* services = adsOf(host())) services->network().onChanged().remove(handler_);
}

// Started when its panel first opens: the banner of that opening loads now.
void ShowBannerOnThisPanel::started() {
    auto* services = adsOf(host());
    // Without a panel there is no opening to follow, so no banner is made and no callback is
    // added.
    if (services == nullptr || panel_ == nullptr) return;
    const QString name = item() != nullptr ? item()->objectName() : QString();
    banner_ = services->panelBanner(name.toStdString());
    handler_ = services->network().onChanged().add([this] { emit changed(); });
    // With this view as the connection's context, Qt drops the connection when the view is
    // destroyed.
    connect(panel_, &shell::MyCustomPanel::isOpenChanged, this, [this] {
        if (panel_->IsOpen()) {
            LoadAd();
        } else {
            DestroyBannerView();
        }
    });
    // A panel already open has sent its isOpenChanged before the connection was made, so its
    // banner is loaded here; otherwise the first opening would show none.
    if (panel_->IsOpen()) LoadAd();
}

bool ShowBannerOnThisPanel::bannerShown() const {
    auto* services = adsOf(host());
    // View id 0 means that nothing is requested, or that the last load failed or was destroyed.
    if (services == nullptr || !banner_ || banner_->view() == 0) return false;
    for (const auto& banner : services->network().banners()) {
        // A view id alone only says that a load was asked for; the network's entry tells whether
        // the banner has arrived.
        if (banner.id == banner_->view()) return banner.loaded;
    }
    return false;
}

void ShowBannerOnThisPanel::LoadAd() {
    if (banner_) banner_->LoadAd();
    emit changed();
}

void ShowBannerOnThisPanel::DestroyBannerView() {
    if (banner_) banner_->DestroyBannerView();
    // The view id is 0 by now, so a scene reading bannerShown() on this signal gets false.
    emit changed();
}

AdServices* AlreadyInstalledQuenbyCrossPromotionView::ads() const {
    return adsOf(host());
}

void AlreadyInstalledQuenbyCrossPromotionView::started() {
    // One core entity carries this view as listener for three components. The refresh that follows
    // picks up whatever was set before the listeners existed.
    auto& listener = contexts().core.createEntity();
    listener.AddAlreadyInstalledQuenbyCrossPromotionListener(this);
    listener.AddAlreadyInstalledOstrelCrossPromotionListener(this);
    listener.AddCurrentCrossPromotionAppListener(this);
    refresh();
}

void AlreadyInstalledQuenbyCrossPromotionView::refresh() {
    auto* services = ads();
    const auto game = services != nullptr ? services->crossPromotion().promoted() : std::nullopt;
    // -1 stands for no promoted game, since the enum's own values are passed on as plain ints.
    promoted_ = game ? static_cast<int>(*game) : -1;
    // A game can only have come from existing services, so testing game first also protects the
    // services pointer, here and in the next line.
    prizeTaken_ = game && services->crossPromotion().prizeTaken(*game);
    hasStorePage_ = game && services->crossPromotion().hasStorePage(*game);
    emit changed();
}

void AlreadyInstalledQuenbyCrossPromotionView::OnCurrentCrossPromotionApp(
    core_state::CoreEntity& /*entity*/, core_state::CrossPromotionGame /*GameName*/) {
    // The claim control and the marks follow the sibling now promoted, not the
    // one before it.
    notInstalled_ = false;
    refresh();
}

void AlreadyInstalledQuenbyCrossPromotionView::OnAlreadyInstalledQuenbyCrossPromotion(
    core_state::CoreEntity& /*entity*/) {
    refresh();
}

void AlreadyInstalledQuenbyCrossPromotionView::OnAlreadyInstalledOstrelCrossPromotion(
    core_state::CoreEntity& /*entity*/) {
    refresh();
}

void AlreadyInstalledQuenbyCrossPromotionView::OnCrossPromotionClicked() {
    if (auto* services = ads()) services->crossPromotion().OnCrossPromotionClicked();
}

void AlreadyInstalledQuenbyCrossPromotionView::CheckIfHasAppInstalled() {
    auto* services = ads();
    // waiting_ blocks a second tap during the reward delay, which would otherwise start another
    // wait and grant the prize again.
    if (services == nullptr || !services->crossPromotion().promoted() || waiting_) return;
    if (services->crossPromotion().checkPackageAppIsPresent()) {
        notInstalled_ = false;
        GiveRewardCr();
    } else {
        notInstalled_ = true;
        emit changed();
    }
}

// Holds the prize back for kRewardWaitSeconds, with waiting_ set so the scene can show the wait.
// The effects, the grant and the refresh then run together in the delayed step.
void AlreadyInstalledQuenbyCrossPromotionView::GiveRewardCr() {
    auto* services = ads();
    if (services == nullptr || !services->crossPromotion().promoted()) return;
    waiting_ = true;
    emit changed();
    after(kRewardWaitSeconds, [this] {
        waiting_ = false;
        if (auto* ui = host()->find<shell::UiManager>()) ui->playHappyParticles();
        auto& meta = contexts().meta;
        // The component can exist while its Service pointer is null, so both are tested; without
        // sound the prize is still granted.
        if (meta.hasSoundService() && meta.soundService().Service != nullptr) {
            meta.soundService().Service->PlaySound(model::SoundClip::win);
        }
        // The services are looked up again because time has passed since the check above. The
        // grant comes before refresh(), which then reads the new prizeTaken state and emits
        // changed.
        if (auto* current = ads()) current->crossPromotion().grantPrize();
        refresh();
    });
}

}  // namespace velmora::ads
