#pragma once
// The hero main screen's alchemy tab over the fixture world, with the web client answered by hand:
// hero 1 with a Legend weapon, a Rare armour and four Normal pieces (every slot open), two stones
// socketed on it (Legend socket 0, Rare socket 0), a bag of seven stones over every grade and
// option group (stones 2 and 4 tie on grade and total), texts that name their entry ("A22"), and
// helpers for taps, alerts and replies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "data/DefineClass.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/HeroFixture.h"
#include "screens/items/AlchemyRows.h"
#include "screens/items/UI_UnitBagAlchemyInfo.h"
#include "test_support/NetRecorder.h"
#include "test_support/PopupRecord.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/widgets/Item_IconObj.h"

// Packed stone value: grade × 256 + option 1 × 16 + option 2.
constexpr int Packed(int grade, int option1, int option2) { return grade * 256 + option1 * 16 + option2; }
// Wear code of a worn stone: (slot + 1) × 8 + socket + 1.
constexpr int Wear(int slot, int socket) { return (slot + 1) * 8 + socket + 1; }

class AlchemyTab : public HeroMain {
protected:
    static constexpr int kHero = 1;
    // Slot 0 Legend (6), slot 1 Rare (3), slots 2-5 Normal (1): one grade nibble per slot.
    static constexpr int kMixedGrades = 6 + 3 * 16 + 0x111100;
    static constexpr int kAllNormal = 0x111111;

    // The bag by bag index: (grade, option 1, value 1, option 2, value 2).
    static std::string SevenStones() {
        return "[[1," + std::to_string(Packed(6, 1, 9)) + ",10,5],"    // all 15, atk 10, stat 5
               "[2," + std::to_string(Packed(3, 5, 6)) + ",20,4],"     // all 24, def 24
               "[3," + std::to_string(Packed(5, 2, 10)) + ",30,1],"    // all 31, atk 30, stat 1
               "[4," + std::to_string(Packed(3, 11, 7)) + ",12,12],"   // all 24 (ties 2), def 12, stat 12
               "[5," + std::to_string(Packed(1, 3, 12)) + ",2,3],"     // all 5, atk 2, stat 3
               "[6," + std::to_string(Packed(2, 8, 4)) + ",6,6],"      // all 12, def 6, atk 6
               "[7," + std::to_string(Packed(4, 12, 12)) + ",8,8]]";   // all 16, stat 16
    }
    static std::string TwoWorn() {
        return "[[1," + std::to_string(Wear(0, 0)) + "," + std::to_string(Packed(5, 1, 9)) + ",10,5],"
               "[1," + std::to_string(Wear(1, 0)) + "," + std::to_string(Packed(3, 5, 10)) + ",8,4]]";
    }

    void SetUp() override {
        HeroMain::SetUp();
        for (int i = 0; i <= 50; ++i) TextData::AlchemyUIText.set(i, "A" + std::to_string(i));
        TextData::AlchemyUIText.set(19, "A19:{0}:{1}:{2}");
        TextData::AlchemyUIText.set(31, "A31:{0}|{1}");
        TextData::AlchemyUIText.set(46, "A46:{0}");
        TextData::UnitUIText.set(1, "x{0}");
        TextData::FreeCompanyText.set(2, "first");
        TextData::FreeCompanyText.set(4, "second");
        m_price = DefineClass::ACM_BAG_UP_PRICE;
        UserMain& u = UserMain::instance();
        u.updateSeverPoint(MoneyType::AlchemyBagSize, 30);
        u.updateSeverPoint(MoneyType::GoBell, 5000);
        u.updateSeverPoint(MoneyType::AlchemyPowder, 100);
    }
    void TearDown() override {
        DefineClass::ACM_BAG_UP_PRICE = m_price;
        HeroMain::TearDown();
    }

