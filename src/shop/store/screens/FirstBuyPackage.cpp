/*
 * Shows the first-purchase reward screen: a posed hero model with its name and stars beside a row
 * of icons for the rewards, and a button that leads to the cash shop. The layout registered at the
 * bottom builds the object tree, and the first BringIn finds its parts by name and fills them from
 * EventManager's reward list. The model arrives separately through a load callback, which starts
 * the timed pose. Leaving by backPopUp runs the clean-up and sets a flag that turns away a model
 * arriving later. The hero's asset name ties these steps together: it is set before the load,
 * compared in the callback and cleared when the asset is given back.
 */
#include "shop/store/screens/FirstBuyPackage.h"

#include <algorithm>
#include <climits>

#include "app/AssetManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/units/UnitManager.h"
#include "data/rows/GetItemData.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Animation.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "events/events/EventManager.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "screens/heroes/StarDisplays.h"
#include "shop/store/screens/LevelPackageUI.h"
#include "shop/store/screens/CashShopScreen.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// Plays one Victory some time after the model appears, then returns to Idle. The screen can close
// or the model can go during either wait, so the reference and the animation are fetched again
// after each one, and the routine ends quietly if either is missing.
eng::Routine PoseRoutine(eng::Ref<FirstBuyPackage> self) {
    co_await eng::WaitSeconds(FirstBuyPackage::kVictoryWait);
    FirstBuyPackage* s = self.get();
    eng::Animation* ani = s ? s->unitAnimation() : nullptr;
    if (!ani) co_return;
    // The component as a whole is set to loop, so Victory needs its own Once mode. A looping clip
    // would never finish, and the queued Idle starts only when the clip before it ends.
    if (eng::AnimationState* victory = ani->state("Victory")) victory->wrapMode = eng::WrapMode::Once;
    ani->CrossFade("Victory");
    co_await eng::WaitSeconds(FirstBuyPackage::kIdleWait);
    s = self.get();
    ani = s ? s->unitAnimation() : nullptr;
    if (!ani) co_return;
    ani->PlayQueued("Idle");
}

}  // namespace

// The base call runs on each showing, but parts, button handlers and content are set up once.
// Without the m_bInit guard a second showing would bind the buttons again and add a second set of
// reward icons.
void FirstBuyPackage::BringIn() {
    UIBase::BringIn();
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* r = object();
    m_TitleText = ui::Part<tk::TextMesh>(r, "m_TitleText");
    m_InfoText = ui::Part<tk::TextMesh>(r, "m_InfoText");
    m_UnitName = ui::Part<tk::TextMesh>(r, "m_UnitName");
    m_UnitNameShadow = ui::Part<tk::TextMesh>(r, "m_UnitNameShadow");
    m_JobIcon = ui::Part(r, "m_JobIcon");
    m_UnitTr = ui::Part(r, "m_UnitTr");
    m_ItemTr = ui::Part(r, "m_ItemTr");
    m_StarEffTr = ui::Part(r, "m_StarEffTr");
    m_BackBtn = ui::Part<tk::TouchItem>(r, "m_BackBtn");
    m_BuyBtn = ui::Part<tk::TouchItem>(r, "m_BuyBtn");
    // 1
    if (tk::TouchItem* back = m_BackBtn.get()) back->AddClick([] { UIManager::instance().TouchBackUIBtn(); });
    ui::Bind(m_BuyBtn, this, &FirstBuyPackage::TouchBuyBtn);
    init();
}

