/*
 * Finds a slot by its format's number, and a format by scanning the slots for an ad handle.
 */
#include "ads/AdSlot.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace {

// Checked here because std::array's operator[] does no range check of its own.
std::size_t SlotNumber(AdFormat format) {
    const auto number = static_cast<std::size_t>(format);
    if (number >= platform::kServedAdFormats) {
        throw std::out_of_range(std::string("no ad slot for ") + platform::AdFormatName(format));
    }
    return number;
}

}  // namespace

AdSlots::AdSlots() {
    // Default-built slots all carry Banner in their impression record, so each is replaced by one
    // made for its own format.
    for (AdFormat format : platform::kServedFormats) {
        slots_[static_cast<std::size_t>(format)] = AdSlot(format);
    }
}

AdSlot& AdSlots::operator[](AdFormat format) {
    return slots_[SlotNumber(format)];
}

const AdSlot& AdSlots::operator[](AdFormat format) const {
    return slots_[SlotNumber(format)];
}

std::optional<AdFormat> AdSlots::FormatOf(platform::AdHandle ad) const {
    for (AdFormat format : platform::kServedFormats) {
        if (slots_[static_cast<std::size_t>(format)].Holds(ad)) {
            return format;
        }
    }
    return std::nullopt;
}
