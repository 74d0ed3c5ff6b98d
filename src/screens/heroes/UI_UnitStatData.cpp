/*
 * Fills the hero's stat panel from GameData::SelectedUnit. Awake finds the widgets by name, so its
 * names must match the ones the registered layout gives its nodes. Initialize then picks the hero
 * and writes the texts, the experience bar and the item button, taking the green bonus texts from
 * the two get_Stat overloads. Both overloads read m_Data, which Initialize sets, and return an
 * empty green text without a hero. Refresh recomputes the hero first and then runs Initialize
 * again with the stored callback.
 */
#include "screens/heroes/UI_UnitStatData.h"

#include <algorithm>

#include "data/CsMath.h"
#include "battle/flow/hud/HudLookup.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/TextLabel.h"
#include "ui/ScreenParts.h"

namespace {

using hudlookup::Part;

// Text ids of the left column's names. Row i takes its name here and its bonus from kLeftStats[i],
// so the two arrays must keep the same order: row 5 pairs text 14 with ReduceAdDefence.
constexpr int kLeftNames[8] = {16, 1, 2, 3, 4, 14, 15, 7};
constexpr StatType kLeftStats[8] = {StatType::MaxHp,           StatType::AD,          StatType::AP,
                                    StatType::AdDefence,       StatType::ApDefence,   StatType::ReduceAdDefence,
                                    StatType::ReduceApDefence, StatType::Cri};
// The right column has no matching stat array. Initialize writes its values one by one, so entry i
// must name what goes into m_RightOptionValue[i]: text 51 stands beside the move speed, text 52
// beside the attack speed.
constexpr int kRightNames[8] = {51, 9, 10, 52, 6, 12, 13, 8};
// Etc items of these ids are the hero exp items the exp window feeds.
constexpr int32_t kLastExpItemId = 16;

// Two decimals, halves to even.
float Rounded(float value) { return float(cs::RoundHalfEven(double(value) * 100.0) / 100.0); }

// Only formats: the number is neither scaled nor rounded here, so callers that want two decimals
// pass it through Rounded first.
std::string Percent(float value) { return CsFormat(TextData::StatInfoText[40], {value}); }

using ui::SetText;

}  // namespace

void UI_UnitStatData::Awake() {
    eng::Object* root = object();
    m_UnitLv = Part<tk::TextMesh>(root, "m_UnitLv");
    m_UnitPower = Part<tk::TextMesh>(root, "m_UnitPower");
    m_UnitExpBar = Part<tk::ProgressBar>(root, "m_UnitExpBar");
    m_UnitExpText = Part<tk::TextMesh>(root, "m_UnitExpText");
    for (size_t i = 0; i < 4; ++i) {
        m_BasicOptionName[i] = Part<tk::TextMesh>(root, "BasicName" + std::to_string(i));
        m_BasicOptionValue[i] = Part<tk::TextMesh>(root, "BasicValue" + std::to_string(i));
    }
    for (size_t i = 0; i < 8; ++i) {
        m_LeftOptionName[i] = Part<TextLabel>(root, "LeftName" + std::to_string(i));
        m_LeftOptionValue[i] = Part<tk::TextMesh>(root, "LeftValue" + std::to_string(i));
        m_RightOptionName[i] = Part<TextLabel>(root, "RightName" + std::to_string(i));
        m_RightOptionValue[i] = Part<tk::TextMesh>(root, "RightValue" + std::to_string(i));
    }
    m_goInvenBtn = root->Find("m_goInvenBtn");
}

// Writes the same names as Initialize. It runs after the font size has changed, so that the labels
// get their texts again at the new size.
void UI_UnitStatData::setNames() {
    for (size_t i = 0; i < 8; ++i) {
        if (TextLabel* left = m_LeftOptionName[i].get()) left->setText(TextData::StatTypeText.get(kLeftNames[i]));
        if (TextLabel* right = m_RightOptionName[i].get()) right->setText(TextData::StatTypeText.get(kRightNames[i]));
    }
}

