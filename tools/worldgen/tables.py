"""Reads and checks the component tables; see README.md beside this file.

Everything the generator writes is derived here, once: component names, the
listener lists that events add, the index of every class, and the order of the
event and cleanup systems. A table entry that cannot be accepted raises
TableError with a message that names the file and the entry.
"""
import pathlib
import re
import tomllib
from dataclasses import dataclass, field

CONTEXTS = {
    # name: (namespace, layer folder, file prefix)
    "Core": ("velmora::core_state", "core_state", "core"),
    "Game": ("velmora::model", "model", "game"),
    "Meta": ("velmora::model", "model", "meta"),
    "Input": ("velmora::model", "model", "input"),
    "UI": ("velmora::model", "model", "ui"),
}
CONTEXT_ORDER = ["Core", "Game", "Input", "Meta", "UI"]

COMPONENT_KEYS = {"class", "doc", "fields", "unique", "events", "target", "cleanup"}
EVENT_KINDS = ("added", "removed")
CLEANUP_KINDS = ("destroy", "remove")
NAME = re.compile(r"^[A-Za-z][A-Za-z0-9]*$")
FIELD_NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")

CPP_KEYWORDS = set("""alignas alignof and and_eq asm auto bitand bitor bool break case catch char
char8_t char16_t char32_t class compl concept const consteval constexpr constinit const_cast
continue co_await co_return co_yield decltype default delete do double dynamic_cast else enum
explicit export extern false float for friend goto if inline int long mutable namespace new
noexcept not not_eq nullptr operator or or_eq private protected public register
reinterpret_cast requires return short signed sizeof static static_assert static_cast struct
switch template this thread_local throw true try typedef typeid typename union unsigned using
virtual void volatile wchar_t while xor xor_eq""".split())

# Members of the framework's entity and context classes that a generated
# accessor must not hide.
ENTITY_MEMBERS = {"context", "creationIndex", "generation", "isEnabled", "creationOrder",
                  "hasComponent", "hasComponents", "hasAnyComponent", "componentCount",
                  "getComponent", "get", "addComponent", "replaceComponent", "removeComponent",
                  "removeAllComponents", "destroy", "createComponent", "setFlag", "retain",
                  "release", "isRetainedBy", "retainCount", "text"}
CONTEXT_MEMBERS = {"name", "info", "totalComponents", "componentName", "createEntityBase",
                   "entitiesBase", "count", "hasEntity", "retainedCount", "reusableCount",
                   "creationIndex", "destroyEntity", "destroyAllEntities", "reset", "getGroup",
                   "takeRecord", "flagRecord", "spareRecords", "aliveToken", "createEntity",
                   "getEntities", "onAdded", "onRemoved", "onAddedOrRemoved"}

BUILTIN_TYPES = {
    # name: (C++ type, header or None, passed by value)
    "int": ("int", None, True),
    "float": ("float", None, True),
    "bool": ("bool", None, True),
    "string": ("std::string", "<string>", False),
    "action": ("std::function<void()>", "<functional>", False),
}


class TableError(Exception):
    pass


@dataclass
class CppType:
    spelling: str
    by_value: bool
    headers: set = field(default_factory=set)  # full declarations
    declares: set = field(default_factory=set)  # forward declarations that suffice in headers

    def param(self):
        return self.spelling if self.by_value else f"const {self.spelling}&"


@dataclass
class Field:
    name: str
    type_name: str
    cpp: CppType

    @property
    def param_name(self):
        return "new" + self.name[0].upper() + self.name[1:]


@dataclass
class Event:
    component: "Component"
    removed: bool

    @property
    def list_name(self):  # the listener list's component name
        return self.component.name + ("RemovedListener" if self.removed else "Listener")

    @property
    def interface(self):
        return "I" + self.list_name

    @property
    def operation(self):
        return "On" + self.component.name + ("Removed" if self.removed else "")

    @property
    def system(self):
        return self.component.name + ("Removed" if self.removed else "") + "EventSystem"

    @property
    def self_target(self):
        return self.component.target == "self"


