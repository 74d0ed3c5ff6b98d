// The story popup, the price question and the rule screen.
#include <any>
#include <string>
#include <string_view>

#include "app/Main.h"
#include "app/ResourceManager.h"
#include "data/DefineClass.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "platform/Log.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"
#include "ui/ScreenParts.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/Unit_IconObj.h"

using ui::Find;

// ---- the story popup ----

void StoryPopUp::initPopUp(std::optional<PopupData> popupData) {
    // Has to come first: the parameter is moved from here on, and the code below reads the record
    // through m_pPopupData.
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    m_TitleText = Find<TextReSize>(root, "TitleText");
    m_InfoText = Find<TextLabel>(root, "Scroll/Content/InfoText");
    m_OkBtn = Find<tk::TouchItem>(root, "m_OkBtn");
    m_ScrollArea = Find<tk::ScrollArea>(root, "Scroll");
    // Null in the world layout, which has no such node; this is what decides below whether a
    // portrait is made.
    m_unitIconTrans = ui::Node(root, "UnitIconTrans");
    ui::Bind(m_OkBtn.get(), static_cast<PopupControl*>(this), &PopupControl::TouchOkButton);

    if (m_pPopupData) {
        if (TextReSize* t = m_TitleText.get()) t->setText(m_pPopupData->title());
        if (TextLabel* t = m_InfoText.get()) t->setText(m_pPopupData->subtext());
    }
    // Only the hero layout has the portrait anchor; the world story needs no hero id.
    if (eng::Object* anchor = m_unitIconTrans.get()) {
        // The pointer form of any_cast gives null unless the record holds exactly an int32_t. A
        // missing record or another integer type therefore leaves the id at 0, and if the table
        // has no row 0 the icon stays without unit data and a warning is logged.
        int32_t heroId = 0;
        if (m_pPopupData)
            if (const int32_t* id = std::any_cast<int32_t>(&m_pPopupData->popupObj())) heroId = *id;
        if (Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(anchor, {0.f, 0.f, 0.f})) {
            m_unitIcon = icon;
            if (const UnitTableData* row = TableDataManager::instance().get_UnitTable(heroId)) icon->set_UnitData(*row);
            else platform::Log::Warning("StoryPopUp: no hero row " + std::to_string(heroId));
            ui::Show(icon->m_Mask2.get(), false);
        }
    }
    if (tk::ScrollArea* area = m_ScrollArea.get()) {
        // Measured only after setText above, since the height depends on the text just set. A text
        // 290 high gives a content height of 300, the height of the scroll area in the layout;
        // without a mesh only the margin of 10 remains.
        tk::TextMesh* mesh = m_InfoText ? m_InfoText->textMesh.get() : nullptr;
        area->contentHeight = (mesh ? mesh->bounds().size.y : 0.f) + 10.f;
    }
    BringIn();
}

void StoryPopUp::Release() {
    PopupControl::Release();
    if (Unit_IconObj* icon = m_unitIcon.get()) icon->Release();
    // Cleared so that a second Release does not release the same icon again.
    m_unitIcon = nullptr;
}

// ---- the price question ----

void PricePopControl::initPopUp(std::optional<PopupData> popupData) {
    NormalPopControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    m_MoneTypeIcon = Find<tk::Sprite>(root, "MoneyTypeIcon");
    m_PriceText = Find<TextReSize>(root, "PriceText");
    // Drops the price of an earlier call, so a record without one can't leave the old price to be
    // handed back.
    m_PriceItemData.reset();
    if (m_pPopupData)
        if (const GetItemData* price = std::any_cast<GetItemData>(&m_pPopupData->popupObj())) m_PriceItemData = *price;
    if (!m_PriceItemData) {
        platform::Log::Warning("PricePopControl: no price in the record");
        return;
    }
    // Converted to an unsigned index, so one comparison with the table size also rejects a
    // negative value, which would become very large. A kind outside the table keeps the layout's
    // icon, and the amount is still shown.
    const auto kind = static_cast<size_t>(m_PriceItemData->itemIconType());
    if (tk::Sprite* icon = m_MoneTypeIcon.get(); icon && kind < TextData::UserPointSpriteName.size())
        icon->setSpriteName(TextData::UserPointSpriteName[kind]);
    if (TextReSize* t = m_PriceText.get()) t->setText(std::to_string(m_PriceItemData->itemCount()));
}

