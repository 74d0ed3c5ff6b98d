/*
 * Converts languages to and from names and numbers through one table indexed by the enum value,
 * and registers a callback that sets the current language to English.
 */
#include "data/text/SupportLanguage.h"

#include "data/context/GameContext.h"

namespace {
GameContext::State g_state("CurrentLanguage", [] { CurrentLanguage::Set(SupportLanguage::en); });

// The order must follow the enum, because a position is cast straight to a language: "zh_tw" at
// position 3 becomes SupportLanguage::zh_tw.
constexpr std::string_view kNames[SupportLanguageCount] = {"en", "ko", "zh_cn", "zh_tw", "ja", "es",
                                                           "pt", "id", "de",    "fr",    "th"};
}

std::string_view SupportLanguageName(SupportLanguage language) {
    if (language == SupportLanguage::Max) return "Max";
    auto n = static_cast<int>(language);
    return n >= 0 && n < SupportLanguageCount ? kNames[n] : std::string_view{};
}

std::optional<SupportLanguage> SupportLanguageFromName(std::string_view name) {
    for (int i = 0; i < SupportLanguageCount; ++i)
        if (kNames[i] == name) return static_cast<SupportLanguage>(i);
    return std::nullopt;
}

std::optional<SupportLanguage> SupportLanguageFromNumber(int number) {
    if (number < 0 || number >= SupportLanguageCount) return std::nullopt;
    return static_cast<SupportLanguage>(number);
}
