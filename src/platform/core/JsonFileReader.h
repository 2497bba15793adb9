#pragma once
// Reads the fields of one JSON file: reports problems as "<file>: <json path>: <message>",
// collects node and component references and resolves them once the file is read.
#include "platform/core/Reflection.h"

#include <string>
#include <vector>

namespace Platform {

class JsonFileReader : public ReadContext {
public:
    explicit JsonFileReader(std::string file) : file_(std::move(file)) {}

    void Error(const std::string& message) override;
    void PushPath(std::string_view part) override { path_.emplace_back(part); }
    void PopPath() override { path_.pop_back(); }
    void DeferReference(std::string path, bool (*assign)(void*, SceneNode*), void* field,
                        const char* expected) override;
    Asset* LoadAsset(const std::string& path, bool (*isExpected)(const Asset*), Asset* (*make)(),
                     const char* expected) override;

    // The node that references read from now on are relative to.
    void SetBaseNode(SceneNode* node) { base_ = node; }
    // Resolves every deferred reference; paths starting with "/" begin at a top-level node.
    void ResolveReferences(const std::vector<SceneNode*>& fileRoots);
    const std::string& File() const { return file_; }
    std::string CurrentPath() const;
    size_t ErrorCount() const { return errors_; }

private:
    struct Pending {
        std::string path;
        bool (*assign)(void*, SceneNode*);
        void* field;
        const char* expected;
        SceneNode* base;
        std::string jsonPath;
    };
    std::string file_;
    std::vector<std::string> path_;
    std::vector<Pending> pending_;
    SceneNode* base_ = nullptr;
    size_t errors_ = 0;
};

// Reads a node tree (a template or a scene's node) from JSON; nothing wakes up.
std::unique_ptr<SceneNode> ReadNodeTree(const Json& json, JsonFileReader& reader);

}  // namespace Platform
