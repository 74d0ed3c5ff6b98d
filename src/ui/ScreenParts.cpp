#include "ui/ScreenParts.h"

#include "platform/Log.h"
#include "toolkit/Layouts.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"

namespace ui::detail {

LookupWatch g_lookupWatch = nullptr;

// The path is told from the layout's root, so a part looked up below a row reads as the layout's.
void MissingPart(eng::Object* root, std::string_view path) {
    std::string layout;
    std::string below;
    for (eng::Object* o = root; o; o = o->parent()) {
        if (std::string_view built = tk::Layouts::PathOf(o); !built.empty()) {
            layout = std::string(built);
            break;
        }
        below = below.empty() ? o->name() : o->name() + "/" + below;
    }
    std::string part(path);
    if (layout.empty()) layout = root ? root->name() : std::string("(none)");
    else if (!below.empty()) part = below + "/" + part;
    platform::Log::Error("layout " + layout + ": no part " + part);
}

}  // namespace ui::detail

namespace ui {

void SetLabel(eng::Object* label, std::string_view text) {
    if (!label) return;
    if (TextReSize* shrink = label->GetComponent<TextReSize>()) return shrink->setText(text);
    if (TextLabel* wrap = label->GetComponent<TextLabel>()) return wrap->setText(text);
    if (tk::TextMesh* mesh = label->GetComponent<tk::TextMesh>()) mesh->setText(text);
}

}  // namespace ui
