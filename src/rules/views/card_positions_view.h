#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointF>
#include <QQuickItem>
#include <array>
#include <functional>
#include <vector>

#include "core_state/core_listeners.h"
#include "rules/views/table_view.h"

namespace velmora::rules {

// Where a card lies: its centre in the card layer, its angle and the width it
// is drawn at.
struct CardPose {
    QPointF centre;
    qreal rotation = 0;
    qreal width = 0;
};

// The anchors of the table, placed in the scene: the hands of the bottom seat
// (the local player) and the top seat by hand size, their won piles, the table
// slots and the stock. Once the local seat is known it maps them to seats 1
// and 2. Each hand row and the table are items whose children are the anchors,
// in the order of their `anchorIndex`.
class CardPositionsView : public velmora::rules::TableView, public core_state::ISelfListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* cardLayer MEMBER cardLayer_ REQUIRED)
    Q_PROPERTY(QQuickItem* deckCards MEMBER deck_ REQUIRED)
    Q_PROPERTY(QVariantList botCards MEMBER botRows_ REQUIRED)
    Q_PROPERTY(QVariantList topCards MEMBER topRows_ REQUIRED)
    Q_PROPERTY(QQuickItem* botWon MEMBER botWon_ REQUIRED)
    Q_PROPERTY(QQuickItem* topWon MEMBER topWon_ REQUIRED)
    Q_PROPERTY(QQuickItem* midCards MEMBER mid_ REQUIRED)
    // How far a slot beyond the last anchor lies from the anchor it wraps onto.
    Q_PROPERTY(QPointF wrapOffset MEMBER wrapOffset_)

  public:
    using TableView::TableView;

    void OnSelf(core_state::CoreEntity& entity, int playerID) override;

    // The pose of hand position `pos` of a hand of `total` cards of `seat`;
    // false for a total outside 1 to 4.
    bool handPose(int seat, int total, int pos, CardPose& pose) const;
    CardPose wonPose(int seat) const;
    CardPose midPose(int slot) const;
    CardPose deckPose() const;
    QQuickItem* cardLayer() const { return cardLayer_; }

    // Runs `action` once `predicate` holds, checked once a frame; the task ends
    // with `owner`.
    static void DoActionAfterConditionCheck(qt::SceneBehaviour& owner,
                                            std::function<bool()> predicate,
                                            std::function<void()> action);

  protected:
    void created() override;
    void started() override;

  private:
    using Row = std::vector<QQuickItem*>;
    static Row anchorsOf(QQuickItem* row);
    void mapSeats(int playerID);
    CardPose poseOf(QQuickItem* anchor) const;

    QQuickItem* cardLayer_ = nullptr;
    QQuickItem* deck_ = nullptr;
    QVariantList botRows_;
    QVariantList topRows_;
    QQuickItem* botWon_ = nullptr;
    QQuickItem* topWon_ = nullptr;
    QQuickItem* mid_ = nullptr;
    QPointF wrapOffset_{36, 36};
    // Seat 1 and seat 2: hands by size (index 0 holds one card), and the pile.
    std::array<std::array<Row, 4>, 2> hands_;
    std::array<QQuickItem*, 2> won_{};
};

}  // namespace velmora::rules
