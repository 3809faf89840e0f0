// The sound drivers' own messages (OpenAL Soft's, and ALSA's when there is no sound card) would
// land in the player's terminal; this sends them to the engine log as info lines instead.
#pragma once

namespace eng {

/// Runs before every device opens, so before the process's first OpenAL call. Leaves OpenAL Soft's log level
/// alone when the user set ALSOFT_LOGLEVEL; without ALSA on the system only OpenAL's own lines are quietened.
void RouteSoundDriverLines();

}  // namespace eng
