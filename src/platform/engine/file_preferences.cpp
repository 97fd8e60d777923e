/*
 * Keeps string pairs in memory and moves them to and from one line-based file. The constructor
 * loads the file, edits change only the map and mark it dirty, and flush() writes the whole map
 * again. load() can read that back because both sides share the header line and the escaping.
 */
#include "platform/engine/file_preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace velmora::engine {
namespace {

// One entry a line: the key, a tab, the value. Tabs, line breaks and
// backslashes inside either are escaped, so any UTF-8 text survives.
void escapeInto(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

// Undoes escapeInto. A backslash at the end, or before a character that escapeInto does not pair
// with it, gives nullopt, so load() can tell that the line is damaged.
std::optional<std::string> unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

constexpr const char* kHeader = "velmora-preferences 1";

// write() may take fewer bytes than asked, so the loop goes on from `done`; a call interrupted by
// a signal (EINTR) is repeated.
bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FilePreferences::FilePreferences(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

void FilePreferences::load() {
    std::ifstream in(file_, std::ios::binary);
    // A file that does not open, as on a first run, leaves the store empty and is not renamed.
    if (!in) return;
    std::string line;
    // Filled apart from values_, so damage found midway leaves none of the earlier lines in the
    // store.
    std::map<std::string, std::string> values;
    // An empty file fails here too, since getline finds no header.
    bool whole = static_cast<bool>(std::getline(in, line)) && line == kHeader;
    while (whole && std::getline(in, line)) {
        // Escaping leaves no raw tab in a key, so the first tab is the separator.
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            whole = false;
            break;
        }
        auto key = unescape(line.substr(0, tab));
        auto value = unescape(line.substr(tab + 1));
        if (!key || !value) {
            whole = false;
            break;
        }
        // If a key appears twice, the later line wins.
        values[*key] = *value;
    }
    if (!whole) {
        // Never silently overwrite what we could not read: keep it for a person.
        std::error_code ignored;
        std::filesystem::rename(file_, file_.string() + ".unreadable", ignored);
        return;
    }
    values_ = std::move(values);
}

bool FilePreferences::has(const std::string& key) const {
    return values_.count(key) != 0;
}

std::optional<std::string> FilePreferences::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void FilePreferences::set(const std::string& key, const std::string& value) {
    // try_emplace leaves an existing value alone; setting an equal value then returns without
    // marking the store dirty, which spares a write at the next flush.
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        if (it->second == value) return;
        it->second = value;
    }
    dirty_ = true;
}

void FilePreferences::remove(const std::string& key) {
    if (values_.erase(key) != 0) dirty_ = true;
}

void FilePreferences::clear() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool FilePreferences::flush() {
    if (!dirty_) return true;
    std::string data = std::string(kHeader) + "\n";
    // The map iterates in key order, so equal contents give equal bytes.
    for (const auto& [key, value] : values_) {
        escapeInto(data, key);
        data += '\t';
        escapeInto(data, value);
        data += '\n';
    }
    std::error_code ec;
    // The error code is not checked here: if the folder is still missing, open() below fails and
    // flush() returns false.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // Placed beside the target because rename() works only within one filesystem.
    const std::string temp = file_.string() + ".tmp";
    // O_TRUNC clears what an interrupted flush may have left; a newly created file gets mode 0600,
    // for its owner alone.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The data must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), file_.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself lives in the folder: sync it too, or a crash can undo it.
    const std::string folder = file_.has_parent_path() ? file_.parent_path().string() : ".";
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    dirty_ = false;
    return true;
}

}  // namespace velmora::engine
