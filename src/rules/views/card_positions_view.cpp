/*
 * Turns the scene's anchor items into poses in the card layer, so a card view can ask where a hand
 * place, table slot, won pile or the stock lies. mapSeats sorts the bottom and top rows into
 * tables by seat and hand size, which handPose and wonPose read; it runs at start and again
 * whenever the local seat is reported. Poses are measured at the time of the call, so a card does
 * not follow an anchor that moves afterwards.
 */
#include "rules/views/card_positions_view.h"

#include <algorithm>

#include "core_state/core_context.h"
#include "core_state/core_entity.h"

namespace velmora::rules {

void CardPositionsView::created() {
    if (host() != nullptr) host()->provide<CardPositionsView>(*this);
}

void CardPositionsView::started() {
    contexts().core.createEntity().AddSelfListener(this);
    // Until the local seat is known the local player sits at the bottom as seat 2.
    mapSeats(contexts().core.hasSelf() ? contexts().core.self().playerID : 2);
}

// A null row gives an empty list, and children without an anchorIndex are passed over. Anchors
// that share an index keep their child order.
CardPositionsView::Row CardPositionsView::anchorsOf(QQuickItem* row) {
    Row anchors;
    if (row == nullptr) return anchors;
    for (QQuickItem* child : row->childItems()) {
        if (child->property("anchorIndex").isValid()) anchors.push_back(child);
    }
    std::stable_sort(anchors.begin(), anchors.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->property("anchorIndex").toInt() < b->property("anchorIndex").toInt();
    });
    return anchors;
}

void CardPositionsView::OnSelf(core_state::CoreEntity& /*entity*/, int playerID) {
    mapSeats(playerID);
}

// Any id but 1 counts as seat 2. For playerID 2, index 0 (seat 1) takes the top rows and index 1
// the bottom ones.
void CardPositionsView::mapSeats(int playerID) {
    const bool selfIsOne = playerID == 1;
    for (std::size_t seat = 0; seat < 2; ++seat) {
        const bool bottom = (seat == 0) == selfIsOne;
        const QVariantList& rows = bottom ? botRows_ : topRows_;
        for (std::size_t size = 0; size < 4; ++size) {
            const auto index = static_cast<qsizetype>(size);
            hands_[seat][size] =
                index < rows.size() ? anchorsOf(rows[index].value<QQuickItem*>()) : Row{};
        }
        won_[seat] = bottom ? botWon_ : topWon_;
    }
}

CardPose CardPositionsView::poseOf(QQuickItem* anchor) const {
    CardPose pose;
    if (anchor == nullptr || cardLayer_ == nullptr) return pose;
    pose.centre =
        cardLayer_->mapFromItem(anchor, QPointF(anchor->width() / 2, anchor->height() / 2));
    pose.rotation = anchor->rotation();
    // Only the anchor's own scale and angle count here, not those of its parents.
    pose.width = anchor->width() * anchor->scale();
    return pose;
}

bool CardPositionsView::handPose(int seat, int total, int pos, CardPose& pose) const {
    if (seat < 1 || seat > 2 || total < 1 || total > 4) return false;
    const Row& row =
        hands_[static_cast<std::size_t>(seat - 1)][static_cast<std::size_t>(total - 1)];
    // A row may hold fewer anchors than its hand size; on false, `pose` is left untouched.
    if (pos < 0 || pos >= static_cast<int>(row.size())) return false;
    pose = poseOf(row[static_cast<std::size_t>(pos)]);
    return true;
}

CardPose CardPositionsView::wonPose(int seat) const {
    return poseOf(won_[seat == 1 ? 0 : 1]);
}

// With 8 anchors, slot 10 gives lap 1 and anchor 2, moved by one wrapOffset_. A negative slot
// counts as 0, and the empty check also keeps the division from a zero count.
CardPose CardPositionsView::midPose(int slot) const {
    const Row anchors = anchorsOf(mid_);
    if (anchors.empty()) return deckPose();
    const int count = static_cast<int>(anchors.size());
    const int lap = std::max(slot, 0) / count;
    CardPose pose = poseOf(anchors[static_cast<std::size_t>(std::max(slot, 0) % count)]);
    // A slot beyond the last anchor lies over an earlier one, moved aside.
    pose.centre += wrapOffset_ * lap;
    return pose;
}

CardPose CardPositionsView::deckPose() const {
    return poseOf(deck_);
}

void CardPositionsView::DoActionAfterConditionCheck(qt::SceneBehaviour& owner,
                                                    std::function<bool()> predicate,
                                                    std::function<void()> action) {
    owner.startTask(engine::Task().waitUntil(std::move(predicate)).call(std::move(action)));
}

}  // namespace velmora::rules
