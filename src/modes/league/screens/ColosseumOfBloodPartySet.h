#pragma once
// The league's party screen (112, "UI_RH/CounterAttackUI/ColosseumOfBloodPartySet"): up to seven of
// the player's heroes placed on the fifteen formation slots, with the party's power, head count and
// active combinations. OK saves the party in the manager, on the device and on the server (515,
// party type 4, three lists of five) and goes back to the main screen; the back key discards.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

class Unit_IconObj;
class UnitData;
namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class ColosseumOfBloodPartySet : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ColosseumOfBloodPartySet;
    static constexpr const char* kLayout = "UI_RH/CounterAttackUI/ColosseumOfBloodPartySet";
    static constexpr int kSlots = 15;
    static constexpr int kJobAll = 3;
    static constexpr size_t kCombieIcons = 4;
    static constexpr float START_X = -230.f, START_Y = 170.f, TERM = 115.f;

    void BringIn() override;
    void backPopUp() override;

    void LoadParty();
    void SetPartyIcon(const UnitData& hero, int slot = -1);
    void RefreshPartyData();
    void SetCursor();
    void SetUnitList();
    void SortUnitList();
    void SetFilterButtons();
    void OnClickFilter(int button);
    void OnClickUnit(Unit_IconObj* icon);
    void OnClickPartyIcon();
    void OnClickSlot(int slot);
    void OnClickReset();
    void OnClickOk();
    void ReceiveSetParties(const JsonValue& reply);
    void Release();

    int partySize() const { return int(partyList.size()); }

    std::map<int32_t, eng::Ref<Unit_IconObj>> partyList;
    int32_t selectPartyPosIndex = 0;
    std::vector<eng::Ref<Unit_IconObj>> unitList;
    int32_t currentType = kJobAll;

    std::array<eng::Ref<tk::TouchItem>, kSlots> PartyPosList;
    eng::Ref<eng::Object> Cursor, UnitListRoot;
    std::array<eng::Ref<tk::TouchItem>, 4> BtnSort;
    std::array<eng::Ref<tk::Sprite>, 4> BtnSortBg;
    std::array<eng::Ref<tk::TextMesh>, 4> BtnSortTxt;
    std::array<eng::Ref<tk::Sprite>, kCombieIcons> CombieIcon;
    eng::Ref<tk::TextMesh> TxtPower, TxtCount, TxtHelp, TxtReset, TxtOk;
    eng::Ref<tk::TouchItem> BtnReset, BtnOk;
    eng::Ref<tk::ScrollArea> UnitScroll;

private:
    // Removes the party entry of that hero table id (its list icons lose the mark).
    void takeOut(int32_t tableId);
    void destroyIcon(Unit_IconObj* icon);
};

void RegisterColosseumOfBloodPartySetLayout();
