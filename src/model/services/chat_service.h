#pragma once

#include <string>
#include <vector>

#include "model/multicast_action.h"

namespace velmora::model {

struct FaceEmojiPack {
    int packPrice = 0;
    std::string packPlayfabName;
    std::string packNickName;
    std::vector<std::string> packSpriteList;  // the addresses of its pictures
};

struct TextEmojiPack {
    std::vector<std::string> packStringList;
    int packPrice = 0;
    std::string packPlayfabName;
    std::string packNickName;
};

// The emoji chat: the packs of the scene and the received messages.
class IChatService {
  public:
    virtual ~IChatService() = default;

    // Raised with the whole text of a received emoji message.
    virtual MulticastAction<const std::string&>& OnEmojiRecievedAction() = 0;
    virtual const std::vector<FaceEmojiPack>& faceEmojiPackList() const = 0;
    virtual const std::vector<TextEmojiPack>& textEmojiPackList() const = 0;
};

}  // namespace velmora::model
