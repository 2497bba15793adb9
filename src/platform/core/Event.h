#pragma once
// A multicast event. Subscriptions are a target plus a handler, so the same pair can be
// removed again: Unsubscribe(target, handler) takes the most recently added match.
// Raising calls subscribers in order; subscribing or unsubscribing during a raise is safe
// (new subscribers wait for the next raise, removed ones are skipped). A target that is a
// node or component is held weakly: once destroyed it is never called.
#include "platform/core/Object.h"

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Platform {

template <class... Args>
class Event {
public:
    // A member function of the target.
    template <class T>
    void Subscribe(T* target, void (T::*method)(Args...)) {
        Add(target, Key::Of(method), [target, method](Args... a) { (target->*method)(a...); });
    }
    template <class T>
    void Unsubscribe(T* target, void (T::*method)(Args...)) {
        Remove(target, Key::Of(method));
    }
    // Any callable, identified by the target and the callable's type (each lambda
    // expression has a type of its own).
    template <class T, class F>
    requires std::is_invocable_v<F, Args...>
    void Subscribe(T* target, F handler) {
        Add(target, Key::template OfType<F>(), std::function<void(Args...)>(std::move(handler)));
    }
    template <class T, class F>
    requires std::is_invocable_v<F, Args...>
    void Unsubscribe(T* target, const F&) { Remove(target, Key::template OfType<F>()); }
    // A free function.
    void Subscribe(void (*fn)(Args...)) { AddEntry(nullptr, Key::Of(fn), fn, {}); }
    void Unsubscribe(void (*fn)(Args...)) { Remove(nullptr, Key::Of(fn)); }
    // Every subscription of a target.
    void UnsubscribeAll(const void* target) {
        for (auto& s : subs_)
            if (s.target == target) s.removed = true;
        Compact();
    }

    void Raise(Args... args) {
        ++depth_;
        const size_t count = subs_.size();  // subscribers added during the raise wait
        for (size_t i = 0; i < count; ++i) {
            if (subs_[i].removed) continue;
            if (subs_[i].weak.index != 0 && !Object::Resolve(subs_[i].weak)) {
                subs_[i].removed = true;
                continue;
            }
            // Held: the handler may unsubscribe itself and the list may grow. A shared
            // handle, because copying the function itself may allocate on every raise.
            const std::shared_ptr<const Handler> handler = subs_[i].handler;
            (*handler)(args...);
        }
        --depth_;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (auto& s : subs_)
            if (!s.removed && (s.weak.index == 0 || Object::Resolve(s.weak))) ++n;
        return n;
    }
    void Clear() {
        for (auto& s : subs_) s.removed = true;
        Compact();
    }

private:
    struct Key {
        const std::type_info* type = nullptr;
        unsigned char bytes[2 * sizeof(void*)] = {};
        template <class M>
        static Key Of(M m) {
            static_assert(sizeof(M) <= sizeof(bytes));
            Key k;
            k.type = &typeid(M);
            std::memcpy(k.bytes, &m, sizeof(M));
            return k;
        }
        template <class F>
        static Key OfType() {
            Key k;
            k.type = &typeid(F);
            return k;
        }
        bool operator==(const Key& o) const {
            return *type == *o.type && std::memcmp(bytes, o.bytes, sizeof bytes) == 0;
        }
    };
    using Handler = std::function<void(Args...)>;
    struct Subscription {
        const void* target;
        Key key;
        std::shared_ptr<const Handler> handler;
        ObjectHandle weak;
        bool removed = false;
    };

    template <class T>
    static ObjectHandle WeakOf(T* target) {
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>)
            return target ? static_cast<const Object*>(target)->Handle() : ObjectHandle{};
        else
            return {};
    }

    template <class T>
    void Add(T* target, Key key, std::function<void(Args...)> handler) {
        AddEntry(static_cast<const void*>(target), key, std::move(handler), WeakOf(target));
    }
    void AddEntry(const void* target, Key key, std::function<void(Args...)> handler, ObjectHandle weak) {
        subs_.push_back(Subscription{target, key, std::make_shared<const Handler>(std::move(handler)), weak});
    }
    void Remove(const void* target, const Key& key) {
        for (size_t i = subs_.size(); i-- > 0;)
            if (!subs_[i].removed && subs_[i].target == target && subs_[i].key == key) {
                subs_[i].removed = true;
                break;
            }
        Compact();
    }
    void Compact() {
        if (depth_ == 0) std::erase_if(subs_, [](const Subscription& s) { return s.removed; });
    }

    std::vector<Subscription> subs_;
    int depth_ = 0;
};

}  // namespace Platform
