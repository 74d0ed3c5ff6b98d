#include "platform/Share.h"

#include "platform/Files.h"
#include "platform/Log.h"

namespace platform {

namespace {

std::unique_ptr<Share>& Slot() {
    static std::unique_ptr<Share> share;
    return share;
}

// A 1 × 1 PNG: what the desktop has to show of its screen.
const std::string& TinyPng() {
    static const char kBytes[] =
        "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89"
        "\0\0\0\rIDATx\x9c\x63\xf8\xff\xff\x3f\0\x05\xfe\x02\xfe\xa7\x35\x81\x84"
        "\0\0\0\0IEND\xae\x42\x60\x82";
    static const std::string png(kBytes, sizeof kBytes - 1);
    return png;
}

}  // namespace

Share& Share::Current() {
    if (!Slot()) Slot() = std::make_unique<DesktopShare>();
    return *Slot();
}

void Share::SetCurrent(std::unique_ptr<Share> share) {
    Slot() = share ? std::move(share) : std::make_unique<DesktopShare>();
}

bool DesktopShare::CaptureScreenshot(const std::string& fileName) {
    if (!captureStarts) return false;
    captures.push_back(fileName);
    if (captureWrites && !DataFolder::Write(fileName, TinyPng())) {
        Log::Error("Screenshot: cannot write " + fileName);
        return false;
    }
    return true;
}

std::string DesktopShare::PicturesFolder() const {
    return (DataFolder::Root() / "Pictures" / "KW_Screenshots").string() + "/";
}

void DesktopShare::ShareFile(const std::string& path, const std::string& title, const std::string& body) {
    shared.push_back(Shared{path, title, body});
    Log::Info("Share: " + path);
}

}  // namespace platform
