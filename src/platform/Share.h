#pragma once
// The phone's screenshot share: the engine captures the screen into the data folder, the game
// moves the picture to the pictures folder and hands it to the file-share package. The desktop
// writes a small picture, keeps its pictures under the data folder and records what was shared.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Share {
public:
    virtual ~Share() = default;
    static Share& Current();
    static void SetCurrent(std::unique_ptr<Share> share);

    // Starts a capture written as `fileName` into the data folder; false when it cannot start.
    virtual bool CaptureScreenshot(const std::string& fileName) = 0;
    // Where screenshots are kept (ends with "/").
    virtual std::string PicturesFolder() const = 0;
    virtual void ShareFile(const std::string& path, const std::string& title, const std::string& body) = 0;
};

class DesktopShare : public Share {
public:
    bool CaptureScreenshot(const std::string& fileName) override;
    // The data folder's "Pictures/KW_Screenshots/".
    std::string PicturesFolder() const override;
    void ShareFile(const std::string& path, const std::string& title, const std::string& body) override;

    // ---- script ----
    bool captureStarts = true;
    // False: the capture starts but the file never appears.
    bool captureWrites = true;

    // ---- record ----
    struct Shared {
        std::string path;
        std::string title;
        std::string body;
    };
    std::vector<Shared> shared;
    std::vector<std::string> captures;
};

}  // namespace platform
