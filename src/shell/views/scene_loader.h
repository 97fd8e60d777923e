#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QVariantList>

#include "shell/views/shell_view.h"

namespace velmora::shell {

// The loading screen: shows the bar, loads the main scene on top of the first
// one, keeps the bar in step with the loading, and fades the screen out a
// moment after the scene is in.
class DorranSceneManager : public velmora::qt::SceneBehaviour {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* loadingScreen MEMBER loadingScreen_ REQUIRED)
    Q_PROPERTY(QVariantList loadingImages MEMBER bars_)
    Q_PROPERTY(QQuickItem* loadingTransform MEMBER anchor_)
    // The scene loader (a Loader item) whose progress the bar follows.
    Q_PROPERTY(QQuickItem* sceneLoader MEMBER loader_ REQUIRED)
    Q_PROPERTY(QUrl scene MEMBER scene_ REQUIRED)

  public:
    static constexpr qreal kFullWidth = 222.68;
    static constexpr float kStartWait = 0.3F;
    static constexpr float kDoneWait = 1.5F;
    static constexpr float kFadeSeconds = 0.3F;

    using SceneBehaviour::SceneBehaviour;

    Q_INVOKABLE void LoadGame();
    qreal totalProgress() const { return totalProgress_; }

  protected:
    void started() override;

  private:
    void setBars(qreal share);
    bool loaded() const;

    QQuickItem* loadingScreen_ = nullptr;
    QVariantList bars_;
    QQuickItem* anchor_ = nullptr;
    QQuickItem* loader_ = nullptr;
    QUrl scene_;
    qreal totalProgress_ = 0;
};

}  // namespace velmora::shell
