// StopPionoSound: the top key of the second piano, which damps every note still ringing on it.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

#include <vector>

namespace toys::music {

class StopPionoSound : public zen::Behaviour {
public:
    std::vector<zen::Ref<zen::AudioSource>> Stopall;

    void stopAll();
    [[nodiscard]] std::string typeName() const override { return "StopPionoSound"; }
};

} // namespace toys::music
