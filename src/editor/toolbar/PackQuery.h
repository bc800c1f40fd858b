#pragma once

/// Asks the store in the background how many content packs are new. The count belongs to the
/// process, so an answer that comes after Scene Setup has closed serves its next opening.

#include <cstdint>

namespace voxtrel {

/// Takes the place of a query that is still running. Does nothing when the service has no address.
/// `lastVisit` is in Unix seconds.
void StartPackQuery(int64_t lastVisit);
/// Aborts the running query and waits for its thread. Before the library is unloaded.
void StopPackQuery();

/// Any thread.
int32_t GetNewPackCount();
void ResetNewPackCount();

}  // namespace voxtrel
