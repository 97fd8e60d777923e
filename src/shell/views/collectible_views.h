#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QUrl>

#include "core_state/core_listeners.h"
#include "shell/views/shell_view.h"

namespace velmora::shell {

// The picture of an avatar or a card back by its id, for the scene to bind: an
// avatar the avatar service does not list has no picture; a card back it does
// not list leaves the last one.
class CollectiblePictureView : public velmora::shell::ShellView {
    Q_OBJECT
    Q_PROPERTY(QUrl picture READ picture NOTIFY pictureChanged)

  public:
    using ShellView::ShellView;
    QUrl picture() const { return picture_; }

  signals:
    void pictureChanged();

  protected:
    void showAvatar(int id);
    void showCardBack(int index);

  private:
    void show(QUrl picture);

    QUrl picture_;
};

// The player's own avatar.
class CurrentAvatarView : public velmora::shell::CollectiblePictureView,
                          public core_state::ICurrentAvatarListener {
    Q_OBJECT
    QML_ELEMENT
  public:
    using CollectiblePictureView::CollectiblePictureView;
    void OnCurrentAvatar(core_state::CoreEntity&, int id) override { showAvatar(id); }

  protected:
    void started() override;
};

// The opponent's avatar.
class OppenetAvatarView : public velmora::shell::CollectiblePictureView,
                          public core_state::IOpponentAvatarListener {
    Q_OBJECT
    QML_ELEMENT
  public:
    using CollectiblePictureView::CollectiblePictureView;
    void OnOpponentAvatar(core_state::CoreEntity&, int id) override { showAvatar(id); }

  protected:
    void started() override;
};

// The back of the player's own cards.
class CurrentCardBackView : public velmora::shell::CollectiblePictureView,
                            public core_state::ICurrentCardBackListener {
    Q_OBJECT
    QML_ELEMENT
  public:
    using CollectiblePictureView::CollectiblePictureView;
    void OnCurrentCardBack(core_state::CoreEntity&, int cardIndex) override {
        showCardBack(cardIndex);
    }

  protected:
    void started() override;
};

// The back of the opponent's cards; it listens on the shared Core entity.
class OpponentCardBackView : public velmora::shell::CollectiblePictureView,
                             public core_state::IOpponentCardBackListener {
    Q_OBJECT
    QML_ELEMENT
  public:
    using CollectiblePictureView::CollectiblePictureView;
    void OnOpponentCardBack(core_state::CoreEntity&, int cardBackIndex) override {
        showCardBack(cardBackIndex);
    }

  protected:
    void started() override;
};

// The offer to unlock an avatar: it shows its panel on a request and tells
// the avatar service which avatar the accept button takes.
class BuyAvatarRequestView : public velmora::shell::ShellView,
                             public core_state::IBuyAvatarRequestListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* panel MEMBER panel_ REQUIRED)
  public:
    using ShellView::ShellView;
    void OnBuyAvatarRequest(core_state::CoreEntity&, int avatarID) override;

  protected:
    void started() override;

  private:
    QQuickItem* panel_ = nullptr;
};

}  // namespace velmora::shell
