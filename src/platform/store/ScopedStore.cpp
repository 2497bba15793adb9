/*
 * Swaps stores through StoreFile::Install, which hands back the displaced one, so nested scopes
 * must end in reverse order.
 */
#include "platform/store/ScopedStore.h"

namespace Platform {

ScopedStore::ScopedStore() : ScopedStore(StoreFile::OpenInMemory()) {}

ScopedStore::ScopedStore(std::unique_ptr<StoreFile> store)
    : previous_(StoreFile::Install(std::move(store))) {}

ScopedStore::~ScopedStore() {
    StoreFile::Install(std::move(previous_));
}

}  // namespace Platform
