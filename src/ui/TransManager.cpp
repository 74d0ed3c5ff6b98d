/*
 * Runs tweens on engine objects: the manager walks its records, one per object, and each record
 * advances its position, scale, rotation and active channels by the frame's delta time. A channel
 * waits out its delay, then moves from the value read when it was set to the target, with
 * callbacks on the way. A record whose channels have all run out, or whose object is gone, is
 * erased after the walk. Callbacks may change records and channels in mid-pass, so the walk uses a
 * copy of the list and dropped channels are held until a later pass.
 */
#include "ui/TransManager.h"

#include <algorithm>

#include "data/context/GameContext.h"
#include "engine/Engine.h"

using eng::Vector3;

// ---- TransDefault ----

void TransDefault::Skip() {
    // Jumps to the target at once but runs no callback here. With the timer at its end, a channel
    // in once mode calls EndDel on the next pass; a delay cut short this way leaves StartDel
    // uncalled.
    SetFinalObject();
    m_delayValue = 0.f;
    m_delayMax = 0.f;
    m_valueTimer = m_EndTimer;
}

void TransDefault::Init() {
    // Start and End are left alone, so a set call has to follow. The delay must be zeroed here
    // because several set overloads don't touch it.
    m_delayMax = 0.f;
    m_delayValue = 0.f;
    m_StartTimer = 0.f;
    m_EndTimer = 0.f;
    m_valueTimer = 0.f;
    StartDel = nullptr;
    UpdateDel = nullptr;
    EndDel = nullptr;
    type = TransType::linear;
    m_playmode = PlayMode::once;
}

void TransDefault::Restart(float duration) {
    m_StartTimer = 0.f;
    m_valueTimer = 0.f;
    m_EndTimer = duration;
}

void TransDefault::Timer(float duration) { Restart(duration); }

void TransDefault::delayTimer(float delay) {
    m_delayMax = delay;
    m_delayValue = 0.f;
}

// Both clocks must have run out: with a 1 s delay and a duration of 0 the channel is busy until
// the delay is over. A loop rewinds its timer in Update, so with a positive duration it stays
// busy.
bool TransDefault::TimerEndCheck() const { return !(m_delayValue < m_delayMax) && !(m_valueTimer < m_EndTimer); }

// Callbacks run from a copy: a callback may reset its own channel, which clears the stored one.
void TransDefault::CallStartFuncion() {
    if (!StartDel) return;
    TransDel f = StartDel;
    f(ParantTrans);
}

void TransDefault::CallUpdateFuncion() {
    if (!UpdateDel) return;
    TransDel f = UpdateDel;
    f(ParantTrans);
}

void TransDefault::CallEndFuncion() {
    if (!EndDel) return;
    TransDel f = EndDel;
    f(ParantTrans);
}

float TransDefault::GetEasingFunction() const {
    EasingFunction f = type ? type : TransType::linear;
    // With 0.5 s of 2 s elapsed the easing gets 0, 1 and 0.25. Update comes here only while
    // m_valueTimer, counting up from 0, is below m_EndTimer, which keeps the divisor above zero.
    return f(m_StartTimer, 1.f, m_valueTimer / m_EndTimer);
}

void TransDefault::Update() { Update(eng::Engine::instance().deltaTime()); }

void TransDefault::Update(float dt) {
    // During the delay neither the value nor UpdateDel is touched. StartDel hangs on the delay
    // running out, so a channel without a delay goes straight to its value and doesn't call it.
    if (m_delayValue < m_delayMax) {
        m_delayValue += dt;
        if (m_delayValue < m_delayMax) return;
        // Only the time past the delay counts for the value: a 0.5 s delay standing at 0.4 s, plus
        // a 0.3 s frame, leaves 0.2 s.
        dt = m_delayValue - m_delayMax;
        CallStartFuncion();
    }
    m_valueTimer += dt;
    if (m_valueTimer < m_EndTimer) {
        SetObjectChange();
    } else {
        switch (m_playmode) {
            case PlayMode::once:
                // Writes End itself, so the object lands exactly on the target whatever the easing
                // returns. EndDel comes after it, so a tween set there starts from the finished
                // value.
                SetFinalObject();
                CallEndFuncion();
                break;
            case PlayMode::Loop:
                SetStartObject();
                // The rest of the frame is dropped and EndDel isn't called: a 1 s loop that
                // reaches 1.1 s starts again from 0.
                m_valueTimer = 0.f;
                break;
            case PlayMode::DelayWithLoop:
                // Rearms the delay, so the object waits at Start before each cycle and StartDel
                // runs again when a positive delay ends.
                m_delayValue = 0.f;
                SetStartObject();
                m_valueTimer = 0.f;
                break;
        }
    }
    CallUpdateFuncion();
}

