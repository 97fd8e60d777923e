#pragma once

namespace velmora::model {

// A view that follows the Game context. The Game context is reset between
// matches, which destroys the view's listener entities; CreateListener is called
// at start and after every reset to attach them again.
class ISceneListener {
  public:
    virtual ~ISceneListener() = default;
    virtual void CreateListener() = 0;
};

// A part of the scene (a panel, a canvas group) that a service hands around
// without the model knowing what it is.
struct ScenePanel;

}  // namespace velmora::model
