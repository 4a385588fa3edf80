#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "render/frame_buffer.h"

// The baseline every figure is compared with: clearing one frame and copying a picture over it.
inline void measureBaseline(benchmark::State& state, FrameBuffer& frame, const uint32_t* picture)
{
    for (auto _ : state) {
        std::memset(frame.pixels, 0, sizeof(frame.pixels));
        benchmark::ClobberMemory();
        std::memcpy(frame.pixels, picture, sizeof(frame.pixels));
        benchmark::ClobberMemory();
    }
}

// Console output plus, at the end, every figure as a multiple of the baseline (clearing
// and copying one frame) measured in the same run, next to its target where one is set.
// With repetitions the fastest repetition ("min") of each benchmark is compared.
class BaselineRatioReporter : public benchmark::ConsoleReporter {
public:
    // Benchmarks whose name starts with a prefix must stay within that many baselines.
    explicit BaselineRatioReporter(std::map<std::string, double> targets) : targets_(std::move(targets)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || (!run.aggregate_name.empty() && run.aggregate_name != "min")) {
                continue;
            }
            const double cpu = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.benchmark_name().rfind("Baseline", 0) == 0) {
                baseline_[run.aggregate_name] = cpu;
            }
            figures_.push_back({run.benchmark_name(), run.aggregate_name, cpu});
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-40s %12s %10s %8s\n", "figure", "time (us)", "x baseline", "target");
        for (const Figure& figure : figures_) {
            const auto baseline = baseline_.find(figure.aggregate);
            if (baseline == baseline_.end()) {
                std::printf("%-40s %12.2f %10s\n", figure.name.c_str(), figure.seconds * 1e6, "(no baseline)");
                continue;
            }
            const double ratio = figure.seconds / baseline->second;
            const double target = targetOf(figure.name);
            if (target > 0) {
                std::printf("%-40s %12.2f %10.2f %8.1f %s\n", figure.name.c_str(), figure.seconds * 1e6, ratio, target,
                            ratio <= target ? "ok" : "OVER");
            } else {
                std::printf("%-40s %12.2f %10.2f\n", figure.name.c_str(), figure.seconds * 1e6, ratio);
            }
        }
    }

private:
    struct Figure {
        std::string name;
        std::string aggregate;
        double seconds;
    };

    double targetOf(const std::string& name) const
    {
        for (const auto& [prefix, target] : targets_) {
            if (name.rfind(prefix, 0) == 0) {
                return target;
            }
        }
        return 0;
    }

    std::map<std::string, double> targets_;
    std::map<std::string, double> baseline_;
    std::vector<Figure> figures_;
};
