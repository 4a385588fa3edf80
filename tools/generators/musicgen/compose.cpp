#include "tools/generators/musicgen/song.h"

Song composeSong(size_t fileSize)
{
    Song song;
    song.name = "vardelune again";
    song.numChannels = 8;
    song.restartPosition = 2;
    song.tempo = 3;
    song.bpm = 117;
    song.orders = {5, 4, 0, 1, 0, 1, 2, 3, 2, 3};
    for (int i = 0; i < 4; ++i)
        song.patterns.push_back(makeMainPattern(i));
    song.patterns.push_back(makeOpeningSecondHalf());
    song.patterns.push_back(makeOpeningFirstHalf());
    // Lay the song out with an empty stab, then give the stab every byte left.
    song.instruments = makeInstruments(0);
    const size_t withoutHit = xmFileSize(song);
    const size_t hitLength = fileSize > withoutHit ? fileSize - withoutHit : 0;
    song.instruments = makeInstruments(hitLength);
    return song;
}
