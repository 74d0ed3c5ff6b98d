#pragma once
#include <optional>
#include <string_view>

// The languages the client ships texts for; the number is what the server and the saved settings use.
enum class SupportLanguage : int {
    en = 0,
    ko = 1,
    zh_cn = 2,
    zh_tw = 3,
    ja = 4,
    es = 5,
    pt = 6,
    id = 7,
    de = 8,
    fr = 9,
    th = 10,
    // Not a language: what the language-neutral loading pictures are filed under ("max").
    Max = 11,
};

constexpr int SupportLanguageCount = 11;

// The member's name ("en", "zh_cn"), which is also the language folder of the text resources;
// "Max" for Max.
std::string_view SupportLanguageName(SupportLanguage language);
std::optional<SupportLanguage> SupportLanguageFromName(std::string_view name);
std::optional<SupportLanguage> SupportLanguageFromNumber(int number);

// The language texts, error texts and tables are read in. The application object owns the choice
// (`Main.language` reads and writes it); it lives here so the text store and the table cache need
// nothing above the data layer to know it.
class CurrentLanguage {
public:
    static SupportLanguage Get() { return s_language; }
    static void Set(SupportLanguage language) { s_language = language; }

private:
    static inline SupportLanguage s_language = SupportLanguage::en;
};
