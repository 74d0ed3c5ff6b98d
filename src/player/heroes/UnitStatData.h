#pragma once
// A plain snapshot of a hero's main stats. The hero main screen keeps one from before a growth
// step to show what changed afterwards.
#include <cstdint>

class UnitStatData {
public:
    UnitStatData(int32_t maxHp, int32_t ad, int32_t ap, int32_t adDefence, int32_t apDefence, float adAvoid,
                 float apAvoid, float cri)
        : m_nMaxHp(maxHp),
          m_nAD(ad),
          m_nAP(ap),
          m_nAdDefence(adDefence),
          m_nApDefence(apDefence),
          m_fAdAvoid(adAvoid),
          m_fApAvoid(apAvoid),
          m_fCri(cri) {}

    int32_t m_nMaxHp = 0;
    int32_t m_nAD = 0;
    int32_t m_nAP = 0;
    int32_t m_nAdDefence = 0;
    int32_t m_nApDefence = 0;
    float m_fAdAvoid = 0.f;
    float m_fApAvoid = 0.f;
    float m_fCri = 0.f;
};
