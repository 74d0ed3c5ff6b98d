#pragma once
// The game's own tween engine: one record (`Trans`) per animated object with at most one channel
// per property (position, scale, rotation, active flag), advanced once per frame by the
// `TransManager` registry on scaled time. Screens start tweens through `TransAni`.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "ui/TransType.h"

class Trans;

using TransDel = std::function<void(Trans*)>;

enum class PlayMode { once = 0, Loop = 1, DelayWithLoop = 2 };

// Timing, easing, play mode and callbacks shared by every channel.
class TransDefault {
public:
    explicit TransDefault(Trans* parent) : ParantTrans(parent) {}
    virtual ~TransDefault() = default;

    virtual void Skip();
    virtual void SetObjectChange() {}
    virtual void SetFinalObject() {}
    virtual void SetStartObject() {}

    // Back to a fresh channel: no delay, duration 0, no callbacks, linear, once. Start and end
    // values stay.
    void Init();
    // Restarts the timed phase with this duration.
    void Timer(float duration);
    float delayTimer() const { return m_delayMax; }
    void delayTimer(float delay);
    PlayMode playmode() const { return m_playmode; }
    void playmode(PlayMode m) { m_playmode = m; }
    bool TimerEndCheck() const;
    void CallStartFuncion();
    void CallUpdateFuncion();
    void CallEndFuncion();
    void Update(float dt);
    void Update();  // with the frame's scaled time step
    float GetEasingFunction() const;

    Trans* ParantTrans;
    EasingFunction type = TransType::linear;
    float m_StartTimer = 0.f;
    float m_EndTimer = 0.f;
    float m_valueTimer = 0.f;
    float m_delayValue = 0.f;
    float m_delayMax = 0.f;
    TransDel StartDel;
    TransDel UpdateDel;
    TransDel EndDel;
    PlayMode m_playmode = PlayMode::once;

protected:
    void Restart(float duration);
    void SetEasing(EasingFunction e) {
        if (e) type = e;
    }
};

class TransVector : public TransDefault {
public:
    using TransDefault::TransDefault;

    void SetObjectChange() override;
    void SetFinalObject() override;
    void SetStartObject() override;

    virtual eng::Vector3 Value() const { return m_Value; }
    // Gives the target; the concrete channels take their start from the object here.
    virtual void Value(const eng::Vector3& v) { m_Value = v; }
    virtual void ObjData(const eng::Vector3& v) { m_ObjData = v; }
    virtual eng::Vector3 ObjData() const { return m_ObjData; }

    TransVector* Init() {
        TransDefault::Init();
        return this;
    }

    // Each writes the target first, then changes only what it takes (an empty easing keeps the
    // current one); what it does not take stays from the previous tween on this channel.
    void set(const eng::Vector3& target, float duration, float delay, EasingFunction easing, TransDel startDel,
             TransDel updateDel, TransDel endDel);
    void set(const eng::Vector3& target, float duration, EasingFunction easing, TransDel endDel);
    void set(const eng::Vector3& target, float duration, TransDel endDel);
    void set(const eng::Vector3& target, float duration, EasingFunction easing, float delay);
    void set(const eng::Vector3& target, float duration, EasingFunction easing);
    void set(const eng::Vector3& target, float duration, float delay);
    void set(const eng::Vector3& target, float duration);
    void set(const eng::Vector3& target);

    eng::Vector3 Start;
    eng::Vector3 End;

protected:
    eng::Vector3 m_Value;
    eng::Vector3 m_ObjData;
};

class Transfloat : public TransDefault {
public:
    using TransDefault::TransDefault;

    void SetObjectChange() override;
    void SetFinalObject() override;
    void SetStartObject() override;

    virtual float Value() const { return m_Value; }
    virtual void Value(float v) { m_Value = v; }
    virtual void ObjData(float v) { m_ObjData = v; }
    virtual float ObjData() const { return m_ObjData; }

    void set(float value, float delay, TransDel endDel);
    void set(float value, float delay);
    void set(float value, float delay, EasingFunction easing);
    void set(float value);

    float Start = 0.f;
    float End = 0.f;

protected:
    float m_Value = 0.f;
    float m_ObjData = 0.f;
};

class Transbool : public TransDefault {
public:
    using TransDefault::TransDefault;

    void SetObjectChange() override;
    void SetFinalObject() override;
    void SetStartObject() override;

    virtual bool Value() const { return m_Value; }
    virtual void Value(bool v) { m_Value = v; }
    virtual void ObjData(bool v) { m_ObjData = v; }
    virtual bool ObjData() const { return m_ObjData; }

