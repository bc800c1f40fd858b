/*
 * Restores an instance state from arbitrary bytes, then flattens it again with the models that the
 * restore returned.
 */
#include "Fuzzer.h"
#include "host/instance/FlatInstanceState.h"
#include "host/instance/InstanceState.h"

namespace voxtrel::fuzz {

Seeds MakeSeeds() {
    return {FlattenInstanceState(InstanceState(), {.sessionStamp = 1, .ids = {2, 3}})};
}

void FuzzOne(ByteView input) {
    InstanceState state;
    const StoredModels models = RestoreInstanceState(input, state);
    FlattenInstanceState(state, models);
}

}  // namespace voxtrel::fuzz
