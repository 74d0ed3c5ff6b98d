#pragma once
// The player's tap on a widget: at the place the GUI camera shows it (the screen point of the
// world point where no camera is), on the object's touch item or, when it has none, its child
// "Collider". A hidden widget is not tapped: the player cannot see it. ReachableAt also asks that
// the point is on the screen and that no other widget takes a press there first.
#include <optional>

#include "engine/Input.h"
#include "engine/Object.h"
#include "toolkit/GUICamera.h"
#include "toolkit/TouchItem.h"

// The interface camera where the game's scene puts it, over the screens' root (UIManager), so a
// widget shows at the screen point the player sees it at.
inline tk::GUICamera* AddGuiCamera() {
    eng::Object* cam = eng::Object::Create("GUICamera");
    cam->transform().setPosition({-2000.f, 0.f, 0.f});
    return cam->AddComponent<tk::GUICamera>();
}

// What a tap on `o` touches and the screen point it shows at; nothing when `o` is null or does
// not show.
struct ShownTarget {
    eng::Object* target = nullptr;
    eng::Vector2 at;
};
inline std::optional<ShownTarget> WhereShown(eng::Object* o) {
    if (!o) return std::nullopt;
    eng::Object* target = o;
    if (!o->GetComponent<tk::TouchItem>())
        if (eng::Object* collider = o->Find("Collider")) target = collider;
    if (!target->activeInHierarchy()) return std::nullopt;
    tk::GUICamera* cam = tk::GUICamera::Main();
    const eng::Vector3 w = target->transform().position();
    return ShownTarget{target, cam ? cam->WorldToScreenPoint(w) : eng::Vector2{w.x, w.y}};
}

// Where the player can touch `o`: it shows, on the screen, and a press there reaches its touch
// item (no other widget over it takes the press first). Nothing otherwise.
inline std::optional<eng::Vector2> ReachableAt(eng::Object* o) {
    const std::optional<ShownTarget> shown = WhereShown(o);
    if (!shown) return std::nullopt;
    const eng::Vector2 at = shown->at, screen = eng::Input::instance().screenSize();
    if (at.x < 0.f || at.y < 0.f || at.x > screen.x || at.y > screen.y) return std::nullopt;
    tk::TouchItem* item = shown->target->GetComponent<tk::TouchItem>();
    if (!item || tk::UIInput::ItemAt(at) != item) return std::nullopt;
    return at;
}

// False when `o` is null or does not show; the tap lands with the next frame.
inline bool TapWhereShown(eng::Object* o) {
    const std::optional<ShownTarget> shown = WhereShown(o);
    if (!shown) return false;
    eng::Input::instance().Tap(shown->at);
    return true;
}
