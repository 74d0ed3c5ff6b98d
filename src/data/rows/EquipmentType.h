#pragma once
// Equipment slots and grades. The slot number is also the index of the piece on a hero, and both
// are packed into equipment ids (type × 128 + detail × 16 + grade), so the values are fixed.
#include <cstdint>

enum class EquipmentType : int32_t {
    Weapon = 0,
    Armor = 1,
    Ring = 2,
    Gloves = 3,
    Shoes = 4,
    Necklace = 5,
};

// Grades of equipment and of alchemy stones.
enum class EquipmentGrade : int32_t {
    Normal = 1,
    Magic = 2,
    Rare = 3,
    Epic = 4,
    Unique = 5,
    Legend = 6,
};
