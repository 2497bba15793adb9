/*
 * Gives the audio tests their types through the module's own list.
 */
#include "support/RegisterTestedTypes.h"

#include "platform/audio/RegisterTypes.h"

void TestSupport::RegisterTestedTypes() {
    Platform::RegisterAudioTypes();
}
