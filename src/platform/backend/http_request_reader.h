#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend/body_inflater.h"

namespace velmora::backend {

// One HTTP/1.x request as it was read: header names in lower case, the path
// without its query, the body decoded from its transfer and content codings.
struct HttpRequest {
    std::string method;
    std::string path;
    bool keepAlive = true;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    const std::string* header(std::string_view lowerName) const;
};

// Why a request is refused before it is served: the status and a reason for
// a person. The connection is closed after the refusal.
struct HttpRefusal {
    int status = 400;
    std::string message;
};

// Reads one request from bytes as they arrive, whatever pieces they come in.
// Every limit holds as the bytes arrive: a head past kMaxHeadBytes, or a body
// past the limit whether announced by its length, sent in chunks or expanded
// from gzip, is refused at the byte that breaks it, and nothing is kept past it.
class HttpRequestReader {
  public:
    static constexpr std::size_t kMaxHeadBytes = std::size_t{16} * 1024;
    static constexpr std::size_t kMaxHeaders = 100;

    explicit HttpRequestReader(std::size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {}

    // Takes bytes and says how many of them belong to this request; the rest
    // begin the next one. Nothing is taken once the request is done or refused.
    std::size_t feed(std::string_view bytes);

    bool started() const { return stage_ != Stage::kHead || !head_.empty(); }
    bool done() const { return stage_ == Stage::kDone; }
    const std::optional<HttpRefusal>& refusal() const { return refusal_; }
    // True once, when the head asked to be told to go on with its body.
    bool takeContinue();
    HttpRequest take();

  private:
    enum class Stage { kHead, kLength, kChunkSize, kChunkData, kChunkEnd, kTrailer, kDone };

    std::size_t readHead(std::string_view bytes);
    bool bareLineEnd(std::size_t from, std::size_t to) const;
    bool parseHead(std::string_view head);
    bool parseRequestLine(std::string_view line);
    bool chooseBody();
    std::size_t readLength(std::string_view bytes);
    std::size_t readChunked(std::string_view bytes);
    bool chunkLine(std::string_view bytes, std::size_t& used);
    bool body(std::string_view piece);
    void finish();
    void refuse(int status, std::string message);

    std::size_t maxBodyBytes_;
    Stage stage_ = Stage::kHead;
    std::string head_;  // the head, or a chunk-size or trailer line, so far
    HttpRequest request_;
    std::optional<BodyInflater> inflater_;
    std::size_t remaining_ = 0;  // of the announced length, or of this chunk
    std::size_t received_ = 0;   // body bytes as sent, before any decoding
    bool wantsContinue_ = false;
    bool http10_ = false;
    std::optional<HttpRefusal> refusal_;
};

}  // namespace velmora::backend
