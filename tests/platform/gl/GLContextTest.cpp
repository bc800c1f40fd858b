/*
 * Checks that a context can be current in just one thread at a time, and that SavedGLContext puts
 * back the context that was current before it when its scope ends.
 */
#include "platform/gl/GLContext.h"

#include <gtest/gtest.h>

#include <future>

namespace voxtrel::platform {
namespace {

bool AnotherThreadCanTake(const GLContext& context) {
    const auto take = [&] {
        const SavedGLContext saved;
        return context.MakeCurrent();
    };
    // Needs a thread of its own: a deferred call would run inside get() on the caller's thread,
    // where the context may already be current.
    return std::async(std::launch::async, take).get();
}

TEST(GLContext, BelongsToOneThreadAtATime) {
    const auto context = GLContext::Create();
    ASSERT_TRUE(context);
    ASSERT_TRUE(context->MakeCurrent());
    EXPECT_FALSE(AnotherThreadCanTake(*context));

    ReleaseCurrentGLContext();
    EXPECT_TRUE(AnotherThreadCanTake(*context));
    EXPECT_TRUE(context->MakeCurrent()) << "the other thread let go when its scope ended";
}

TEST(GLContext, TheCallerGetsItsOwnContextBack) {
    const auto callers = GLContext::Create();
    const auto ours = GLContext::Create();
    ASSERT_TRUE(callers->MakeCurrent());
    {
        const SavedGLContext saved;
        ASSERT_TRUE(ours->MakeCurrent());
        EXPECT_FALSE(callers->IsCurrent());
    }
    EXPECT_TRUE(callers->IsCurrent());
    // Putting the caller's context back also released ours from this thread.
    EXPECT_TRUE(AnotherThreadCanTake(*ours));
}

}  // namespace
}  // namespace voxtrel::platform
