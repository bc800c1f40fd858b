#pragma once

#include <functional>

class QWidget;

namespace voxtrel::platform {

/// Whether there is a screen with a person in front of it.
bool HasDisplay();

/// Makes Qt's application object on first use, off screen where there is no display.
void EnsureApplication();
bool IsUiThread();

/// Makes the receiver of `PostTask` on the UI thread, with the application, so that ThreadSanitizer
/// sees it made before any other thread posts.
void CreateTaskReceiver();

/// Calls from Qt into the toolkits go through here, because exceptions must not cross Qt. The first
/// one is kept for `RethrowHandlerFailure`.
void Guarded(const std::function<void()>& handler);
void RethrowHandlerFailure();

/// Hides a widget that Qt may be in the middle of calling, and frees it once no handler runs.
void RetireWidget(QWidget* widget);
void FreeRetiredWidgets();

}  // namespace voxtrel::platform
