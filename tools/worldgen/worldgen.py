#!/usr/bin/env python3
"""Writes the world's generated C++ from the component tables.

    worldgen.py --tables DIR... --order FILE --out DIR [--list]

With --list it prints, for CMake, the sources it would write for each library
and writes nothing. A file whose text has not changed is left untouched, so a
change to one table rebuilds only what depends on it. See README.md.
"""
import argparse
import pathlib
import sys

from tables import CONTEXT_ORDER, TableError, load

BANNER = "// Written by tools/worldgen from the component tables. Do not edit.\n"


def includes(headers):
    system = sorted(h for h in headers if h.startswith("<"))
    local = sorted(h for h in headers if h.startswith('"'))
    lines = [f"#include {h}" for h in system]
    if system and local:
        lines.append("")
    lines += [f"#include {h}" for h in local]
    return "\n".join(lines) + "\n"


def field_types(components):
    headers, declares = set(), set()
    for c in components:
        for f in c.fields:
            headers |= f.cpp.headers
            declares |= f.cpp.declares
    return headers, declares


def header_types(components):
    """Headers and forward declarations for declaring these components' fields:
    a type that can be declared ahead needs no include."""
    headers, declares = set(), set()
    for c in components:
        for f in c.fields:
            if f.cpp.declares:
                declares |= f.cpp.declares
                headers |= {h for h in f.cpp.headers if h.startswith("<")}
            else:
                headers |= f.cpp.headers
    return headers, declares


def params(c):
    return ", ".join(f"{f.cpp.param()} {f.param_name}" for f in c.fields)


def args(c):
    return ", ".join(f.param_name for f in c.fields)


class Writer:
    def __init__(self, out, dry):
        self.out, self.dry = out, dry
        self.files = {}  # library -> [relative paths of sources]

    def write(self, library, relative, text):
        self.files.setdefault(library, []).append(relative)
        if self.dry:
            return
        path = self.out / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        if path.exists() and path.read_text(encoding="utf-8") == text:
            return
        path.write_text(text, encoding="utf-8")


def namespace_block(namespace, body):
    return f"namespace {namespace} {{\n\n{body}\n}}  // namespace {namespace}\n"


# ---------------------------------------------------------------- index tables

def write_lookup(w, ctx):
    n = len(ctx.components)
    consts = "".join(f"    static constexpr int {c.name} = {c.index};\n" for c in ctx.components)
    names = "".join(f'        "{c.name}",\n' for c in ctx.components)
    h = f"""#pragma once
{BANNER}
#include <array>
#include <string_view>

#include "platform/ecs/component.h"

{namespace_block(ctx.namespace, f'''// The index of every component of the {ctx.name} context: its place among the
// context's classes sorted by name without regard to case.
struct {ctx.lookup} {{
{consts}    static constexpr int TotalComponents = {n};

    static constexpr std::array<std::string_view, {n}> componentNames{{{{
{names}    }}}};
    static const std::array<ecs::ComponentType, {n}> componentTypes;
}};
''')}"""
    w.write(ctx.layer, f"{ctx.layer}/{ctx.prefix}_components_lookup.h", h)
    # The factories live beside the accessors of their domain, so that no one file
    # has to compile every record.
    types = "".join(f'    ecs::ComponentType{{"{c.cls}", &make{c.cls}, '
                    f'{"true" if c.is_flag else "false"}}},\n' for c in ctx.components)
    factories = "".join(f"std::unique_ptr<ecs::Component> make{c.cls}();\n" for c in ctx.components)
    w.write(ctx.layer, f"{ctx.layer}/{ctx.prefix}_component_factories.h", f"""#pragma once
{BANNER}
#include <memory>

#include "platform/ecs/component.h"

{namespace_block(ctx.namespace, factories)}""")
    inc = [f'"{ctx.layer}/{ctx.prefix}_components_lookup.h"',
           f'"{ctx.layer}/{ctx.prefix}_component_factories.h"']
    cpp = f"""{BANNER}
{includes(set(inc))}
{namespace_block(ctx.namespace, f'''const std::array<ecs::ComponentType, {n}> {ctx.lookup}::componentTypes{{{{
{types}}}}};
''')}"""
    w.write(ctx.layer, f"{ctx.layer}/{ctx.prefix}_components_lookup.cpp", cpp)


