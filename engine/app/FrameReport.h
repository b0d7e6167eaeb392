#pragma once
// Frame figures of a window run, for `--frame-report FILE`: each frame's
// work (from the start of the frame to the return of the present) and the
// interval between presents, the time from process start to the first
// presented frame, and the peak resident memory. Written as one JSON object
// with the medians and 99th percentiles already worked out, so a script can
// read the figures without statistics of its own.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class FrameReport {
  public:
    void AddFrame(double workMs, double intervalMs);
    void SetFirstFrame(double msSinceProcessStart, int64_t unixNs) {
        firstFrameMs_ = msSinceProcessStart;
        firstFrameUnixNs_ = unixNs;
    }
    size_t FrameCount() const { return work_.size(); }

    // The p-th percentile (0..100) with linear interpolation between the
    // two nearest ranks; 0 for no samples.
    static double Percentile(std::vector<double> samples, double p);
    // Peak resident set of this process, in MiB (0 when unknown).
    static double PeakRssMiB();

    nlohmann::ordered_json ToJson(const std::string& label) const;
    // Atomic write (temporary file, then rename); false with the reason.
    bool Write(const std::string& path, const std::string& label, std::string* error) const;

  private:
    std::vector<double> work_, interval_;
    double firstFrameMs_ = -1;
    int64_t firstFrameUnixNs_ = 0;
};

}  // namespace engine