void UI_UnitStatData::Initialize(Delegate_Void refresh) {
    UI_UnitMainBase::Initialize(refresh);
    // The base class is handed the callback before this move, which may leave the parameter empty.
    // The parameter is itself a copy, so Refresh can pass refreshDel in and have it stored back.
    refreshDel = std::move(refresh);
    m_Data = GameData::SelectedUnit;
    // With no hero selected the texts stay as they were, and get_Stat has nothing to compare.
    if (!m_Data) return;
    const UnitData& u = *m_Data;
    const auto& info = TextData::StatInfoText;

    SetText(m_UnitLv, CsFormat(info[16], {u.level()}));
    SetText(m_UnitPower, CsFormat(info[0], {TextData::RankBattleUIText.get(7), u.power()}));

    // The row's start value is subtracted from the hero's experience to get progress within the
    // level. With a start of 1000, a need of 400 and 1100 experience, current is 100 and the
    // fraction 0.25. Without a row both numbers stay 0, and the test on needed avoids a division
    // by zero.
    int32_t current = 0, needed = 0;
    if (const ExpTableData* row = TableDataManager::instance().get_ExpTableData(u.level())) {
        current = u.exp() - row->unitStartExp;
        needed = row->unitLvUpExp;
    }
    const float fraction = needed != 0 ? std::clamp(float(current) / float(needed), 0.f, 1.f) : 0.f;
    if (m_UnitExpBar) {
        tk::Sprite* fill = m_UnitExpBar->foreground();
        // Below one percent the fill sprite is switched off instead of being drawn as a sliver: 3
        // of 400 is 0.0075 and hides it. It must be switched on again here, because an earlier
        // call may have hidden it.
        if (fraction >= 0.01f) {
            if (fill) fill->object()->SetActive(true);
            m_UnitExpBar->setValue(fraction);
        } else if (fill) {
            fill->object()->SetActive(false);
        }
    }
    SetText(m_UnitExpText, CsFormat(info[9], {current, needed}));

    // The order matters: the index also selects the name (text 17 + i) and the bonus
    // (get_Stat(i)). For i = 2 that gives text 19, INT and the INT bonus.
    const int32_t primaries[4] = {u.STR(), u.CON(), u.INT(), u.DEX()};
    for (size_t i = 0; i < 4; ++i) {
        SetText(m_BasicOptionName[i], TextData::StatTypeText.get(17 + int(i)));
        SetText(m_BasicOptionValue[i], CsFormat(":  {0} {1}", {primaries[i], get_Stat(int(i))}));
    }

    // Holds the seven integer stats in the order of kLeftStats. The eighth, Cri, is formatted from
    // u.cri() directly, and the i < 7 test below keeps the index inside this array.
    const int32_t leftInts[7] = {u.maxHp(), u.AD(), u.AP(), u.AdDefence(), u.ApDefence(), u.reduceAdDefence(),
                                 u.reduceApDefence()};
    for (size_t i = 0; i < 8; ++i) {
        if (TextLabel* name = m_LeftOptionName[i].get()) name->setText(TextData::StatTypeText.get(kLeftNames[i]));
        const std::string bonus = get_Stat(kLeftStats[i]);
        SetText(m_LeftOptionValue[i], i < 7 ? CsFormat(info[0], {leftInts[i], bonus}) : CsFormat(info[0], {u.cri(), bonus}));
    }

    for (size_t i = 0; i < 8; ++i)
        if (TextLabel* name = m_RightOptionName[i].get()) name->setText(TextData::StatTypeText.get(kRightNames[i]));
    // Looks for a right-hand name that takes three lines or more: two line breaks make three
    // lines. One such name shrinks the font of both columns, so the rows keep one size, and the
    // loop can stop at the first hit because all sixteen labels are then done.
    for (const eng::Ref<TextLabel>& ref : m_RightOptionName) {
        TextLabel* name = ref.get();
        if (!name) continue;
        resizeText = name->text();
        if (std::count(resizeText.begin(), resizeText.end(), '\n') + 1 < 3) continue;
        for (size_t i = 0; i < 8; ++i)
            for (TextLabel* label : {m_LeftOptionName[i].get(), m_RightOptionName[i].get()})
                if (label && label->textMesh) label->textMesh->setFontSize(kWrapFontSize);
        setNames();
        break;
    }

    const UnitTableData* row = u.unitTableData();
    // The move speed comes straight from the table row and has no bonus text; a missing row shows
    // 0.
    SetText(m_RightOptionValue[0], std::to_string(row ? row->DefMoveSpd : 0));
    SetText(m_RightOptionValue[1], CsFormat(info[0], {u.adAvoid(), get_Stat(StatType::AdAvoid)}));
    SetText(m_RightOptionValue[2], CsFormat(info[0], {u.apAvoid(), get_Stat(StatType::ApAvoid)}));
    // The plain numbers 4 to 8 select the int overload of get_Stat, while the avoid lines above
    // use the StatType one.
    SetText(m_RightOptionValue[3], CsFormat(info[0], {u.attackSpeed(), get_Stat(4)}));
    SetText(m_RightOptionValue[4], CsFormat(info[0], {Percent(u.reduceCoolTime()), get_Stat(5)}));
    SetText(m_RightOptionValue[5], CsFormat(info[0], {u.regenHp(), get_Stat(6)}));
    SetText(m_RightOptionValue[6], CsFormat(info[0], {Percent(Rounded(u.lifeSteal())), get_Stat(7)}));
    SetText(m_RightOptionValue[7], CsFormat(info[0], {Percent(Rounded(u.reflectDamage())), get_Stat(8)}));

    if (m_goInvenBtn) {
        const UserMain& user = UserMain::instance();
        // Each transcendence raises the level cap by 5: a user cap of 60 and a count of 2 give 70.
        // The button shows only for a hero below the cap while at least one exp item is held.
        const int32_t cap = user.unitMaxLv() + (u.TranscendCount() >= 1 ? 5 * u.TranscendCount() : 0);
        bool expItem = false;
        for (const auto& [id, count] : UserMain::instance().get_EtcItemDataDic())
            if (id >= 0 && id <= kLastExpItemId && count != 0) expItem = true;
        m_goInvenBtn->SetActive(u.level() < cap && expItem);
    }
}