# ---------------------------------------------------------------- records

def record(c):
    if c.is_flag:
        return f"// {c.doc}\nstruct {c.cls} : ecs::Component {{}};\n"
    body = "".join(f"    {f.cpp.spelling} {f.name}{{}};\n" for f in c.fields)
    return f"// {c.doc}\nstruct {c.cls} : ecs::Component {{\n{body}}};\n"


def write_records(w, ctx):
    umbrella = set()
    for domain in ctx.domains:
        comps = [c for c in ctx.data() if c.domain == domain]
        headers, declares = header_types(comps)
        headers.add('"platform/ecs/component.h"')
        ahead = "".join(d + "\n" for d in sorted(declares))
        body = "\n".join(record(c) for c in comps)
        relative = f"{ctx.layer}/{ctx.prefix}_{domain}_components.h"
        w.write(ctx.layer, relative, f"""#pragma once
{BANNER}
{includes(headers)}
{ahead}
{namespace_block(ctx.namespace, body)}""")
        umbrella.add(f'"{relative}"')
    if ctx.events():
        umbrella.add(f'"{ctx.layer}/{ctx.prefix}_listeners.h"')
    if ctx.components:
        w.write(ctx.layer, f"{ctx.layer}/{ctx.prefix}_components.h",
                f"#pragma once\n{BANNER}\n// Every record of the {ctx.name} context.\n"
                f"{includes(umbrella)}")


def write_listeners(w, ctx):
    events = ctx.events()
    if not events:
        return
    headers, declares = field_types([e.component for e in events if not e.removed])
    headers |= {'"platform/ecs/component.h"', "<vector>"}
    ahead = "".join(d + "\n" for d in sorted(declares))
    parts = [f"class {ctx.entity};\n"]
    for e in sorted(events, key=lambda e: e.list_name.lower()):
        c = e.component
        fields = "" if e.removed or c.is_flag else "".join(
            f", {f.cpp.param()} {f.name}" for f in c.fields)
        target = "the changed entity itself" if e.self_target else "any entity of the context"
        parts.append(f"""// Told when {c.name} is {'removed' if e.removed else 'added or replaced'}; registered on
// {target}.
class {e.interface} {{
public:
    virtual ~{e.interface}() = default;
    virtual void {e.operation}({ctx.entity}& entity{fields}) = 0;
}};

struct {e.list_name}Component : ecs::Component {{
    std::vector<{e.interface}*> value{{}};
}};
""")
    w.write(ctx.layer, f"{ctx.layer}/{ctx.prefix}_listeners.h", f"""#pragma once
{BANNER}
{includes(headers)}
{ahead}
{namespace_block(ctx.namespace, chr(10).join(parts))}""")


# ---------------------------------------------------------------- entity accessors

def entity_decls(c):
    if c.is_flag:
        return f"    bool is{c.name}() const;\n    void is{c.name}(bool value);\n"
    out = (f"    const {c.cls}& {c.lname}() const;\n"
           f"    bool has{c.name}() const;\n"
           f"    void Add{c.name}({params(c)});\n"
           f"    void Replace{c.name}({params(c)});\n"
           f"    void Remove{c.name}();\n")
    if c.listener_of:
        i = c.listener_of.interface
        out += (f"    void Add{c.name}({i}* value);\n"
                f"    void Remove{c.name}({i}* value, bool removeComponentWhenEmpty = true);\n")
    return out


