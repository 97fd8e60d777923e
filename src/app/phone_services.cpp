#include "app/phone_services.h"

#include "app/filler_services.h"
#include "reactive/generated_members.h"

namespace velmora::app {

namespace {

class Services : public PhoneServices {
  public:
    explicit Services(model::IMorrowViewService* view)
        : view_(view != nullptr ? *view : fillerView_) {}
    model::Service& record() override { return record_; }

  private:
    model::filler::FillerGameConfigService gameConfig_;
    model::filler::FillerMorrowViewService fillerView_;
    model::IMorrowViewService& view_;
    model::filler::FillerInputService input_;
    model::filler::FillerSaveLoadService saveLoad_;
    model::filler::FillerSoundService sound_;
    model::filler::FillerLifeCycleService lifeCycle_;
    model::filler::FillerNotificationService notification_;
    model::filler::FillerChatService chat_;
    model::filler::FillerAvatarService avatar_;
    model::filler::FillerCardBackService cardBack_;
    model::filler::FillerBluetoothService bluetooth_;
    model::filler::FillerProfileService profile_;
    model::Service record_{gameConfig_,   view_, input_,  saveLoad_, sound_,     lifeCycle_,
                           notification_, chat_, avatar_, cardBack_, bluetooth_, profile_};
};

}  // namespace

std::unique_ptr<PhoneServices> makePhoneServices(engine::Engine& /*engine*/,
                                                 model::IMorrowViewService* view) {
    return std::make_unique<Services>(view);
}

model::BuildSwitches buildSwitches(const engine::Settings& settings) {
    model::BuildSwitches switches;
    switches.isDebugMode = settings.debug;
    switches.isTestbuild = settings.debug;
    return switches;
}

model::AllFeature::Builders memberBuilders() {
    model::AllFeature::Builders builders;
    reactive::addGeneratedMembers(builders);
    return builders;
}

}  // namespace velmora::app
