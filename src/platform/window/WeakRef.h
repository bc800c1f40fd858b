#pragma once

#include <memory>

namespace voxtrel::platform {

/// The base of an object that an event handler may destroy while its callers still point at it.
class Watchable {
public:
    Watchable(const Watchable&) = delete;
    Watchable& operator=(const Watchable&) = delete;

protected:
    Watchable() = default;
    ~Watchable() { Expire(); }

    /// Makes every WeakRef to this object null, ahead of its destruction.
    void Expire() { *alive_ = false; }

private:
    template <class T>
    friend class WeakRef;

    const std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// A pointer that becomes null when its object goes. It follows a token, so a new object at the
/// same address does not revive it. UI thread only.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object)
        : object_(object),
          alive_(object ? static_cast<const Watchable*>(object)->alive_ : nullptr) {}

    T* Get() const { return alive_ && *alive_ ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* object_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace voxtrel::platform
