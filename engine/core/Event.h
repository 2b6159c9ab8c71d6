// Event<Args...>: a list of listeners; safe to subscribe or unsubscribe while it is being invoked.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace zen {

template <class... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    int subscribe(Listener fn) {
        entries_.push_back({next_, std::move(fn), false});
        return next_++;
    }
    int operator+=(Listener fn) { return subscribe(std::move(fn)); }
    void unsubscribe(int id) {
        for (auto& e : entries_)
            if (e.id == id)
                e.removed = true;
        if (depth_ == 0)
            compact();
    }
    void clear() {
        for (auto& e : entries_)
            e.removed = true;
        if (depth_ == 0)
            compact();
    }
    void invoke(Args... args) {
        ++depth_;
        // Listeners added during the call wait for the next invoke.
        for (size_t i = 0, n = entries_.size(); i < n; ++i)
            if (!entries_[i].removed) {
                Listener fn = entries_[i].fn; // the entry may move if a listener subscribes
                fn(args...);
            }
        if (--depth_ == 0)
            compact();
    }
    void operator()(Args... args) { invoke(args...); }
    [[nodiscard]] size_t size() const {
        size_t n = 0;
        for (auto& e : entries_)
            n += e.removed ? 0 : 1;
        return n;
    }
    [[nodiscard]] bool empty() const { return size() == 0; }

private:
    struct Entry {
        int id;
        Listener fn;
        bool removed;
    };
    void compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    int next_ = 1;
    int depth_ = 0;
};

} // namespace zen
