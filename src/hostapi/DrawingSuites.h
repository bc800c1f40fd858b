#pragma once

// The suites that a custom control draws with, during a draw event.

#include <cstdint>
#include <string_view>

#include "hostapi/Events.h"
#include "hostapi/SuiteBroker.h"

namespace voxtrel::hostapi {

// Valid during the event.
using DrawingRef = struct OpaqueDrawing*;
using SupplierRef = struct OpaqueSupplier*;
using SurfaceRef = struct OpaqueSurface*;

// Made by the supplier, and valid until they are released, which may be in a later command.
using ImageRef = struct OpaqueImage*;
using PenRef = struct OpaquePen*;
using DrawPathRef = struct OpaqueDrawPath*;

struct DrawPoint {
    float x = 0.0f;
    float y = 0.0f;
};

struct DrawRect {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct DrawColor {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;
};

/// Named by the order of the bytes in memory.
enum class PixelLayout : int32_t { Bgra = 3 };

enum class AntiAliasPolicy : int32_t { None = 0, Medium = 1, High = 2 };

class CustomUiSuite : public Suite {
public:
    static constexpr std::string_view kName = "PF Effect Custom UI Suite";
    static constexpr int kVersion = 1;

    /// Null when the event's window cannot be drawn in.
    virtual DrawingRef DrawingReference(EventContextRef context) = 0;
};

class DrawSuite : public Suite {
public:
    static constexpr std::string_view kName = "DRAWBOT Draw Suite";
    static constexpr int kVersion = 1;

    virtual SupplierRef Supplier(DrawingRef drawing) = 0;
    virtual SurfaceRef Surface(DrawingRef drawing) = 0;
};

class SupplierSuite : public Suite {
public:
    static constexpr std::string_view kName = "DRAWBOT Supplier Suite";
    static constexpr int kVersion = 1;

    /// Copies the pixels.
    virtual ImageRef NewImageFromBuffer(SupplierRef supplier, int32_t width, int32_t height,
                                        int32_t rowBytes, PixelLayout layout,
                                        const void* pixels) = 0;
    virtual PenRef NewPen(SupplierRef supplier, const DrawColor& color, float width) = 0;
    virtual DrawPathRef NewPath(SupplierRef supplier) = 0;

    virtual void Release(ImageRef image) = 0;
    virtual void Release(PenRef pen) = 0;
    virtual void Release(DrawPathRef path) = 0;
};

class SurfaceSuite : public Suite {
public:
    static constexpr std::string_view kName = "DRAWBOT Surface Suite";
    static constexpr int kVersion = 1;

    virtual void DrawImage(SurfaceRef surface, ImageRef image, DrawPoint origin, float opacity) = 0;
    virtual void StrokePath(SurfaceRef surface, PenRef pen, DrawPathRef path) = 0;
    virtual void SetAntiAliasPolicy(SurfaceRef surface, AntiAliasPolicy policy) = 0;
};

class DrawPathSuite : public Suite {
public:
    static constexpr std::string_view kName = "DRAWBOT Path Suite";
    static constexpr int kVersion = 1;

    virtual void AddRect(DrawPathRef path, const DrawRect& rect) = 0;
};

}  // namespace voxtrel::hostapi
