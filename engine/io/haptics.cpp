/*
 * Resolves the current haptics to the innermost scope's, or to one process-wide recorder outside
 * every scope.
 */
#include "engine/io/haptics.hpp"

#include "engine/io/recording_haptics.hpp"
#include "engine/io/services.hpp"

namespace eng {

Haptics& Haptics::Current() {
    static RecordingHaptics outsideEveryScope;
    ServicesScope* scope = ServicesScope::current();
    return scope ? scope->haptics() : outsideEveryScope;
}

}  // namespace eng
