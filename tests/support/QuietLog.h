#pragma once
// For a test that provokes log lines on purpose (a refused value, a missing
// file): while it lives, the engine log does not echo to the test's output,
// where a passing run would show the lines as if something had failed. The
// test asserts on the lines it expects through an engine::LogCapture (or
// this object, which is one). Should the test fail, everything captured is
// printed after all, so nothing is hidden from the one who reads the failure.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Log.h"

namespace pawtrove::test {

class QuietLog : public engine::LogCapture {
  public:
    QuietLog() { engine::Log::SetEcho(false); }
    ~QuietLog() {
        engine::Log::SetEcho(true);
        if (::testing::Test::HasFailure())
            for (const std::string& line : Lines()) std::fprintf(stderr, "log: %s\n", line.c_str());
    }
};

}  // namespace pawtrove::test
