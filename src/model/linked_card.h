#pragma once

namespace velmora::model {

class GameEntity;

// A card object of the table, told which entity it stands for when the view
// service makes it. It keeps a handle, not the entity: the table's reset
// destroys the entity and the object together.
class ILinkedCard {
  public:
    virtual ~ILinkedCard() = default;
    virtual void link(GameEntity& entity) = 0;
};

}  // namespace velmora::model
