/*
 * Swaps the calling thread's locale and restores it, so objects must end on their thread,
 * innermost first.
 */
#include "platform/system/PlainLocale.h"

#include <locale.h>

namespace voxtrel::platform {

PlainLocale::PlainLocale() {
    static const locale_t plain = newlocale(LC_ALL_MASK, "C", nullptr);
    previous_ = uselocale(plain);
}

PlainLocale::~PlainLocale() {
    uselocale(static_cast<locale_t>(previous_));
}

}  // namespace voxtrel::platform
