#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// FastTracker 2 Extended Module records as they lie in the file: little-endian,
// no padding. Written and read with memcpy, so the host must be little-endian.
static_assert(std::endian::native == std::endian::little);

#pragma pack(push, 1)

struct XMFileHeader {
    char idText[17];  // "Extended Module: "
    char moduleName[20];
    uint8_t eofMark;  // 0x1A
    char trackerName[20];
    uint16_t version;     // 0x0104
    uint32_t headerSize;  // counted from this field: 276
    uint16_t songLength;  // used entries of orderTable
    uint16_t restartPosition;
    uint16_t numChannels;
    uint16_t numPatterns;
    uint16_t numInstruments;
    uint16_t flags;         // bit 0: linear frequency table
    uint16_t defaultTempo;  // ticks per row
    uint16_t defaultBpm;
    uint8_t orderTable[256];
};
static_assert(sizeof(XMFileHeader) == 336);
static_assert(offsetof(XMFileHeader, headerSize) == 60);

struct XMPatternHeader {
    uint32_t headerLength;  // 9
    uint8_t packingType;    // always 0
    uint16_t numRows;
    uint16_t packedSize;  // bytes of packed cells that follow
};
static_assert(sizeof(XMPatternHeader) == 9);

struct XMEnvelopePoint {
    uint16_t tick;
    uint16_t value;  // 0..64
};
static_assert(sizeof(XMEnvelopePoint) == 4);

struct XMInstrumentHeader {
    uint32_t headerSize;  // 263 when the instrument has samples
    char name[22];
    uint8_t type;  // always 0
    uint16_t numSamples;
    uint32_t sampleHeaderSize;  // 40
    uint8_t sampleForNote[96];
    XMEnvelopePoint volumeEnvelope[12];
    XMEnvelopePoint panningEnvelope[12];
    uint8_t numVolumePoints;
    uint8_t numPanningPoints;
    uint8_t volumeSustainPoint;
    uint8_t volumeLoopStart;
    uint8_t volumeLoopEnd;
    uint8_t panningSustainPoint;
    uint8_t panningLoopStart;
    uint8_t panningLoopEnd;
    uint8_t volumeType;  // XMEnvelopeFlag bits
    uint8_t panningType;
    uint8_t vibratoType;  // 0 sine, 1 square, 2 ramp down, 3 ramp up
    uint8_t vibratoSweep;
    uint8_t vibratoDepth;
    uint8_t vibratoRate;
    uint16_t volumeFadeout;  // subtracted from 65536 per tick after key-off
    uint8_t reserved[22];
};
static_assert(sizeof(XMInstrumentHeader) == 263);

struct XMSampleHeader {
    uint32_t length;      // in bytes
    uint32_t loopStart;   // in bytes
    uint32_t loopLength;  // in bytes
    uint8_t volume;       // 0..64
    int8_t finetune;      // 1/128 semitone
    uint8_t type;         // XMSampleType bits
    uint8_t panning;      // 0 left .. 255 right
    int8_t relativeNote;  // semitones added to the played note
    uint8_t packing;      // 0: delta-coded
    char name[22];
};
static_assert(sizeof(XMSampleHeader) == 40);

#pragma pack(pop)

enum XMEnvelopeFlag : uint8_t {
    xmEnvelopeOn = 1,
    xmEnvelopeSustain = 2,
    xmEnvelopeLoop = 4,
};

enum XMSampleType : uint8_t {
    xmNoLoop = 0,
    xmForwardLoop = 1,
    xmPingPongLoop = 2,
    xm16Bit = 16,
};

// Pattern cells: note 1 is C-0, 49 is C-4 (8363 Hz for a sample with relative
// note 0), 97 releases the note.
constexpr uint8_t xmKeyOff = 97;
// The packed-cell flag byte: bit 7 set, then one bit per field that follows.
constexpr uint8_t xmPackedFlag = 0x80;