def entity_defs(ctx, c):
    e, lk, idx = ctx.entity, ctx.lookup, f"{ctx.lookup}::{c.name}"
    if c.is_flag:
        return (f"bool {e}::is{c.name}() const {{ return hasComponent({idx}); }}\n\n"
                f"void {e}::is{c.name}(bool value) {{ setFlag({idx}, value); }}\n")
    fill = "".join(f"    record.{f.name} = {f.param_name};\n" for f in c.fields)
    out = f"""const {c.cls}& {e}::{c.lname}() const {{ return get<{c.cls}>({idx}); }}

bool {e}::has{c.name}() const {{ return hasComponent({idx}); }}

void {e}::Add{c.name}({params(c)}) {{
    auto& record = createComponent<{c.cls}>({idx});
{fill}    addComponent({idx}, record);
}}

void {e}::Replace{c.name}({params(c)}) {{
    auto& record = createComponent<{c.cls}>({idx});
{fill}    replaceComponent({idx}, record);
}}

void {e}::Remove{c.name}() {{ removeComponent({idx}); }}
"""
    if c.listener_of:
        i = c.listener_of.interface
        out += f"""
void {e}::Add{c.name}({i}* value) {{
    auto& record = createComponent<{c.cls}>({idx});
    if (has{c.name}()) {{
        record.value = {c.lname}().value;
    }} else {{
        record.value.clear();
    }}
    record.value.push_back(value);
    replaceComponent({idx}, record);
}}

void {e}::Remove{c.name}({i}* value, bool removeComponentWhenEmpty) {{
    const auto& current = {c.lname}().value;
    const bool found = std::find(current.begin(), current.end(), value) != current.end();
    if (removeComponentWhenEmpty && current.size() == (found ? 1U : 0U)) {{
        removeComponent({idx});
        return;
    }}
    auto& record = createComponent<{c.cls}>({idx});
    record.value = current;
    const auto it = std::find(record.value.begin(), record.value.end(), value);
    if (it != record.value.end()) record.value.erase(it);
    replaceComponent({idx}, record);
}}
"""
    return out


def write_entity(w, ctx):
    headers, declares = header_types(ctx.data())
    headers |= {'"platform/ecs/entity.h"'}
    for c in ctx.data():
        if c.fields:
            headers |= {h for f in c.fields for h in f.cpp.headers if h.startswith("<")}
    if ctx.events():
        headers |= {"<vector>"}
    ahead = "".join(d + "\n" for d in sorted(declares))
    fwd = "".join(f"struct {c.cls};\n" for c in ctx.components if not c.is_flag)
    fwd += "".join(f"class {e.interface};\n" for e in ctx.events())
    body = "".join(entity_decls(c) for c in ctx.components)
    comment = (f"// An entity of the {ctx.name} context with an accessor for every component;\n"
               "// it holds no state of its own.\n")
    text = f"""#pragma once
{BANNER}
{includes(headers)}
{ahead}
{namespace_block(ctx.namespace, f'''{fwd}
{comment}class {ctx.entity} final : public ecs::Entity {{
public:
    {ctx.entity}() = default;

{body}}};
''')}"""
    w.write(ctx.layer, f"{ctx.layer}/{ctx.prefix}_entity.h", text)
    for domain in ctx.domains:
        comps = [c for c in ctx.components if c.domain == domain]
        inc = {f'"{ctx.layer}/{ctx.prefix}_entity.h"', f'"{ctx.layer}/{ctx.prefix}_components_lookup.h"',
               f'"{ctx.layer}/{ctx.prefix}_{domain}_components.h"'}
        if any(c.listener_of for c in comps):
            inc |= {f'"{ctx.layer}/{ctx.prefix}_listeners.h"', "<algorithm>"}
        inc |= field_types(comps)[0]
        inc.add(f'"{ctx.layer}/{ctx.prefix}_component_factories.h"')
        defs = "".join(f"std::unique_ptr<ecs::Component> make{c.cls}() {{ return std::make_unique<{c.cls}>(); }}\n"
                       for c in comps) + "\n"
        defs += "\n".join(entity_defs(ctx, c) for c in comps)
        w.write(ctx.layer, f"{ctx.layer}/{ctx.prefix}_entity_{domain}.cpp",
                f"{BANNER}\n{includes(inc)}\n{namespace_block(ctx.namespace, defs)}")


