#pragma once
// Kinds of the values in the settings store. The key tables of the catalogues
// live in this namespace too.
#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Tarvik::Keys {

enum class Type : int32_t {
    Entry = 0, // an inner node
    String = 1,
    Float = 2,
    Int = 3,
    Bool = 4,
    Color = 5,
    Curve = 6,
    Sprite = 7,
    ObjectTemplate = 8,
    Material = 9,
};

} // namespace Tarvik::Keys

ENGINE_ENUM_NAMES(Tarvik::Keys::Type, {Entry, "Entry"}, {String, "String"}, {Float, "Float"}, {Int, "Int"},
                  {Bool, "Bool"}, {Color, "Color"}, {Curve, "Curve"}, {Sprite, "Sprite"},
                  {ObjectTemplate, "ObjectTemplate"}, {Material, "Material"})
