#include "engine/Describer.h"

#include <atomic>
#include <mutex>

namespace engine {

template class TypeDescriptor<Component>;

namespace detail {

std::uint32_t NextDescribedTypeId() {
    static std::atomic<std::uint32_t> next{0};
    return next++;
}

}  // namespace detail

const ComponentDescriptor& DescribeComponentType(const char* typeName, void (*describe)(Describer&),
                                                 ComponentHooks hooks) {
    // Each type asks once (its Descriptor keeps the answer); the listings live as long as the
    // program, so every component can hand its own out without owning it.
    static std::mutex guard;
    static std::vector<std::unique_ptr<ComponentDescriptor>> described;
    auto descriptor = std::make_unique<ComponentDescriptor>(typeName, describe, hooks);
    const std::lock_guard<std::mutex> lock(guard);
    described.push_back(std::move(descriptor));
    return *described.back();
}

}  // namespace engine
