/*
 * Lets an action go on only with a Voxtrel whose OpenGL has not failed; otherwise the command's
 * output gets the matching message.
 */
#include "host/controls/ButtonAction.h"

#include "host/effect/Voxtrel.h"

namespace voxtrel {

bool ButtonAction::RequireRenderer() const {
    if (voxtrel && !voxtrel->HasGLFailed()) return true;
    context.out.SetReturnMessage(voxtrel ? kNoOpenGLMessage
                                         : "This process renders through another one, and has no "
                                           "renderer of its own.");
    return false;
}

}  // namespace voxtrel
