#include "screens/items/UseExpItem_Window.h"

#include "engine/Object.h"
#include "toolkit/Layouts.h"

void UseExpItem_Window::OutEvent() {
    if (m_bClosed) return;
    m_bClosed = true;
    eng::Object::Destroy(object());
}

void RegisterUseExpItemWindowLayout() {
    tk::Layouts::RegisterDefault(UseExpItem_Window::kLayout, [] {
        eng::Object* root = eng::Object::Create("UseExpItem_Window");
        root->AddComponent<UseExpItem_Window>();
        return root;
    });
}
