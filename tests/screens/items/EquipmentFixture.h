#pragma once
// The equipment window opened from a slot of hero 13's main screen over the fixture world: the
// hero at promotion grade 6 (equipment types 0 to 3 unlocked) wearing a grade-2 sword (slot 0,
// next row "Sword +3" wanting materials 3 x3 and 1027 x1 at level 30), a Normal mail (slot 1)
// and a grade-6 ring (slot 2); requests are recorded and answered by hand.
#include <string>
#include <vector>

#include "data/rows/EquipmentTables.h"
#include "data/tables/TableDataManager.h"
#include "player/records/EquipmentData.h"
#include "screens/heroes/HeroFixture.h"
#include "screens/items/Equipment_IconObj.h"
#include "screens/items/Equipment_InfoWindow.h"
#include "screens/items/Forge_InfoWindow.h"
#include "test_support/BuiltRow.h"
#include "test_support/NetRecorder.h"
#include "test_support/PopupRecord.h"
#include "test_support/TutoFixture.h"
#include "toolkit/TextMesh.h"

class EquipWindow : public HeroMain {
protected:
    static constexpr int kHero = 13;
    static constexpr int kGrades = 0x111612;  // slot k is nibble k

    void SetUp() override {
        HeroMain::SetUp();
        for (auto [i, text] : std::vector<std::pair<int, const char*>>{
                 {5, "U5"}, {7, "U7"}, {16, "U16"}, {18, "Level"}, {20, "U20:{0}"}, {23, "U23:{0}:{1}"}})
            TextData::UnitUIText.set(i, text);
        TextData::PopUpText.set(97, "rewards");
        for (auto [i, text] : std::vector<std::pair<int, const char*>>{{4, "pick"}, {5, "max"}, {6, "Lv{0}"}, {7, "empty"}})
            TextData::ForgeUIText.set(i, text);
        UserMain::instance().updateSeverPoint(MoneyType::Gold, 1000000);
    }
    void TearDown() override {
        StopFixtureTutorial();
        HeroMain::TearDown();
    }

    // Hero 13 as the login lists it (a record already held is replaced).
    static UnitData* Hero(int level = 56, int grades = kGrades, long long refs = 0) {
        UnitData fresh(JsonValue::parse(R"({"MonIdx": 13, "EvIdx": 2, "PmtRare": 6, "MonLv": )" + std::to_string(level) +
                                        R"(, "SkLv": [1, 1, 1, 1], "ApySknNum": 0, "EquiGrds": )" + std::to_string(grades) +
                                        R"(, "EquiRefs": )" + std::to_string(refs) + R"(, "PmtMtrGrds": 0})"));
        if (UnitData* held = UserMain::instance().get_UnitData(kHero)) *held = std::move(fresh);
        else UserMain::instance().set_UnitData(kHero, std::move(fresh));
        return UserMain::instance().get_UnitData(kHero);
    }
    // The window on a slot, opened by a tap on the hero main screen's slot.
    Equipment_InfoWindow* OpenSlot(UnitData* hero, int slot) {
        UI_UnitMain* main = Open(hero);
        if (!main) return nullptr;
        Click(main->m_aEquipment[size_t(slot)].get());
        Frames(1);
        return dynamic_cast<Equipment_InfoWindow*>(UIManager::instance().FindUIBase(UI_InfoType::Equipment_InfoWindow));
    }
    // The combine materials of "Sword +3" in the counts given.
    static void HoldSwordMats(int fragments = 3, int crystals = 1) {
        UserMain::instance().set_UpdateEquipmentMat(3, fragments);
        UserMain::instance().set_UpdateEquipmentMat(1027, crystals);
    }
    // Replaces an equipment material row ("[id, m1, c1, m2, c2, m3, c3, name]").
    static void MatRow(const std::string& row) {
        Built<EquipmentMatTableData> b(row);
        ASSERT_TRUE(b.ok()) << b.reader.error();
        TableDataManager::instance().Dic_EquipmentMatTable.set(b.row.tableID, b.row);
    }
    // Taps where the player sees the widget, once the window's slides and scales (0.2 s) have
    // settled, as the player waits for them.
    static void Tap(const eng::Ref<tk::TouchItem>& t) {
        ASSERT_TRUE(t);
        Frames(7);
        Click(t);
    }
    static void Tap(Equipment_IconObj* icon) {
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->m_Collider, nullptr);
        Frames(7);
        Click(icon->m_Collider);
    }
    static void Tap(const eng::Ref<Equipment_IconObj>& icon) { Tap(icon.get()); }
    static bool On(eng::Object* o) { return o && o->activeInHierarchy(); }
    static bool On(const eng::Ref<eng::Object>& o) { return On(o.get()); }
    template <class T>
    static bool On(const eng::Ref<T>& c) {
        return c && c->object()->activeInHierarchy();
    }
    static std::string Text(const eng::Ref<tk::TextMesh>& m) { return m ? std::string(m->text()) : "<none>"; }
    static int Requests(NetRequest type) {
        int n = 0;
        for (const auto& r : NetRecorder::Current().requests()) n += r.type == type;
        return n;
    }
    static std::string Payload(const NetRecorder::Request& r, const std::string& key) {
        for (const auto& [k, v] : r.payload)
            if (k == key) return v;
        return "absent";
    }
    static const PopUpManager::Request* LastPopup() {
        const auto& r = PopupRecord::Current().requests();
        return r.empty() ? nullptr : &r.back();
    }
    static std::string LastToast() {
        const auto& all = PopupRecord::Current().requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->kind == PopUpManager::RequestKind::Time) return it->text;
        return "<none>";
    }
    static int Toasts() {
        int n = 0;
        for (const auto& r : PopupRecord::Current().requests()) n += r.kind == PopUpManager::RequestKind::Time;
        return n;
    }
    // Answers the newest dialog of a kind.
    static void AnswerLast(PopUpUI kind, PopResult answer) {
        const auto& all = PopupRecord::Current().requests();
        for (size_t i = all.size(); i-- > 0;)
            if (all[i].popup == kind) {
                ASSERT_TRUE(PopupRecord::Current().answer(i, answer));
                return;
            }
        FAIL() << "no popup of kind " << int(kind);
    }

    NetRecorder net;
};
