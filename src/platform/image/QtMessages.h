#pragma once

namespace voxtrel::platform {

/// Sends Qt's warnings, such as those of a damaged picture, to the debugger output rather than to
/// stderr. Its fatal errors still reach stderr. Called by every part of this layer that uses Qt,
/// before it does; any thread may call it, and only the first call does anything.
void RouteQtMessages();

}  // namespace voxtrel::platform
