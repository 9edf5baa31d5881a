#pragma once

#include "Engine/Render/NullRenderer.h"
#include "Engine/Runtime/Backend.h"

#include <vector>

namespace engine {

// No window, no input device: a virtual clock that only moves when told to, a NullRenderer, and a
// frame size that tests set. Events can be queued to play the platform's part.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Size framePixels = Size(640.0f, 960.0f)) : framePixels_(framePixels) {}

    Size getFramePixels() const override { return framePixels_; }
    double now() const override { return clock_; }
    void pollEvents(std::vector<PlatformEvent>& out) override;
    Renderer& getRenderer() override { return renderer_; }
    void present() override { ++presentedFrames_; }
    bool isHeadless() const override { return true; }

    // Negative amounts are ignored: the clock never runs backwards.
    void advanceClock(double seconds) override;
    // Changes the frame size and reports it as the platform would (FrameResized).
    void resizeFrame(const Size& framePixels);
    void queueEvent(const PlatformEvent& event) { events_.push_back(event); }

    NullRenderer& getNullRenderer() { return renderer_; }
    int presentedFrames() const { return presentedFrames_; }

private:
    Size framePixels_;
    double clock_ = 0.0;
    std::vector<PlatformEvent> events_;
    NullRenderer renderer_;
    int presentedFrames_ = 0;
};

} // namespace engine
