/*
 * Turns bytes that arrive in pieces into one HTTP request, as a state machine: feed hands the
 * unread bytes to the step for the present stage until the request is done or refused or the bytes
 * run out. The head is gathered whole before it is parsed, and chooseBody then picks the stage
 * that reads the body, by length or by chunks; with neither, the request is done at once. Both
 * ways pass their data through body, which inflates it when the head named a compression, and end
 * in finish. A refusal is stored, not thrown, so it stops feed only once the step has returned.
 */
#include "platform/backend/http_request_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace velmora::backend {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";
// A chunk-size line or a trailer line; far more than any sender needs.
constexpr std::size_t kMaxLineBytes = 1024;
constexpr int kBadRequest = 400;
constexpr int kTooLarge = 413;
constexpr int kUnsupportedMedia = 415;
constexpr int kHeadTooLarge = 431;
constexpr int kNotImplemented = 501;
constexpr int kVersionNotSupported = 505;
constexpr int kHexBase = 16;
// The characters no request line or header line may hold.
constexpr std::string_view kControls{"\r\n\0", 3};
// Headers that say how the body is framed, or who is asking: two of one are
// two readings of one request, so such a request is refused rather than read
// one way here and another way by whatever stands in front of the server.
constexpr std::array<std::string_view, 5> kSingleHeaders = {
    "content-length", "transfer-encoding", "content-encoding", "x-authorization", "host"};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which is
// what bytes above 127 become where char is signed.
std::string lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// An empty text is no token, so a header line that begins with its colon is refused. Spaces are
// not in the set either, which rules out "Host : a" and a continuation line that starts with a
// blank.
bool isToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 ||
               std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) !=
                   std::string_view::npos;
    });
}

// The size of a chunk, in hex, before any extension; nothing if it is not one.
std::optional<std::size_t> chunkSize(std::string_view line) {
    // Without a ';' find gives npos and substr keeps the whole line. "1A;name=v" leaves "1A",
    // which reads as 26.
    const auto digits = trim(line.substr(0, line.find(';')));
    std::size_t size = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), size, kHexBase);
    // from_chars stops quietly at the first character it cannot use, so the end is compared too:
    // "0x10" would otherwise pass as 0, since the prefix is not part of the hex form it reads.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return size;
}
}  // namespace

// The name is compared as it stands, so it must be given in lower case, as parseHead stores them.
// Of a repeated header the first value is found. The pointer leads into headers and does not
// outlive a change to that list.
const std::string* HttpRequest::header(std::string_view lowerName) const {
    for (const auto& [name, value] : headers) {
        if (name == lowerName) return &value;
    }
    return nullptr;
}

// One call may pass through several stages, as when the head and the body come in one piece. The
// count returned can be less than what was given; the caller keeps the rest for the next request.
std::size_t HttpRequestReader::feed(std::string_view bytes) {
    std::size_t used = 0;
    while (used < bytes.size() && stage_ != Stage::kDone && !refusal_) {
        const auto rest = bytes.substr(used);
        switch (stage_) {
            case Stage::kHead:
                used += readHead(rest);
                break;
            case Stage::kLength:
                used += readLength(rest);
                break;
            // The loop condition has ruled out kDone, so what is left here are the four stages of
            // a chunked body.
            default:
                used += readChunked(rest);
                break;
        }
    }
    return used;
}

bool HttpRequestReader::takeContinue() {
    return std::exchange(wantsContinue_, false);
}

// The request is moved out before the reader is replaced by a new one with the same limit. That
// resets the stage, the counters, the inflater and the refusal together, so a field added later is
// reset too if it has a default.
HttpRequest HttpRequestReader::take() {
    HttpRequest request = std::move(request_);
    *this = HttpRequestReader(maxBodyBytes_);
    return request;
}

std::size_t HttpRequestReader::readHead(std::string_view bytes) {
    // Some senders end a body with one more line end; it begins no request.
    if (head_.empty() && (bytes.front() == '\r' || bytes.front() == '\n')) return 1;
    // Only what the head may still hold is looked at, so a head that never
    // ends costs no more than the limit.
    const std::size_t before = head_.size();
    const auto room = kMaxHeadBytes - before;
    head_.append(bytes.substr(0, room));
    // The blank line may be split between two pieces, so the search steps back four bytes. With 20
    // bytes held that end in "\r\n\r" and a "\n" arriving, it starts at 16 and finds the end at
    // 17.
    const auto end = head_.find(kHeadEnd, before < kHeadEnd.size() ? 0 : before - kHeadEnd.size());
    if (end == std::string::npos) {
        // Tested only when no end was found, so a head that fills the limit exactly, blank line
        // included, still passes.
        if (head_.size() >= kMaxHeadBytes) refuse(kHeadTooLarge, "The request head is too large");
        return std::min(bytes.size(), room);
    }
    // Counts only bytes of this piece, not those held before: in the example above 17 + 4 - 20 =
    // 1. What follows is body or the next request, though head_ has already taken it in, hence the
    // clear below.
    const std::size_t used = end + kHeadEnd.size() - before;
    const std::string head = head_.substr(0, end);
    head_.clear();
    // chooseBody leaves the stage at kHead when no body is to come. Nothing further would arrive
    // to complete such a request, so it is finished here.
    if (parseHead(head) && chooseBody() && stage_ == Stage::kHead) finish();
    return used;
}

