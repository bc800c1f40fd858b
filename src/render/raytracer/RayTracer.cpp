#include "render/raytracer/RayTracer.h"

#include <exception>
#include <utility>

#include "foundation/Product.h"
#include "platform/system/Process.h"
#include "render/raytracer/FileSizeLimitTrial.h"
#include "render/raytracer/RayTracerRenderer.h"

namespace voxtrel {
namespace {

// Not a smart pointer: by the time static objects are destroyed, the drivers may be gone.
RayTracer* instance = nullptr;

// Never destroyed either, for a renderer that shuts down as the library unloads.
std::string& LoadError() {
    static std::string& text = *new std::string;
    return text;
}

}  // namespace

RayTracer* GetRayTracer() {
    if (instance) return instance;

    LoadError().clear();
    // The user chose the limit, and hears what it costs.
    BuildTrial trial = TryProgramBuildsUnderFileSizeLimit(platform::GetLibraryFolder());
    if (!trial.line.empty()) platform::NotifyUser(product::kName, trial.line);
    if (!trial.mayBuildHere) {
        LoadError() = std::move(trial.line);
        return nullptr;
    }
    try {
        instance = new RayTracerRenderer;
    } catch (const std::exception& error) {
        LoadError() = error.what();
    } catch (...) {
        LoadError() = "unknown";
    }
    return instance;
}

const std::string& GetRayTracerLoadError() {
    return LoadError();
}

void ReleaseRayTracer() {
    delete std::exchange(instance, nullptr);
    LoadError() = "instance unloaded";
}

}  // namespace voxtrel