    void set(bool value, float delay, TransDel endDel);
    void set(bool value, float delay);
    void set(bool value, float delay, EasingFunction easing);
    void set(bool value);

    bool Start = false;
    bool End = false;

protected:
    bool m_Value = false;
    bool m_ObjData = false;
};

class PositionTrans : public TransVector {
public:
    using TransVector::TransVector;
    using TransVector::ObjData;
    using TransVector::Value;
    void Value(const eng::Vector3& v) override;
    void ObjData(const eng::Vector3& v) override;
    eng::Vector3 ObjData() const override;
};

class ScaleTrans : public TransVector {
public:
    using TransVector::TransVector;
    using TransVector::ObjData;
    using TransVector::Value;
    void Value(const eng::Vector3& v) override;
    void ObjData(const eng::Vector3& v) override;
    eng::Vector3 ObjData() const override;
};

// Euler angles in degrees, interpolated per component without wrap-around.
class RotationTrans : public TransVector {
public:
    using TransVector::TransVector;
    using TransVector::ObjData;
    using TransVector::Value;
    void Value(const eng::Vector3& v) override;
    void ObjData(const eng::Vector3& v) override;
    eng::Vector3 ObjData() const override;
};

class ActiveTrans : public Transbool {
public:
    using Transbool::Transbool;
    using Transbool::ObjData;
    using Transbool::Value;
    void Value(bool v) override;
    void ObjData(bool v) override;
    bool ObjData() const override;
};

// One object's tween record; TransManager::Get creates and registers it.
class Trans {
public:
    Trans(eng::Object* obj, bool isLocal);
    Trans(const Trans&) = delete;
    Trans& operator=(const Trans&) = delete;

    // The animated object while it exists, else nullptr.
    eng::Object* Obj() const { return m_Obj.get(); }
    eng::Transform* trsfrm();
    bool isLocal() const { return m_isLocal; }
    bool Finish() const { return m_Finish; }

    // The channel, created on first use (not reset when it exists).
    PositionTrans* position();
    ScaleTrans* Scale();
    RotationTrans* Rotation();
    ActiveTrans* Active();
    bool hasPosition() const { return bool(m_position); }
    bool hasScale() const { return bool(m_Scale); }
    bool hasRotation() const { return bool(m_Rotation); }
    bool hasActive() const { return bool(m_Active); }
    // A channel plays in a loop, so the record never finishes by itself.
    bool Loops() const;

    // Duration of every vector channel, restarting their timed phase.
    void TotlaTimer(float duration);
    // Clears the finish mark and drops the position, scale and rotation channels.
    void Init();
    void Update();
    void AllSkip();

    bool DeleteObject = false;

private:
    eng::Ref<eng::Object> m_Obj;
    bool m_isLocal;
    bool m_Finish = false;
    std::unique_ptr<PositionTrans> m_position;
    std::unique_ptr<ScaleTrans> m_Scale;
    std::unique_ptr<RotationTrans> m_Rotation;
    std::unique_ptr<ActiveTrans> m_Active;
    std::vector<std::unique_ptr<TransDefault>> m_dropped;
};

// The registry: one record per object, advanced every frame (on the scaled time step, so a time
// scale of 0 freezes every tween). Lives on its own persistent object "TransManager".
class TransManager : public eng::Component {
public:
    static TransManager* instance();

    // The object's record, created (with this space flag) when there is none.
    Trans* Get(eng::Object* obj, bool isLocal);
    void Add(std::shared_ptr<Trans> record);
    Trans* GetTransData(eng::Object* obj) const;
    void Delete(eng::Object* obj);
    void AllDelete();
    void AllPause() { PauseFlag = true; }
    void AllResume() { PauseFlag = false; }
    void AllSkip();
    std::size_t Count() const { return TransList.size(); }
    // Each record in the order of the frame pass (a client waits for the shown tree to settle).
    template <class F>
    void ForEachRecord(F&& f) const {
        for (const auto& entry : TransList) f(*entry.second);
    }

    void Update() override;

    bool PauseFlag = false;
    int TransDebugCount = 0;

private:
    friend class Trans;
    using Key = uint64_t;
    static Key KeyOf(eng::Object* obj) { return eng::Ref<eng::Object>(obj).key(); }
    void DeleteKey(Key key);

    // Insertion-ordered: the frame pass walks records in the order they were stored.
    std::vector<std::pair<Key, std::shared_ptr<Trans>>> TransList;
    std::vector<Key> DeleleteQue;
    std::vector<std::pair<Key, std::shared_ptr<Trans>>> m_pass;
    static constexpr std::size_t kPassRoom = 64;
};
