#pragma once
// Small pieces the guild's windows share: the trace line, the cells of a reply's list rows, and the
// labels their layout builders place.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "social/guild/screens/UI_Guild.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"

namespace guildparts {

inline void Trace(const std::string& line) {
    if (UI_Guild::onTrace) UI_Guild::onTrace(line);
}

// Cell `i` of a list row, 0 or "" when the row is shorter or the cell of another type.
inline int32_t CellInt(const JsonValue& row, size_t i) {
    int32_t v = 0;
    if (i < row.size()) JsonDecode::TryToInt(row[i], v);
    return v;
}
inline std::string CellText(const JsonValue& row, size_t i) {
    std::string v;
    if (i < row.size()) JsonDecode::TryToString(row[i], v);
    return v;
}

// A label from its left edge, or centred on its point, at `size` times the font's size.
inline eng::Object* Text(eng::Object* parent, const std::string& name, eng::Vector3 at, float size = 1.f) {
    eng::Object* o = tk::Layouts::Label(parent, name, at);
    if (auto* mesh = o->GetComponent<tk::TextMesh>()) mesh->setCharacterSize(size);
    return o;
}
inline eng::Object* Centred(eng::Object* parent, const std::string& name, eng::Vector3 at, float size = 1.f) {
    eng::Object* o = tk::Layouts::Caption(parent, name, at);
    if (auto* mesh = o->GetComponent<tk::TextMesh>()) mesh->setCharacterSize(size);
    return o;
}

}  // namespace guildparts