# ---------------------------------------------------------------- matchers

def write_matcher(w, ctx):
    decls = "".join(f"    static const ecs::Matcher& {c.name};\n" for c in ctx.components)
    h = f"""#pragma once
{BANNER}
#include <initializer_list>

#include "platform/ecs/matcher.h"

{namespace_block(ctx.namespace, f'''// The cached matcher of every component of the {ctx.name} context, and the
// combinations of them. Two reads of a member give the same object.
struct {ctx.matcher} {{
{decls}
    static ecs::Matcher AllOf(std::initializer_list<int> indices);
    static ecs::Matcher AllOf(std::initializer_list<ecs::Matcher> matchers);
    static ecs::Matcher AnyOf(std::initializer_list<int> indices);
    static ecs::Matcher AnyOf(std::initializer_list<ecs::Matcher> matchers);
}};
''')}"""
    w.write(ctx.layer, f"{ctx.layer}/{ctx.prefix}_matcher.h", h)
    n = len(ctx.components)
    defs = f"""namespace {{

// Built in one loop: one matcher per index, each with the context's names.
std::vector<ecs::Matcher> makeAll() {{
    std::vector<ecs::Matcher> all;
    all.reserve({n});
    for (int index = 0; index < {ctx.lookup}::TotalComponents; ++index) {{
        all.push_back(ecs::Matcher::single(index, {ctx.lookup}::componentNames));
    }}
    return all;
}}

const std::vector<ecs::Matcher> kAll = makeAll();

}}  // namespace

""" + "".join(f"const ecs::Matcher& {ctx.matcher}::{c.name} = kAll[{ctx.lookup}::{c.name}];\n"
              for c in ctx.components)
    named = f".withNames({ctx.lookup}::componentNames)"
    cpp = f"""{BANNER}
#include "{ctx.layer}/{ctx.prefix}_matcher.h"

#include <vector>

#include "{ctx.layer}/{ctx.prefix}_components_lookup.h"

{namespace_block(ctx.namespace, f'''{defs}
ecs::Matcher {ctx.matcher}::AllOf(std::initializer_list<int> indices) {{
    return ecs::Matcher::allOf(indices){named};
}}

ecs::Matcher {ctx.matcher}::AllOf(std::initializer_list<ecs::Matcher> matchers) {{
    return ecs::Matcher::allOf(matchers);
}}

ecs::Matcher {ctx.matcher}::AnyOf(std::initializer_list<int> indices) {{
    return ecs::Matcher::anyOf(indices){named};
}}

ecs::Matcher {ctx.matcher}::AnyOf(std::initializer_list<ecs::Matcher> matchers) {{
    return ecs::Matcher::anyOf(matchers);
}}
''')}"""
    w.write(ctx.layer, f"{ctx.layer}/{ctx.prefix}_matcher.cpp", cpp)


# ---------------------------------------------------------------- context accessors

def context_decls(ctx, c):
    e = ctx.entity
    if c.is_flag:
        return (f"    {e}* {c.lname}Entity();\n"
                f"    bool is{c.name}();\n"
                f"    void is{c.name}(bool value);\n")
    return (f"    {e}* {c.lname}Entity();\n"
            f"    const {c.cls}& {c.lname}();\n"
            f"    bool has{c.name}();\n"
            f"    {e}& Set{c.name}({params(c)});\n"
            f"    void Replace{c.name}({params(c)});\n"
            f"    void Remove{c.name}();\n")


