/*
 * Fills one pack of faces and one of phrases, and gives the English wording of the phrases.
 */
#include "online/chat_service.h"

namespace velmora::online {

ChatService::ChatService() {
    model::FaceEmojiPack faces;
    faces.packNickName = "faces";
    // Pictures from the emoji font, by their characters.
    faces.packSpriteList = {"😀", "😂", "😍", "😎", "🤔", "😢", "😡", "👏", "👍", "🙏"};
    faces_.push_back(std::move(faces));
    model::TextEmojiPack phrases;
    phrases.packNickName = "phrases";
    // 0 a greeting, 1 its answer, 4 a compliment, 6 its thanks.
    phrases.packStringList = {"سلام!",         "سلام، خوش آمدی!", "خوب بازی کردی",   "عجله کن!",
                              "دستت درد نکنه", "اوه نه!",         "ممنون، لطف داری", "بازی بعدی؟"};
    texts_.push_back(std::move(phrases));
}

// Must keep the order and length of the phrase pack: number 3 is "Hurry up!" in both. Built on the
// first call and kept, so the returned reference stays valid.
const std::vector<std::string>& ChatService::englishPhrases() {
    static const std::vector<std::string> english = {
        "Hello!",   "Hello, welcome!", "Well played",  "Hurry up!",
        "Nice one", "Oh no!",          "Thanks a lot", "Another game?"};
    return english;
}

}  // namespace velmora::online
