#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QVariantList>

#include "platform/engine/app_version.h"
#include "shell/views/my_custom_panel.h"
#include "shell/views/shell_view.h"

namespace velmora::shell {

// Owns the two roots of the interface, the main menu and the table, and the
// app-wide panels: the exit and leave-match confirmations, the tutorial, the
// patch notes, the loading cover of online matches. It decides what the back
// key opens, how the app quits, and what the first starts show.
class UiManager : public velmora::shell::ShellView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* menu MEMBER menu_ REQUIRED)
    Q_PROPERTY(QQuickItem* inGame MEMBER inGame_ REQUIRED)
    Q_PROPERTY(QVariantList possibleOnUis MEMBER possibleOnUis_)
    Q_PROPERTY(velmora::shell::MyCustomPanel* exitAppCustomPanel MEMBER exitPanel_ REQUIRED)
    Q_PROPERTY(
        velmora::shell::MyCustomPanel* quitCurrentGameCustomPanel MEMBER quitGamePanel_ REQUIRED)
    Q_PROPERTY(velmora::shell::MyCustomPanel* tutorialCanvasGroup MEMBER tutorial_ REQUIRED)
    Q_PROPERTY(velmora::shell::MyCustomPanel* patchNotesCanvasGroup MEMBER patchNotes_ REQUIRED)
    Q_PROPERTY(velmora::shell::MyCustomPanel* bluetoothCanvasGroup MEMBER bluetooth_)
    Q_PROPERTY(QQuickItem* loadingCanvasGroup MEMBER loading_)
    Q_PROPERTY(QQuickItem* happyParticleSystem MEMBER happyParticles_)

  public:
    static constexpr float kGroupFadeSeconds = 0.4F;
    static constexpr float kRootFadeSeconds = 0.15F;

    using ShellView::ShellView;

    Q_INVOKABLE void TurnOnCanvasGroup(QQuickItem* group);
    Q_INVOKABLE void TurnOffCanvasGroup(QQuickItem* group);
    Q_INVOKABLE void OnQuitCurrentGame();
    Q_INVOKABLE void FadeCanvasGroupAndTurnMenu(QQuickItem* group);
    Q_INVOKABLE void FadeIngameAndTurnMenuAndSetObjectOff(QQuickItem* object);
    Q_INVOKABLE void ExitApp();
    // The loading cover fades out; the Bluetooth panel closes (a match began).
    void TurnOffLoading();
    void CloseBluetoothPanel();
    Q_INVOKABLE void playHappyParticles();
    // The device's back key: once per press.
    void OnBack();
    void FirstTimes();

    QString patchNotesKey() const { return QStringLiteral("Patch %1 Notes").arg(version_); }

  protected:
    void created() override;
    void started() override;

  private:
    // Stops a fade of the menu and shows it, taking taps again.
    void showMenu();
    QQuickItem* menu_ = nullptr;
    QQuickItem* inGame_ = nullptr;
    QVariantList possibleOnUis_;
    MyCustomPanel* exitPanel_ = nullptr;
    MyCustomPanel* quitGamePanel_ = nullptr;
    MyCustomPanel* tutorial_ = nullptr;
    MyCustomPanel* patchNotes_ = nullptr;
    MyCustomPanel* bluetooth_ = nullptr;
    QQuickItem* loading_ = nullptr;
    QQuickItem* happyParticles_ = nullptr;
    QString version_ = QString::fromUtf8(engine::appVersion());
    bool hasWatchedExitAppAd_ = false;
};

}  // namespace velmora::shell
