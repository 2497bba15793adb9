#pragma once
// A dictionary authored as two parallel lists, since the asset format stores lists only:
// the lists are rebuilt from the entries before writing, and the entries from the lists
// after reading (a repeated key keeps its last value; entries past the shorter list are
// ignored). Entries keep their authored order.
#include "platform/core/Reflection.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Save {

template <class K, class V>
class SerializedDictionary {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    virtual ~SerializedDictionary() = default;

    void Reflect(Platform::FieldVisitor& v) {
        v("keyData", keyData, Platform::FieldFlags::Hidden);
        v("valueData", valueData, Platform::FieldFlags::Hidden);
    }

    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (auto& [k, v] : entries_) {
            keyData.push_back(k);
            valueData.push_back(v);
        }
    }

    void OnAfterDeserialize() {
        entries_.clear();
        const size_t n = std::min(keyData.size(), valueData.size());
        for (size_t i = 0; i < n; ++i) (*this)[keyData[i]] = valueData[i];
    }

    V& operator[](const K& key) {
        if (auto it = Find(key); it != entries_.end()) return it->second;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    bool TryGetValue(const K& key, V& out) const {
        auto it = Find(key);
        if (it == entries_.end()) return false;
        out = it->second;
        return true;
    }
    const V* Get(const K& key) const {
        auto it = Find(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    V* Get(const K& key) {
        auto it = Find(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    bool ContainsKey(const K& key) const { return Find(key) != entries_.end(); }
    // False (and nothing changes) if the key is there already.
    bool Add(const K& key, V value) {
        if (ContainsKey(key)) return false;
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    bool Remove(const K& key) {
        auto it = Find(key);
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    std::vector<K> keyData;
    std::vector<V> valueData;

private:
    const_iterator Find(const K& key) const {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    iterator Find(const K& key) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }

    std::vector<value_type> entries_;
};

}  // namespace Save
