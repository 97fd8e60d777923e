#pragma once

#include <string>
#include <utility>
#include <vector>

namespace velmora::relay {

// A table of text keys to text values that keeps the order its keys came in,
// so that writing it is the same on every run and every platform. Tables stay
// small (the server caps them), so a look-up is a short scan; a text of many
// pairs is read through an index of its own (`parsePairs`), never by `add`.
class PropertyTable {
  public:
    using Entry = std::pair<std::string, std::string>;

    PropertyTable() = default;
    PropertyTable(std::initializer_list<Entry> entries) : entries_(entries) {}
    // A table of entries whose keys the caller has already found distinct.
    static PropertyTable fromDistinct(std::vector<Entry> entries) {
        PropertyTable table;
        table.entries_ = std::move(entries);
        return table;
    }

    bool contains(const std::string& key) const { return find(key) != nullptr; }
    const std::string* find(const std::string& key) const;
    // Replaces the value of a key already present, else appends the pair.
    void set(const std::string& key, std::string value);
    // Adds the pair unless the key is present; false when it was.
    bool add(const std::string& key, std::string value);
    // `set` for every pair of `other`, in its order.
    void merge(const PropertyTable& other);
    // How many keys the table would hold after merging `other`.
    std::size_t sizeAfterMerge(const PropertyTable& other) const;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const PropertyTable& other) const = default;

  private:
    std::vector<Entry> entries_;
};

}  // namespace velmora::relay
