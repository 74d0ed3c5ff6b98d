#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "app/SupportLanguage.h"

// Local resources shipped with the client. Text resources live under "LocalTxt/".
class ResourceManager {
public:
    // "LocalTxt/" + name; none when the resource is absent.
    static std::optional<std::string> LoadLocalText(std::string_view name);
    // "LocalTxt/<language>/<file>"; none when absent.
    static std::optional<std::string> LoadLocalText(SupportLanguage language, std::string_view fileName);
    // "LocalTxt/Sound/ko/" + name for Korean, "LocalTxt/Sound/" + name otherwise.
    static std::optional<std::string> LoadLocalSoundText(SupportLanguage language, std::string_view name);
};