@dataclass
class Component:
    context: str
    cls: str
    doc: str
    fields: list
    unique: bool
    events: list  # of Event
    target: str
    cleanup: str | None
    domain: str  # the table file's stem
    source: str
    listener_of: Event | None = None  # set on generated listener lists
    index: int = -1

    @property
    def name(self):
        return self.cls[: -len("Component")] if self.cls.endswith("Component") and \
            len(self.cls) > len("Component") else self.cls

    @property
    def lname(self):
        return self.name[0].lower() + self.name[1:]

    @property
    def is_flag(self):
        return not self.fields


@dataclass
class Context:
    name: str
    components: list = field(default_factory=list)  # every class, in index order
    domains: list = field(default_factory=list)  # table stems in file order
    event_order: list = field(default_factory=list)  # of Event
    cleanup_order: list = field(default_factory=list)  # of Component

    @property
    def namespace(self):
        return CONTEXTS[self.name][0]

    @property
    def layer(self):
        return CONTEXTS[self.name][1]

    @property
    def prefix(self):
        return CONTEXTS[self.name][2]

    @property
    def entity(self):
        return self.name + "Entity"

    @property
    def context_class(self):
        return self.name + "Context"

    @property
    def lookup(self):
        return self.name + "ComponentsLookup"

    @property
    def matcher(self):
        return self.name + "Matcher"

    def events(self):
        return [e for c in self.components for e in c.events]

    def data(self):
        return [c for c in self.components if c.listener_of is None]


class TypeRegistry:
    def __init__(self):
        self.known = {}  # name -> (CppType, source file)

    def load(self, path):
        try:
            entries = tomllib.loads(path.read_text(encoding="utf-8"))
        except tomllib.TOMLDecodeError as error:
            raise TableError(f"{path}: not valid TOML: {error}") from None
        for name, entry in entries.items():
            where = f"{path}: type '{name}'"
            if not isinstance(entry, dict) or set(entry) - {"cpp", "header", "pass", "declare"}:
                raise TableError(f"{where}: expected the keys cpp, header, pass and declare")
            if "cpp" not in entry or "header" not in entry:
                raise TableError(f"{where}: cpp and header are required")
            if entry.get("pass", "ref") not in ("value", "ref"):
                raise TableError(f"{where}: pass must be \"value\" or \"ref\"")
            if name in self.known or name in BUILTIN_TYPES:
                raise TableError(f"{where}: declared twice")
            cpp = CppType(entry["cpp"], entry.get("pass", "ref") == "value", {f'"{entry["header"]}"'})
            if entry.get("declare"):
                cls = entry["cpp"].rstrip("*").strip()
                namespace, _, short = cls.rpartition("::")
                cpp.declares.add(f"namespace {namespace} {{ class {short}; }}")
            self.known[name] = (cpp, path)

    def resolve(self, name, where):
        name = name.replace(" ", "")
        if name in BUILTIN_TYPES:
            spelling, header, by_value = BUILTIN_TYPES[name]
            return CppType(spelling, by_value, {header} if header else set())
        match = re.fullmatch(r"list<(.+)>", name)
        if match:
            inner = self.resolve(match.group(1), where)
            return CppType(f"std::vector<{inner.spelling}>", False, inner.headers | {"<vector>"},
                           inner.declares)
        match = re.fullmatch(r"map<string,(.+)>", name)
        if match:
            inner = self.resolve(match.group(1), where)
            return CppType(f"std::map<std::string, {inner.spelling}>", False,
                           inner.headers | {"<map>", "<string>"}, inner.declares)
        if name in self.known:
            cpp = self.known[name][0]
            return CppType(cpp.spelling, cpp.by_value, set(cpp.headers), set(cpp.declares))
        raise TableError(f"{where}: unknown field type '{name}'")


