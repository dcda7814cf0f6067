// Seconds between drawn frames, from the monotonic clock.
#pragma once

#include <chrono>

class FrameClock
{
public:
    FrameClock() : lastFrame(std::chrono::steady_clock::now()) {}

    // Seconds since the last frame was marked (or since construction).
    float elapsed() const
    {
        return std::chrono::duration<float>(std::chrono::steady_clock::now() - lastFrame).count();
    }
    void markFrame() { lastFrame = std::chrono::steady_clock::now(); }

private:
    std::chrono::steady_clock::time_point lastFrame;
};
