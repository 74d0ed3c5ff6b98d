/*
 * Hands tween requests to the shared TransManager and wipes just the channel it returns, so old
 * delays or callbacks can't leak into the next set while other channels run on.
 */
#include "ui/TransAni.h"

PositionTrans* TransAni::position(eng::Object* obj) {
    PositionTrans* c = TransManager::instance()->Get(obj, true)->position();
    c->Init();
    return c;
}

ScaleTrans* TransAni::Scale(eng::Object* obj) {
    ScaleTrans* c = TransManager::instance()->Get(obj, true)->Scale();
    c->Init();
    return c;
}

RotationTrans* TransAni::Rotate(eng::Object* obj) {
    RotationTrans* c = TransManager::instance()->Get(obj, true)->Rotation();
    c->Init();
    return c;
}

void TransAni::DeleteTrans(eng::Object* obj) { TransManager::instance()->Delete(obj); }
