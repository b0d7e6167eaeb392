/*
 * Collects two times per frame and turns them into a JSON summary on disk. AddFrame extends both
 * lists together, ToJson runs the same statistics over each list, and Write puts the result in
 * place of any earlier report.
 */
#include "engine/app/FrameReport.h"

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace engine {

void FrameReport::AddFrame(double workMs, double intervalMs) {
    work_.push_back(workMs);
    interval_.push_back(intervalMs);
}

// The samples come in by value because sorting would otherwise destroy the caller's frame order.
double FrameReport::Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // For 10, 20, 30, 40 and p = 50 the rank is 1.5, so the result lies halfway between 20 and 30:
    // 25.
    double rank = std::clamp(p, 0.0, 100.0) / 100.0 * double(v.size() - 1);
    size_t lo = size_t(std::floor(rank));
    // At p = 100 lo is already the last index, so hi must not go one past it.
    size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (rank - double(lo));
}

double FrameReport::PeakRssMiB() {
    rusage ru{};
    if (getrusage(RUSAGE_SELF, &ru) != 0) return 0;
    return double(ru.ru_maxrss) / 1024.0;  // Linux reports KiB
}

nlohmann::ordered_json FrameReport::ToJson(const std::string& label) const {
    auto stats = [](const std::vector<double>& v) {
        nlohmann::ordered_json j;
        j["median_ms"] = Percentile(v, 50);
        j["p99_ms"] = Percentile(v, 99);
        j["max_ms"] = v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
        return j;
    };
    nlohmann::ordered_json j;
    j["label"] = label;
    j["frames"] = work_.size();
    // The first frame builds every GPU resource; it is reported apart and
    // left out of the steady-state figures.
    std::vector<double> work(work_.size() > 1 ? work_.begin() + 1 : work_.begin(), work_.end());
    // A run of a single frame keeps that frame, as dropping it would leave no samples.
    std::vector<double> interval(interval_.size() > 1 ? interval_.begin() + 1 : interval_.begin(),
                                 interval_.end());
    j["work"] = stats(work);
    j["interval"] = stats(interval);
    j["first_frame_ms"] = firstFrameMs_;
    j["first_frame_unix_ns"] = firstFrameUnixNs_;
    j["peak_rss_mib"] = PeakRssMiB();
    return j;
}

bool FrameReport::Write(const std::string& path, const std::string& label, std::string* error) const {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << ToJson(label).dump(2) << "\n";
        if (!out.flush()) {
            if (error) *error = std::strerror(errno);
            return false;
        }
    }
    // The stream was closed at the end of the block above, so the complete text is handed over
    // before the rename. A failed write returns earlier and leaves an existing report as it was.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace engine
