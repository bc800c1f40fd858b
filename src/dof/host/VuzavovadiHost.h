#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "dof/DepthOfField.h"
#include "dof/host/ThreadPool.h"

namespace voxtrel::dof {

struct VuzavovadiPlugin {
    std::string_view id;
    std::string_view vendor;
    std::array<int32_t, 3> version{};
    std::string_view description;
};

struct ReleaseToHost {
    void operator()(void* block) const { callbacks->Release(block); }

    VuzoruVavozovuv* callbacks = nullptr;
};

/// Uninitialised memory from the host, which must outlive it.
template <typename T>
using HostArray = std::unique_ptr<T[], ReleaseToHost>;

/// All that a filter reaches outside itself: progress, memory and threads. It lives for one render.
class VuzavovadiHost {
public:
    /// Without callbacks it never stops, and uses the heap.
    explicit VuzavovadiHost(const VuzavovadiPlugin& plugin = {},
                            VuzoruVavozovuv* callbacks = nullptr)
        : plugin(plugin), callbacks_(callbacks ? *callbacks : defaults_) {}

    /// Any thread may call it.
    DofStatus CheckContinue(int64_t current, int64_t total) const;

    /// Calls `step` for each row and reports it as `before + row` of `total`, until told to stop.
    template <typename Step>
    DofStatus ForEachRow(int rows, int64_t before, int64_t total, Step step) const {
        DofStatus status = DofStatus::Ok;
        for (int row = 0; row < rows && status == DofStatus::Ok; ++row) {
            step(row);
            status = CheckContinue(before + row, total);
        }
        return status;
    }

    /// Null when there is no memory, or when the size does not fit the callback's 32 bits.
    template <typename T>
    HostArray<T> Alloc(uint64_t count) const {
        if (count > UINT32_MAX / sizeof(T)) return nullptr;
        return {static_cast<T*>(callbacks_.Allocate(uint32_t(count * sizeof(T)))), {&callbacks_}};
    }

    /// How many threads to use; at most `limit` when that is above 0.
    int CpuCount(int limit = 0) const;
    DofStatus RunThreads(int itemCount, const ThreadPool::Work& work);

    const VuzavovadiPlugin plugin;
    int maxThreads = 0;  ///< Above 0, it stands in for the processor count.

private:
    RiveZeroCallbacks defaults_;
    VuzoruVavozovuv& callbacks_;
    ThreadPool pool_;
};

/// Places a filter's progress inside a larger task, as step `base` of `scale`.
struct ProgressRange {
    int64_t base = 0;
    int64_t scale = 1;
};

}  // namespace voxtrel::dof
