#pragma once

#include <cstdint>
#include <memory>

#include "foundation/records/DeferredDeleteList.h"

namespace voxtrel {

/// Where the renderer keeps the uniform buffer of a scene record. The record may die on a thread
/// without a context, so the name is then queued on the list of the renderer that made it.
class UniformBufferSlot {
public:
    UniformBufferSlot() = default;
    UniformBufferSlot(const UniformBufferSlot&) = delete;
    UniformBufferSlot& operator=(const UniformBufferSlot&) = delete;
    ~UniformBufferSlot() { Reset(0, nullptr); }

    /// 0 when the renderer that owns `list` has made no buffer. A scene can outlive a renderer, and
    /// a name from an earlier context means nothing in a later one.
    uint32_t NameFor(const std::shared_ptr<DeferredDeleteList>& list) const {
        return list == list_ ? name_ : 0;
    }

    void Reset(uint32_t name, std::shared_ptr<DeferredDeleteList> list) {
        if (list_) list_->AddBuffer(name_);
        name_ = name;
        list_ = std::move(list);
    }

private:
    uint32_t name_ = 0;
    std::shared_ptr<DeferredDeleteList> list_;
};

}  // namespace voxtrel
