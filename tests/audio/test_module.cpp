#include "tests/audio/test_module.h"

#include <string>

namespace {

class Writer {
public:
    explicit Writer(std::vector<uint8_t>& bytes) : out(bytes) {}
    void u8(unsigned value) { out.push_back(static_cast<uint8_t>(value)); }
    void u16(unsigned value)
    {
        u8(value & 0xFF);
        u8(value >> 8);
    }
    void u32(uint32_t value)
    {
        u16(value & 0xFFFF);
        u16(value >> 16);
    }
    void text(const std::string& value, size_t width)
    {
        for (size_t i = 0; i < width; ++i) {
            u8(i < value.size() ? static_cast<unsigned char>(value[i]) : 0);
        }
    }
    void zeros(size_t count) { out.insert(out.end(), count, 0); }

private:
    std::vector<uint8_t>& out;
};

constexpr unsigned rows = 16;
constexpr unsigned channels = 2;
constexpr unsigned sampleLength = 64;
constexpr unsigned noteC4 = 49;

}  // namespace

std::vector<uint8_t> makeTestModule()
{
    std::vector<uint8_t> bytes;
    Writer w(bytes);

    // Module header: 60 fixed bytes, then a header of 276 bytes counted from its size field.
    w.text("Extended Module: ", 17);
    w.text("test", 20);
    w.u8(0x1A);
    w.text("intro tests", 20);
    w.u16(0x0104);
    w.u32(276);
    w.u16(1);  // song length
    w.u16(0);  // restart position
    w.u16(channels);
    w.u16(1);      // patterns
    w.u16(1);      // instruments
    w.u16(1);      // flags: linear frequency table
    w.u16(6);      // tempo
    w.u16(125);    // BPM
    w.zeros(256);  // order table: pattern 0

    // Pattern 0, packed: the note and instrument at row 0, channel 0; every other cell empty.
    const unsigned packedSize = 3 + (rows * channels - 1);
    w.u32(9);
    w.u8(0);
    w.u16(rows);
    w.u16(packedSize);
    w.u8(0x80 | 0x01 | 0x02);
    w.u8(noteC4);
    w.u8(1);
    for (unsigned cell = 1; cell < rows * channels; ++cell) {
        w.u8(0x80);
    }

    // Instrument 1: header of 263 bytes, one sample, no envelopes.
    const size_t instrumentStart = bytes.size();
    w.u32(263);
    w.text("square", 22);
    w.u8(0);
    w.u16(1);
    w.u32(40);    // sample header size
    w.zeros(96);  // note-to-sample map: sample 0 everywhere
    w.zeros(48 + 48);
    w.zeros(14);  // envelope point counts, sustain/loop points, types, vibrato
    w.u16(0);     // fadeout
    w.zeros(263 - (bytes.size() - instrumentStart));

    // Sample header: 8-bit, forward loop over the whole wave, full volume.
    w.u32(sampleLength);
    w.u32(0);
    w.u32(sampleLength);
    w.u8(64);
    w.u8(0);
    w.u8(1);
    w.u8(128);
    w.u8(0);
    w.u8(0);
    w.text("square", 22);

    // Delta-coded data: +64 for half the wave, then -64.
    for (unsigned i = 0; i < sampleLength; ++i) {
        int delta = 0;
        if (i == 0) {
            delta = 64;
        } else if (i == sampleLength / 2) {
            delta = -128;
        }
        w.u8(static_cast<uint8_t>(delta & 0xFF));
    }
    return bytes;
}
