/*
 * Shows a skin's bonus text in a box whose height follows the number of lines, and builds that box
 * and the row of page dots for the skin pager. The box is looked up once, on Awake or on the first
 * set_InfoText, whichever comes first.
 */
#include "screens/heroes/SkinInfoObj.h"

#include <algorithm>
#include <string>

#include "data/text/TextData.h"
#include "engine/Object.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "ui/TextLabel.h"
#include "ui/ScreenParts.h"

void SkinInfoObj::Awake() { Bind(); }

void SkinInfoObj::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    m_BackImg = ui::Optional<tk::SlicedSprite>(object(), "m_BackImg");
    m_InfoText = ui::Optional<TextLabel>(object(), "m_BackImg/m_InfoText");
}

void SkinInfoObj::set_InfoText(int32_t value, SkinOptionType skinOptionType) {
    Bind();
    tk::SlicedSprite* back = m_BackImg.get();
    ui::Show(m_BackImg, skinOptionType != SkinOptionType::None);
    if (skinOptionType == SkinOptionType::None) return;
    // Option types count from 1, with None handled above, while the texts count from 0.
    const int index = int(skinOptionType) - 1;
    const std::string text = TextData::FormatText(TextData::SkinText.get(index), value);
    TextLabel* label = m_InfoText.get();
    if (label) label->setText(text);
    // The lines are counted in the text read back from the label, so line breaks it holds count
    // too. Three lines give a height of 40 + 18 x 2 = 76.
    const std::string& shown = label ? label->text() : text;
    const int lines = 1 + int(std::count(shown.begin(), shown.end(), '\n'));
    if (back) back->SetDimensions(int(m_fBackImgWid), MIN_HEI + ADD_HEI * (lines - 1));
}

SkinInfoObj* BuildSkinInfoObj(eng::Object* parent, const char* name, float x, float y) {
    eng::Object* root = tk::Layouts::Node(parent, name, {x, y, -1.f});
    eng::Object* back = tk::Layouts::Node(root, "m_BackImg", {0.f, 0.f, 0.f});
    auto* sprite = back->AddComponent<tk::SlicedSprite>();
    sprite->setSpriteName("Common_InfoBack");
    eng::Object* text = tk::Layouts::Caption(back, "m_InfoText", {0.f, 0.f, -1.f});
    text->AddComponent<TextLabel>()->maxWidth = 280;
    // The box stays hidden until set_InfoText gets a real option.
    back->SetActive(false);
    return root->AddComponent<SkinInfoObj>();
}

std::vector<eng::Ref<tk::Sprite>> BuildSkinPageDots(eng::Object* firstDot, eng::Object* parent, size_t count) {
    std::vector<eng::Ref<tk::Sprite>> dots;
    if (!firstDot || count < 2) return dots;
    eng::Vector3 pos = firstDot->transform().localPosition();
    // Centres the row on x = 0: three dots stand at -24, 0 and 24.
    pos.x = -12.f * float(count - 1);
    firstDot->transform().setLocalPosition(pos);
    dots.emplace_back(firstDot->GetComponent<tk::Sprite>());
    for (size_t i = 1; i < count; ++i) {
        pos.x += 24.f;
        eng::Object* copy = tk::Layouts::Instantiate(kSkinPageDotLayout);
        // If the dot layout cannot be created, the list ends with the dots made so far.
        if (!copy) break;
        copy->setName("Dot" + std::to_string(i));
        copy->SetParent(parent, false);
        copy->transform().setLocalPosition(pos);
        dots.emplace_back(copy->GetComponent<tk::Sprite>());
    }
    return dots;
}
