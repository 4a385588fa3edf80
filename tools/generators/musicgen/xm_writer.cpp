/*
 * Lays a Song out as an XM module byte stream: the file header with its order table, then each
 * pattern as a pattern header followed by its packed cells, then each instrument as an instrument
 * header, one sample header and its delta-coded sample bytes. Records are copied byte for byte
 * from the packed structs of xm_format.h. xmFileSize adds up the same pieces writeXm emits,
 * packing each pattern again to learn its length, so the two must change together. That lets a
 * caller fit a sample's length to a target file size without writing the file.
 */
#include "tools/generators/musicgen/xm_writer.h"

#include "tools/generators/musicgen/xm_format.h"

#include <algorithm>
#include <cstring>

namespace {

// Written into the records' own size fields; 263 is the instrument header size used when samples
// follow it.
constexpr uint32_t instrumentHeaderSize = sizeof(XMInstrumentHeader);
constexpr uint32_t sampleHeaderSize = sizeof(XMSampleHeader);

template <typename Record>
void append(std::vector<uint8_t>& out, const Record& record)
{
    // Copies the record's raw bytes, which is only right because the structs are packed and the
    // host is asserted little-endian.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    out.insert(out.end(), bytes, bytes + sizeof(Record));
}

template <size_t N>
void copyName(char (&field)[N], const std::string& text)
{
    // Zero-fills first, so short names are zero-padded; a name of N or more bytes is cut to N
    // bytes with no terminating zero.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(N, text.size()));
}

std::vector<uint8_t> packPattern(const Pattern& pattern)
{
    // Cells are stored row after row, each row channel by channel, which is the order the packed
    // data follows.
    std::vector<uint8_t> packed;
    for (const Cell& cell : pattern.cells) {
        std::vector<uint8_t> bytes = packCell(cell);
        packed.insert(packed.end(), bytes.begin(), bytes.end());
    }
    return packed;
}

XMFileHeader fileHeader(const Song& song)
{
    XMFileHeader header{};
    std::memcpy(header.idText, "Extended Module: ", 17);
    copyName(header.moduleName, song.name);
    header.eofMark = 0x1A;
    copyName(header.trackerName, "VarDelune musicgen");
    header.version = 0x0104;
    // 336 - 60 = 276: the size counts from the headerSize field itself, not from the start of the
    // file.
    header.headerSize = sizeof(XMFileHeader) - offsetof(XMFileHeader, headerSize);
    header.songLength = static_cast<uint16_t>(song.orders.size());
    header.restartPosition = static_cast<uint16_t>(song.restartPosition);
    header.numChannels = static_cast<uint16_t>(song.numChannels);
    header.numPatterns = static_cast<uint16_t>(song.patterns.size());
    header.numInstruments = static_cast<uint16_t>(song.instruments.size());
    // Bit 0 set selects the linear frequency table.
    header.flags = 1;
    header.defaultTempo = static_cast<uint16_t>(song.tempo);
    header.defaultBpm = static_cast<uint16_t>(song.bpm);
    // Order entries past the song's length stay zero from the value-initialised header.
    std::copy(song.orders.begin(), song.orders.end(), header.orderTable);
    return header;
}

XMInstrumentHeader instrumentHeader(const Instrument& instrument)
{
    XMInstrumentHeader header{};
    header.headerSize = instrumentHeaderSize;
    copyName(header.name, instrument.name);
    header.numSamples = 1;
    header.sampleHeaderSize = sampleHeaderSize;
    const auto& envelope = instrument.volumeEnvelope;
    // Only 12 points fit the record; later points are dropped, and the point count below is
    // clamped to match.
    for (size_t i = 0; i < envelope.size() && i < 12; ++i) {
        header.volumeEnvelope[i] = {envelope[i].tick, envelope[i].value};
    }
    header.numVolumePoints = static_cast<uint8_t>(std::min<size_t>(envelope.size(), 12));
    if (!envelope.empty()) {
        header.volumeType = xmEnvelopeOn;
        // A negative sustainPoint means none, so the sustain flag is set only for a present
        // envelope with a real sustain point.
        if (instrument.sustainPoint >= 0) {
            header.volumeType |= xmEnvelopeSustain;
            header.volumeSustainPoint = static_cast<uint8_t>(instrument.sustainPoint);
        }
    }
    header.vibratoSweep = instrument.vibratoSweep;
    header.vibratoDepth = instrument.vibratoDepth;
    header.vibratoRate = instrument.vibratoRate;
    header.volumeFadeout = instrument.fadeout;
    return header;
}

XMSampleHeader sampleHeader(const Instrument& instrument)
{
    const Sample& sample = instrument.sample;
    XMSampleHeader header{};
    header.length = static_cast<uint32_t>(sample.data.size());
    // A sample without a loop gets zero loop fields and type xmNoLoop, whatever loopStart holds.
    header.loopStart = sample.loopLength ? sample.loopStart : 0;
    header.loopLength = sample.loopLength;
    header.volume = sample.volume;
    header.finetune = sample.finetune;
    header.type = sample.loopLength ? xmForwardLoop : xmNoLoop;
    header.panning = sample.panning;
    header.relativeNote = sample.relativeNote;
    // Packing 0 means delta-coded data, which deltaEncode produces in writeXm.
    header.packing = 0;
    copyName(header.name, instrument.name);
    return header;
}

}  // namespace

