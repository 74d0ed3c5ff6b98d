/*
 * Reads the opener's hero entry, fills the popup with name, stars and guide line, and asks
 * AssetManager for the model. When the load answers, UnitLoadComDel builds the model and starts
 * the timed pose. The mask and the board reply both end in OutEvent, which closes the popup once.
 * m_UnitAssetName ties the steps together: it identifies the awaited load and marks an asset that
 * still has to be released.
 */
#include "shop/gacha/screens/GetUnitPopUp.h"

#include <nlohmann/json.hpp>
#include <any>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/AssetManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/units/UnitManager.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Animation.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "screens/heroes/StarDisplays.h"
#include "screens/heroes/UnitBoardMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

bool TutorialRuns() {
    // With no live tutorial manager the tutorial counts as not running.
    TutoManager* t = TutoManager::live();
    return t && t->IsPlay();
}

// A number of the list as the popup reads it: 64-bit values are taken as their low 32 bits.
std::optional<int32_t> Number(const JsonValue& v) {
    // For example 4294967299, which is 2^32 + 3, reads as 3, while -1 stays -1. Fractions, strings
    // and booleans give no number.
    if (v.is_number_integer()) return int32_t(uint32_t(uint64_t(v.get<int64_t>())));
    if (v.is_number_unsigned()) return int32_t(uint32_t(v.get<uint64_t>()));
    return std::nullopt;
}

eng::Routine PoseRoutine(eng::Ref<GetUnitPopUp> self) {
    co_await eng::WaitSeconds(GetUnitPopUp::kPoseWait);
    // The popup or its model may have gone during the wait, so the Ref is read again after each
    // one and the routine ends quietly if anything is missing.
    GetUnitPopUp* p = self.get();
    if (!p || !p->m_UnitObj || !p->m_UnitAni) co_return;
    // UnitLoadComDel set the animation to Loop. Victory alone is switched to Once, so that it
    // plays through a single time and the Idle queued below can follow.
    if (eng::AnimationState* victory = p->m_UnitAni->state("Victory")) victory->wrapMode = eng::WrapMode::Once;
    p->m_UnitAni->CrossFade("Victory");
    // The effect appears 0.35 seconds into Victory, about 0.85 seconds after Pose was called.
    co_await eng::WaitSeconds(GetUnitPopUp::kEffectWait);
    p = self.get();
    if (!p || !p->m_UnitObj || !p->m_UnitAni) co_return;
    EffectManager::instance().addUIOneShotEffect("promotion_GetUnit", p->m_UnitTr.get(), {0.f, 0.f, 0.f});
    p->m_UnitAni->PlayQueued("Idle");
}

}  // namespace

std::optional<GetUnitPopUp::Entry> GetUnitPopUp::ReadEntry(const std::any& object) {
    std::vector<int32_t> numbers;
    // The pointer form of any_cast gives null for another type instead of throwing, so the three
    // accepted holders can be tried in turn. An empty object falls through to the length check.
    if (const auto* list = std::any_cast<JsonValue>(&object)) {
        if (list->is_array())
            for (const JsonValue& v : *list) {
                const std::optional<int32_t> n = Number(v);
                // Reading stops at the first element that is no number, so later values cannot
                // slide into the wrong field: [101, 5, "x", 2] yields two numbers and is refused.
                if (!n) break;
                numbers.push_back(*n);
            }
    } else if (const auto* ints = std::any_cast<std::vector<int32_t>>(&object)) {
        numbers = *ints;
    } else if (const auto* longs = std::any_cast<std::vector<int64_t>>(&object)) {
        // Narrowed to the low 32 bits in the same way as Number does for JSON.
        for (int64_t v : *longs) numbers.push_back(int32_t(uint32_t(uint64_t(v))));
    }
    // Numbers after the third are ignored.
    if (numbers.size() < 3) {
        platform::Log::Warning("GetUnitPopUp: the hero needs [table id, stars, count]; got " + std::to_string(numbers.size()) +
                               " numbers");
        return std::nullopt;
    }
    return Entry{numbers[0], numbers[1], numbers[2]};
}

void GetUnitPopUp::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* r = object();
    m_UnitTr = ui::Part(r, "m_UnitTr");
    m_uiStarEffTrans = ui::Part(r, "m_uiStarEffTrans");
    m_GuideText = ui::Part<tk::TextMesh>(r, "m_GuideText");
    m_unitName = ui::Part<tk::TextMesh>(r, "m_unitName");
    m_Mask = ui::Part<tk::TouchItem>(r, "m_Mask");
    m_boardBtn = ui::Part<tk::TouchItem>(r, "m_boardBtn");
    BringIn();
    // The mask closes whatever the popup was given: one it cannot fill must not stay for good.
    ui::Bind(m_Mask, this, &GetUnitPopUp::OutEvent);
    ui::Show(m_GuideText, false);
    ui::Show(m_boardBtn, false);
    // Without a usable entry the popup stays empty, but the mask is already bound and can close
    // it.
    if (!m_pPopupData || !m_pPopupData->popupObj().has_value()) return;
    const std::optional<Entry> entry = ReadEntry(m_pPopupData->popupObj());
    if (!entry) return;
    m_nTableID = entry->tableId;
    ui::Bind(m_boardBtn, this, &GetUnitPopUp::TouchUnitBoard);
    // A count of 0 means there is nothing to tell, and the guide line stays hidden.
    ui::Show(m_GuideText, entry->count != 0);
    if (entry->count != 0) ui::SetLabel(m_GuideText, CsFormat(TextData::GachaUIText.get(6), {entry->stars, entry->count}));
    const UnitTableData* row = TableDataManager::instance().get_UnitTable(m_nTableID);
    // A hero missing from the table gets neither name nor model; its stars and the board button
    // are still set up.
    if (row) {
        ui::SetLabel(m_unitName, row->name);
        // Set before the load is requested, because UnitLoadComDel ignores an answer whose name
        // differs from this one.
        m_UnitAssetName = std::to_string(row->assetID);
        AssetManager::instance().LoadUnit(m_UnitAssetName, ui::Reply(this, &GetUnitPopUp::UnitLoadComDel));
    }
    // A star effect that already exists is kept and just given the new star count.
    if (!m_pUnitStarEff && m_uiStarEffTrans)
        if (eng::Object* eff = EffectManager::instance().addUIOneShotEffect("UI_StarTrans1", m_uiStarEffTrans.get(), {0.f, 0.f, 0.f}))
            m_pUnitStarEff = eff->GetComponent<UnitStarEffUI>();
    if (m_pUnitStarEff) m_pUnitStarEff->SetStar(entry->stars);
    ui::Show(m_boardBtn, !TutorialRuns());
}

