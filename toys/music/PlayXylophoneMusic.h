// PlayXylophoneMusic: one xylophone bar, struck by the mallet wherever the finger meets it.
#pragma once

#include "toys/music/StruckKey.h"

namespace toys::music {

class PlayXylophoneMusic : public StruckKey {
public:
    [[nodiscard]] std::string typeName() const override { return "PlayXylophoneMusic"; }
};

} // namespace toys::music
