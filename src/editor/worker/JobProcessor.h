#pragma once

namespace voxtrel {

struct RenderJob;

/// What the render worker does with a job. It is called, and destroyed, on the worker with the
/// renderer's context current.
class JobProcessor {
public:
    virtual ~JobProcessor() = default;

    /// Fills the job's models, pixels and pick. Every reference that it takes from the renderer's
    /// cache goes into `loaded.references`, which the worker gives back.
    virtual void ProcessJob(RenderJob& job) = 0;
};

}  // namespace voxtrel
