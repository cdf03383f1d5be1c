#pragma once

#include <string>

namespace platform {

/// A short message over the game, as android.widget.Toast shows it.
class Toast {
public:
    virtual ~Toast() = default;
    /// Shows `text` for the phone's short or, with `longDuration`, long toast time.
    virtual void Show(const std::string& text, bool longDuration) = 0;
};

}  // namespace platform