def context_defs(ctx, c):
    e, k, m = ctx.entity, ctx.context_class, f"{ctx.matcher}::{c.name}"
    entity = f"""{e}* {k}::{c.lname}Entity() {{ return getGroup({m}).singleEntity(); }}
"""
    if c.is_flag:
        return entity + f"""
bool {k}::is{c.name}() {{ return {c.lname}Entity() != nullptr; }}

void {k}::is{c.name}(bool value) {{
    {e}* holder = {c.lname}Entity();
    if ((holder != nullptr) == value) return;
    if (value) {{
        createEntity().is{c.name}(true);
    }} else {{
        holder->destroy();
    }}
}}
"""
    return entity + f"""
const {c.cls}& {k}::{c.lname}() {{
    {e}* holder = {c.lname}Entity();
    if (holder == nullptr) {{
        throw ecs::Error("Cannot get {c.name}: " + std::string(name()) + " has no entity with it.",
                         "You should check has{c.name}() before reading it.");
    }}
    return holder->{c.lname}();
}}

bool {k}::has{c.name}() {{ return {c.lname}Entity() != nullptr; }}

{e}& {k}::Set{c.name}({params(c)}) {{
    if (has{c.name}()) {{
        throw ecs::Error(
            "Could not set {c.name}!\\n" + std::string(name()) + " already has an entity with {c.cls}!",
            "You should check if the context already has a {c.lname}Entity before setting it or use "
            "context.Replace{c.name}().");
    }}
    {e}& entity = createEntity();
    entity.Add{c.name}({args(c)});
    return entity;
}}

void {k}::Replace{c.name}({params(c)}) {{
    {e}* holder = {c.lname}Entity();
    if (holder != nullptr) {{
        holder->Replace{c.name}({args(c)});
    }} else {{
        Set{c.name}({args(c)});
    }}
}}

void {k}::Remove{c.name}() {{
    {e}* holder = {c.lname}Entity();
    if (holder == nullptr) {{
        throw ecs::Error("Cannot remove {c.name}: " + std::string(name()) + " has no entity with it.",
                         "You should check has{c.name}() before removing it.");
    }}
    holder->destroy();
}}
"""


def write_context(w, ctx):
    uniques = [c for c in ctx.data() if c.unique]
    headers, declares = header_types(uniques)
    headers |= {'"platform/ecs/context.h"', f'"{ctx.layer}/{ctx.prefix}_entity.h"'}
    ahead = "".join(d + "\n" for d in sorted(declares))
    fwd = "".join(f"struct {c.cls};\n" for c in uniques if not c.is_flag)
    body = "".join(context_decls(ctx, c) for c in uniques)
    text = f"""#pragma once
{BANNER}
{includes(headers)}
{ahead}
{namespace_block(ctx.namespace, f'''{fwd}
// The {ctx.name} context, with the accessors of its unique components: each is
// found through the group of its matcher, and lives on an entity of its own when
// set through the context.
class {ctx.context_class} final : public ecs::Context<{ctx.entity}> {{
public:
    {ctx.context_class}();

{body}}};
''')}"""
    w.write(ctx.layer, f"{ctx.layer}/{ctx.prefix}_context.h", text)
    ctor = f"""{BANNER}
#include "{ctx.layer}/{ctx.prefix}_context.h"

#include "{ctx.layer}/{ctx.prefix}_components_lookup.h"

{namespace_block(ctx.namespace, f'''{ctx.context_class}::{ctx.context_class}()
    : ecs::Context<{ctx.entity}>(
          ecs::ContextInfo{{"{ctx.name}", {ctx.lookup}::componentNames, {ctx.lookup}::componentTypes}},
          0) {{}}
''')}"""
    w.write(ctx.layer, f"{ctx.layer}/{ctx.prefix}_context.cpp", ctor)
    for domain in ctx.domains:
        comps = [c for c in uniques if c.domain == domain]
        if not comps:
            continue
        inc = {f'"{ctx.layer}/{ctx.prefix}_context.h"', f'"{ctx.layer}/{ctx.prefix}_matcher.h"',
               f'"{ctx.layer}/{ctx.prefix}_{domain}_components.h"', '"platform/ecs/error.h"',
               "<string>"}
        inc |= field_types(comps)[0]
        defs = "\n".join(context_defs(ctx, c) for c in comps)
        w.write(ctx.layer, f"{ctx.layer}/{ctx.prefix}_context_{domain}.cpp",
                f"{BANNER}\n{includes(inc)}\n{namespace_block(ctx.namespace, defs)}")