def _read_table(path, registry):
    try:
        table = tomllib.loads(path.read_text(encoding="utf-8"))
    except tomllib.TOMLDecodeError as error:
        raise TableError(f"{path}: not valid TOML: {error}") from None
    unknown = set(table) - {"context", "component"}
    if unknown:
        raise TableError(f"{path}: unknown key '{sorted(unknown)[0]}'")
    context = table.get("context")
    if context not in CONTEXTS or context == "UI":
        raise TableError(f"{path}: context must be Core, Game, Meta or Input, not {context!r}")
    entries = table.get("component", [])
    if not isinstance(entries, list):
        raise TableError(f"{path}: write each component as a [[component]] entry")
    components = []
    for number, entry in enumerate(entries, 1):
        cls = entry.get("class") if isinstance(entry, dict) else None
        where = f"{path}: component {cls or '#' + str(number)}"
        if not isinstance(entry, dict):
            raise TableError(f"{where}: expected a table")
        unknown = set(entry) - COMPONENT_KEYS
        if unknown:
            raise TableError(f"{where}: unknown key '{sorted(unknown)[0]}'")
        if not isinstance(cls, str) or not NAME.match(cls):
            raise TableError(f"{where}: the class must be letters and digits, starting with a letter")
        doc = entry.get("doc")
        if not isinstance(doc, str) or not doc.strip():
            raise TableError(f"{where}: the doc line that says what the component means is missing")
        if "\n" in doc or "*/" in doc:
            raise TableError(f"{where}: the doc must be one plain line")
        fields, names = [], set()
        raw_fields = entry.get("fields", [])
        if not isinstance(raw_fields, list) or (("fields" in entry) and not raw_fields):
            raise TableError(f"{where}: fields must be a non-empty list; leave it out for a flag")
        for raw in raw_fields:
            if not isinstance(raw, dict) or set(raw) != {"name", "type"}:
                raise TableError(f"{where}: each field needs exactly a name and a type")
            fname, ftype = raw["name"], raw["type"]
            if not isinstance(fname, str) or not FIELD_NAME.match(fname) or fname in CPP_KEYWORDS:
                raise TableError(f"{where}: '{fname}' cannot be a field name")
            if fname in names:
                raise TableError(f"{where}: the field '{fname}' is listed twice")
            names.add(fname)
            fields.append(Field(fname, ftype, registry.resolve(str(ftype), f"{where}, field {fname}")))
        unique = entry.get("unique", False)
        if not isinstance(unique, bool):
            raise TableError(f"{where}: unique must be true or false")
        events = entry.get("events", [])
        if not isinstance(events, list) or any(e not in EVENT_KINDS for e in events):
            raise TableError(f"{where}: events may be \"added\" and \"removed\", not {events!r}")
        if len(set(events)) != len(events):
            raise TableError(f"{where}: an event kind is listed twice")
        target = entry.get("target", "any")
        if target not in ("any", "self"):
            raise TableError(f"{where}: target must be \"self\" or left out, not {target!r}")
        if target == "self" and (context != "Game" or not events):
            raise TableError(f"{where}: only Game components with events may have a self target")
        cleanup = entry.get("cleanup")
        if cleanup is not None and cleanup not in CLEANUP_KINDS:
            raise TableError(f"{where}: cleanup must be \"destroy\" or \"remove\", not {cleanup!r}")
        if events and context not in ("Core", "Game"):
            raise TableError(f"{where}: only Core and Game components raise events")
        component = Component(context, cls, doc.strip(), fields, unique, [], target, cleanup,
                              path.stem, str(path))
        component.events = [Event(component, kind == "removed") for kind in EVENT_KINDS
                            if kind in events]
        components.append(component)
    return context, components


def _listener_list(event):
    owner = event.component
    cls = event.list_name + "Component"
    list_type = CppType(f"std::vector<{event.interface}*>", False, {"<vector>"})
    component = Component(owner.context, cls, f"The listeners of {event.operation}.",
                          [Field("value", "listeners", list_type)], False, [], "any", None,
                          owner.domain, owner.source, listener_of=event)
    return component


