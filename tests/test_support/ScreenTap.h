#pragma once
// The player's tap on a widget: at the place the GUI camera shows it (the screen point of the
// world point where no camera is), on the object's touch item or, when it has none, its child
// "Collider". A hidden widget is not tapped: the player cannot see it.
#include "engine/Input.h"
#include "engine/Object.h"
#include "toolkit/GUICamera.h"
#include "toolkit/TouchItem.h"

// False when `o` is null or does not show; the tap lands with the next frame.
inline bool TapWhereShown(eng::Object* o) {
    if (!o) return false;
    eng::Object* target = o;
    if (!o->GetComponent<tk::TouchItem>())
        if (eng::Object* collider = o->Find("Collider")) target = collider;
    if (!target->activeInHierarchy()) return false;
    tk::GUICamera* cam = tk::GUICamera::Main();
    const eng::Vector3 w = target->transform().position();
    eng::Input::instance().Tap(cam ? cam->WorldToScreenPoint(w) : eng::Vector2{w.x, w.y});
    return true;
}
