#pragma once
// What units showed, kept in place of showing it. While a PresenterRecorder lives, units made from
// then on show their hits, heals, states and deaths to it (UnitPresenter::Install) instead of the
// game's effect, sound, loot and HUD managers; units made before keep the port they were made with.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/units/UnitPresenter.h"
#include "data/rows/GetItemData.h"

class PresenterRecorder final : public UnitPresenter {
public:
    enum class Kind { HitNumber, Number, StateText, OneShot, UiOneShot, CommandEffect, Sound, Hp, CoolTimeOrb,
                      LootGold, LootCount, LootBox, SkillCondiFail };
    struct Shown {
        Kind kind;
        const ComponentController* unit = nullptr;  // the unit it is on or for, where there is one
        int64_t value = 0;                         // the amount, HP, pieces, type or on flag
        std::string name = {};                     // the effect path or sound
        bool flag = false;                         // critical / heal
    };

    PresenterRecorder() {
        if (s_installed) {
            std::fprintf(stderr, "PresenterRecorder: a second recorder while one is installed\n");
            std::abort();
        }
        s_installed = true;
        UnitPresenter::Install(this);
    }
    ~PresenterRecorder() override {
        UnitPresenter::Install(nullptr);
        s_installed = false;
    }
    PresenterRecorder(const PresenterRecorder&) = delete;
    PresenterRecorder& operator=(const PresenterRecorder&) = delete;

    std::vector<Shown> shown;
    std::vector<Shown> of(Kind kind) const {
        std::vector<Shown> out;
        for (const Shown& s : shown)
            if (s.kind == kind) out.push_back(s);
        return out;
    }

    void hitNumber(const eng::Vector3&, const eng::Vector3&, const eng::Quaternion&, bool, int32_t amount,
                   bool critical, const std::string& effectName, bool, TribeDamageType) override {
        shown.push_back({Kind::HitNumber, nullptr, amount, effectName, critical});
    }
    void number(const eng::Vector3&, bool, int32_t amount, bool, bool heal, bool, TribeDamageType) override {
        shown.push_back({Kind::Number, nullptr, amount, {}, heal});
    }
    void stateText(const eng::Vector3&, StateTextType type, TeamType) override {
        shown.push_back({Kind::StateText, nullptr, int64_t(type)});
    }
    void oneShot(const std::string& path, const eng::Vector3&, ComponentController* attach, UnitEffPos at) override {
        shown.push_back({Kind::OneShot, attach, int64_t(at), path});
    }
    void uiOneShot(const std::string& path, const eng::Vector3&) override {
        shown.push_back({Kind::UiOneShot, nullptr, 0, path});
    }
    void commandEffect(SkillCommandType type, ComponentController& unit, UnitEffPos) override {
        shown.push_back({Kind::CommandEffect, &unit, int64_t(type)});
    }
    void sound(const std::string& name, float) override { shown.push_back({Kind::Sound, nullptr, 0, name}); }
    void hpChanged(ComponentController& unit, int32_t hp) override { shown.push_back({Kind::Hp, &unit, hp}); }
    void coolTimeOrb(const eng::Vector3&, ComponentController* to) override {
        shown.push_back({Kind::CoolTimeOrb, to});
    }
    void lootGold(const GetItemData& drop) override { shown.push_back({Kind::LootGold, nullptr, drop.itemCount()}); }
    void lootCount(int32_t pieces) override { shown.push_back({Kind::LootCount, nullptr, pieces}); }
    void lootBox(const eng::Vector3&, const GetItemData& carried) override {
        shown.push_back({Kind::LootBox, nullptr, carried.itemCount()});
    }
    void skillCondiFail(bool on, ComponentController& unit) override {
        shown.push_back({Kind::SkillCondiFail, &unit, on ? 1 : 0});
    }

private:
    static inline bool s_installed = false;
};
