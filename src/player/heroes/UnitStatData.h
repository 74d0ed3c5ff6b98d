#pragma once
// A plain snapshot of a hero's main stats. The hero main screen keeps one from before a growth
// step to show what changed afterwards.
#include <cstdint>
#include <string>
#include <vector>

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

    int32_t HP() const { return m_nMaxHp; }
    int32_t AD() const { return m_nAD; }
    int32_t AP() const { return m_nAP; }
    int32_t AdDefence() const { return m_nAdDefence; }
    int32_t ApDefence() const { return m_nApDefence; }
    float AdAvoid() const { return m_fAdAvoid; }
    float ApAvoid() const { return m_fApAvoid; }
    float Cri() const { return m_fCri; }

    // One "name +difference" line for each stat that differs from `before` (this is the later
    // snapshot), attack first and crit last. Maximum hit points never make a line, and a fall keeps
    // the plus sign in front of its negative amount ("+-0.5"), as the rising texts always read.
    std::vector<std::string> get_StatList(const UnitStatData& before) const;

    int32_t m_nMaxHp = 0;
    int32_t m_nAD = 0;
    int32_t m_nAP = 0;
    int32_t m_nAdDefence = 0;
    int32_t m_nApDefence = 0;
    float m_fAdAvoid = 0.f;
    float m_fApAvoid = 0.f;
    float m_fCri = 0.f;
};