// ---- value channels ----

void TransVector::SetObjectChange() { ObjData(Start + (End - Start) * GetEasingFunction()); }
void TransVector::SetFinalObject() { ObjData(End); }
void TransVector::SetStartObject() { ObjData(Start); }

void TransVector::set(const Vector3& target, float duration, float delay, EasingFunction easing, TransDel startDel,
                      TransDel updateDel, TransDel endDel) {
    // Reads the object's present value as Start right now, even when a delay follows; a move made
    // during the delay is overwritten by the first step.
    Value(target);
    Restart(duration);
    SetEasing(easing);
    StartDel = std::move(startDel);
    UpdateDel = std::move(updateDel);
    EndDel = std::move(endDel);
    delayTimer(delay);
}

void TransVector::set(const Vector3& target, float duration, EasingFunction easing, TransDel endDel) {
    Value(target);
    Restart(duration);
    SetEasing(easing);
    EndDel = std::move(endDel);
}

void TransVector::set(const Vector3& target, float duration, TransDel endDel) {
    Value(target);
    Restart(duration);
    EndDel = std::move(endDel);
}

void TransVector::set(const Vector3& target, float duration, EasingFunction easing, float delay) {
    Value(target);
    Restart(duration);
    SetEasing(easing);
    delayTimer(delay);
}

void TransVector::set(const Vector3& target, float duration, EasingFunction easing) {
    Value(target);
    Restart(duration);
    SetEasing(easing);
}

void TransVector::set(const Vector3& target, float duration, float delay) {
    Value(target);
    Restart(duration);
    delayTimer(delay);
}

void TransVector::set(const Vector3& target, float duration) {
    Value(target);
    Restart(duration);
}

// Keeps the present duration. After Init that is 0, so the next pass jumps to the target unless
// Timer or TotlaTimer sets a length first.
void TransVector::set(const Vector3& target) { Value(target); }

// With Start 10, End 30 and an easing result of 0.25 the value is 10 + 20 * 0.25 = 15.
void Transfloat::SetObjectChange() { ObjData(Start + (End - Start) * GetEasingFunction()); }
void Transfloat::SetFinalObject() { ObjData(End); }
void Transfloat::SetStartObject() { ObjData(Start); }

void Transfloat::set(float value, float delay, TransDel endDel) {
    Value(value);
    delayTimer(delay);
    EndDel = std::move(endDel);
}

void Transfloat::set(float value, float delay) {
    Value(value);
    delayTimer(delay);
}

void Transfloat::set(float value, float delay, EasingFunction easing) {
    Value(value);
    delayTimer(delay);
    SetEasing(easing);
}

void Transfloat::set(float value) { Value(value); }

// A bool can't be blended, so End is written from the first step after the delay; a duration only
// puts off the end of the channel.
void Transbool::SetObjectChange() { ObjData(End); }
void Transbool::SetFinalObject() { ObjData(End); }
void Transbool::SetStartObject() { ObjData(Start); }

void Transbool::set(bool value, float delay, TransDel endDel) {
    Value(value);
    delayTimer(delay);
    EndDel = std::move(endDel);
}

void Transbool::set(bool value, float delay) {
    Value(value);
    delayTimer(delay);
}

void Transbool::set(bool value, float delay, EasingFunction easing) {
    Value(value);
    delayTimer(delay);
    SetEasing(easing);
}

void Transbool::set(bool value) { Value(value); }

// ---- concrete channels ----
// A channel whose object is gone neither reads nor writes it; its record ends at the next pass.

void PositionTrans::Value(const Vector3& v) {
    m_Value = v;
    if (!ParantTrans->trsfrm()) return;
    // Start is read in the space ObjData writes, so v must be local for a local record and world
    // otherwise.
    Start = ObjData();
    End = v;
}

void PositionTrans::ObjData(const Vector3& v) {
    eng::Transform* t = ParantTrans->trsfrm();
    if (!t) return;
    if (ParantTrans->isLocal())
        t->setLocalPosition(v);
    else
        t->setPosition(v);
}

Vector3 PositionTrans::ObjData() const {
    eng::Transform* t = ParantTrans->trsfrm();
    if (!t) return m_ObjData;
    return ParantTrans->isLocal() ? t->localPosition() : t->position();
}

