#pragma once
// The text a fitting component keeps and shows on its mesh: an empty text clears the mesh, the same
// text again changes nothing.
#include <string>
#include <string_view>

#include "toolkit/TextMesh.h"

// Shows `value` on `mesh` (when there is one) and keeps it in `kept`; true when a new, non-empty
// text was put up and wants fitting.
inline bool ShowMeshText(tk::TextMesh* mesh, std::string& kept, std::string_view value) {
    if (value.empty()) {
        kept.clear();
        if (mesh) mesh->setText("");
        return false;
    }
    if (value == kept) return false;
    kept.assign(value);
    if (mesh) mesh->setText(kept);
    return true;
}
