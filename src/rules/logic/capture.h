#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "rules/logic/cards.h"

namespace velmora::rules {

// The number of sets of table cards (by position, so two equal numbers are two
// members) whose numbers add up to `target`.
int countCombinations(std::span<const int> numbers, int target);

using model::canCapture;
using model::emptyTableHoldsBackJacks;

// What the capture test decides from the played card and the marked table cards.
struct CaptureDecision {
    bool capture = false;
    // Positions within the marked list that are taken, the played card besides.
    std::vector<std::size_t> taken;
};

// A played card (none when no card is selected) with its marked table cards:
// eleven in all takes them all; a queen or king takes the marked cards of its
// rank. A jack, or no played card, takes nothing here.
CaptureDecision decideCapture(std::optional<int> played, std::span<const int> marked);

// Auto-collect: the single set of table positions that a card of `number` takes,
// when there is exactly one; `count` tells how many there are (0, 1 or more).
struct SingleCapture {
    int count = 0;
    std::vector<std::size_t> positions;
};
SingleCapture findSingleCapture(int number, std::span<const int> table);

// Every set of table positions adding up to `target`, in counting order ({1st},
// {2nd}, {1st, 2nd}, {3rd}, ...): the walk of the smart bot's options.
std::vector<std::vector<std::size_t>> subsetsSummingTo(std::span<const int> table, int target);

// Every set of table positions that a played card of `number` can take, in the
// order above: a queen or king takes one card of its rank; any other card takes
// a set making eleven with it and with `markedSum`, the numbers of the cards
// already marked for it (not in `table`). None for a jack: it takes by itself.
std::vector<std::vector<std::size_t>> captureChoices(int number, std::span<const int> table,
                                                     int markedSum = 0);

}  // namespace velmora::rules