void ScaleTrans::Value(const Vector3& v) {
    m_Value = v;
    if (!ParantTrans->trsfrm()) return;
    Start = ObjData();
    End = v;
}

void ScaleTrans::ObjData(const Vector3& v) {
    if (eng::Transform* t = ParantTrans->trsfrm()) t->setLocalScale(v);
}

Vector3 ScaleTrans::ObjData() const {
    eng::Transform* t = ParantTrans->trsfrm();
    if (!t) return m_ObjData;
    return ParantTrans->isLocal() ? t->localScale() : t->lossyScale();
}

void RotationTrans::Value(const Vector3& v) {
    m_Value = v;
    if (!ParantTrans->trsfrm()) return;
    // Angles blend as plain numbers, not by the shorter way round: from 350 to 10 the halfway
    // value is 180, while 350 to 370 turns just 20 degrees.
    Start = ObjData();
    End = v;
}

void RotationTrans::ObjData(const Vector3& v) {
    eng::Transform* t = ParantTrans->trsfrm();
    if (!t) return;
    if (ParantTrans->isLocal())
        t->setLocalEulerAngles(v);
    else
        t->setEulerAngles(v);
}

Vector3 RotationTrans::ObjData() const {
    eng::Transform* t = ParantTrans->trsfrm();
    if (!t) return m_ObjData;
    return ParantTrans->isLocal() ? t->localEulerAngles() : t->eulerAngles();
}

void ActiveTrans::Value(bool v) {
    m_Value = v;
    eng::Object* o = ParantTrans->Obj();
    if (!o) return;
    Start = o->activeSelf();
    End = v;
}

void ActiveTrans::ObjData(bool v) {
    if (eng::Object* o = ParantTrans->Obj()) o->SetActive(v);
}

bool ActiveTrans::ObjData() const {
    eng::Object* o = ParantTrans->Obj();
    return o ? o->activeSelf() : m_ObjData;
}

// ---- Trans ----

Trans::Trans(eng::Object* obj, bool isLocal) : m_Obj(obj), m_isLocal(isLocal) {}

// Looked up anew on each call because the object can be destroyed between passes; callers must
// test for null.
eng::Transform* Trans::trsfrm() {
    eng::Object* o = m_Obj.get();
    return o ? &o->transform() : nullptr;
}

// Made on first use and owned by the record. The pointer dies with the record, or on the pass
// after Trans::Init, so don't keep it.
PositionTrans* Trans::position() {
    if (!m_position) m_position = std::make_unique<PositionTrans>(this);
    return m_position.get();
}

ScaleTrans* Trans::Scale() {
    if (!m_Scale) m_Scale = std::make_unique<ScaleTrans>(this);
    return m_Scale.get();
}

RotationTrans* Trans::Rotation() {
    if (!m_Rotation) m_Rotation = std::make_unique<RotationTrans>(this);
    return m_Rotation.get();
}

ActiveTrans* Trans::Active() {
    if (!m_Active) m_Active = std::make_unique<ActiveTrans>(this);
    return m_Active.get();
}

// Rewinds the channels that exist now and gives them one common length, so call it after their set
// calls. Active keeps its own timing.
void Trans::TotlaTimer(float duration) {
    if (m_position) m_position->Timer(duration);
    if (m_Scale) m_Scale->Timer(duration);
    if (m_Rotation) m_Rotation->Timer(duration);
}

bool Trans::Loops() const {
    const TransDefault* channels[] = {m_position.get(), m_Scale.get(), m_Rotation.get(), m_Active.get()};
    for (const TransDefault* c : channels)
        if (c && c->playmode() != PlayMode::once) return true;
    return false;
}

void Trans::Init() {
    m_Finish = false;
    // Kept alive until the next pass: Init may come from a callback of the very channel.
    if (m_position) m_dropped.push_back(std::move(m_position));
    if (m_Scale) m_dropped.push_back(std::move(m_Scale));
    if (m_Rotation) m_dropped.push_back(std::move(m_Rotation));
}

