#pragma once
// A list of callbacks a widget invokes when something happens to it (pressed, released,
// clicked, value changed). Copying a widget copies its listeners.

#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    /// Calls every listener in the order they were added. A listener may add or remove
    /// listeners; the call in progress runs the list as it was when it began.
    void invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& l : snapshot) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};