void GetUnitPopUp::UnitLoadComDel(const std::string& assetName) {
    // Ignores an answer that comes after closing, one for another asset, and a repeat once the
    // model stands.
    if (m_bClosed || assetName != m_UnitAssetName || m_UnitObj) return;
    m_UnitObj = UnitManager::instance().make_GUIUnit(assetName, {0.f, 0.f, 0.f}, {0.f, 180.f, 0.f},
                                                     m_UnitTr ? &m_UnitTr->transform() : nullptr, "GUI", false);
    if (!m_UnitObj) return;
    m_UnitObj->transform().setLocalScale({kModelScale, kModelScale, kModelScale});
    m_UnitAni = m_UnitObj->GetComponentInChildren<eng::Animation>();
    // A model without an Animation is still shown, just without the pose.
    if (!m_UnitAni) return;
    m_UnitAni->wrapMode = eng::WrapMode::Loop;
    m_UnitAni->Play("Idle");
    Pose();
}

void GetUnitPopUp::Pose() { StartRoutine(PoseRoutine(eng::Ref<GetUnitPopUp>(this))); }

void GetUnitPopUp::ReleaseModel() {
    // The name doubles as the mark of an unreleased asset. Clearing it makes a second call do
    // nothing, which matters because OutEvent and OnDestroy both come here.
    if (m_UnitAssetName.empty()) return;
    AssetManager::instance().ReleaseAsset(m_UnitAssetName);
    m_UnitAssetName.clear();
}

void GetUnitPopUp::OutEvent() {
    if (m_bClosed) return;
    // Set before anything else, so a second touch or a late load answer finds the popup closed.
    // The tutorial moves on last, after OK has been given.
    m_bClosed = true;
    ReleaseModel();
    TouchOkButton();
    if (TutorialRuns()) TutoManager::instance().TutoNext();
}

void GetUnitPopUp::TouchUnitBoard() {
    if (m_bClosed) return;
    NetManager& net = NetManager::instance();
    // A press while a board request is still out is dropped, so there is one request at a time.
    if (net.IsPending(NetRequest::BrdLst)) return;
    // The board is told its hero before the request goes out, ahead of the reply that
    // reciveBoardData passes on to it.
    UnitBoardMain::instance().nTableID = m_nTableID;
    net.Send_UnitBoardList(m_nTableID, ui::Reply(this, &GetUnitPopUp::reciveBoardData));
}

void GetUnitPopUp::reciveBoardData(const JsonValue& reply) {
    UnitBoardMain::instance().reciveBoardData(reply);
    OutEvent();
}

void GetUnitPopUp::OnDestroy() {
    // A popup closed by the stack (a restart) gives its model back too.
    ReleaseModel();
    PopupControl::OnDestroy();
}

void RegisterGetUnitPopUpLayout() {
    using tk::Layouts;
    // Ahead of the popup framework's placeholder for the kind.
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::GetUnitPopUp), [] {
        // The child names are the ones initPopUp looks up, so a rename has to be made in both
        // places.
        eng::Object* root = eng::Object::Create("GetUnitPopUp");
        Layouts::Button(root, "m_Mask", {0.f, 0.f, 1.f}, 1280.f, 800.f);
        Layouts::SpriteNode(root, "Back", "GetUnit_Back", {0.f, 0.f, 0.8f}, 700, 520);
        Layouts::Node(root, "m_UnitTr", {0.f, -120.f, -50.f});
        Layouts::Node(root, "m_uiStarEffTrans", {0.f, 170.f, -2.f});
        Layouts::Caption(root, "m_unitName", {0.f, 215.f, -2.f});
        Layouts::Caption(root, "m_GuideText", {0.f, -215.f, -2.f})->SetActive(false);
        Layouts::Button(root, "m_boardBtn", {290.f, 200.f, -3.f}, 80.f, 80.f, "UnitMain_Board");
        root->AddComponent<GetUnitPopUp>();
        return root;
    });
}

namespace {
// The constant exists for its initialiser, which adds the layout function at program start.
const bool kLayoutsAdded = AddScreenLayouts("shop/GetUnitPopUp", &RegisterGetUnitPopUpLayout);
}  // namespace