// Fills the texts, picks the hero to display, asks for its model and lays out the reward icons. An
// empty reward list leaves the texts alone on the screen, with no hero and no icons.
void FirstBuyPackage::init() {
    // 2
    ui::SetLabel(m_TitleText, TextData::EventUIText.get(40));
    ui::SetLabel(m_InfoText, TextData::EventUIText.get(41));
    const std::vector<GetItemData> rewards = EventManager::instance().get_FirstBuyPackageRewardList();
    // The first Mon reward becomes the displayed hero, and its count is read as the star number.
    // Later Mon rewards still get an icon below but no model. With no Mon reward the id keeps its
    // earlier value.
    for (const GetItemData& reward : rewards)
        if (reward.itemIconType() == MoneyType::Mon) {
            m_nUnitID = reward.itemID();
            // The count is 64-bit and the star field 32-bit, so it is clamped before the cast:
            // 3,000,000,000 becomes 2,147,483,647 and -1 becomes 0 instead of wrapping.
            m_nStar = int32_t(std::clamp<int64_t>(reward.itemCount(), 0, INT32_MAX));
            break;
        }
    // An id of 0 means no hero and is silent, while an id without a table row is logged. In both
    // cases the name labels are hidden and no load is asked for.
    m_UnitTable = m_nUnitID ? TableDataManager::instance().get_UnitTable(m_nUnitID) : nullptr;
    if (m_nUnitID && !m_UnitTable) platform::Log::Warning("FirstBuyPackage: no hero row " + std::to_string(m_nUnitID) + "; no model");
    ui::Show(m_UnitName, m_UnitTable != nullptr);
    ui::Show(m_UnitNameShadow, m_UnitTable != nullptr);
    if (m_UnitTable) {
        // 2.1
        ui::SetLabel(m_UnitName, m_UnitTable->name);
        ui::SetLabel(m_UnitNameShadow, m_UnitTable->name);
        // 2.2
        if (!m_pUnitStarEff && m_StarEffTr)
            if (eng::Object* eff = EffectManager::instance().addUIOneShotEffect("UI_StarTrans1", m_StarEffTr.get(), {0.f, 0.f, 0.f}))
                m_pUnitStarEff = eff->GetComponent<UnitStarEffUI>();
        if (UnitStarEffUI* stars = m_pUnitStarEff.get()) stars->SetStar(m_nStar);
        // 2.3
        m_UnitAssetName = std::to_string(m_UnitTable->assetID);
        // The name must be stored before this call, because UnitLoadComDel drops an answer whose
        // name differs from m_UnitAssetName.
        AssetManager::instance().LoadUnit(m_UnitAssetName, ui::Reply(this, &FirstBuyPackage::UnitLoadComDel));
    }
    // 3
    const float g = m_fListGap, n = float(rewards.size());
    UIManager& ui = UIManager::instance();
    for (size_t i = 0; i < rewards.size(); ++i) {
        const GetItemData& reward = rewards[i];
        // Centres the row on m_ItemTr. With three rewards the x positions are -g, 0 and g; with
        // two they are -g/2 and g/2. The index counts rewards, not icons made, so a failed icon
        // leaves its place empty and the others stay put.
        const eng::Vector3 at{g / 2.f - g * n / 2.f + g * float(i), 0.f, -0.1f};
        if (reward.itemIconType() == MoneyType::Mon) {
            Unit_IconObj* icon = ui.MakeUnitIconObj(m_ItemTr.get(), at);
            if (!icon) continue;
            // For a hero reward the count is the evolution passed to UnitData, not a quantity.
            const auto evolution = int32_t(std::clamp<int64_t>(reward.itemCount(), 0, INT32_MAX));
            icon->set_GetPopUpUnit(UnitData(reward.itemID(), 1, evolution, true));
            icon->transform().setLocalScale({kHeroIconScale, kHeroIconScale, 1.f});
            m_UnitIconList.emplace_back(icon);
            // Each icon is kept twice: in a list of its own type, which Release needs to call the
            // icon's Release, and here as a plain object, so both kinds stand together in reward
            // order.
            m_RewardIcons.emplace_back(icon->object());
        } else {
            Item_IconObj* icon = ui.MakeItemIconObj(m_ItemTr.get(), at);
            if (!icon) continue;
            icon->set_IconData(ItemIconData(reward.itemIconType(), reward.itemID(),
                                            int32_t(std::clamp<int64_t>(reward.itemCount(), 0, INT32_MAX))));
            icon->transform().setLocalScale(eng::Vector3::one());
            m_ItemIconList.emplace_back(icon);
            m_RewardIcons.emplace_back(icon->object());
        }
    }
}

// Answers the load asked for in init. An answer is also ignored when its name is not the current
// one or a model already stands, so there is never a second model.
void FirstBuyPackage::UnitLoadComDel(const std::string& assetName) {
    // A model that comes after the screen left is not shown: its asset went back on leaving.
    if (m_bLeft || assetName != m_UnitAssetName || m_UnitObj) return;
    eng::Object* unit = UnitManager::instance().make_GUIUnit(assetName, {0.f, 0.f, 0.f}, {0.f, 180.f, 0.f},
                                                             m_UnitTr ? &m_UnitTr->transform() : nullptr, "GUI", false);
    if (!unit) return;
    m_UnitObj = unit;
    // Replaces whatever local rotation the creation left, so the model ends up facing the way its
    // parent m_UnitTr does.
    unit->transform().setLocalRotation(eng::Quaternion::identity());
    unit->transform().setLocalScale({kModelScale, kModelScale, kModelScale});
    eng::Animation* ani = unit->GetComponentInChildren<eng::Animation>();
    m_UnitAni = ani;
    // A model without an animation stays on screen unposed, and the routine is not started.
    if (!ani) return;
    ani->wrapMode = eng::WrapMode::Loop;
    ani->Play("Idle");
    Pose();
}