// The reset has to come before Initialize, which only reads the hero's values and would otherwise
// show the old ones.
void UI_UnitStatData::Refresh() {
    UI_UnitMainBase::Refresh();
    if (m_Data) m_Data->reset_UnitData();
    Initialize(refreshDel);
}

// Indexes 0 to 3 compare a primary stat with its default, 4 compares the attack speed with the
// table's, and 5 to 8 show the whole value as bonus. When there is nothing to show, or the index
// is unknown, the text stays empty.
std::string UI_UnitStatData::get_Stat(int index) const {
    if (!m_Data) return TextData::Green("");
    const UnitData& u = *m_Data;
    const auto& plus = TextData::StatInfoText[1];
    std::string text;
    // Widened to 64 bits before subtracting, so the difference cannot overflow.
    auto primary = [&](int32_t value, int32_t base) {
        if (value != base) text = CsFormat(plus, {int64_t(value) - base});
    };
    auto percent = [&](float value) {
        if (value != 0.f) text = CsFormat(plus, {Percent(Rounded(value))});
    };
    switch (index) {
        case 0: primary(u.STR(), u.defaultStr()); break;
        case 1: primary(u.CON(), u.defaultCon()); break;
        case 2: primary(u.INT(), u.defaultInt()); break;
        case 3: primary(u.DEX(), u.defaultDex()); break;
        case 4: {
            // A missing table row counts as a base of 0, so the full attack speed would then show
            // as the bonus.
            const float diff = u.attackSpeed() - float(u.unitTableData() ? u.unitTableData()->DefAtkSpd : 0);
            if (diff != 0.f) text = CsFormat(plus, {diff});
            break;
        }
        case 5: percent(u.reduceCoolTime()); break;
        case 6:
            if (u.regenHp() != 0) text = CsFormat(plus, {u.regenHp()});
            break;
        case 7: percent(u.lifeSteal()); break;
        case 8: percent(u.reflectDamage()); break;
        default: break;
    }
    return TextData::Green(text);
}

