// A list of handlers that a control calls (a button's click, a text field's end of edit).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class UIEvent {
public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler h) { handlers_.push_back(std::move(h)); }
    void RemoveAllListeners() { handlers_.clear(); }
    size_t listenerCount() const { return handlers_.size(); }
    /// Calls every handler in the order added. Handlers may add or remove handlers; those
    /// changes apply from the next call.
    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (auto& h : snapshot)
            if (h) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace eng
