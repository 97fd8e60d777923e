/*
 * Counts how many keys rank ahead of a given one, using boards held in memory as sorted blocks. A
 * question passes through board(), which finds or loads the set, and RankedSet::rank then adds up
 * whole blocks and searches a single one. Writes arrive through moved(), which touches only boards
 * already loaded. byName_ holds iterators into boards_, so both must change together. Nothing here
 * locks, so calls must not overlap.
 */
#include "platform/backend/board_ranks.h"

#include <algorithm>
#include <tuple>

namespace velmora::backend {

bool ranksBefore(const RankKey& a, const RankKey& b) {
    // The value is widened before it is negated, because the lowest 32-bit value has no 32-bit
    // opposite. The player id settles what is still equal, so only identical keys tie.
    return std::tuple(-std::int64_t{a.value}, a.reached, a.player) <
           std::tuple(-std::int64_t{b.value}, b.reached, b.player);
}

void RankedSet::assign(std::vector<RankKey> keys) {
    std::sort(keys.begin(), keys.end(), ranksBefore);
    blocks_.clear();
    size_ = keys.size();
    // 600 keys become blocks of 256, 256 and 88; no keys give no blocks. A block is never left
    // empty, as blockFor reads the last key of each.
    for (std::size_t at = 0; at < keys.size(); at += kBlock) {
        const auto end = std::min(keys.size(), at + kBlock);
        blocks_.emplace_back(keys.begin() + static_cast<std::ptrdiff_t>(at),
                             keys.begin() + static_cast<std::ptrdiff_t>(end));
    }
}

std::size_t RankedSet::blockFor(const RankKey& key) const {
    // The first block whose last key does not rank before `key`.
    const auto found = std::partition_point(
        blocks_.begin(), blocks_.end(),
        [&key](const std::vector<RankKey>& b) { return ranksBefore(b.back(), key); });
    return static_cast<std::size_t>(found - blocks_.begin());
}

void RankedSet::insert(const RankKey& key) {
    if (blocks_.empty()) {
        blocks_.push_back({key});
        size_ = 1;
        return;
    }
    // A key behind all others gets an index past the end, so it goes into the last block.
    const auto index = std::min(blockFor(key), blocks_.size() - 1);
    auto& block = blocks_[index];
    block.insert(std::lower_bound(block.begin(), block.end(), key, ranksBefore), key);
    ++size_;
    // At 512 keys the block splits into two of 256. Inserting into blocks_ can invalidate `block`,
    // so it is shortened first.
    if (block.size() >= 2 * kBlock) {
        std::vector<RankKey> upper(block.begin() + kBlock, block.end());
        block.resize(kBlock);
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(upper));
    }
}

void RankedSet::erase(const RankKey& key) {
    const auto index = blockFor(key);
    if (index == blocks_.size()) return;
    auto& block = blocks_[index];
    const auto at = std::lower_bound(block.begin(), block.end(), key, ranksBefore);
    // A key that isn't there is ignored.
    if (at == block.end() || ranksBefore(key, *at)) return;
    block.erase(at);
    --size_;
    if (block.empty()) blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(index));
}

// The key need not be in the set. With blocks of 256, 256 and 88, one that falls at index 10 of
// the third has 522 ahead.
std::size_t RankedSet::rank(const RankKey& key) const {
    const auto index = blockFor(key);
    std::size_t ahead = 0;
    for (std::size_t i = 0; i < index; ++i) ahead += blocks_[i].size();
    if (index < blocks_.size()) {
        const auto& block = blocks_[index];
        ahead += static_cast<std::size_t>(
            std::lower_bound(block.begin(), block.end(), key, ranksBefore) - block.begin());
    }
    return ahead;
}

RankedSet& BoardRanks::board(const std::string& name, std::int64_t period) {
    if (const auto found = byName_.find(name); found != byName_.end()) {
        if (found->second->period == period) {
            // Splicing moves the node without invalidating the iterator in byName_.
            boards_.splice(boards_.begin(), boards_, found->second);
            return found->second->keys;
        }
        // A board of a day or week gone by is asked for no more.
        boards_.erase(found->second);
        byName_.erase(found);
    }
    // Read before it is kept, so that a reading that fails leaves no empty board behind.
    RankedSet keys;
    keys.assign(load_(name, period));
    boards_.push_front({name, period, std::move(keys)});
    byName_.emplace(name, boards_.begin());
    if (boards_.size() > kMaxBoards) {
        // The name is read from the last board, so it must go before that board does.
        byName_.erase(boards_.back().name);
        boards_.pop_back();
    }
    return boards_.front().keys;
}

RankedSet* BoardRanks::loaded(const std::string& name, std::int64_t period) {
    const auto found = byName_.find(name);
    if (found == byName_.end() || found->second->period != period) return nullptr;
    return &found->second->keys;
}

void BoardRanks::forget() {
    byName_.clear();
    boards_.clear();
}

std::size_t BoardRanks::rank(const std::string& name, std::int64_t period, const RankKey& key) {
    return board(name, period).rank(key);
}

// Call this once the write is stored: a board not loaded now will read it later. insert() doesn't
// look for duplicates, so a board loaded between the write and this call would hold `after` twice.
void BoardRanks::moved(const std::string& name, std::int64_t beforePeriod, const RankKey& before,
                       std::int64_t afterPeriod, const RankKey& after) {
    if (before.value != 0) {
        if (auto* keys = loaded(name, beforePeriod)) keys->erase(before);
    }
    if (after.value != 0) {
        if (auto* keys = loaded(name, afterPeriod)) keys->insert(after);
    }
}

}  // namespace velmora::backend
