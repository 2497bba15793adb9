#pragma once
// Makes a store the current one for a scope and puts the previous one back afterwards:
// tests give each case an empty store, tools open a store of their own.
#include "platform/store/StoreFile.h"

#include <memory>

namespace Platform {

class ScopedStore {
public:
    // An empty in-memory store.
    ScopedStore();
    explicit ScopedStore(std::unique_ptr<StoreFile> store);
    ~ScopedStore();
    ScopedStore(const ScopedStore&) = delete;
    ScopedStore& operator=(const ScopedStore&) = delete;

    StoreFile& File() { return StoreFile::Current(); }

private:
    std::unique_ptr<StoreFile> previous_;
};

}  // namespace Platform
