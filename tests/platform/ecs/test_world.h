/*
 * Links component structs, index constants, names and type records by one shared numbering from 0
 * to 4. TestEntity wraps the index-based calls of its base in typed accessors: a write takes a
 * record, fills it and hands it over, a read goes through the index. TestContext gives the tables
 * to the framework. A change of order has to be made in the index constants, kNames and kTypes
 * together.
 */
#pragma once

// A small world for the framework's tests: one context of five components,
// written out by hand the way the generator writes the real ones.

#include <array>
#include <string>
#include <string_view>

#include "platform/ecs/context.h"
#include "platform/ecs/reactive_builder.h"
#include "platform/ecs/systems.h"

namespace velmora::ecs::testing {

struct Position : Component {
    int x = 0;
};
struct Name : Component {
    std::string value;
};
struct Marked : Component {};
struct Gone : Component {};
struct Score : Component {
    int value = 0;
};

namespace index {
constexpr int Position = 0;
constexpr int Name = 1;
constexpr int Marked = 2;
constexpr int Gone = 3;
constexpr int Score = 4;
}  // namespace index

inline constexpr std::array<std::string_view, 5> kNames = {"Position", "Name", "Marked", "Gone",
                                                           "Score"};
// Entry i describes the component with index i. The last field is true for the two components
// without data, which are switched with setFlag.
inline const std::array<ComponentType, 5> kTypes = {{
    {"PositionComponent", &makeComponent<Position>, false},
    {"NameComponent", &makeComponent<Name>, false},
    {"MarkedComponent", &makeComponent<Marked>, true},
    {"GoneComponent", &makeComponent<Gone>, true},
    {"ScoreComponent", &makeComponent<Score>, false},
}};

class TestEntity : public Entity {
  public:
    int x() const { return get<Position>(index::Position).x; }
    void replacePosition(int x) {
        // A separate record is filled before it is handed over, so the current one is not altered
        // in place. Every field must be set here, as a pooled record can still carry an old value.
        auto& record = createComponent<Position>(index::Position);
        record.x = x;
        replaceComponent(index::Position, record);
    }
    // Differs from the replacing form in the last call: adding fails if the entity has a Position
    // already.
    void addPosition(int x) {
        auto& record = createComponent<Position>(index::Position);
        record.x = x;
        addComponent(index::Position, record);
    }
    const std::string& name() const { return get<Name>(index::Name).value; }
    void replaceName(const std::string& value) {
        auto& record = createComponent<Name>(index::Name);
        record.value = value;
        replaceComponent(index::Name, record);
    }
    bool isMarked() const { return hasComponent(index::Marked); }
    void isMarked(bool value) { setFlag(index::Marked, value); }
};

class TestContext : public Context<TestEntity> {
  public:
    TestContext() : Context<TestEntity>(ContextInfo{"Test", kNames, kTypes}, 0) {}
};

// The names make text() and error messages readable; they play no part in which entities match.
inline Matcher matcherOf(int index) {
    return Matcher::allOf({index}).withNames(kNames);
}

}  // namespace velmora::ecs::testing
