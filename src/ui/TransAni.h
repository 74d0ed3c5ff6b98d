#pragma once
#include "ui/TransManager.h"

// Entry points the screens use: each gets or makes the object's record in local space, gets or
// makes the channel, resets it and returns it for a `set` call.
class TransAni {
public:
    static PositionTrans* position(eng::Object* obj);
    static ScaleTrans* Scale(eng::Object* obj);
    static RotationTrans* Rotate(eng::Object* obj);
    static void DeleteTrans(eng::Object* obj);
};
