#include "assets/embedded.h"
#include "audio/music.h"

// Kept apart from the rest of the sound code so that only the intro itself needs
// the built-in files linked in.
FMUSIC_MODULE* openSound()
{
    const EmbeddedFile module = embeddedFile(EmbeddedName::module);
    return openSound(module.data, module.length);
}
