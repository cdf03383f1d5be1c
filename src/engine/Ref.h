#pragma once

#include <memory>

namespace engine {

/// A weak handle to a scene object or a component. It reads as empty from the moment its
/// target is destroyed, so "if it still exists" is simply `if (ref)`. Never keep a raw pointer
/// to a component across frames; keep one of these.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: an empty reference reads naturally as nullptr
    Ref(T* target) {        // NOLINT: handing out a pointer is the common way to fill a field
        if (target) {
            ptr_ = std::static_pointer_cast<T>(target->SharedFromThis());
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.Weak()) {}  // NOLINT: upcast

    /// The target, or nullptr when it was never set or has been destroyed.
    T* Get() const {
        T* raw = ptr_.lock().get();
        return (raw && !raw->IsDestroyed()) ? raw : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    void Reset() { ptr_.reset(); }
    const std::weak_ptr<T>& Weak() const { return ptr_; }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace engine