# ---------------------------------------------------------------- event systems

def write_events(w, ctx):
    events = ctx.events()
    if not events:
        return
    p, ns = ctx.prefix, ctx.namespace
    feature = f"{ctx.name}EventSystems"
    decls = "".join(f"ecs::SystemPtr {e.system}(model::Contexts& contexts);\n"
                    for e in ctx.event_order)
    w.write("reactive", f"reactive/{p}_event_factories.h", f"""#pragma once
{BANNER}
#include "platform/ecs/systems.h"

namespace velmora::model {{
class Contexts;
}}

{namespace_block("velmora::reactive", decls)}""")
    w.write("reactive", f"reactive/{p}_event_systems.h", f"""#pragma once
{BANNER}
#include "platform/ecs/systems.h"

namespace velmora::model {{
class Contexts;
}}

{namespace_block("velmora::reactive", f'''// Every event system of the {ctx.name} context, in their fixed order.
ecs::SystemPtr {feature}(model::Contexts& contexts);
''')}""")
    adds = "".join(f"    feature->add({e.system}(contexts));\n" for e in ctx.event_order)
    w.write("reactive", f"reactive/{p}_event_systems.cpp", f"""{BANNER}
#include "reactive/{p}_event_systems.h"

#include <memory>

#include "reactive/{p}_event_factories.h"

{namespace_block("velmora::reactive", f'''ecs::SystemPtr {feature}(model::Contexts& contexts) {{
    auto feature = std::make_unique<ecs::Feature>("{feature}");
{adds}    return feature;
}}
''')}""")
    member = ctx.name.lower() if ctx.name != "UI" else "uI"
    for domain in ctx.domains:
        evs = [e for e in ctx.event_order if e.component.domain == domain]
        if not evs:
            continue
        inc = {'"reactive/event_system.h"', f'"reactive/{p}_event_factories.h"',
               '"model/contexts.h"', f'"{ctx.layer}/{p}_components_lookup.h"',
               f'"{ctx.layer}/{p}_matcher.h"', f'"{ctx.layer}/{p}_listeners.h"',
               f'"{ctx.layer}/{p}_{domain}_components.h"', f'"{ctx.layer}/{p}_entity.h"'}
        inc |= field_types([e.component for e in evs])[0]
        parts = []
        for e in evs:
            c = e.component
            lst = f"{e.list_name}Component"
            if e.removed or c.is_flag:
                call = f"static_cast<{e.interface}*>(listener)->{e.operation}(static_cast<{ctx.entity}&>(entity));"
                deliver = f"""void deliver{e.system}(void* listener, ecs::Entity& entity, const ecs::Component*) {{
    {call}
}}"""
            else:
                values = ", ".join(f"values.{f.name}" for f in c.fields)
                deliver = f"""void deliver{e.system}(void* listener, ecs::Entity& entity, const ecs::Component* record) {{
    const auto& values = static_cast<const {c.cls}&>(*record);
    static_cast<{e.interface}*>(listener)->{e.operation}(static_cast<{ctx.entity}&>(entity), {values});
}}"""
            parts.append(f"""namespace {{

void copy{e.system}(const ecs::Component& list, std::vector<void*>& out) {{
    for ({e.interface}* listener : static_cast<const {lst}&>(list).value) out.push_back(listener);
}}

{deliver}

}}  // namespace

ecs::SystemPtr {e.system}(model::Contexts& contexts) {{
    static constexpr EventSpec spec{{"{e.system}", {ctx.lookup}::{c.name}, {ctx.lookup}::{e.list_name},
                                    {str(e.removed).lower()}, {str(e.self_target).lower()}, {str(c.is_flag).lower()},
                                    &copy{e.system}, &deliver{e.system}}};
    return makeEventSystem(contexts.{member}, spec, {ctx.matcher}::{c.name}, {ctx.matcher}::{e.list_name});
}}
""")
        body = f"using namespace {ns};\n\n" + "\n".join(parts)
        w.write("reactive", f"reactive/{p}_events_{domain}.cpp",
                f"{BANNER}\n{includes(inc)}\n{namespace_block('velmora::reactive', body)}")


