#pragma once

#include <vector>

namespace velmora::model {

// One card back of the scene; its picture belongs to the view.
struct CardBackItem {
    int cardbackIndex = 0;
    // Every player has it, whether or not the owned list names it.
    bool everyoneHas = false;
};

class ICardBackService {
  public:
    virtual ~ICardBackService() = default;

    virtual const std::vector<CardBackItem>& cardBackList() const = 0;
};

}  // namespace velmora::model