// The bonus is the current stat minus what the default primaries alone would give. Cri and the two
// avoid stats are cut to whole numbers first, because the base is a whole number: 12.7 against a
// base of 10 shows a difference of 2.
std::string UI_UnitStatData::get_Stat(StatType type) const {
    if (!m_Data) return TextData::Green("");
    const UnitData& u = *m_Data;
    int32_t current = 0;
    switch (type) {
        case StatType::AD: current = u.AD(); break;
        case StatType::AP: current = u.AP(); break;
        case StatType::AdDefence: current = u.AdDefence(); break;
        case StatType::ApDefence: current = u.ApDefence(); break;
        case StatType::ReduceAdDefence: current = u.reduceAdDefence(); break;
        case StatType::ReduceApDefence: current = u.reduceApDefence(); break;
        case StatType::MaxHp: current = u.maxHp(); break;
        case StatType::Cri: current = cs::TruncToInt32(u.cri()); break;
        case StatType::AdAvoid: current = cs::TruncToInt32(u.adAvoid()); break;
        case StatType::ApAvoid: current = cs::TruncToInt32(u.apAvoid()); break;
        default: return TextData::Green("");
    }
    // The defaults are passed as con, str, dex, int, which is not the order of the panel's rows.
    // Mixing them up would give wrong bases.
    const int32_t base = UnitData::get_UnitDataForStat(type, u.defaultCon(), u.defaultStr(), u.defaultDex(), u.defaultInt());
    if (current == base) return TextData::Green("");
    return TextData::Green(CsFormat(TextData::StatInfoText[1], {int64_t(current) - base}));
}

// The node names here are the ones Awake searches for, number suffix included, so a rename must be
// made in both places.
void RegisterUnitStatDataLayout() {
    tk::Layouts::RegisterDefault(UI_UnitStatData::kLayout, [] {
        eng::Object* root = eng::Object::Create("UI_UnitStatData");
        tk::Layouts::Label(root, "m_UnitLv", {-250.f, 120.f, -1.f});
        tk::Layouts::Label(root, "m_UnitPower", {-60.f, 120.f, -1.f});
        eng::Object* bar = tk::Layouts::Node(root, "m_UnitExpBar", {-100.f, 90.f, -1.f});
        auto* progress = bar->AddComponent<tk::ProgressBar>();
        progress->fullWidth = 300;
        progress->setForeground(tk::Layouts::SpriteNode(bar, "Fill", "Common_ExpBar", {}, 300, 12)->GetComponent<tk::Sprite>());
        tk::Layouts::Label(root, "m_UnitExpText", {50.f, 90.f, -2.f});
        // Three columns of name and value share the panel's width at a smaller size than the
        // header's: the longest names ("Magic piercing") fit on one line beside their values.
        constexpr int kRowFont = 17;
        auto row = [&](const std::string& name, float x, float y) {
            eng::Object* o = tk::Layouts::Label(root, name, {x, y, -1.f});
            o->GetComponent<tk::TextMesh>()->setFontSize(kRowFont);
            return o;
        };
        for (int i = 0; i < 4; ++i) {
            // Rows are 27 apart from 50 downwards, which puts the fourth at -31. The loop below
            // uses the same formula, so its first four rows line up with these.
            const float y = 50.f - 27.f * float(i);
            row("BasicName" + std::to_string(i), -327.f, y);
            row("BasicValue" + std::to_string(i), -243.f, y);
        }
        for (int i = 0; i < 8; ++i) {
            const float y = 50.f - 27.f * float(i);
            for (const char* side : {"Left", "Right"}) {
                const bool left = side[0] == 'L';
                // Names start at -145 on the left and 87 on the right; adding the value offsets
                // puts the values at -15 and 185.
                const float x = left ? -145.f : 87.f;
                row(std::string(side) + "Name" + std::to_string(i), x, y)->AddComponent<TextLabel>()->maxWidth = 126;
                row(std::string(side) + "Value" + std::to_string(i), x + (left ? 130.f : 98.f), y);
            }
        }
        tk::Layouts::Button(root, "m_goInvenBtn", {200.f, 120.f, -1.f}, 60.f, 40.f, "Common_ExpItem");
        // Added last, once the nodes Awake looks up exist.
        root->AddComponent<UI_UnitStatData>();
        return root;
    });
}
