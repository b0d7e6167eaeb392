/*
 * Builds a backend from parts that produce no output. Opening it ignores the request and sets no
 * error, and a screenshot only logs a warning and returns false.
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include "engine/core/Log.h"

namespace engine {

bool HeadlessRenderer::Screenshot(const std::string& pngPath) {
    Log::Warning("screenshot " + pngPath +
                 ": a headless run draws nothing; run with a window for screenshots");
    return false;
}

std::optional<Backend> OpenHeadlessBackend(const BackendRequest&, std::string&) {
    Backend backend;
    backend.platform = std::make_unique<HeadlessPlatform>();
    backend.renderer = std::make_unique<HeadlessRenderer>();
    backend.audio = std::make_unique<HeadlessAudio>();
    return backend;
}

}  // namespace engine