void Trans::Update() {
    // The callbacks of the last pass have returned, so the channels that Init set aside can be
    // freed.
    m_dropped.clear();
    if (!m_Obj.get()) {
        // Lets the manager erase records of destroyed objects without a call to Delete.
        m_Finish = true;
        return;
    }
    float dt = eng::Engine::instance().deltaTime();
    bool busy = false;
    // A callback may drop channels (Init) or replace them; re-read each one before using it.
    if (m_position) {
        m_position->Update(dt);
        // Tested after the update, so an end callback that sets this channel again with a positive
        // duration keeps the record alive.
        if (m_position && !m_position->TimerEndCheck()) busy = true;
    }
    if (m_Scale) {
        m_Scale->Update(dt);
        if (m_Scale && !m_Scale->TimerEndCheck()) busy = true;
    }
    if (m_Rotation) {
        m_Rotation->Update(dt);
        if (m_Rotation && !m_Rotation->TimerEndCheck()) busy = true;
    }
    if (m_Active) {
        m_Active->Update(dt);
        if (m_Active && !m_Active->TimerEndCheck()) busy = true;
    }
    if (!busy) {
        m_Finish = true;
        // Reached only when no channel is busy, so the object outlives its longest tween.
        if (DeleteObject) eng::Object::Destroy(m_Obj.get());
    }
}

// The record stays in the list until the next pass ends it. Looping channels go back to Start on
// that pass and run on.
void Trans::AllSkip() {
    if (m_position) m_position->Skip();
    if (m_Scale) m_Scale->Skip();
    if (m_Rotation) m_Rotation->Skip();
    if (m_Active) m_Active->Skip();
}

// ---- TransManager ----

namespace {
GameContext::Scene<TransManager> m_instance("TransManager");
}  // namespace

TransManager* TransManager::instance() {
    if (TransManager* m = m_instance.get()) return m;
    eng::Object* o = eng::Object::Create("TransManager");
    o->DontDestroyOnLoad();
    TransManager* m = o->AddComponent<TransManager>();
    // Room for the tweens a screen runs at once, so the first ones of a screen allocate nothing.
    m->m_pass.reserve(kPassRoom);
    m->DeleleteQue.reserve(kPassRoom);
    m_instance.set(m);
    return m;
}

// isLocal counts only when the record is made; an existing record keeps its own space.
Trans* TransManager::Get(eng::Object* obj, bool isLocal) {
    if (Trans* t = GetTransData(obj)) return t;
    auto record = std::make_shared<Trans>(obj, isLocal);
    Trans* raw = record.get();
    Add(std::move(record));
    return raw;
}

void TransManager::Add(std::shared_ptr<Trans> record) {
    // Takes over the record, or ignores it if its object is gone. The key stays unique: a second
    // record for an object replaces the first, tweens included.
    if (!record || !record->Obj()) return;
    Key key = KeyOf(record->Obj());
    for (auto& [k, t] : TransList)
        if (k == key) {
            t = std::move(record);
            return;
        }
    TransList.emplace_back(key, std::move(record));
}

Trans* TransManager::GetTransData(eng::Object* obj) const {
    if (!obj) return nullptr;
    Key key = KeyOf(obj);
    for (const auto& [k, t] : TransList)
        if (k == key) return t.get();
    return nullptr;
}

// Leaves the object at its present value: no target is written and no callback is run here.
void TransManager::Delete(eng::Object* obj) {
    if (obj) DeleteKey(KeyOf(obj));
}

void TransManager::DeleteKey(Key key) {
    auto it = std::find_if(TransList.begin(), TransList.end(), [key](const auto& e) { return e.first == key; });
    // A missing key is fine, since a callback may have deleted a record that Update queued. If a
    // callback deletes its own record, the share in m_pass keeps it alive until the walk ends.
    if (it != TransList.end()) TransList.erase(it);
}

void TransManager::AllDelete() { TransList.clear(); }

void TransManager::AllSkip() {
    // The copy shares ownership of the records, so changes to TransList during the loop can't
    // invalidate it.
    auto snapshot = TransList;
    for (auto& [k, t] : snapshot) t->AllSkip();
}

void TransManager::Update() {
    // A pause also stops the delays, and records of destroyed objects wait in the list until
    // passes resume.
    if (PauseFlag || TransList.empty()) return;
    // Callbacks may add, replace or delete records; the pass walks the records as they were. The
    // pass list keeps its room from frame to frame, so a running tween costs no allocation.
    m_pass.assign(TransList.begin(), TransList.end());
    for (auto& [key, t] : m_pass) {
        t->Update();
        if (t->Finish()) DeleleteQue.push_back(key);
    }
    // Gives up the pass's shares first, so the deletes below can free the records.
    m_pass.clear();
    for (Key key : DeleleteQue) DeleteKey(key);
    DeleleteQue.clear();
}