// The head comes without its closing blank line, so its last line has no line end: find gives
// npos, substr takes the rest, and the loop ends after that line. A request line alone skips the
// loop.
bool HttpRequestReader::parseHead(std::string_view head) {
    std::size_t at = head.find(kLineEnd);
    if (!parseRequestLine(head.substr(0, at))) return false;
    while (at != std::string_view::npos) {
        head.remove_prefix(at + kLineEnd.size());
        at = head.find(kLineEnd);
        const auto line = head.substr(0, at);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) {
            refuse(kBadRequest, "A header line is not understood");
            return false;
        }
        // Checked before the header is stored, so the hundredth is kept and the next one refused.
        if (request_.headers.size() == kMaxHeaders) {
            refuse(kHeadTooLarge, "The request has too many headers");
            return false;
        }
        // A CR or LF inside a line is a line end to some readers and not to
        // others: two readings of one request again.
        if (line.find_first_of(kControls) != std::string_view::npos) {
            refuse(kBadRequest, "A header line holds a control character");
            return false;
        }
        auto name = lower(line.substr(0, colon));
        // The header is looked up before it is added, so a match means an earlier line gave it.
        // The name is in lower case by now, which makes "Host" and "HOST" the same header.
        if (request_.header(name) != nullptr &&
            std::find(kSingleHeaders.begin(), kSingleHeaders.end(), name) != kSingleHeaders.end()) {
            refuse(kBadRequest, "The header " + name + " is given twice");
            return false;
        }
        request_.headers.emplace_back(std::move(name), std::string(trim(line.substr(colon + 1))));
    }
    return true;
}

// Exactly two spaces are allowed. "GET /a?b=1 HTTP/1.1" has them at 3 and 10, which gives the
// target "/a?b=1" and the path "/a". Without a first space the second search starts at npos and
// fails as well.
bool HttpRequestReader::parseRequestLine(std::string_view line) {
    const auto first = line.find(' ');
    const auto second = line.find(' ', first == std::string_view::npos ? first : first + 1);
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) {
        refuse(kBadRequest, "The request line is not understood");
        return false;
    }
    request_.method = line.substr(0, first);
    const auto target = line.substr(first + 1, second - first - 1);
    const auto version = line.substr(second + 1);
    if (!isToken(request_.method) || target.empty() || target.front() != '/' ||
        target.find_first_of(kControls) != std::string_view::npos) {
        refuse(kBadRequest, "The request line is not understood");
        return false;
    }
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        refuse(kVersionNotSupported, "Only HTTP/1.0 and HTTP/1.1 are served");
        return false;
    }
    request_.path = target.substr(0, target.find('?'));
    // The version sets the default only; a Connection header can change it in chooseBody.
    request_.keepAlive = version == "HTTP/1.1";
    return true;
}

// Runs after the headers are all stored, and decides from them how the body is read. On success
// the stage tells the outcome: still kHead for no body, otherwise the first stage of the body.
bool HttpRequestReader::chooseBody() {
    if (const auto* connection = request_.header("connection")) {
        const auto value = lower(*connection);
        if (value.find("close") != std::string::npos) request_.keepAlive = false;
        if (value.find("keep-alive") != std::string::npos) request_.keepAlive = true;
    }
    if (const auto* coding = request_.header("content-encoding")) {
        const auto value = lower(*coding);
        if (value == "gzip" || value == "x-gzip" || value == "deflate") {
            inflater_.emplace();
        } else if (!value.empty() && value != "identity") {
            refuse(kUnsupportedMedia, "The body's encoding is not supported");
            return false;
        }
    }
    const auto* transfer = request_.header("transfer-encoding");
    const auto* length = request_.header("content-length");
    if (transfer != nullptr) {
        const bool chunked = lower(*transfer) == "chunked";
        // A length beside a chunked coding would give the body two possible ends, so the pair is
        // refused instead of preferring one.
        if (length != nullptr || !chunked) {
            refuse(chunked ? kBadRequest : kNotImplemented,
                   "Only a chunked body without a length is understood");
            return false;
        }
        stage_ = Stage::kChunkSize;
    } else if (length != nullptr) {
        const auto [end, error] =
            std::from_chars(length->data(), length->data() + length->size(), remaining_);
        // Comes before the general error test so that a number too big for size_t is answered as
        // too large, not as malformed.
        if (error == std::errc::result_out_of_range) {
            refuse(kTooLarge, "The body is larger than 64 KiB");
            return false;
        }
        // The whole value must be digits: "12ab" stops early, and "+5" or "-5" does not parse for
        // an unsigned type.
        if (length->empty() || error != std::errc() || end != length->data() + length->size()) {
            refuse(kBadRequest, "The body's length is not a number");
            return false;
        }
        if (remaining_ > maxBodyBytes_) {
            refuse(kTooLarge, "The body is larger than 64 KiB");
            return false;
        }
        if (remaining_ > 0) stage_ = Stage::kLength;
    }
    // Expect matters only when a body is still to come; otherwise there is nothing to go on with.
    if (stage_ != Stage::kHead) {
        if (const auto* expect = request_.header("expect")) {
            wantsContinue_ = lower(*expect) == "100-continue";
        }
    }
    return true;
}

