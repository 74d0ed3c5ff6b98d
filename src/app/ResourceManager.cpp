#include "app/ResourceManager.h"

#include "platform/Files.h"

std::optional<std::string> ResourceManager::LoadLocalText(std::string_view name) {
    return platform::LocalResources::LoadText("LocalTxt/" + std::string(name));
}

std::optional<std::string> ResourceManager::LoadLocalText(SupportLanguage language, std::string_view fileName) {
    std::string path = "LocalTxt/";
    path += SupportLanguageName(language);
    path += '/';
    path += fileName;
    return platform::LocalResources::LoadText(path);
}

std::optional<std::string> ResourceManager::LoadLocalSoundText(SupportLanguage language, std::string_view name) {
    std::string path = language == SupportLanguage::ko ? "LocalTxt/Sound/ko/" : "LocalTxt/Sound/";
    path += name;
    return platform::LocalResources::LoadText(path);
}
