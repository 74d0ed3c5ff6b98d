#include "screens/lobby/tutorial/TutoTargets.h"

#include "engine/Object.h"
#include "screens/lobby/tutorial/TutoManager.h"

namespace {
// The ids of the tap, raid, co-op boss, arena, gacha, gold charge, guild and mail screens
// and of the battle tap-skill panel come with those screens. 122, the hero
// screen's slot of the piece just upgraded, is registered by the first-refine check itself.
const std::vector<TutoTargetRow> kRows = {
    {1, false, "LobbyUI3", "m_StoryBtn"},
    {2, false, "UI_NormalStgEnterInfo", "StageStart"},
    {3, false, "UI_NormalStgEnterSetParty", "StageStart"},
    {5, false, "TopUIControl", "LeftMenuTitle/MenuBackBtn"},
    {6, false, "LobbyBotUIControl", "Menu_Inventory"},
    {7, false, "LobbyBotUIControl", "Menu_Unit"},
    {8, false, "LobbyBotUIControl", "Menu_Mission"},
    {9, false, "LobbyBotUIControl", "Menu_CashShop"},
    {12, false, "LobbyUI3", "m_SubBtnTap"},
    {13, false, "UI_UnitMain", "m_Btn_Upgrade"},
    {14, false, "NormalPop", "btn_Yes"},
    {15, false, "NormalPop", "btn_OK"},
    // Buildings are anchors of the lobby map, under the map object.
    {17, true, "LobbyUI3", "Buildings/Building{n}"},
    {17, true, "UI_DungeonMain", "Buildings/Building{n}"},
    {23, false, "StageExtraRewardListItem", "GetBtn"},
    {25, false, "UI_UnitMain", "Tab1"},
    {26, false, "UI_UnitMain", "Tab2"},
    {27, false, "UI_UnitMain", "Tab3"},
    {28, false, "UI_UnitSkill", "m_ScrollTr/SkillRow0/m_Btn_SkillUp"},
    {29, false, "WorldMapUI", "StarAchieve/StarAchieveBtn"},
    {30, false, "ClearStarAchievePopControl", "m_GetItemTr/Achieve0/m_GetBtn"},
    {36, false, "WorldMapUI", "Tabs/NormalStageBtn"},
    {37, false, "WorldMapUI", "Tabs/EliteStageBtn"},
    {38, false, "UI_NormalStgEnterInfo", "SweepObj/Sweep"},
    {39, false, "Result_Sweep", "OkBtn"},
    // The first row, of the lowest polishing star.
    {43, false, "UI_UnitPolishing", "m_ListTr/PolishingRow2/m_openObj/m_polishingBtn"},
    {44, false, "WorldMapUI", "SpDungeon/DungeonGaugeButton"},
    {45, false, "UI_Inventory", "Tabs/TabEtcIt"},
    {53, false, "LobbyUI3", "m_BroBtn"},
    {54, false, "LobbyUI3", "EventUIOpenBtn"},
    {55, false, "UI_UnitMain", "EvolutionObj/m_Btn_Evolution"},
    {57, false, "UI_UnitList", "m_unitCombieBtn"},
    {58, false, "TopUIControl", "Counters/GoldObj/Btn_Gold"},
    // The icon of misc item 3, which the tutorial grants and then points at.
    {60, false, "UI_Inventory::Set_TutoOri", "Scroll/InvenTr/Item_35_3/Collider"},
    {61, false, "UI_Inventory", "ItemInfo/DetailBtn"},
    {62, false, "MissionMainUI", "TabGroup/Tab0"},
    // The first card below the player's level, wherever the sort put it.
    {63, false, "UseExpItem_Window", "Scroll/Content/*/m_UnitCardObj"},
    // The guild tab bar's raid tab; the player's own guild card without a hero.
    {63, false, "GuildTopMenu", "m_aBtn2"},
    {64, false, "GuildUnitIconObj", "m_NoneTextObj"},
    {66, false, "Equipment_InfoWindow", "Window/MainWindow/m_Btn_MainSubMenu"},
    {67, false, "Equipment_InfoWindow", "Window/SubWindow/Sub_Combine/m_Btn_Combine"},
    {68, false, "Equipment_InfoWindow", "Window/MainWindow/m_Btn_ForgeBtn"},
    {69, false, "UpgradeSuccessPopControl", "btn_OK"},
    // Misc item 18's icon, wherever the stone list put it.
    {70, false, "ItemIconScrollGroup", "Scroll/Content/*/ListTr/*/Collider"},
    {71, false, "Forge_InfoWindow", "Content/m_ReinforceGold"},
    {75, false, "TopUIControl", "UserInfo/UserInfoBtn"},
    {76, false, "User_InfoWindow", "m_Window/m_ChangeNickName"},
    {77, false, "TopRightUIControl", "PostBtn"},
    {79, false, "Result_Clear", "Buttons/Btn_Ok"},
    {80, false, "UILobbyToDoList", "OpenObj/ExistMissionInfoObj/BtnGo"},
    {7000, true, "UI_UnitList", "m_ScrollList/m_List/Card{n}/m_UnitCardObj"},
    {8000, true, "UI_NormalStgEnterSetParty", "ListScroll/List/Hero_{n}/Collider"},
    // Any hero's icon: the one at list position n.
    {8500, true, "UI_NormalStgEnterSetParty", "ListScroll/List/*/Collider"},
    // The button of the hero with that table id, at whatever index it stands.
    {9000, true, "HeroInfoObjUI", "SkillBtns/*"},
    {9500, true, "HeroInfoObjUI", "SkillBtns/InGameBotUnitIconObj{n}"},
    // A marker the player can touch: its button (a played stage's marker, which has none, stands itself).
    {10000, true, "WorldMapUI", "WorldObj_1/Slots/*/Stage_{n}/*/Btn"},
    // A mission row's button, by the row's mission index.
    {20000, true, "MissionMainUI", "MissionScroll/ListTrans/Mission{n}/BtnCommand"},
    {30000, true, "WorldMapUI", "WorldObj_1/Slots/*/Stage_{n}/StageExtraReward/Btn"},
};

std::string Expand(std::string_view pattern, int n) {
    std::string out(pattern);
    const std::string number = std::to_string(n);
    for (std::size_t at = out.find("{n}"); at != std::string::npos; at = out.find("{n}", at + number.size()))
        out.replace(at, 3, number);
    return out;
}

// Whether `actual` is `pattern`, where a segment "*" stands for any one name.
bool PathMatches(std::string_view actual, std::string_view pattern) {
    while (true) {
        const std::size_t a = actual.find('/'), p = pattern.find('/');
        const std::string_view segA = actual.substr(0, a), segP = pattern.substr(0, p);
        if (segP != "*" ? segA != segP : segA.empty()) return false;
        if ((a == std::string_view::npos) != (p == std::string_view::npos)) return false;
        if (a == std::string_view::npos) return true;
        actual.remove_prefix(a + 1);
        pattern.remove_prefix(p + 1);
    }
}

// One id against the control it must sit on.
void CheckOne(TutoManager& tuto, int id, const std::string& path, const eng::Object* root, std::vector<std::string>& faults) {
    const std::string head = std::to_string(id) + " (" + path + "): ";
    const TutoBtnClass* target = tuto.FindBtn(id);
    if (!target) {
        faults.push_back(head + "not registered");
        return;
    }
    const eng::Object* obj = target->Obj.get();
    if (!obj || obj->pendingDestroy()) {
        faults.push_back(head + "its control is gone");
        return;
    }
    const std::string actual = TutoTargetPath(obj, root);
    if (!PathMatches(actual, path)) faults.push_back(head + "registered on " + (actual.empty() ? obj->name() + " elsewhere" : actual));
}
}  // namespace