// ---- the rule screen ----

namespace {

// Ties a screen kind to the name of its text file and to the number that picks its title sprite.
struct RuleEntry {
    UI_InfoType kind;
    const char* file;
    int titleImage;  // 0: the layout's own title
};

// A kind has one entry at most. A kind that is absent here gets neither text nor title from
// BringIn, so a new rule screen needs a line in this table.
constexpr RuleEntry kRules[] = {
    {UI_InfoType::ElbaRuleUI, "ElbaRule", 265},
    {UI_InfoType::TownRuleUI, "TownRule", 0},
    {UI_InfoType::RankBattle15_Rule, "RankBattle15Rule", 0},
    {UI_InfoType::GuildBossRaidRule, "GuildRaidRule", 228},
    {UI_InfoType::GuildBattleRule, "GuildBattleRule", 0},
    {UI_InfoType::GuildBattleRewardRule, "GuildBattleRewardRule", 105},
    {UI_InfoType::ServerWorldBossRule, "ServerWorldBossRule", 340},
    {UI_InfoType::PvpRuleUI, "PvpRule", 0},
    {UI_InfoType::CaptureWorld_Rule, "CaptureWorldRule", 0},
    {UI_InfoType::RequestRuleUI, "RequestRule", 0},
    {UI_InfoType::ReinStg_Rule_UI, "RebirthRule", 0},
};

}  // namespace

void RuleUI::Awake() {
    eng::Object* root = object();
    m_RuleText = Find<TextLabel>(root, "Scroll/Content/RuleText");
    m_Scroll = Find<tk::ScrollArea>(root, "Scroll");
    m_BackBtn = Find<tk::TouchItem>(root, "BackBtn");
    m_TitleSp = Find<tk::Sprite>(root, "TitleSp");
}

void RuleUI::Start() {
    // Captures nothing, so the click does not depend on this screen's own state.
    if (tk::TouchItem* back = m_BackBtn.get()) back->SetClick([] { UIManager::instance().TouchBackUIBtn(); });
}

// Works from m_uiInfoType, which must be set before the call, because one layout serves several
// kinds.
void RuleUI::BringIn() {
    UIBase::BringIn();
    const RuleEntry* entry = nullptr;
    for (const RuleEntry& r : kRules)
        if (r.kind == m_uiInfoType) entry = &r;
    if (!entry) return;
    if (entry->titleImage != 0)
        if (tk::Sprite* title = m_TitleSp.get()) title->setSpriteName(TextData::FormatText(TextData::ImageText, entry->titleImage));
    // The language is asked for at this point and not kept, so a language change takes effect at
    // the next showing.
    std::optional<std::string> text = ResourceManager::LoadLocalText(Main::instance().supportLanguage(), entry->file);
    if (!text) {
        platform::Log::Warning(std::string("RuleUI: no rule text ") + entry->file);
        return;
    }
    // Only this text is passed through the formatter, with the two bonus values in this order; the
    // other files are shown exactly as loaded, so placeholders in them would not be filled.
    if (m_uiInfoType == UI_InfoType::GuildBossRaidRule)
        text = TextData::FormatText(*text, DefineClass::GUILDRAID_10BONUS, DefineClass::GUILDRAID_15BONUS);
    if (TextLabel* label = m_RuleText.get()) {
        label->setText(*text);
        // Must follow setText, as the height is that of the new text. With the margin of 30, a
        // text 450 high gives 480, the height of the scroll area in the layout.
        if (tk::ScrollArea* area = m_Scroll.get()) area->contentHeight = label->GetHeightSize() + 30.f;
    }
}