    // Hero 1 with the pieces' grades packed one nibble a slot, its promotion grade (12 opens every
    // slot) and the account's stones.
    UnitData* Hero(int grades = kMixedGrades, const std::string& bag = SevenStones(), const std::string& worn = TwoWorn(),
                   int upgrade = 12) {
        JsonValue v = JsonValue::parse(R"({"MonIdx": 1, "EvIdx": 3, "PmtRare": )" + std::to_string(upgrade) +
                                       R"(, "MonLv": 20, "SkLv": [1, 1, 1, 1],
            "ReinCnt": 0, "ApySknNum": 0, "EquiRefs": 0, "PmtMtrGrds": 0, "EquiGrds": )" + std::to_string(grades) + "}");
        UserMain& u = UserMain::instance();
        u.set_UnitData(kHero, UnitData(v));
        EXPECT_TRUE(u.SetAlchemysData(JsonValue::parse(R"({"Alchemys": )" + bag + R"(, "WearAlchemys": )" + worn + "}")));
        return u.get_UnitData(kHero);
    }
    // The tab opened on the hero through the hero main screen.
    UI_UnitBagAlchemyInfo* Tab(UnitData* hero) {
        m_screen = Open(hero);
        if (!m_screen) return nullptr;
        m_screen->Select_Tab(UI_UnitMain::UnitAlchemy);
        Frames(1);  // the rows bind their sockets as they start
        return dynamic_cast<UI_UnitBagAlchemyInfo*>(m_screen->m_aTab[3]);
    }

    // The shown bag stones' indexes in grid order.
    static std::vector<int> Shown(const UI_UnitBagAlchemyInfo* tab) {
        std::vector<int> out;
        for (const eng::Ref<Item_IconObj>& icon : tab->viewItemList)
            if (icon->object()->activeSelf()) out.push_back(icon->tableID());
        return out;
    }
    static Item_IconObj* BagIcon(const UI_UnitBagAlchemyInfo* tab, int bagIndex) {
        for (const eng::Ref<Item_IconObj>& icon : tab->viewItemList)
            if (icon->tableID() == bagIndex) return icon.get();
        return nullptr;
    }
    static bool Picked(const Item_IconObj* icon) { return icon && icon->IconSelectObj && icon->IconSelectObj->activeSelf(); }
    static std::vector<int> Picks(const UI_UnitBagAlchemyInfo* tab) {
        std::vector<int> out;
        for (const eng::Ref<Item_IconObj>& icon : tab->alchemyDisList) out.push_back(icon->tableID());
        return out;
    }
    // A tap on an icon where the player sees it: its collider takes the press and the release.
    static void TapIcon(Item_IconObj* icon) {
        ASSERT_NE(icon, nullptr);
        Click(icon);
    }
    static void Press(tk::TouchItem* button) {
        ASSERT_NE(button, nullptr);
        Click(button);
    }
    static void Press(const eng::Ref<tk::TouchItem>& button) { Press(button.get()); }
    // A touch on socket i of a row: press, then release.
    static void TouchSocket(EquipAlchemyListItem* row, int socket) {
        ASSERT_NE(row, nullptr);
        Click(row->SlotBtns[size_t(socket)]);
    }
    static void TouchSocket(const eng::Ref<EquipAlchemyListItem>& row, int socket) { TouchSocket(row.get(), socket); }
    static bool Visible(const tk::TouchItem* b) { return b && b->object()->activeInHierarchy(); }
    static bool Visible(const eng::Ref<tk::TouchItem>& b) { return Visible(b.get()); }

    // The texts of the alerts and toasts recorded since the last call.
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        const auto& all = PopupRecord::Current().requests();
        for (size_t i = m_seen; i < all.size(); ++i)
            if (all[i].kind != PopUpManager::RequestKind::Dialog) out.push_back(all[i].text);
        m_seen = all.size();
        return out;
    }
    // The newest choice popup's text; answers it when `answer` is given.
    static std::string Choice(std::optional<PopResult> answer = std::nullopt) {
        const auto& all = PopupRecord::Current().requests();
        for (size_t i = all.size(); i-- > 0;)
            if (all[i].kind == PopUpManager::RequestKind::Dialog && all[i].data) {
                const std::string text = all[i].data->subtext();
                if (answer) all[i].data->del()(*answer, PopupParam());
                return text;
            }
        return "<none>";
    }
    static std::string Member(const NetRecorder::Request& r, const std::string& key) {
        for (const auto& [k, v] : r.payload)
            if (k == key) return v;
        return "absent";
    }
    static JsonValue Reply(const std::string& text) { return JsonValue::parse(text); }

    NetRecorder net;
    UI_UnitMain* m_screen = nullptr;
    size_t m_seen = 0;
    std::string m_price;
};
