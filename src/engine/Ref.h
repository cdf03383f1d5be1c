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
            raw_ = target;
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), raw_(other.raw_) {}  // NOLINT: upcast

    /// The target, or nullptr when it was never set or has been destroyed.
    T* Get() const {
        // Objects live and die on the game's one thread, so whether the target is still owned
        // is enough: reading the count costs far less than locking the handle on every access,
        // which components do many times a frame.
        return (raw_ && !ptr_.expired() && !raw_->IsDestroyed()) ? raw_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    void Reset() {
        ptr_.reset();
        raw_ = nullptr;
    }
    const std::weak_ptr<T>& Weak() const { return ptr_; }

private:
    template <class U>
    friend class Ref;

    std::weak_ptr<T> ptr_;
    T* raw_ = nullptr;  // read only while ptr_ says the target is still owned
};

}  // namespace engine