def write_cleanups(w, contexts):
    groups = [("Game", "GameCleanupSystems"), ("Core", "CoreCleanupSystems"),
              ("Input", "InputCleanupSystems")]
    decls = "".join(f"ecs::SystemPtr {g}(model::Contexts& contexts);\n" for _, g in groups)
    w.write("reactive", "reactive/cleanup_systems.h", f"""#pragma once
{BANNER}
#include "platform/ecs/systems.h"

namespace velmora::model {{
class Contexts;
}}

{namespace_block("velmora::reactive", f'''// The end-of-frame cleanup of each context: every entity that holds a one-frame
// component is destroyed, or the component is removed and the entity kept.
{decls}''')}""")
    inc = {'"reactive/cleanup_systems.h"', '"reactive/cleanup_system.h"', '"model/contexts.h"',
           "<memory>"}
    bodies = []
    for name, group in groups:
        ctx = contexts[name]
        inc |= {f'"{ctx.layer}/{ctx.prefix}_matcher.h"', f'"{ctx.layer}/{ctx.prefix}_components_lookup.h"'}
        member = name.lower()
        adds = ""
        for c in ctx.cleanup_order:
            if c.cleanup == "destroy":
                adds += (f'    feature->add(destroyCleanupSystem("Destroy{c.name}{name}System", '
                         f"contexts.{member}, {ctx.matcher}::{c.name}));\n")
            else:
                adds += (f'    feature->add(removeCleanupSystem("Remove{c.name}{name}System", '
                         f"contexts.{member}, {ctx.matcher}::{c.name}, {ctx.lookup}::{c.name}));\n")
        bodies.append(f"""ecs::SystemPtr {group}(model::Contexts& contexts) {{
    auto feature = std::make_unique<ecs::Feature>("{group}");
{adds}    return feature;
}}
""")
    body = "using namespace velmora::core_state;\nusing namespace velmora::model;\n\n" + "\n".join(bodies)
    w.write("reactive", "reactive/cleanup_systems.cpp",
            f"{BANNER}\n{includes(inc)}\n{namespace_block('velmora::reactive', body)}")


def generate(contexts, w):
    for name in CONTEXT_ORDER:
        ctx = contexts[name]
        write_lookup(w, ctx)
        write_records(w, ctx)
        write_listeners(w, ctx)
        write_entity(w, ctx)
        write_matcher(w, ctx)
        write_context(w, ctx)
        write_events(w, ctx)
    write_cleanups(w, contexts)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--tables", nargs="+", required=True, type=pathlib.Path)
    parser.add_argument("--order", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--stamp", type=pathlib.Path)
    options = parser.parse_args()
    try:
        contexts = load(options.tables, options.order)
    except TableError as error:
        print(f"worldgen: {error}", file=sys.stderr)
        return 1
    writer = Writer(options.out, options.list)
    generate(contexts, writer)
    if options.list:
        for library, files in writer.files.items():
            sources = [f for f in files if f.endswith(".cpp")]
            print(f"{library}:" + "|".join(str(options.out / f) for f in sources))
        headers = [f for files in writer.files.values() for f in files if f.endswith(".h")]
        print("headers:" + "|".join(str(options.out / f) for f in headers))
    elif options.stamp:
        options.stamp.write_text("\n".join(sorted(f for fs in writer.files.values() for f in fs)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
