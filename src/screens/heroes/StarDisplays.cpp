/*
 * Shows a hero's evolution number as stars in three ways: a row of copies made on first use, a row
 * whose stars are already in its layout, and a ground effect with one entry per count. The first
 * centres its stars by placing each one, the second by shifting their common parent.
 * RegisterStarEffects supplies builders for the effect resources and leaves a path alone when a
 * prefab is already registered there.
 */
#include "screens/heroes/StarDisplays.h"

#include "data/DefineClass.h"
#include "data/text/TextData.h"
#include "toolkit/Layouts.h"

void InfoUIStarObj::set_Start(int starNum, int rebirthCnt) {
    if (!m_bInit) {
        m_bInit = true;
        m_nRebithCnt = rebirthCnt;
        if (!m_StarObj)
            m_StarObj = eng::Resources::LoadPrefab(
                TextData::UIEffectPath(m_nRebithCnt > 0 ? "UI_RebirthStarTrans_00" : "UI_StarTrans_00"));
        for (int i = 0; i < DefineClass::MAX_UNIT_EVOLUTION_NUM; ++i)
            if (eng::Object* star = m_StarObj.Instantiate(nullptr)) m_StarObjList.push_back(star);
    }
    m_nStarNum = starNum;
    if (starNum < 1) return;
    // The row starts half its length to the left of the centre: for 3 stars at the default gap of
    // 50, half is 50 and they stand at -50, 0 and 50. Copies beyond the count are placed too, but
    // switched off.
    const float half = m_fStarGap * float(starNum - 1) * 0.5f;
    for (size_t i = 0; i < m_StarObjList.size(); ++i) {
        eng::Object* star = m_StarObjList[i].get();
        if (!star) continue;
        if (m_StarTr) star->transform().SetParent(m_StarTr, false);
        star->transform().setLocalPosition({m_fStarGap * float(i) - half, 0.f, 0.f});
        star->SetActive(int(i) < starNum);
    }
}

void InfoUIStarObj::Release() {
    m_StarObj = {};
    for (const eng::Ref<eng::Object>& star : m_StarObjList)
        if (eng::Object* o = star.get()) eng::Object::Destroy(o);
    m_StarObjList.clear();
}

void UnitStarEffUI::SetStar(int starNum) {
    for (size_t i = 0; i < Star.size(); ++i)
        if (eng::Object* star = Star[i].get()) star->SetActive(int(i) < starNum);
    if (!m_StarTrans) return;
    // The layout's stars run 30 apart to the right from the row's origin, so 15 to the left per
    // extra star centres them: 3 stars shift by -30 and stand at -30, 0 and 30. The 15 has to stay
    // half of the spacing in RegisterStarEffects.
    m_starPos.x = starNum - 1 < 1 ? 0.f : -15.f * float(starNum - 1);
    m_StarTrans->setLocalPosition(m_starPos);
}

void UnitStarGroundEffect::SetStar(int starNum) {
    for (size_t i = 0; i < Star.size(); ++i)
        if (eng::Object* star = Star[i].get()) star->SetActive(starNum == int(i) + 1);
}

void RegisterStarEffects() {
    for (const char* name : {"UI_StarTrans_00", "UI_RebirthStarTrans_00"}) {
        const std::string path = TextData::UIEffectPath(name);
        if (eng::Resources::HasPrefab(path)) continue;
        eng::Resources::RegisterPrefab(path, [name = std::string(name)](eng::Object* parent) {
            return eng::Object::Create(name, parent);
        });
    }
    // The model's star rows: seven stars 30 apart on a row that the component keeps centred (the
    // new-hero popup's "UI_StarTrans1" is the plain row too).
    for (const char* name : {"UI_StarTrans", "UI_RebirthStarTrans", "UI_StarTrans1"}) {
        const std::string path = TextData::UIEffectPath(name);
        if (eng::Resources::HasPrefab(path)) continue;
        const std::string sprite = std::string(name) == "UI_RebirthStarTrans" ? "Common_RebirthStar" : "Common_Star";
        eng::Resources::RegisterPrefab(path, [name = std::string(name), sprite](eng::Object* parent) {
            eng::Object* root = eng::Object::Create(name, parent);
            eng::Object* row = tk::Layouts::Node(root, "m_StarTrans");
            auto* eff = root->AddComponent<UnitStarEffUI>();
            eff->m_StarTrans = &row->transform();
            for (int i = 0; i < DefineClass::MAX_UNIT_EVOLUTION_NUM; ++i)
                eff->Star.push_back(
                    tk::Layouts::SpriteNode(row, "Star" + std::to_string(i), sprite, {30.f * float(i), 0.f, 0.f}, 28, 28));
            return root;
        });
    }
}
