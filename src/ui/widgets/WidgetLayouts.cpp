/*
 * Builds the default object trees of the shared icons and tooltips in code. Each Build function
 * creates a root, hangs named parts under it at fixed places, and adds the widget component after
 * them. Register hands these functions to the layout registry by path, and WidgetLayouts::Make
 * calls it before instantiating one. Most part names are constants of the widget classes, so a
 * builder and its widget agree on them. The z values space the layers, with backs at positive
 * values and marks and touch areas at negative ones.
 */
#include "ui/widgets/WidgetLayouts.h"

#include <string>

#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/widgets/ItemInfoObj.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/User_IconObj.h"

namespace {

using tk::Layouts;
using V = eng::Vector3;

eng::Object* Sliced(eng::Object* parent, const std::string& name, const std::string& sprite, V pos, int w, int h) {
    eng::Object* o = Layouts::Node(parent, name, pos);
    auto* s = o->AddComponent<tk::SlicedSprite>();
    s->setSpriteName(sprite);
    s->SetDimensions(w, h);
    return o;
}

// A count or level that sits in a corner of its icon, its ink kept inside the icon's frame.
eng::Object* Cornered(eng::Object* o, tk::TextAnchor anchor, tk::TextAlignment alignment) {
    // The object must already carry a TextMesh, so this wraps a label call. The anchor picks the
    // point of the text that rests on the node: with LowerRight at (23, -23) a longer count grows
    // left and up while its right edge stays at x = 23.
    auto* mesh = o->GetComponent<tk::TextMesh>();
    mesh->setAnchor(anchor);
    mesh->setAlignment(alignment);
    return o;
}

// Gives back its argument so a creation call can be wrapped in place. The part stays in the tree,
// merely inactive, for its widget to switch on.
eng::Object* Hidden(eng::Object* o) {
    o->SetActive(false);
    return o;
}

eng::Object* BuildItemIcon() {
    eng::Object* root = eng::Object::Create("Item_IconObj");
    // The parts are layered by z: the back at 2, the border at 1, the picture at 0, the type marks
    // at -0.1, two overlay pictures at -0.5, and corner marks and texts from -1 on. A new part
    // needs a z that fits this order.
    Sliced(root, Item_IconObj::kBorderBack, "Item_5_back", {0, 0, 2}, 90, 90);
    Sliced(root, Item_IconObj::kBorder, "Item_5", {0, 0, 1}, 90, 90);
    Hidden(Layouts::SpriteNode(root, Item_IconObj::kIcon, "", {0, 0, 0}, 64, 64));
    Hidden(Layouts::SpriteNode(root, Item_IconObj::kItemIconSprite, "CommonIcon_65", {0, 0, -0.5f}, 64, 64));
    Hidden(Layouts::SpriteNode(root, Item_IconObj::kEternityStone, "Challenge_9", {0, 0, -0.5f}, 64, 64));
    Hidden(Layouts::SpriteNode(root, Item_IconObj::kBossMark, "CommonIcon_Boss", {-30, 30, -1}, 30, 30));
    Hidden(Layouts::SpriteNode(root, Item_IconObj::kUnitPiece, "CommonIcon_UnitPiece", {30, 30, -1}, 24, 24));
    Hidden(Layouts::SpriteNode(root, Item_IconObj::kEquipPiece, "CommonIcon_EquipPiece", {30, 30, -1}, 24, 24));
    eng::Object* have = Hidden(Cornered(Layouts::Label(root, Item_IconObj::kHave, {23, -23, -2}), tk::TextAnchor::LowerRight,
                                        tk::TextAlignment::Right));
    // A long count (a reward of millions) shrinks to stay on the icon, from its right corner to the
    // picture's left edge; a shorter one grows back.
    if (tk::TextMesh* mesh = have->GetComponent<tk::TextMesh>()) {
        auto* fit = have->AddComponent<TextReSize>();
        // The anchor is at x = 23 and the 64-wide picture's left edge at -32, and 23 + 32 = 55.
        // Moving the label or resizing the picture changes this limit.
        fit->m_nMaxWidth = 55;
        fit->m_nFontSize = mesh->font().EffectiveSize(mesh->fontSize());
    }
    // Low on the icon, its grown text still inside the frame.
    Hidden(Layouts::Label(root, Item_IconObj::kTableIdxText, {0, -25, -2}));
    // Under the icon, centred on it and wrapped to about its width, so neighbours' names stay apart.
    Cornered(WrappingLabel(root, Item_IconObj::kItemName, {0, -55, -2}, 90), tk::TextAnchor::UpperCenter, tk::TextAlignment::Center);
    Hidden(Layouts::SpriteNode(root, Item_IconObj::kMonType, "Tribe_1", {25, 0, -0.1f}, 24, 24));
    Hidden(Layouts::SpriteNode(root, Item_IconObj::kJobType, "JobType_0", {-25, 0, -0.1f}, 24, 24));
    // The touch area covers the whole 90 by 90 frame. Its z of -3 puts it between the marks at -1
    // and -2 and the selection frame and forge controls at -4.
    Layouts::Button(root, Item_IconObj::kCollider, {0, 0, -3}, 90, 90);
    eng::Object* plate = Hidden(Layouts::Node(root, Item_IconObj::kGachaNameObj, {0, -58, -2}));
    WrappingLabel(plate, "GachaName", {}, 84, true);
    Sliced(plate, "GachaNameBack", "CommonBG_Name", {0, 0, 0.5f}, 90, 24);
    Hidden(Layouts::SpriteNode(root, Item_IconObj::kReward, "CommonIcon_Reward", {-30, 30, -2}, 30, 30));
    eng::Object* alchemy = Hidden(Layouts::Node(root, Item_IconObj::kAlchemyInfo, {0, 0, -1}));
    for (int i = 0; i < Item_IconObj::kOptionSlots; ++i) {
        // Slots run downwards 40 apart: slot 0 at y = 20, slot 1 at -20. The icon and value of a
        // slot carry its index in their names and share this y.
        const float y = 20.f - 40.f * float(i);
        Layouts::SpriteNode(alchemy, "OptionIcon" + std::to_string(i), "", {-20, y, 0}, 24, 24);
        FittingLabel(alchemy, "OptionValue" + std::to_string(i), {10, y, 0}, 50);
    }
    Hidden(Layouts::SpriteNode(root, Item_IconObj::kSelect, "CommonIcon_Select", {0, 0, -4}, 96, 96));
    Hidden(Layouts::SpriteNode(root, Item_IconObj::kUpDn, "CommonIcon_42", {30, -30, -2}, 20, 20));
    Hidden(Layouts::SpriteNode(root, Item_IconObj::kFixedTribe, "Tribe_1", {-30, 30, -2}, 24, 24));
    eng::Object* forge = Hidden(Layouts::Node(root, Item_IconObj::kForgeOption, {0, -30, -4}));
    // Positions add up through the parent: (0, -30, -4) and (35, 35, -1) put the button at (35, 5,
    // -5) in the icon, nearer than the icon's own touch area at -3, which it overlaps.
    Layouts::Button(forge, "MinusBtn", {35, 35, -1}, 30, 30, "CommonIcon_Minus");
    Layouts::Label(forge, "SelectCount", {});
    // The component goes on once the parts exist, so a lookup by path made as it is added can find
    // them. The other builders keep the same order.
    root->AddComponent<Item_IconObj>();
    return root;
}

eng::Object* BuildUnitIcon() {
    eng::Object* root = eng::Object::Create("Unit_IconObj");
    Layouts::SpriteNode(root, Unit_IconObj::kUnitIcon, "", {0, 0, 0}, 80, 80);
    // Here the border lies in front of the picture, at -1 against 0, while the item icon has its
    // border behind. The 80-wide picture leaves 5 units of the 90-wide border free on each side.
    Sliced(root, Unit_IconObj::kBorder, "Hero_thumbnail_13", {0, 0, -1}, 90, 90);
    Cornered(Layouts::Label(root, Unit_IconObj::kLevel, {-37, -37, -2}), tk::TextAnchor::LowerLeft, tk::TextAlignment::Left);
    // Both masks lie at z -3, in front of the picture, border and level, while the marks at -4
    // stay in front of the masks.
    Hidden(Layouts::SpriteNode(root, Unit_IconObj::kMask, "CommonBG_Mask", {0, 0, -3}, 90, 90));
    Hidden(Layouts::SpriteNode(root, Unit_IconObj::kMask2, "CommonBG_Mask2", {0, 0, -3}, 90, 90));
    Hidden(WrappingLabel(root, Unit_IconObj::kUnitName, {0, -60, -2}, 90));
    Layouts::Button(root, Unit_IconObj::kCollider, {0, 0, -5}, 90, 90);
    eng::Object* badge = Layouts::Node(root, Unit_IconObj::kGuildTeamType, {0, 35, -4});
    // The component sits on the outer node, which stays active, and just the inner Badge is
    // hidden. BuildGuildTeamType repeats this subtree with the same literal names, so a change to
    // one belongs in the other too.
    eng::Object* badgeObj = Hidden(Layouts::Node(badge, "Badge"));
    Layouts::SpriteNode(badgeObj, "CheckIcon", "CommonIcon_28", {-20, 0, 0}, 20, 20);
    Sliced(badgeObj, "BackImg", "CommonButton_18", {0, 0, 0.5f}, 70, 24);
    Layouts::SpriteNode(badgeObj, "TypeTextImg", "ButtonText_R1", {10, 0, 0}, 40, 20);
    badge->AddComponent<GuildTeamTypeIcon>();
    Hidden(Layouts::SpriteNode(root, Unit_IconObj::kKill, "CommonIcon_Kill", {0, 0, -4}, 60, 60));
    Hidden(Layouts::Node(root, Unit_IconObj::kRebirthCom, {30, 30, -4}));
    Hidden(Layouts::SpriteNode(root, Unit_IconObj::kUpDown, "CommonIcon_22", {35, 0, -4}, 20, 20));
    Hidden(Layouts::SpriteNode(root, Unit_IconObj::kAtkType, "CommonIcon_121", {-35, 35, -4}, 24, 24));
    Hidden(Layouts::SpriteNode(root, Unit_IconObj::kTribe, "Tribe_1", {35, 35, -4}, 24, 24));
    eng::Object* transcend = Hidden(Layouts::Node(root, Unit_IconObj::kTranscend, {37, -37, -4}));
    Cornered(Layouts::Label(transcend, "Text"), tk::TextAnchor::LowerRight, tk::TextAlignment::Right);
    root->AddComponent<Unit_IconObj>();
    return root;
}

eng::Object* BuildUserIcon() {
    eng::Object* root = eng::Object::Create("User_IconObj");
    Layouts::Button(root, User_IconObj::kCollider, {0, 0, -3}, 90, 90);
    Layouts::SpriteNode(root, User_IconObj::kUserIcon, "", {0, 0, 0}, 80, 80);
    Layouts::SpriteNode(root, User_IconObj::kBorder, "Lobby_13", {0, 0, -1}, 90, 90);
    Hidden(Layouts::SpriteNode(root, User_IconObj::kSpecial, "", {0, 0, 0}, 80, 80));
    root->AddComponent<User_IconObj>();
    return root;
}

eng::Object* BuildSkillIcon() {
    eng::Object* root = eng::Object::Create("Unit_SkillIconObj");
    Hidden(Layouts::SpriteNode(root, Unit_SkillIconObj::kSkillIcon, "", {0, 0, 0}, 64, 64));
    Layouts::Button(root, Unit_SkillIconObj::kBtnTitle, {0, 0, -1}, 70, 70);
    // The title button reaches 35 from the centre and this one starts at 25, so they overlap by 10
    // units; the lower z, -2 against -1, keeps this one in front.
    Layouts::Button(root, Unit_SkillIconObj::kBtnInfo, {40, -40, -2}, 30, 30, "CommonIcon_Info");
    root->AddComponent<Unit_SkillIconObj>();
    return root;
}

eng::Object* BuildFreeCompanyMon() {
    eng::Object* root = eng::Object::Create("FreeCompanyMonIcon");
    Layouts::SpriteNode(root, FreeCompanyMonIcon::kGradeBack, "Grade_1", {0, 0, 1}, 100, 100);
    // An empty holder at the origin. A Unit_IconObj placed in it reaches to z -5 with its touch
    // area, so the boss mark's -6 stays in front.
    Layouts::Node(root, FreeCompanyMonIcon::kUnitIconTr);
    Hidden(Layouts::SpriteNode(root, FreeCompanyMonIcon::kBossMark, "CommonIcon_Boss", {-35, 35, -6}, 30, 30));
    root->AddComponent<FreeCompanyMonIcon>();
    return root;
}

eng::Object* BuildGuildTeamType() {
    eng::Object* root = eng::Object::Create("GuildTeamTypeIcon");
    eng::Object* badge = Hidden(Layouts::Node(root, "Badge"));
    Layouts::SpriteNode(badge, "CheckIcon", "CommonIcon_28", {-20, 0, 0}, 20, 20);
    Sliced(badge, "BackImg", "CommonButton_18", {0, 0, 0.5f}, 70, 24);
    Layouts::SpriteNode(badge, "TypeTextImg", "ButtonText_R1", {10, 0, 0}, 40, 20);
    root->AddComponent<GuildTeamTypeIcon>();
    return root;
}

eng::Object* BuildUserPoint() {
    eng::Object* root = eng::Object::Create("UserPointObj");
    Layouts::SpriteNode(root, UserPointObj::kIcon, "CommonIcon_12", {-40, 0, 0}, 32, 32);
    Layouts::Label(root, UserPointObj::kCount, {0, 0, 0}, "0");
    root->AddComponent<UserPointObj>();
    return root;
}

// Makes the same row as BuildAlchemyOptionLine, but as a named child of a popup instead of a root.
// The parts and offsets are written out in both, so the two rows match only while both are edited
// together.
void AddOptionLine(eng::Object* parent, const std::string& name, V pos) {
    eng::Object* line = Layouts::Node(parent, name, pos);
    WrappingLabel(line, AlchemyOptionInfo::kName, {-60, 0, 0}, 160);
    Layouts::SpriteNode(line, AlchemyOptionInfo::kIcon, "Alchemy_option_1", {-90, 0, 0}, 24, 24);
    FittingLabel(line, AlchemyOptionInfo::kValue, {90, 0, 0}, 60);
    line->AddComponent<AlchemyOptionInfo>();
}

eng::Object* BuildAlchemyOptionLine() {
    eng::Object* root = eng::Object::Create("AlchemyOptionInfo");
    WrappingLabel(root, AlchemyOptionInfo::kName, {-60, 0, 0}, 160);
    Layouts::SpriteNode(root, AlchemyOptionInfo::kIcon, "Alchemy_option_1", {-90, 0, 0}, 24, 24);
    FittingLabel(root, AlchemyOptionInfo::kValue, {90, 0, 0}, 60);
    root->AddComponent<AlchemyOptionInfo>();
    return root;
}

eng::Object* BuildAlchemyOptionPopup() {
    eng::Object* root = eng::Object::Create("AlchemyOptionPopupInfo");
    Sliced(root, AlchemyOptionPopupInfo::kBack, "CommonBG_Tooltip", {0, 0, 1}, 220, 50);
    WrappingLabel(root, AlchemyOptionPopupInfo::kText, {}, 200);
    root->AddComponent<AlchemyOptionPopupInfo>();
    return root;
}

eng::Object* BuildAlchemyPopup() {
    eng::Object* root = eng::Object::Create("AlchemyPopupInfo");
    Sliced(root, AlchemyPopupInfo::kBack, "CommonBG_Tooltip", {0, 0, 1}, 300, 110);
    // Rows stand 40 apart from y = 20, so row 0 is at 20 and row 1 at -20. The 110-high back spans
    // 55 to -55; a third row would land at -60, below it.
    for (int i = 0; i < AlchemyPopupInfo::kLines; ++i) AddOptionLine(root, "OptionLine" + std::to_string(i), {0, 20.f - 40.f * float(i), 0});
    root->AddComponent<AlchemyPopupInfo>();
    return root;
}

eng::Object* BuildItemInfo() {
    eng::Object* root = eng::Object::Create("InfoObj");
    Sliced(root, InfoObj::kBack, "CommonBG_Tooltip", {0, 0, 1}, 320, 80);
    Layouts::Node(root, InfoObj::kIconTr, {-110, -40, 0});
    FittingLabel(root, InfoObj::kName, {-50, -20, 0}, 200);
    Layouts::Label(root, InfoObj::kLimitLevel, {-50, -45, 0});
    Layouts::Label(root, InfoObj::kHaveNum, {-50, -45, 0});
    Layouts::SpriteNode(root, InfoObj::kGoldIcon, "CommonIcon_12", {0, 0, 0}, 24, 24);
    Layouts::Label(root, InfoObj::kSellPrice, {140, -20, 0});
    eng::Object* box = Sliced(root, InfoObj::kOptionBack, "CommonBG_Box", {0, -100, 0.5f}, 300, 38);
    for (int i = 0; i < InfoObj::kLines; ++i) WrappingLabel(box, "ItemInfoText" + std::to_string(i), {-140, -25.f * float(i), 0}, 280);
    root->AddComponent<InfoObj>();
    return root;
}

eng::Object* BuildGetItemInfo() {
    eng::Object* root = eng::Object::Create("GetItemInfoObj");
    Sliced(root, GetItemInfoObj::kBack, "CommonBG_Notice", {0, 0, 1}, 400, 170);
    WrappingLabel(root, GetItemInfoObj::kInfoText, {0, 60, 0}, 380);
    Layouts::Node(root, GetItemInfoObj::kIconTr, {0, 0, -1});
    root->AddComponent<GetItemInfoObj>();
    return root;
}

}  // namespace

