/*
 * Builds conditions over component indices and tests entities against them. The factories fill the
 * all-of, any-of and none-of sets through sortedUnique, and finish() then derives the merged index
 * list. Narrowing and naming work on a copy, so the matcher they are called on stays as it was.
 * Keeping the sets sorted and free of duplicates is what lets equality compare plain vectors.
 */
#include "platform/ecs/matcher.h"

#include <algorithm>

#include "platform/ecs/entity.h"
#include "platform/ecs/error.h"

namespace velmora::ecs {
namespace {

std::vector<int> sortedUnique(std::vector<int> indices) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

// Accepts only an all-of matcher of exactly one index and throws for the rest, because a wider
// condition cannot be reduced to one index without changing its meaning.
int onlyIndex(const Matcher& matcher) {
    if (matcher.indices().size() != 1 || !matcher.anyOfIndices().empty() ||
        !matcher.noneOfIndices().empty()) {
        throw Error("Cannot combine " + matcher.text() + ": it covers more than one component.",
                    "Combine matchers of one component each, such as the generated ones.");
    }
    return matcher.indices().front();
}

}  // namespace

Matcher Matcher::allOf(std::initializer_list<int> indices) {
    return allOf(std::span<const int>(indices.begin(), indices.size()));
}

// Skips finish() because a single index is already sorted and unique, so both lists are filled by
// hand.
Matcher Matcher::single(int index, std::span<const std::string_view> names) {
    Matcher matcher;
    matcher.allOf_.push_back(index);
    matcher.indices_.push_back(index);
    matcher.names_ = names;
    return matcher;
}

Matcher Matcher::allOf(std::span<const int> indices) {
    Matcher matcher;
    matcher.allOf_ = sortedUnique({indices.begin(), indices.end()});
    matcher.finish();
    return matcher;
}

Matcher Matcher::anyOf(std::initializer_list<int> indices) {
    return anyOf(std::span<const int>(indices.begin(), indices.size()));
}

Matcher Matcher::anyOf(std::span<const int> indices) {
    Matcher matcher;
    matcher.anyOf_ = sortedUnique({indices.begin(), indices.end()});
    matcher.finish();
    return matcher;
}

Matcher Matcher::allOf(std::initializer_list<Matcher> matchers) {
    return fromMatchers(matchers, true);
}

Matcher Matcher::anyOf(std::initializer_list<Matcher> matchers) {
    return fromMatchers(matchers, false);
}

Matcher Matcher::fromMatchers(std::initializer_list<Matcher> matchers, bool all) {
    std::vector<int> indices;
    std::span<const std::string_view> names;
    for (const Matcher& matcher : matchers) {
        indices.push_back(onlyIndex(matcher));
        if (names.empty()) names = matcher.names_;
    }
    // The index overloads know no names, so the names are put on the result afterwards.
    Matcher result = all ? allOf(indices) : anyOf(indices);
    result.names_ = names;
    return result;
}

Matcher Matcher::noneOf(std::initializer_list<int> indices) const {
    Matcher result = *this;
    // Starts from the exclusions already there: AllOf(1).noneOf({2}).noneOf({3}) excludes both 2
    // and 3.
    std::vector<int> none = noneOf_;
    none.insert(none.end(), indices.begin(), indices.end());
    result.noneOf_ = sortedUnique(std::move(none));
    result.finish();
    return result;
}

Matcher Matcher::noneOf(std::initializer_list<Matcher> matchers) const {
    Matcher result = *this;
    std::vector<int> none = noneOf_;
    for (const Matcher& matcher : matchers) {
        none.push_back(onlyIndex(matcher));
        if (result.names_.empty()) result.names_ = matcher.names_;
    }
    result.noneOf_ = sortedUnique(std::move(none));
    result.finish();
    return result;
}

// Only a view is kept, so the array behind the names must outlive the matcher and its copies.
Matcher Matcher::withNames(std::span<const std::string_view> names) const {
    Matcher result = *this;
    result.names_ = names;
    return result;
}

// Must run after a change to any of the three sets, or indices() goes stale. All-of {1, 4} with
// none-of {2} gives {1, 2, 4}.
void Matcher::finish() {
    std::vector<int> all = allOf_;
    all.insert(all.end(), anyOf_.begin(), anyOf_.end());
    all.insert(all.end(), noneOf_.begin(), noneOf_.end());
    indices_ = sortedUnique(std::move(all));
}

bool Matcher::matches(const Entity& entity) const {
    for (int index : allOf_) {
        if (!entity.hasComponent(index)) return false;
    }
    // An empty any-of set asks for nothing; without this test it would reject every entity. A
    // matcher with three empty sets therefore matches every entity.
    if (!anyOf_.empty()) {
        bool any = false;
        for (int index : anyOf_) {
            if (entity.hasComponent(index)) {
                any = true;
                break;
            }
        }
        if (!any) return false;
    }
    for (int index : noneOf_) {
        if (entity.hasComponent(index)) return false;
    }
    return true;
}

int Matcher::singleIndex() const {
    if (allOf_.size() == 1 && anyOf_.empty() && noneOf_.empty()) return allOf_.front();
    return -1;
}

std::string Matcher::text() const {
    std::string out;
    auto part = [this, &out](const char* label, const std::vector<int>& indices) {
        if (indices.empty()) return;
        if (!out.empty()) out.push_back('.');
        out.append(label).push_back('(');
        for (std::size_t i = 0; i < indices.size(); ++i) {
            if (i > 0) out.append(", ");
            // An index beyond the names is printed as a number: with six names, none-of {5, 7}
            // shows the sixth name and then 7. A negative index turns into a huge slot here and is
            // printed as a number too.
            const auto slot = static_cast<std::size_t>(indices[i]);
            if (slot < names_.size()) {
                out.append(names_[slot]);
            } else {
                out.append(std::to_string(indices[i]));
            }
        }
        out.push_back(')');
    };
    part("AllOf", allOf_);
    part("AnyOf", anyOf_);
    part("NoneOf", noneOf_);
    return out;
}

// Leaves out indices_, which follows from the three sets, and names_, which serve only the text.
// Lists given as {3, 1, 3} and {1, 3} are equal because both are stored as {1, 3}.
bool Matcher::operator==(const Matcher& other) const {
    return allOf_ == other.allOf_ && anyOf_ == other.anyOf_ && noneOf_ == other.noneOf_;
}

}  // namespace velmora::ecs
