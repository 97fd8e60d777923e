/*
 * Keeps pending notifications in a vector mirrored to a JSON file. The file is read when
 * schedule() or tick() first needs it, not in the constructor, because sorting out what has passed
 * takes the current time. tick() hands due entries to the show callback, then erases them or moves
 * them to their next time. Changes are written back before the call that made them returns.
 */
#include "platform/engine/notification_schedule.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/atomic_file.h"
#include "platform/engine/log.h"

namespace velmora::engine {

namespace {

std::int64_t seconds(NotificationSchedule::TimePoint at) {
    return std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
}

// Seconds between two showings; 0 marks a one-time notification, which callers must rule out
// before dividing by it.
std::int64_t period(NotificationRepeat repeat) {
    switch (repeat) {
        case NotificationRepeat::EveryMinute:
            return 60;
        case NotificationRepeat::EveryHour:
            return 3600;
        case NotificationRepeat::EveryDay:
            return 86400;
        case NotificationRepeat::EveryWeek:
            return std::int64_t{7} * 86400;
        case NotificationRepeat::None:
            return 0;
    }
    return 0;
}

}  // namespace

NotificationSchedule::NotificationSchedule(std::filesystem::path file, Log& log, Show show)
    : file_(std::move(file)), log_(log), show_(std::move(show)) {}

void NotificationSchedule::load(TimePoint now) {
    // Set before reading, so a missing or unreadable file is not tried again on every tick.
    loaded_ = true;
    const auto contents = readWholeFile(file_);
    if (!contents) return;
    try {
        const auto document = nlohmann::json::parse(*contents);
        for (const auto& entry : document.at("pending")) {
            LocalNotification n;
            n.id = entry.at("id").get<std::int32_t>();
            n.dueAt = entry.at("dueAt").get<std::int64_t>();
            n.title = entry.at("title").get<std::string>();
            n.body = entry.at("body").get<std::string>();
            // value() falls back to a default when the key is absent, while at() above throws and
            // so drops the whole schedule.
            n.smallIcon = entry.value("smallIcon", "");
            n.largeIcon = entry.value("largeIcon", "");
            // Clamped to the enum's range: a stored 9 becomes EveryWeek, and -1 becomes None.
            n.repeat = static_cast<NotificationRepeat>(std::clamp(entry.value("repeat", 0), 0, 4));
            // New ids must not collide with stored ones: after reading ids 3 and 7, the next one
            // handed out is 8.
            nextId_ = std::max(nextId_, n.id + 1);
            pending_.push_back(std::move(n));
        }
    } catch (const std::exception& failure) {
        log_.warning(std::string("The notification schedule was unreadable and is dropped: ") +
                     failure.what());
        // Entries parsed before the failure are already in pending_, so they go as well.
        pending_.clear();
        setAside(file_);
        return;
    }
    // What fell due while the game was closed has passed; repeating ones go on.
    const std::int64_t nowSeconds = seconds(now);
    std::erase_if(pending_, [nowSeconds](LocalNotification& n) {
        const std::int64_t step = period(n.repeat);
        if (n.dueAt > nowSeconds) return false;
        if (step == 0) return true;
        // Adds the fewest whole steps that land after now, keeping the old rhythm. Due at 1000,
        // hourly, with now at 9000: 8000 / 3600 is 2, plus 1 makes 3 steps, so the next time is
        // 11800.
        n.dueAt += ((nowSeconds - n.dueAt) / step + 1) * step;
        return false;
    });
    save();
}

void NotificationSchedule::save() {
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& n : pending_) {
        pending.push_back({{"id", n.id},
                           {"dueAt", n.dueAt},
                           {"title", n.title},
                           {"body", n.body},
                           {"smallIcon", n.smallIcon},
                           {"largeIcon", n.largeIcon},
                           {"repeat", static_cast<int>(n.repeat)}});
    }
    const nlohmann::json document = {{"pending", pending}};
    // With `replace`, invalid UTF-8 in a text becomes a replacement character; by default dump()
    // would throw on it.
    if (const auto failure = writeFileAtomically(
            file_, document.dump(1, ' ', false, nlohmann::json::error_handler_t::replace))) {
        log_.failure("Could not store the notification schedule: " + *failure);
    }
}

std::int32_t NotificationSchedule::schedule(TimePoint now, std::chrono::seconds delay,
                                            std::string title, std::string body,
                                            std::string smallIcon, std::string largeIcon,
                                            NotificationRepeat repeat) {
    // Loading comes first because it raises nextId_ above the stored ids, and because the save
    // below would otherwise overwrite the stored entries.
    if (!loaded_) load(now);
    // A negative delay counts as 0, which makes the entry due at once.
    LocalNotification n{nextId_++,
                        seconds(now) + std::max<std::int64_t>(delay.count(), 0),
                        std::move(title),
                        std::move(body),
                        std::move(smallIcon),
                        std::move(largeIcon),
                        repeat};
    pending_.push_back(std::move(n));
    save();
    return pending_.back().id;
}

void NotificationSchedule::cancelAll() {
    // Before loading, an empty pending_ says nothing about the file. In that case the save below
    // replaces any stored entries without reading them.
    if (pending_.empty() && loaded_) return;
    loaded_ = true;
    pending_.clear();
    save();
}

void NotificationSchedule::cancel(std::int32_t id) {
    const auto before = pending_.size();
    std::erase_if(pending_, [id](const LocalNotification& n) { return n.id == id; });
    if (pending_.size() != before) save();
}

void NotificationSchedule::tick(TimePoint now) {
    if (!loaded_) load(now);
    const std::int64_t nowSeconds = seconds(now);
    bool changed = false;
    // The index moves on only past an entry that stays; erasing one brings the next entry to the
    // same index.
    for (std::size_t i = 0; i < pending_.size();) {
        LocalNotification& n = pending_[i];
        if (n.dueAt > nowSeconds) {
            ++i;
            continue;
        }
        changed = true;
        if (show_) show_(n);
        // A repeating entry is shown once however many periods have passed, then moves beyond now.
        if (const std::int64_t step = period(n.repeat); step > 0) {
            n.dueAt += ((nowSeconds - n.dueAt) / step + 1) * step;
            ++i;
        } else {
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (changed) save();
}

}  // namespace velmora::engine