namespace WidgetLayouts {

// Make calls this every time, so it has to be repeatable. The functions themselves are passed, and
// no tree is built here. A new widget needs its path in the header and a line here.
void Register() {
    Layouts::RegisterDefault(std::string(ItemIcon), BuildItemIcon);
    Layouts::RegisterDefault(std::string(UnitIcon), BuildUnitIcon);
    Layouts::RegisterDefault(std::string(UserIcon), BuildUserIcon);
    Layouts::RegisterDefault(std::string(SkillIcon), BuildSkillIcon);
    Layouts::RegisterDefault(std::string(FreeCompanyMon), BuildFreeCompanyMon);
    Layouts::RegisterDefault(std::string(GuildTeamType), BuildGuildTeamType);
    Layouts::RegisterDefault(std::string(UserPoint), BuildUserPoint);
    Layouts::RegisterDefault(std::string(AlchemyOptionLine), BuildAlchemyOptionLine);
    Layouts::RegisterDefault(std::string(AlchemyOptionPopup), BuildAlchemyOptionPopup);
    Layouts::RegisterDefault(std::string(AlchemyPopup), BuildAlchemyPopup);
    Layouts::RegisterDefault(std::string(ItemInfo), BuildItemInfo);
    Layouts::RegisterDefault(std::string(GetItemInfo), BuildGetItemInfo);
}

}  // namespace WidgetLayouts
