/*
 * Turns parsed JSON into a tree of nodes with components, reporting bad input with its place in
 * the file and carrying on where it can. ReadNode makes or copies a node, ReadNodeBody fills it
 * and recurses into its children, and ReadComponent attaches components; they share one reader,
 * which keeps the current JSON path, the base node and an error count. References are only queued
 * while reading, so ResolveReferences must be called after the tree is built and while the queued
 * fields still exist.
 */
#include "platform/core/JsonFileReader.h"

#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/SceneNode.h"

#include <algorithm>
#include <nlohmann/json.hpp>
namespace Platform {

// Parts are joined with dots except before an index: "children", "[2]", "position" gives
// children[2].position.
std::string JsonFileReader::CurrentPath() const {
    std::string p;
    for (auto& part : path_) {
        if (!p.empty() && part[0] != '[') p += '.';
        p += part;
    }
    return p.empty() ? "(root)" : p;
}

void JsonFileReader::Error(const std::string& message) {
    ++errors_;
    Log::Error(file_ + ": " + CurrentPath() + ": " + message);
}

// base_ and the JSON path are stored now because both will have moved on by the time the reference
// is resolved. `field` and `expected` are kept as bare pointers and must stay valid until then.
void JsonFileReader::DeferReference(std::string path, bool (*assign)(void*, SceneNode*), void* field,
                                    const char* expected) {
    pending_.push_back(Pending{std::move(path), assign, field, expected, base_, CurrentPath()});
}

Asset* JsonFileReader::LoadAsset(const std::string& path, bool (*isExpected)(const Asset*), Asset* (*make)(),
                                 const char* expected) {
    AssetCache::Factory factory;
    if (make) factory = [make] { return std::unique_ptr<Asset>(make()); };
    Asset* a = AssetCache::Get().LoadAny(path, isExpected, factory, expected);
    if (!a) Error(std::string("asset '") + path + "' is missing or is not " + expected);
    return a;
}

void JsonFileReader::ResolveReferences(const std::vector<SceneNode*>& fileRoots) {
    for (auto& p : pending_) {
        SceneNode* node = nullptr;
        if (!p.path.empty() && p.path[0] == '/') {
            // "/Level/Gate" splits into top "Level" and "Gate" for Find; "/Level" has no second
            // slash and means the root itself. If several roots share the name, the first one
            // decides.
            std::string_view rest = std::string_view(p.path).substr(1);
            const auto slash = rest.find('/');
            const std::string_view top = rest.substr(0, slash);
            for (SceneNode* r : fileRoots)
                if (r->Name() == top) {
                    node = slash == std::string_view::npos ? r : r->Find(rest.substr(slash + 1));
                    break;
                }
        } else if (p.base) {
            node = p.base->Find(p.path);
        }
        // assign runs even when node is null, and its result alone decides whether an error is
        // counted. Error() is not used because it would print the reader's present path instead of
        // the stored one.
        if (!p.assign(p.field, node)) {
            ++errors_;
            Log::Error(file_ + ": " + p.jsonPath + ": reference '" + p.path + "' names " +
                       (node ? "a node without the component needed" : "nothing") + " (expected " +
                       p.expected + ")");
        }
    }
    pending_.clear();
}

namespace {
// Each part starts from the node's present value and a missing key leaves it alone, so a node
// copied from a template keeps what its entry does not mention.
void ReadTransform(SceneNode& node, const Json& j, JsonFileReader& r) {
    if (auto it = j.find("position"); it != j.end()) {
        Vec3 p = node.LocalPosition();
        r.PushPath("position");
        FieldTraits<Vec3>::Read(p, *it, r);
        r.PopPath();
        node.SetLocalPosition(p);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        Quat q = node.LocalRotation();
        r.PushPath("rotation");
        FieldTraits<Quat>::Read(q, *it, r);
        r.PopPath();
        node.SetLocalRotation(q);
    }
    if (auto it = j.find("scale"); it != j.end()) {
        Vec3 s = node.LocalScale();
        r.PushPath("scale");
        FieldTraits<Vec3>::Read(s, *it, r);
        r.PopPath();
        node.SetLocalScale(s);
    }
}

// A component entry names its type with "type", or with "component" when the component
// has an authored field called "type" of its own (a light's kind, an image's fill).
void ReadComponent(SceneNode& node, const Json& j, JsonFileReader& r) {
    // "component" wins when both keys are present; "type" then stays among the fields passed to
    // Reflect.
    const char* nameKey = j.is_object() && j.contains("component") ? "component" : "type";
    if (!j.is_object() || !j.contains(nameKey) || !j[nameKey].is_string()) {
        r.Error("expected a component {\"type\": \"Name\", ...}, got " + JsonKind(j));
        return;
    }
    const std::string type = j[nameKey].get<std::string>();
    std::unique_ptr<Component> c = ComponentRegistry::Create(type);
    if (!c) {
        r.Error("unknown component type '" + type + "'");
        return;
    }
    if (auto it = j.find("enabled"); it != j.end()) {
        if (it->is_boolean())
            c->SetEnabled(it->get<bool>());
        else
            r.Error("'enabled' expects a boolean");
    }
    // The name key and "enabled" are dealt with above, so they are taken out of a copy before the
    // rest is read as the component's own fields.
    Json fields = j;
    fields.erase(nameKey);
    fields.erase("enabled");
    ReadFields(
        c.get(), [](void* o, FieldVisitor& v) { static_cast<Component*>(o)->Reflect(v); }, fields, r,
        type.c_str(), true);
    node.AttachComponent(std::move(c));
}

// The loader, the copier and the engine walk node trees recursively; a tree deeper than
// this is damaged, not authored (the game's deepest is a handful of levels).
constexpr int kMaxNodeDepth = 64;
// Templates that place other templates load them while they are being read; a chain this
// long is a loop of files or a damaged one.
constexpr int kMaxTemplateNesting = 16;
thread_local int t_templateNesting = 0;

// Counted in levels: a node without children is 1.
int TreeHeight(const SceneNode& node) {
    int height = 0;
    for (size_t i = 0; i < node.ChildCount(); ++i) height = std::max(height, TreeHeight(*node.Child(i)));
    return height + 1;
}

NodeTemplate* LoadPlacedTemplate(const std::string& path, JsonFileReader& r) {
    if (t_templateNesting >= kMaxTemplateNesting) {
        r.Error("template '" + path + "' is placed through more than " + std::to_string(kMaxTemplateNesting) +
                " templates inside each other; not loaded");
        return nullptr;
    }
    // Loading can come back here when the template places others. The count is raised only around
    // the load, so it measures the length of the chain; templates placed side by side each start
    // from the same count.
    ++t_templateNesting;
    NodeTemplate* tpl = AssetCache::Load<NodeTemplate>(path);
    --t_templateNesting;
    return tpl;
}

void ReadNodeBody(SceneNode& node, const Json& j, JsonFileReader& r, int depth);

// `depth` counts the nodes above this one in the tree being built.
std::unique_ptr<SceneNode> ReadNode(const Json& j, JsonFileReader& r, int depth) {
    if (!j.is_object()) {
        r.Error("expected a node object, got " + JsonKind(j));
        return nullptr;
    }
    if (depth >= kMaxNodeDepth) {
        r.Error("nodes nested deeper than " + std::to_string(kMaxNodeDepth) + " levels; this one is skipped");
        return nullptr;
    }
    std::unique_ptr<SceneNode> node;
    if (auto t = j.find("template"); t != j.end()) {
        // A copy of another template, with this entry's own name, transform and additions.
        r.PushPath("template");
        if (!t->is_string()) {
            r.Error("expected a template path, got " + JsonKind(*t));
        } else if (NodeTemplate* tpl = LoadPlacedTemplate(t->get<std::string>(), r); !tpl || !tpl->Root()) {
            r.Error("template '" + t->get<std::string>() + "' is missing or broken");
        } else if (depth + TreeHeight(*tpl->Root()) > kMaxNodeDepth) {
            // At depth 60 a template 4 levels high makes 64 and fits; 5 levels make 65 and the
            // whole entry is dropped.
            r.Error("template '" + t->get<std::string>() + "' placed here would nest nodes deeper than " +
                    std::to_string(kMaxNodeDepth) + " levels; this node is skipped");
            // This early return needs its own PopPath, or later errors would carry a stale
            // "template" part.
            r.PopPath();
            return nullptr;
        } else {
            // The entry's name, components and children go onto this copy, so the loaded template
            // itself is not altered.
            node = CopyNodeTree(*tpl->Root());
        }
        r.PopPath();
    }
    // After a bad template an empty node stands in, so the entry's own components and children are
    // still read and checked.
    if (!node) node = std::make_unique<SceneNode>("Node");
    ReadNodeBody(*node, j, r, depth);
    return node;
}

void ReadNodeBody(SceneNode& node, const Json& j, JsonFileReader& r, int depth) {
    static const char* kKnown[] = {"name",     "tag",   "layer",      "active",   "position",
                                   "rotation", "scale", "components", "children", "template"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : kKnown) known = known || it.key() == k;
        if (!known) r.Error("unknown node field '" + it.key() + "'");
    }
    auto readString = [&](const char* key, auto apply) {
        if (auto it = j.find(key); it != j.end()) {
            if (it->is_string())
                apply(it->template get<std::string>());
            else {
                r.PushPath(key);
                ExpectError(r, "a string", *it);
                r.PopPath();
            }
        }
    };
    readString("name", [&](std::string s) { node.SetName(std::move(s)); });
    readString("tag", [&](std::string s) { node.SetTag(std::move(s)); });
    if (auto it = j.find("layer"); it != j.end() && it->is_number_integer()) node.SetLayer(it->get<int>());
    if (auto it = j.find("active"); it != j.end()) {
        if (it->is_boolean())
            node.SetActive(it->get<bool>());
        else
            r.Error("'active' expects a boolean");
    }
    ReadTransform(node, j, r);

