#pragma once

// Whatever the host lends must go back before the command returns. These objects hold one such
// thing each, for a scope.

#include <string_view>
#include <utility>

#include "host/command/CommandContext.h"
#include "hostapi/StreamSuites.h"

namespace voxtrel {

/// The object inside a host handle; null for a null handle.
template <typename Object>
class LockedHandle {
public:
    LockedHandle(CommandContext& context, hostapi::Handle handle)
        : host_(context.Host()),
          handle_(handle),
          object_(static_cast<Object*>(host_.LockHandle(handle))) {}
    ~LockedHandle() {
        if (object_) host_.UnlockHandle(handle_);
    }
    LockedHandle(const LockedHandle&) = delete;
    LockedHandle& operator=(const LockedHandle&) = delete;

    Object* Get() const { return object_; }
    Object* operator->() const { return object_; }
    Object& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    hostapi::HostCallbacks& host_;
    hostapi::Handle handle_;
    Object* object_;
};

/// A parameter with its value at the command's current time.
class CheckedOutParam {
public:
    CheckedOutParam(CommandContext& context, int32_t hostIndex);
    ~CheckedOutParam();
    CheckedOutParam(const CheckedOutParam&) = delete;
    CheckedOutParam& operator=(const CheckedOutParam&) = delete;

    const hostapi::ParamDef& Def() const { return def_; }

    /// Null when the parameter is of another kind.
    template <typename Kind>
    const Kind* As() const {
        return def_.As<Kind>();
    }

private:
    CommandContext& context_;
    hostapi::ParamDef def_;
    bool checkedOut_;
};

/// A reference to an effect instance.
class ScopedEffect {
public:
    /// The instance that the command is addressed to.
    explicit ScopedEffect(CommandContext& context);
    ScopedEffect(CommandContext& context, hostapi::LayerRef layer, int32_t index);
    ScopedEffect(ScopedEffect&& other) noexcept
        : suite_(other.suite_), effect_(std::exchange(other.effect_, nullptr)) {}
    ~ScopedEffect();

    hostapi::EffectRef Get() const { return effect_; }

private:
    hostapi::EffectSuite& suite_;
    hostapi::EffectRef effect_;
};

class ScopedStream {
public:
    ScopedStream(CommandContext& context, const ScopedEffect& effect, int32_t hostIndex);
    ScopedStream(CommandContext& context, hostapi::LayerRef layer, hostapi::LayerStream which);
    ScopedStream(CommandContext& context, hostapi::MaskRef mask, hostapi::MaskStream which);
    ~ScopedStream();
    ScopedStream(const ScopedStream&) = delete;
    ScopedStream& operator=(const ScopedStream&) = delete;

    hostapi::StreamRef Get() const { return stream_; }

    /// Gives the stream those numbers, and no layer.
    void Write(hostapi::Time compTime, const hostapi::StreamNumbers& numbers) const;

private:
    friend class ScopedStreamValue;

    hostapi::StreamSuite& suite_;
    hostapi::PluginId plugin_;
    hostapi::StreamRef stream_;
};

/// A stream's value, before any expression. The stream must outlive it.
class ScopedStreamValue {
public:
    ScopedStreamValue(const ScopedStream& stream, hostapi::Time compTime);
    ~ScopedStreamValue();
    ScopedStreamValue(const ScopedStreamValue&) = delete;
    ScopedStreamValue& operator=(const ScopedStreamValue&) = delete;

    hostapi::StreamValue* operator->() { return &value_; }
    const hostapi::StreamValue* operator->() const { return &value_; }

    /// Makes the value, as it is now, the stream's.
    void WriteBack() const;

private:
    const ScopedStream& stream_;
    hostapi::StreamValue value_;
};

/// Gathers the scope's changes to the project into one step that the user can undo.
class UndoGroup {
public:
    UndoGroup(CommandContext& context, std::string_view name);
    ~UndoGroup();
    UndoGroup(const UndoGroup&) = delete;
    UndoGroup& operator=(const UndoGroup&) = delete;

private:
    hostapi::UtilitySuite& suite_;
};

}  // namespace voxtrel
