#pragma once

#include <string>
#include <vector>

#include "model/services/chat_service.h"

namespace velmora::online {

// The emoji packs of the match: one face pack and one text pack (500), in the
// same order on every phone, since only their numbers travel.
class ChatService final : public model::IChatService {
  public:
    ChatService();
    model::MulticastAction<const std::string&>& OnEmojiRecievedAction() override {
        return received_;
    }
    const std::vector<model::FaceEmojiPack>& faceEmojiPackList() const override { return faces_; }
    const std::vector<model::TextEmojiPack>& textEmojiPackList() const override { return texts_; }

    // The English of each phrase of text pack 500, by its number.
    static const std::vector<std::string>& englishPhrases();

  private:
    model::MulticastAction<const std::string&> received_;
    std::vector<model::FaceEmojiPack> faces_;
    std::vector<model::TextEmojiPack> texts_;
};

}  // namespace velmora::online
