/*
 * Runs the loading screen as a chain of tasks: the start shows it with empty bars, a short wait
 * leads to LoadGame, and that sets the loader's source, follows its progress and finally fades the
 * screen out.
 */
#include "shell/views/scene_loader.h"

#include "platform/qt/item_tweens.h"
#include "platform/qt/scene_objects.h"

namespace velmora::shell {

void DorranSceneManager::started() {
    qt::setActive(loadingScreen_, true);
    loadingScreen_->setOpacity(1.0);
    setBars(0.0);
    startTask(engine::Task().wait(kStartWait).call([this] { LoadGame(); }));
}

bool DorranSceneManager::loaded() const {
    // Loader.Ready is 1.
    return loader_->property("status").toInt() == 1;
}

// A share runs from 0 to 1: 0.5 makes a bar 111.34 wide. Each bar is also put back at the anchor's
// position, if there is one.
void DorranSceneManager::setBars(qreal share) {
    for (const QVariant& object : bars_) {
        auto* bar = qobject_cast<QQuickItem*>(object.value<QObject*>());
        if (bar == nullptr) continue;
        bar->setWidth(share * kFullWidth);
        if (anchor_ != nullptr) bar->setPosition(anchor_->position());
    }
}

void DorranSceneManager::LoadGame() {
    loader_->setProperty("source", scene_);
    startTask(engine::Task()
                  .everyFrameUntil([this] {
                      // Readiness is tested before the progress is copied, so the bars may stop
                      // short of full; they are filled after the wait, just before the fade.
                      if (loaded()) return true;
                      totalProgress_ = loader_->property("progress").toReal();
                      setBars(totalProgress_);
                      return false;
                  })
                  .wait(kDoneWait)
                  .call([this] {
                      setBars(1.0);
                      qt::ItemTweens(host()->engine().tweens(), lifetime())
                          .fade(loadingScreen_, 0.0F, kFadeSeconds, engine::Ease::OutQuad, [this] {
                              // Switched off only once the fade has ended, or the screen would
                              // vanish at once.
                              qt::setActive(loadingScreen_, false);
                              setEnabled(false);
                          });
                  }));
}

}  // namespace velmora::shell