void FirstBuyPackage::Pose() { StartRoutine(PoseRoutine(eng::Ref<FirstBuyPackage>(this))); }

// The open UI is released before the cash shop is added, so the shop is not part of what gets
// released. After release_UI only the manager is used, no member of this screen.
void FirstBuyPackage::TouchBuyBtn() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.addUIMenu(UI_InfoType::CashShopUI);
}

void FirstBuyPackage::backPopUp() {
    UIBase::backPopUp();
    Release();
}

// Gives back what init and the load callback took. A repeated call does no harm: the asset name,
// the model reference and the lists are emptied here, so nothing is returned or destroyed twice.
void FirstBuyPackage::Release() {
    // Set before anything is given back, so a load answering from here on builds no model from a
    // released asset.
    m_bLeft = true;
    // The name is set when the load is requested, not when it answers, so the asset is given back
    // even if the model never appeared.
    if (!m_UnitAssetName.empty()) {
        AssetManager::instance().ReleaseAsset(m_UnitAssetName);
        m_UnitAssetName.clear();
    }
    if (eng::Object* unit = m_UnitObj.get()) eng::Object::Destroy(unit);
    m_UnitObj = nullptr;
    m_UnitAni = nullptr;
    for (const eng::Ref<Item_IconObj>& icon : m_ItemIconList)
        if (Item_IconObj* i = icon.get()) i->Release();
    for (const eng::Ref<Unit_IconObj>& icon : m_UnitIconList)
        if (Unit_IconObj* i = icon.get()) i->Release();
    m_ItemIconList.clear();
    m_UnitIconList.clear();
    m_RewardIcons.clear();
}

// ================================================================ layout

namespace {

using storelayout::CentredLabel;

// Builds the screen's tree in code. The node names are the keys BringIn looks up, so renaming a
// node here means changing its lookup there too.
void RegisterFirstBuyLayout() {
    using tk::Layouts;
    Layouts::Register(UIManager::LayoutPath(FirstBuyPackage::kInfoType), [] {
        eng::Object* root = eng::Object::Create("FirstBuyPackage");
        root->transform().setLocalPosition({0.f, 0.f, packagelayout::kFrontZ});
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -20.f, -2.f}, 1040, 600);
        Layouts::Button(root, "m_BackBtn", {-450.f, 190.f, -3.f}, 80.f, 60.f, "Common_Back");
        CentredLabel(root, "m_TitleText", {0.f, 200.f, -3.f}, 600);
        CentredLabel(root, "m_InfoText", {160.f, 120.f, -3.f}, 560);
        Layouts::SpriteNode(root, "m_JobIcon", "Common_JobIcon", {-370.f, 120.f, -3.f}, 50, 50);
        // The shadow is the same label moved 2 right and 2 down, at depth -2.9 against the name's
        // -3, which keeps it between the name and the back panel at -2.
        CentredLabel(root, "m_UnitNameShadow", {-248.f, 118.f, -2.9f}, 240);
        CentredLabel(root, "m_UnitName", {-250.f, 120.f, -3.f}, 240);
        Layouts::Node(root, "m_StarEffTr", {-250.f, 80.f, -3.f});
        Layouts::Node(root, "m_UnitTr", {-250.f, -220.f, -50.f});
        Layouts::Node(root, "m_ItemTr", {160.f, 10.f, -3.f});
        Layouts::Button(root, "m_BuyBtn", {160.f, -170.f, -3.f}, 240.f, 64.f, "CommonButton_18");
        // The component goes on after all the child nodes have been created, so the tree is
        // complete by the time it exists.
        root->AddComponent<FirstBuyPackage>();
        return root;
    });
}

// The constant exists for its initialiser, which hands the layout function over during static
// initialisation, without an explicit call from elsewhere.
const bool kLayoutsAdded = AddScreenLayouts("shop/FirstBuyPackage", &RegisterFirstBuyLayout);

}  // namespace
