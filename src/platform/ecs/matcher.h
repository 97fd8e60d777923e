#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::ecs {

class Entity;

// A condition over the components of an entity: it must have all of one set of
// indices, at least one of another (when that set is not empty) and none of a
// third. Two matchers with the same sets are the same condition, and a context
// keeps one group for each condition.
class Matcher {
  public:
    Matcher() = default;

    static Matcher allOf(std::initializer_list<int> indices);
    // The all-of matcher of one component, with the names of its context.
    static Matcher single(int index, std::span<const std::string_view> names);
    static Matcher allOf(std::span<const int> indices);
    static Matcher anyOf(std::initializer_list<int> indices);
    static Matcher anyOf(std::span<const int> indices);
    // From matchers of one component each; an error for any other matcher. The
    // component names come from the first matcher that has them.
    static Matcher allOf(std::initializer_list<Matcher> matchers);
    static Matcher anyOf(std::initializer_list<Matcher> matchers);

    // The same condition narrowed to entities that have none of these.
    Matcher noneOf(std::initializer_list<int> indices) const;
    Matcher noneOf(std::initializer_list<Matcher> matchers) const;

    // Names for the text form, by component index.
    Matcher withNames(std::span<const std::string_view> names) const;

    bool matches(const Entity& entity) const;

    const std::vector<int>& allOfIndices() const { return allOf_; }
    const std::vector<int>& anyOfIndices() const { return anyOf_; }
    const std::vector<int>& noneOfIndices() const { return noneOf_; }
    // Every index the condition looks at, sorted, each once.
    const std::vector<int>& indices() const { return indices_; }
    // The one index of an all-of matcher of one component; -1 for any other.
    int singleIndex() const;
    std::span<const std::string_view> componentNames() const { return names_; }

    // "AllOf(Credit)", "AllOf(Mid).NoneOf(SelectedCard, WonByPlayer)".
    std::string text() const;

    bool operator==(const Matcher& other) const;

  private:
    static Matcher fromMatchers(std::initializer_list<Matcher> matchers, bool all);
    void finish();

    std::vector<int> allOf_;
    std::vector<int> anyOf_;
    std::vector<int> noneOf_;
    std::vector<int> indices_;
    std::span<const std::string_view> names_;
};

}  // namespace velmora::ecs
