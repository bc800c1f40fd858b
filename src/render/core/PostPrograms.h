#pragma once

#include "render/gl/GLHandle.h"

namespace voxtrel {

struct GLDevice;

/// The programs of the full-screen passes. Each reads its textures from the units 0, 1 and 2, in
/// the order in which PostPrograms.cpp lists its samplers. One that failed to build is empty.
struct PostPrograms {
    /// Builds them in the current context.
    static PostPrograms Create(const GLDevice& device);

    GLProgram copy;
    GLProgram copyColorProperty;
    GLProgram positionCopy;
    GLProgram sampleResolve;
    GLProgram matte;
    GLProgram fxaa;
    GLProgram finalBlend;
    GLProgram dataGamma;

    GLProgram ssao;
    GLProgram ssaoMultisample;
    GLProgram ssaoBlur;
    GLProgram ssaoBlurMultisample;
    GLProgram aoApply;

    GLProgram dofPreview;
    GLProgram dofPreviewUnrolled;
    GLProgram dofContinuous;
    GLProgram dofContinuousUnrolled;
    GLProgram dofFocus;
    GLProgram dofGather;

    GLProgram gaussianBlur;
    GLProgram glowExtract;
    GLProgram glowComposite;
};

/// The program that unwraps the cube map on unit 0 into a 360-degree picture, drawn with the
/// full-screen quad.
GLProgram CreateEquirectProgram();

}  // namespace voxtrel