// The piece is cut to what remains of the length, so bytes of a following request are left
// untaken.
std::size_t HttpRequestReader::readLength(std::string_view bytes) {
    const auto piece = bytes.substr(0, remaining_);
    remaining_ -= piece.size();
    if (body(piece) && remaining_ == 0) finish();
    return piece.size();
}

// Takes one step of the framing per call. For "5\r\nhello\r\n0\r\n\r\n" the stages are size (5),
// data, end, size (0) and trailer, where the empty line finishes the request.
std::size_t HttpRequestReader::readChunked(std::string_view bytes) {
    std::size_t used = 0;
    switch (stage_) {
        case Stage::kChunkData: {
            const auto piece = bytes.substr(0, remaining_);
            remaining_ -= piece.size();
            if (body(piece) && remaining_ == 0) stage_ = Stage::kChunkEnd;
            return piece.size();
        }
        default:
            if (!chunkLine(bytes, used)) return used;
            break;
    }
    const std::string line = std::move(head_);
    // A string that was moved from holds an unspecified value, so it is cleared before the next
    // line is gathered in it.
    head_.clear();
    if (stage_ == Stage::kChunkEnd) {
        if (!line.empty()) refuse(kBadRequest, "A chunk does not end where its size says");
        stage_ = Stage::kChunkSize;
    } else if (stage_ == Stage::kTrailer) {
        // Trailer lines that are not empty are dropped; they never reach the request's headers.
        if (line.empty()) finish();
    } else if (const auto size = chunkSize(line); !size) {
        refuse(kBadRequest, "A chunk's size is not understood");
    } else if (*size > maxBodyBytes_ - std::min(received_, maxBodyBytes_)) {
        refuse(kTooLarge, "The body is larger than 64 KiB");
    } else {
        remaining_ = *size;
        stage_ = *size == 0 ? Stage::kTrailer : Stage::kChunkData;
    }
    return used;
}

// Gathers one line of the chunked framing into head_; true when it is whole.
bool HttpRequestReader::chunkLine(std::string_view bytes, std::size_t& used) {
    const auto end = bytes.find('\n');
    const auto piece = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 1);
    used = piece.size();
    head_.append(piece);
    // The limit counts the line end too, and holds for a line still incomplete, so one that never
    // ends cannot grow head_ from piece to piece.
    if (head_.size() > kMaxLineBytes) {
        refuse(kBadRequest, "A line of the chunked body is too long");
        return false;
    }
    if (end == std::string_view::npos) return false;
    // Looks in head_ and not in the piece, since the CR may have come with an earlier one. The
    // size test keeps a lone "\n" from indexing before the start.
    if (head_.size() < kLineEnd.size() || head_[head_.size() - kLineEnd.size()] != '\r') {
        refuse(kBadRequest, "A line of the chunked body does not end in CRLF");
        return false;
    }
    head_.resize(head_.size() - kLineEnd.size());
    return true;
}

// Returns false when it has refused the request, and the callers must not finish or change stage
// then. Plain data needs no limit here, because the length or chunk size was checked before;
// inflated data can outgrow its sent size, so the inflater gets the limit.
bool HttpRequestReader::body(std::string_view piece) {
    received_ += piece.size();
    if (!inflater_) {
        request_.body.append(piece);
        return true;
    }
    switch (inflater_->feed(piece, request_.body, maxBodyBytes_)) {
        case BodyInflater::Result::kTooLarge:
            refuse(kTooLarge, "The body is larger than 64 KiB");
            return false;
        case BodyInflater::Result::kBroken:
            refuse(kBadRequest, "The body is not valid gzip");
            return false;
        default:
            return true;
    }
}

void HttpRequestReader::finish() {
    // All the announced bytes have come, yet the compressed stream may still lack its end; a body
    // cut short is refused rather than served.
    if (inflater_ && !inflater_->ended()) {
        refuse(kBadRequest, "The body is not valid gzip");
        return;
    }
    stage_ = Stage::kDone;
}

// Only records the refusal, so a caller has to return by itself. The body read so far is dropped.
void HttpRequestReader::refuse(int status, std::string message) {
    refusal_ = HttpRefusal{status, std::move(message)};
    request_.body.clear();
}

}  // namespace velmora::backend
