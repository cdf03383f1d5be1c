#pragma once

#include <cstdint>

/// Labels of the rows of the bomb and smoking modules' sprite tables, for designers only: never
/// stored, read by no behaviour (those tables are addressed by WeaponType numbers).
enum class ItemType : std::int32_t {
    Bomb = 0,
    TimeBomb,
    Cigarette,
    Cigar,
    Pipe,
    Lighter,
    Vape,
};

constexpr int kItemTypeCount = 7;

/// The enumerator name, letter for letter; "" for a number that is no label.
constexpr const char* ItemTypeName(ItemType type) {
    switch (type) {
        case ItemType::Bomb:
            return "Bomb";
        case ItemType::TimeBomb:
            return "TimeBomb";
        case ItemType::Cigarette:
            return "Cigarette";
        case ItemType::Cigar:
            return "Cigar";
        case ItemType::Pipe:
            return "Pipe";
        case ItemType::Lighter:
            return "Lighter";
        case ItemType::Vape:
            return "Vape";
    }
    return "";
}
