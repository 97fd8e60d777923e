/*
 * Looks keys up by scanning a vector of pairs, so a key keeps its place when its value is replaced
 * and new keys go to the end. `set` and `add` keep keys distinct, which `size` and
 * `sizeAfterMerge` rely on.
 */
#include "relay/wire/property_table.h"

namespace velmora::relay {

const std::string* PropertyTable::find(const std::string& key) const {
    for (const auto& [k, v] : entries_) {
        if (k == key) return &v;
    }
    return nullptr;
}

void PropertyTable::set(const std::string& key, std::string value) {
    for (auto& [k, v] : entries_) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    entries_.emplace_back(key, std::move(value));
}

bool PropertyTable::add(const std::string& key, std::string value) {
    if (contains(key)) return false;
    entries_.emplace_back(key, std::move(value));
    return true;
}

void PropertyTable::merge(const PropertyTable& other) {
    for (const auto& [k, v] : other.entries_) set(k, v);
}

// Lets a caller check a cap before changing anything: {a, b} with {b, c} gives 3.
std::size_t PropertyTable::sizeAfterMerge(const PropertyTable& other) const {
    std::size_t size = entries_.size();
    for (const auto& [k, v] : other.entries_) {
        if (!contains(k)) ++size;
    }
    return size;
}

}  // namespace velmora::relay
