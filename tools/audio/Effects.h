#pragma once
// The short sounds of the interface and the result screens, mono: a button click, a
// panel opening and closing, the win fanfare and the friendly "wah-wah" of a lost run.
#include "Dsp.h"

namespace SoundGen {

Stereo ButtonClick();
Stereo PanelOpen();
Stereo PanelClose();
Stereo SuccessFanfare();
Stereo FailSting();

}  // namespace SoundGen
