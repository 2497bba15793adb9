#pragma once
// Reusable vectors for work that needs a temporary list every frame (the components a
// change of activation reaches, a batch of Start calls), so that steady play does not go
// to the heap. Take() lends a cleared vector until the lease ends; a walk that starts
// another inside a callback gets a vector of its own. Vectors keep their capacity between
// leases, so once the largest lists have been seen nothing more is allocated.
#include <memory>
#include <vector>

namespace Platform {

template <class T>
class ScratchPool {
public:
    class Lease {
    public:
        Lease(ScratchPool& pool, std::unique_ptr<std::vector<T>> list)
            : pool_(pool), list_(std::move(list)) {}
        ~Lease() {
            list_->clear();
            pool_.free_.push_back(std::move(list_));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& operator*() { return *list_; }
        std::vector<T>* operator->() { return list_.get(); }

    private:
        ScratchPool& pool_;
        std::unique_ptr<std::vector<T>> list_;
    };

    Lease Take() {
        if (free_.empty()) return Lease(*this, std::make_unique<std::vector<T>>());
        std::unique_ptr<std::vector<T>> list = std::move(free_.back());
        free_.pop_back();
        return Lease(*this, std::move(list));
    }

private:
    std::vector<std::unique_ptr<std::vector<T>>> free_;
};

}  // namespace Platform
