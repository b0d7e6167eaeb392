/*
 * Answers a screenshot request with a warning and false, writing no file, because no frame exists
 * to save.
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include "engine/core/Log.h"

namespace engine {

bool HeadlessRenderer::Screenshot(const std::string& pngPath) {
    Log::Warning("screenshot " + pngPath + ": a headless run draws nothing; run with a window for screenshots");
    return false;
}

}  // namespace engine