std::vector<uint8_t> packCell(const Cell& cell)
{
    const uint8_t fields[5] = {cell.note, cell.instrument, cell.volume, cell.effect, cell.param};
    // With all five fields non-zero the flagged form would take six bytes, so the five raw bytes
    // are written instead.
    if (std::all_of(fields, fields + 5, [](uint8_t f) { return f != 0; })) {
        return {fields, fields + 5};
    }
    std::vector<uint8_t> bytes{xmPackedFlag};
    // Field i sets flag bit i (note 1, instrument 2, volume 4, effect 8, param 16). A cell with
    // note 49 and volume 0x50 packs as 0x85, 49, 0x50; an empty cell packs to the single byte
    // 0x80.
    for (int i = 0; i < 5; ++i) {
        if (fields[i] != 0) {
            bytes[0] |= static_cast<uint8_t>(1 << i);
            bytes.push_back(fields[i]);
        }
    }
    return bytes;
}

std::vector<uint8_t> deltaEncode(const std::vector<int8_t>& samples)
{
    std::vector<uint8_t> deltas(samples.size());
    // Differences wrap modulo 256 so a running sum restores each value: samples 10 and -6 (byte
    // 250) give 10 and 240.
    uint8_t previous = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const auto value = static_cast<uint8_t>(samples[i]);
        deltas[i] = static_cast<uint8_t>(value - previous);
        previous = value;
    }
    return deltas;
}

size_t xmFileSize(const Song& song)
{
    // Counts exactly the records and bytes writeXm appends.
    size_t size = sizeof(XMFileHeader);
    for (const Pattern& pattern : song.patterns) {
        size += sizeof(XMPatternHeader) + packPattern(pattern).size();
    }
    for (const Instrument& instrument : song.instruments) {
        size += instrumentHeaderSize + sampleHeaderSize + instrument.sample.data.size();
    }
    return size;
}

std::vector<uint8_t> writeXm(const Song& song)
{
    std::vector<uint8_t> out;
    append(out, fileHeader(song));
    for (const Pattern& pattern : song.patterns) {
        const std::vector<uint8_t> packed = packPattern(pattern);
        XMPatternHeader header{};
        header.headerLength = sizeof(XMPatternHeader);
        header.packingType = 0;
        header.numRows = static_cast<uint16_t>(pattern.numRows);
        // The packed byte count is what xmFileSize adds for this pattern.
        header.packedSize = static_cast<uint16_t>(packed.size());
        append(out, header);
        out.insert(out.end(), packed.begin(), packed.end());
    }
    for (const Instrument& instrument : song.instruments) {
        append(out, instrumentHeader(instrument));
        append(out, sampleHeader(instrument));
        // Sample bytes follow their headers, delta-coded to match the packing byte of 0.
        const std::vector<uint8_t> deltas = deltaEncode(instrument.sample.data);
        out.insert(out.end(), deltas.begin(), deltas.end());
    }
    return out;
}