const std::vector<TutoTargetRow>& TutoTouchTargets() { return kRows; }

std::string TutoTargetPath(const eng::Object* obj, const eng::Object* root) {
    std::string path;
    for (const eng::Object* o = obj; o; o = o->parent()) {
        if (o == root) return path;
        path = path.empty() ? o->name() : o->name() + "/" + path;
    }
    return {};
}

std::vector<std::string> CheckTutoTargets(TutoManager& tuto, std::string_view owner, const eng::Object* root) {
    std::vector<std::string> faults;
    bool any = false;
    for (const TutoTargetRow& row : kRows) {
        if (row.family || owner != row.owner) continue;
        any = true;
        CheckOne(tuto, row.id, row.path, root, faults);
    }
    if (!any) faults.push_back(std::string(owner) + ": no fixed rows");
    return faults;
}

std::vector<std::string> CheckTutoTargetFamily(TutoManager& tuto, std::string_view owner, int base,
                                               const eng::Object* root, const std::vector<int>& numbers) {
    std::vector<std::string> faults;
    for (const TutoTargetRow& row : kRows) {
        if (!row.family || row.id != base || owner != row.owner) continue;
        for (int n : numbers) CheckOne(tuto, base + n, Expand(row.path, n), root, faults);
        return faults;
    }
    faults.push_back(std::string(owner) + ": no family " + std::to_string(base));
    return faults;
}