def load(table_dirs, order_path):
    registry = TypeRegistry()
    contexts = {name: Context(name) for name in CONTEXT_ORDER}
    for directory in table_dirs:
        types = directory / "types.toml"
        if types.exists():
            registry.load(types)
        for path in sorted(directory.glob("*.toml")):
            if path.name == "types.toml":
                continue
            name, components = _read_table(path, registry)
            context = contexts[name]
            if components and path.stem not in context.domains:
                context.domains.append(path.stem)
            context.components.extend(components)
            # Core tables may use only the types that lie in core_state/.
            if name == "Core":
                for c in components:
                    for f in c.fields:
                        for header in f.cpp.headers:
                            if header.startswith('"') and not header.startswith('"core_state/'):
                                raise TableError(f"{c.source}: component {c.cls}: the type "
                                                 f"'{f.type_name}' lies above core_state/")
    for context in contexts.values():
        seen_cls, seen_name = {}, {}
        for c in list(context.components):
            for event in c.events:
                context.components.append(_listener_list(event))
        for c in context.components:
            key = c.cls.lower()
            if key in seen_cls:
                raise TableError(f"{c.source}: component {c.cls}: the class is declared twice "
                                 f"(also in {seen_cls[key].source})")
            seen_cls[key] = c
            if c.name in seen_name:
                raise TableError(f"{c.source}: component {c.cls}: its name {c.name} is taken by "
                                 f"{seen_name[c.name].cls} ({seen_name[c.name].source})")
            seen_name[c.name] = c
            if c.lname in CPP_KEYWORDS or c.lname in ENTITY_MEMBERS or (
                    c.unique and c.lname in CONTEXT_MEMBERS):
                raise TableError(f"{c.source}: component {c.cls}: the accessor name '{c.lname}' "
                                 "is taken by the framework or the language")
        # The index rule: class names sorted without regard to case.
        context.components.sort(key=lambda c: c.cls.lower())
        for index, c in enumerate(context.components):
            c.index = index
    _read_order(order_path, contexts)
    return contexts


def _read_order(path, contexts):
    try:
        order = tomllib.loads(path.read_text(encoding="utf-8"))
    except tomllib.TOMLDecodeError as error:
        raise TableError(f"{path}: not valid TOML: {error}") from None
    lists = {"core_events": "Core", "game_events": "Game", "core_cleanup": "Core",
             "game_cleanup": "Game", "input_cleanup": "Input"}
    unknown = set(order) - set(lists)
    if unknown:
        raise TableError(f"{path}: unknown key '{sorted(unknown)[0]}'")
    for key, name in lists.items():
        context = contexts[name]
        entries = order.get(key, [])
        by_name = {c.name: c for c in context.data()}
        if key.endswith("_events"):
            wanted = {(e.component.name, e.removed): e for e in context.events()}
            for entry in entries:
                parts = str(entry).split()
                if len(parts) != 2 or parts[1] not in EVENT_KINDS:
                    raise TableError(f"{path}: {key}: '{entry}' should read '<component> added' "
                                     "or '<component> removed'")
                event = wanted.pop((parts[0], parts[1] == "removed"), None)
                if event is None:
                    raise TableError(f"{path}: {key}: '{entry}' is no event of a {name} component, "
                                     "or is listed twice")
                context.event_order.append(event)
            if wanted:
                (cname, removed), event = next(iter(wanted.items()))
                raise TableError(f"{event.component.source}: component {event.component.cls}: "
                                 f"its {'removed' if removed else 'added'} event is missing from "
                                 f"{key} in {path}")
        else:
            wanted = {c.name: c for c in context.data() if c.cleanup}
            for entry in entries:
                c = wanted.pop(str(entry), None)
                if c is None:
                    raise TableError(f"{path}: {key}: '{entry}' is no {name} component with a "
                                     "cleanup, or is listed twice")
                context.cleanup_order.append(c)
            if wanted:
                c = next(iter(wanted.values()))
                raise TableError(f"{c.source}: component {c.cls}: its cleanup is missing from "
                                 f"{key} in {path}")
        del by_name
    for name in ("Meta", "UI"):
        context = contexts[name]
        if any(c.cleanup for c in context.components):
            c = next(c for c in context.components if c.cleanup)
            raise TableError(f"{c.source}: component {c.cls}: the {name} context has no cleanup")