    // Reading a child moves the base to that child and nothing moves it back, so this node's
    // components must be read before its children.
    r.SetBaseNode(&node);
    if (auto it = j.find("components"); it != j.end()) {
        r.PushPath("components");
        if (!it->is_array()) {
            ExpectError(r, "a list of components", *it);
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                r.PushPath("[" + std::to_string(i) + "]");
                r.SetBaseNode(&node);
                ReadComponent(node, (*it)[i], r);
                r.PopPath();
            }
        }
        r.PopPath();
    }
    if (auto it = j.find("children"); it != j.end()) {
        r.PushPath("children");
        if (!it->is_array()) {
            ExpectError(r, "a list of nodes", *it);
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                r.PushPath("[" + std::to_string(i) + "]");
                // A null child has already been reported; it is left out and its siblings are
                // still read.
                if (auto child = ReadNode((*it)[i], r, depth + 1)) node.AddChild(std::move(child), false);
                r.PopPath();
            }
        }
        r.PopPath();
    }
}
}  // namespace

// Gives null when `json` is not an object. References in the tree are still pending on return and
// are resolved through the same reader.
std::unique_ptr<SceneNode> ReadNodeTree(const Json& json, JsonFileReader& reader) {
    return ReadNode(json, reader, 0);
}

}  // namespace Platform
