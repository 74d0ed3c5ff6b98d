#pragma once
// Rows of stars showing a hero's evolution number. They know nothing of the game: their users
// place them and say how many stars to show.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Resources.h"

// A row of stars made from an effect resource on first use and centred on `m_StarTr`. The
// template and the number of copies are fixed by the first call, so a row that showed a reborn
// hero keeps the rebirth stars for every hero after.
class InfoUIStarObj : public eng::Component {
public:
    void set_Start(int starNum, int rebirthCnt);
    void Release();

    eng::Transform* m_StarTr = nullptr;
    eng::PrefabRef m_StarObj;
    int m_nStarNum = 0;
    std::vector<eng::Ref<eng::Object>> m_StarObjList;
    float m_fStarGap = 50.f;
    bool m_bInit = false;
    int m_nRebithCnt = 0;
};

// The star row beside a hero model; its stars come with its layout.
class UnitStarEffUI : public eng::Component {
public:
    void SetStar(int starNum);

    std::vector<eng::Ref<eng::Object>> Star;  // entries may be null
    eng::Transform* m_StarTrans = nullptr;
    eng::Vector3 m_starPos;
};

// The ground effect under a hero model: entry i shows for i + 1 stars, the others hide.
class UnitStarGroundEffect : public eng::Component {
public:
    void SetStar(int starNum);

    std::vector<eng::Ref<eng::Object>> Star;  // entries may be null
};

// The star effect resources: the single stars "Effect/UI/UI_StarTrans_00" and
// "Effect/UI/UI_RebirthStarTrans_00", and the model's rows "Effect/UI/UI_StarTrans" and
// "Effect/UI/UI_RebirthStarTrans", where nothing holds their paths yet.
void RegisterStarEffects();
