#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QString>

#include "backend/views/backend_view.h"
#include "core_state/core_listeners.h"

namespace velmora::backend {

// The scene's part of the backend client: the labels that show the player's
// id, the loading overlay until the first login, and the update prompt.
class MyPlayFab : public velmora::backend::BackendView, public PlayfabScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* loadingCanvasGroup MEMBER loading_ REQUIRED)
    Q_PROPERTY(QQuickItem* playfabUpdateCanvasGroup MEMBER update_ REQUIRED)
    Q_PROPERTY(QQuickItem* forceUpdateDialog MEMBER forced_ REQUIRED)
    Q_PROPERTY(QQuickItem* normalUpdateDialog MEMBER normal_ REQUIRED)
    Q_PROPERTY(QString playerId READ playerId NOTIFY playerIdChanged)
    // The game's page in the store of the build's market; empty when it has none.
    Q_PROPERTY(QString storePage READ storePage NOTIFY storePageChanged)

  public:
    using BackendView::BackendView;
    ~MyPlayFab() override;

    QString playerId() const { return playerId_; }
    QString storePage() const { return storePage_; }
    void showPlayerId(const std::string& id) override;
    void turnOffLoading() override;
    void showUpdateCanvas(bool forced) override;
    Q_INVOKABLE void HideUpdateCanvas();
    // The update buttons: the store page, or, where there is none, the way out
    // of a forced update.
    Q_INVOKABLE void OpenStorePage();
    Q_INVOKABLE void QuitGame();

  signals:
    void playerIdChanged();
    void storePageChanged();

  protected:
    void started() override;

  private:
    QQuickItem* loading_ = nullptr;
    QQuickItem* update_ = nullptr;
    QQuickItem* forced_ = nullptr;
    QQuickItem* normal_ = nullptr;
    QString playerId_;
    QString storePage_;
};

// The operator's notices: the message to every player, the personal message
// and a ban.
class PlayfabTitleDataView : public velmora::backend::BackendView,
                             public core_state::IPlayfabTitleDataListener,
                             public core_state::IPlayfabUserDataListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* personalMessagePanel MEMBER personalPanel_ REQUIRED)
    Q_PROPERTY(QObject* globalMessagePanel MEMBER globalPanel_ REQUIRED)
    Q_PROPERTY(QObject* banPanel MEMBER banPanel_ REQUIRED)
    Q_PROPERTY(QString personalMessageTextEnglish MEMBER personalEnglish_ NOTIFY textsChanged)
    Q_PROPERTY(QString personalMessageTextPersian MEMBER personalPersian_ NOTIFY textsChanged)
    Q_PROPERTY(QString globalMessageTextEnglish MEMBER globalEnglish_ NOTIFY textsChanged)
    Q_PROPERTY(QString globalMessageTextPersian MEMBER globalPersian_ NOTIFY textsChanged)
    Q_PROPERTY(QString banTextDescPersian MEMBER banDescription_ NOTIFY textsChanged)
    Q_PROPERTY(QString banTextDaysPersian MEMBER banDays_ NOTIFY textsChanged)

  public:
    using BackendView::BackendView;
    void OnPlayfabTitleData(core_state::CoreEntity& entity,
                            const std::map<std::string, std::string>& value) override;
    void OnPlayfabUserData(core_state::CoreEntity& entity,
                           const std::map<std::string, core_state::UserDataRecord>& value) override;

  signals:
    void textsChanged();

  protected:
    void started() override;

  private:
    // Shows the message once per id; false when it was not shown.
    bool showMessage(const std::string& value, const char* key, QObject* panel, QString& english,
                     QString& persian);
    void showBan(const std::string& value);

    QObject* personalPanel_ = nullptr;
    QObject* globalPanel_ = nullptr;
    QObject* banPanel_ = nullptr;
    QString personalEnglish_, personalPersian_, globalEnglish_, globalPersian_;
    QString banDescription_, banDays_;
};

}  // namespace velmora::backend
