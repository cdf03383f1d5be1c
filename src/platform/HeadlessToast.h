#pragma once

#include "platform/Toast.h"

namespace engine {
class Trace;
}  // namespace engine

namespace platform {

/// Records each toast as "toast" {"text", "long"}.
class HeadlessToast : public Toast {
public:
    explicit HeadlessToast(engine::Trace& trace) : trace_(trace) {}

    void Show(const std::string& text, bool longDuration) override;

private:
    engine::Trace& trace_;
};

}  // namespace platform
