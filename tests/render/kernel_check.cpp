// Checks every kernel of every table this build links against the portable one:
// random spans of odd lengths at every alignment, every blend weight and blur strength,
// texture steps that wrap. Exits with 1 naming the table, the kernel, the case and the
// first differing byte. With --time, also times each kernel of each table on a frame's
// worth of work, interleaved in one process in a random order, and prints medians and
// spread.
//   kernel_check [--time [ROUNDS]]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "render/kernels.h"

namespace {

// Bytes a kernel may write, with room to be put at any alignment and guard bytes after.
constexpr size_t slack = 64;
// Both runs fill the same buffer shape and their whole buffers are compared, so a kernel that
// writes past its output changes guard bytes and shows as a difference.
constexpr uint8_t guard = 0xA5;

// A fixed seed fixes every case's data and the timing order, so a reported failure repeats on the
// next run.
std::mt19937 generator(20261214);

uint32_t random32()
{
    return static_cast<uint32_t>(generator());
}

std::vector<uint32_t> randomPixels(size_t count)
{
    std::vector<uint32_t> pixels(count);
    for (uint32_t& p : pixels) {
        p = random32();
    }
    return pixels;
}

// One case of one kernel: writes its output (and any state it changes) into `out`,
// which holds guard bytes past what the kernel may write.
using KernelCase = std::function<void(const RenderKernels&, std::vector<uint8_t>& out)>;

// `what` describes the case for the failure message; `kernel` names the kernel under test.
struct NamedCase {
    std::string kernel;
    std::string what;
    KernelCase run;
};

// Output bytes of `bytes` written at `offset` into a guarded buffer.
template <typename Write>
void guarded(std::vector<uint8_t>& out, size_t offset, size_t bytes, Write write)
{
    // The kernel writes at `out + offset`, so `offset` sets the destination alignment; every other
    // byte starts as the guard.
    out.assign(offset + bytes + slack, guard);
    write(out.data() + offset);
}

void addConversionCases(std::vector<NamedCase>& cases)
{
    struct Conversion {
        const char* name;
        // A pointer to a member of RenderKernels that holds a function pointer, called below as
        // (k.*c.kernel).
        void (*RenderKernels::*kernel)(uint8_t*, const uint32_t*, int32_t);
        size_t bytesPerPixel;
    };
    const Conversion conversions[] = {{"convert15", &RenderKernels::convert15, 2},
                                      {"convert16", &RenderKernels::convert16, 2},
                                      {"convert24", &RenderKernels::convert24, 3},
                                      {"convertRgba", &RenderKernels::convertRgba, 4}};
    for (const Conversion& c : conversions) {
        // The counts sit on either side of powers of two and the frame width of 320, and include
        // 0.
        for (int32_t count : {0, 1, 3, 7, 15, 17, 31, 33, 63, 65, 319, 320, 1023}) {
            for (size_t offset = 0; offset < 4; ++offset) {
                auto src = randomPixels(static_cast<size_t>(count) + 1);
                // The destination moves by 0 to 3 bytes, the source by 0 or 1 pixel, which is why
                // `src` has one extra pixel.
                const size_t srcOffset = offset % 2;
                cases.push_back({c.name, "count " + std::to_string(count) + ", offset " + std::to_string(offset),
                                 [=](const RenderKernels& k, std::vector<uint8_t>& out) {
                                     guarded(out, offset, count * c.bytesPerPixel,
                                             [&](uint8_t* dst) { (k.*c.kernel)(dst, src.data() + srcOffset, count); });
                                 }});
            }
        }
    }
}

void addBlendCases(std::vector<NamedCase>& cases)
{
    // Every weight, and a few beyond the ordinary range that the blend still defines.
    for (int32_t weight = -3; weight <= 259; ++weight) {
        // Odd counts from 1 to 399.
        const int32_t count = 1 + static_cast<int32_t>(random32() % 200) * 2;
        const auto src = randomPixels(static_cast<size_t>(count) + 3);
        // C++ remainders keep the sign, so weights -1 and -2 fall to the random target.
        const uint32_t to = weight % 3 == 0 ? 0 : (weight % 3 == 1 ? 0xFFFFFFFFu : random32());
        const size_t offset = static_cast<size_t>(weight & 3);
        cases.push_back({"blendSpan", "weight " + std::to_string(weight) + ", count " + std::to_string(count),
                         [=](const RenderKernels& k, std::vector<uint8_t>& out) {
                             // In place, as the effects call it, at an odd pixel alignment.
                             out.assign((offset + count) * 4 + slack, guard);
                             std::vector<uint32_t> pixels(src.begin(), src.begin() + count + offset);
                             k.blendSpan(pixels.data() + offset, pixels.data() + offset, count, to, weight);
                             std::memcpy(out.data(), pixels.data(), pixels.size() * 4);
                         }});
    }
}

void addBlurCases(std::vector<NamedCase>& cases)
{
    // One random frame serves as the source rows for every blur case.
    const auto frame = randomPixels(framePixelCount);
    for (int32_t strength = 1; strength < 256; ++strength) {
        // The centre ranges from 20 pixels left of the frame to 19 right of its last column.
        const int32_t cx = static_cast<int32_t>(random32() % (frameWidth + 40)) - 20;
        const int32_t row = static_cast<int32_t>(random32() % frameHeight);
        cases.push_back({"blurRow", "strength " + std::to_string(strength) + ", centre " + std::to_string(cx),
                         [=](const RenderKernels& k, std::vector<uint8_t>& out) {
                             BlurColumns columns;
                             // The columns are planned from the strength and centre here, inside
                             // the case, so each table gets the same plan.
                             planBlurColumns(columns, strength, cx);
                             const uint32_t* taps[blurTaps];
                             for (int t = 0; t < blurTaps; ++t) {
                                 // Tap rows are 7 apart and wrap past the last row.
                                 taps[t] = frame.data() + ((row + t * 7) % frameHeight) * frameWidth;
                             }
                             guarded(out, 0, frameWidth * 4,
                                     [&](uint8_t* dst) { k.blurRow(reinterpret_cast<uint32_t*>(dst), taps, columns); });
                         }});
    }
}

void addRepeatCases(std::vector<NamedCase>& cases)
{
    // Each repeat count from 1 to 8 is paired with every span length below.
    for (int32_t times = 1; times <= 8; ++times) {
        for (int32_t count : {1, 3, 5, 39, 40, 79, 160, 320}) {
            const auto src = randomPixels(static_cast<size_t>(count));
            // The destination alignment varies with count and times, from 0 to 3 bytes.
            const size_t offset = static_cast<size_t>(count + times) % 4;
            cases.push_back({"repeatPixels",
                             "times " + std::to_string(times) + ", count " + std::to_string(count) + ", offset " +
                                 std::to_string(offset),
                             [=](const RenderKernels& k, std::vector<uint8_t>& out) {
                                 guarded(out, offset, static_cast<size_t>(count) * times * 4,
                                         [&](uint8_t* dst) { k.repeatPixels(dst, src.data(), count, times); });
                             }});
        }
    }
}

void addRotoAndNoiseCases(std::vector<NamedCase>& cases)
{
    const auto texture = randomPixels(256);
    for (int i = 0; i < 200; ++i) {
        // Steps of either sign and of every size, starts anywhere: the sums wrap.
        const uint32_t u = random32(), v = random32();
        // The first 100 cases use full-range steps; the rest use steps from -2048 to 2047, which
        // wrap to large unsigned values when negative.
        const uint32_t stepU = i < 100 ? random32() : random32() % 4096 - 2048;
        const uint32_t stepV = i < 100 ? random32() : random32() % 4096 - 2048;
        cases.push_back(
            {"rotoRow", "case " + std::to_string(i), [=](const RenderKernels& k, std::vector<uint8_t>& out) {
                 guarded(out, 0, frameWidth * 4, [&](uint8_t* dst) {
                     // Each call writes one full row of frameWidth pixels.
                     k.rotoRow(reinterpret_cast<uint32_t*>(dst), texture.data(), u, v, stepU, stepV);
                 });
             }});
    }
    // The counts include 0 and a whole frame.
    for (int32_t count : {0, 1, 2, 7, 9, 31, 100, 321, framePixelCount}) {
        const uint32_t start = random32();
        cases.push_back(
            {"noise", "count " + std::to_string(count), [=](const RenderKernels& k, std::vector<uint8_t>& out) {
                 uint32_t state = start;
                 // The pixels start at byte 4 so the first four bytes can take the final state.
                 guarded(out, 4, count * 4,
                         [&](uint8_t* dst) { k.noise(reinterpret_cast<uint32_t*>(dst), count, &state); });
                 // Copying the final state into the output means a table whose generator ends in a
                 // different state fails even if its pixels match.
                 std::memcpy(out.data(), &state, 4);  // the generator where it stopped
             }});
    }
}

// The cases draw from the shared generator in this order, so reordering these calls changes every
// case's data.
std::vector<NamedCase> allCases()
{
    std::vector<NamedCase> cases;
    addConversionCases(cases);
    addBlendCases(cases);
    addBlurCases(cases);
    addRepeatCases(cases);
    addRotoAndNoiseCases(cases);
    return cases;
}

// The tables whose instructions this processor runs; says which it leaves out.
std::vector<NamedKernels> runnableTables()
{
    std::vector<NamedKernels> runnable;
    for (const NamedKernels& table : kernelTablesOfThisBuild()) {
        // A table whose instruction level this processor lacks is left out of both checking and
        // timing.
        if (simdLevelRuns(table.needs)) {
            runnable.push_back(table);
        } else {
            std::printf("kernel_check: %s left out: this processor lacks %s\n", table.name, simdLevelName(table.needs));
        }
    }
    return runnable;
}

int check(const std::vector<NamedKernels>& tables, const std::vector<NamedCase>& cases)
{
    std::vector<uint8_t> expected, got;
    for (const NamedCase& c : cases) {
        // Each case runs first on the portable kernels; then every table's run on the same case
        // data must match it byte for byte.
        c.run(portableKernels, expected);
        for (const NamedKernels& table : tables) {
            c.run(*table.kernels, got);
            const auto differs = std::mismatch(expected.begin(), expected.end(), got.begin(), got.end());
            // The size check catches one output being a prefix of the other, which mismatch alone
            // would pass.
            if (differs.first != expected.end() || got.size() != expected.size()) {
                // Where one buffer ended before the difference, 0 is printed for its byte.
                std::printf("kernel_check: %s: %s (%s): first difference at byte %td: %02x, portable %02x\n",
                            table.name, c.kernel.c_str(), c.what.c_str(), differs.first - expected.begin(),
                            differs.second == got.end() ? 0 : *differs.second,
                            differs.first == expected.end() ? 0 : *differs.first);
                // The check stops at the first difference, and main returns this 1 as the exit
                // status.
                return 1;
            }
        }
    }
    std::printf("kernel_check: %zu cases of 9 kernels equal the portable ones in %zu tables\n", cases.size(),
                tables.size());
    return 0;
}

// A frame's worth of one kernel's work, on buffers made once: what the timings run.
struct Workload {
    const char* kernel;
    std::function<void(const RenderKernels&)> run;
};

std::vector<Workload> frameWorkloads()
{
    // These buffers are static, so they are made once across calls and the workloads can use them
    // without capturing them.
    static const std::vector<uint32_t> frame = randomPixels(framePixelCount);
    static std::vector<uint32_t> pixels(framePixelCount);
    // The buffer has 16 bytes a pixel. repeatPixels with times 2 writes 8 bytes for each frame
    // pixel, at row offsets of y x frameWidth x 8, and the conversions write at most 4.
    static std::vector<uint8_t> bytes(framePixelCount * 4 * 4);
    static const std::vector<uint32_t> texture = randomPixels(256);
    static BlurColumns columns;
    // This runs on every call, but it only fills the static plan again with the same strength and
    // centre.
    planBlurColumns(columns, 100, 160);
    const auto rows = [](auto draw) {
        for (int y = 0; y < frameHeight; ++y)
            draw(y);
    };
    return {
        {"blendSpan",
         [](const RenderKernels& k) { k.blendSpan(pixels.data(), frame.data(), framePixelCount, 0x00FFFFFFu, 100); }},
        {"blurRow",
         [=](const RenderKernels& k) {
             rows([&](int y) {
                 const uint32_t* taps[blurTaps];
                 for (int t = 0; t < blurTaps; ++t)
                     taps[t] = frame.data() + ((y + t) % frameHeight) * frameWidth;
                 k.blurRow(pixels.data() + y * frameWidth, taps, columns);
             });
         }},
        {"convert15", [](const RenderKernels& k) { k.convert15(bytes.data(), frame.data(), framePixelCount); }},
        {"convert16", [](const RenderKernels& k) { k.convert16(bytes.data(), frame.data(), framePixelCount); }},
        {"convert24", [](const RenderKernels& k) { k.convert24(bytes.data(), frame.data(), framePixelCount); }},
        {"convertRgba", [](const RenderKernels& k) { k.convertRgba(bytes.data(), frame.data(), framePixelCount); }},
        {"repeatPixels",
         [=](const RenderKernels& k) {
             rows([&](int y) {
                 k.repeatPixels(bytes.data() + y * frameWidth * 8, frame.data() + y * frameWidth, frameWidth, 2);
             });
         }},
        {"rotoRow",
         [=](const RenderKernels& k) {
             rows([&](int y) {
                 // The starting u and v change with the row, so each row walks a different part of
                 // the texture.
                 k.rotoRow(pixels.data() + y * frameWidth, texture.data(), 0x1234u * y, 0x4321u * y, 0x2F3u,
                           0xFFFFFD1Bu);
             });
         }},
        {"noise",
         [](const RenderKernels& k) {
             // The state restarts at 1 so every repetition does the same work.
             uint32_t state = 1;
             k.noise(pixels.data(), framePixelCount, &state);
         }},
    };
}

// Each kernel of each table on a frame's worth of work, every pair once a round in a
// random order; prints each pair's median and its lowest and highest round, in
// microseconds a frame.
void time(const std::vector<NamedKernels>& tables, int rounds)
{
    struct Pair {
        const Workload* workload;
        const NamedKernels* table;
        std::vector<double> microseconds;
    };
    const std::vector<Workload> workloads = frameWorkloads();
    std::vector<Pair> pairs;
    for (const Workload& workload : workloads) {
        for (const NamedKernels& table : tables) {
            // The pointers stay valid because `workloads` and `tables` are neither changed nor
            // moved while `pairs` is in use.
            pairs.push_back({&workload, &table, {}});
        }
    }
    for (int round = 0; round < rounds; ++round) {
        // Shuffling every round spreads ordering effects, such as warm caches or clock changes,
        // over all pairs instead of favouring one.
        std::shuffle(pairs.begin(), pairs.end(), generator);
        for (Pair& pair : pairs) {
            // Each measurement times 10 runs and records the mean a run.
            constexpr int repetitions = 10;
            const auto start = std::chrono::steady_clock::now();
            for (int r = 0; r < repetitions; ++r) {
                pair.workload->run(*pair.table->kernels);
            }
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            pair.microseconds.push_back(took.count() / repetitions);
        }
    }
    // Since workloads and tables each sit in one vector, pointer order is their listed order,
    // which groups the printed rows by kernel.
    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
        return a.workload != b.workload ? a.workload < b.workload : a.table < b.table;
    });
    std::printf("%-14s %-22s %10s %10s %10s   (us a frame, %d rounds)\n", "kernel", "table", "median", "lowest",
                "highest", rounds);
    for (Pair& pair : pairs) {
        std::sort(pair.microseconds.begin(), pair.microseconds.end());
        // The index size/2 is the middle of the sorted times: 15 of 31 by default, or the upper
        // middle for an even count.
        std::printf("%-14s %-22s %10.1f %10.1f %10.1f\n", pair.workload->kernel, pair.table->name,
                    pair.microseconds[pair.microseconds.size() / 2], pair.microseconds.front(),
                    pair.microseconds.back());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<NamedKernels> tables = runnableTables();
    const std::vector<NamedCase> cases = allCases();
    // Timing runs only after every case matches the portable kernels.
    if (const int failed = check(tables, cases)) {
        return failed;
    }
    if (argc > 1 && std::strcmp(argv[1], "--time") == 0) {
        // ROUNDS is read with atoi and raised to at least 1; without it there are 31 rounds.
        time(tables, argc > 2 ? std::max(1, std::atoi(argv[2])) : 31);
    }
    return 0;
}
