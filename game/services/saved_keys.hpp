// Every key the game keeps in the persistent store, with its default and who writes and reads it,
// and small typed helpers over eng::Prefs for the value conventions all of them share:
//   - an integer read of an absent key gives 0 ("level" alone is read with default 1);
//   - the integer -2 marks a flag as set (owned, granted, switched off); absent counts as not set;
//   - "Vibration" is -2 for off and -1 for on; anything else, absent included, counts as on;
//   - readers that say so treat a negative stored number as 0.
// Nothing is ever deleted. Writes that matter to the player are followed by a flush at once
// (`flush` below); the rest become durable with the next flush anyone makes.
#pragma once

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

#include "engine/io/key_value_store.hpp"

namespace game {

/// The value that marks a flag as set.
inline constexpr int kFlagSet = -2;
/// The "Vibration" value for haptics on; kFlagSet means off.
inline constexpr int kVibrationOn = -1;

namespace keys {

/// Number of the arena phase being played, from 1; read with default kLevelDefault.
/// Written by the match end (win: +1, loss: unchanged), no flush. Read by the match controller at
/// start (publisher's level start) and the match end.
inline constexpr std::string_view kLevel = "level";
inline constexpr int kLevelDefault = 1;

/// The coin balance (default 0). Written and flushed by CoinManager at start and after every
/// change; read by CoinManager at start.
inline constexpr std::string_view kCoins = "Coins";
/// How many coins the first start of an installation gives.
inline constexpr int kFirstPlayGift = 25;

/// Flag: the first-play coin gift was granted. Written and flushed by CoinManager when it grants
/// the gift; read by CoinManager and by the food spawner at start (random food only when set).
inline constexpr std::string_view kFirstPlay = "FirstPlay";

/// Level of the start-units upgrade, from 1 (0 or less: 1 is used and written, no flush).
/// Written by the upgrades (flush after a purchase); read by the upgrades and by the player's crowd
/// at start (value - 1 extra units).
inline constexpr std::string_view kUnitCount = "UnitCount";
/// Price of the start-units upgrade (0 or less: kUpgradePriceDefault is written, no flush).
/// Written (flush after a purchase) and read by the upgrades.
inline constexpr std::string_view kAddUnit = "AddUnit";
/// Level of the speed upgrade, from 1 (0 or less: 1 is used and written, no flush).
/// Written (flush after a purchase) and read by the upgrades, which apply the crowd speed.
inline constexpr std::string_view kSpeedCount = "SpeedCount";
/// Price of the speed upgrade (0 or less: kUpgradePriceDefault is written, no flush).
/// Written (flush after a purchase) and read by the upgrades.
inline constexpr std::string_view kSpeed = "Speed";
/// Price both upgrades start at.
inline constexpr int kUpgradePriceDefault = 25;

/// Index of the selected skin (negative read as 0). Written by the skin shop (0 when negative,
/// no flush; the bought or selected index, flush) and the skin unlock reward (flush). Read by the
/// skin shop and the arena-to-city transition (the giant's skin).
inline constexpr std::string_view kCurrentIndex = "CurrentIndex";

/// Flag: the default skin is owned. Written -2 and flushed every time the shop's skin applier
/// starts; it is also the ownership key of the shop button named "DefaultSkin".
inline constexpr std::string_view kDefaultSkin = "DefaultSkin";

/// Won arena phases that went on to the city (negative counts as 0). Written by the match
/// controller on continue after a win: max(value, 0) + 1, flush. Nothing reads it.
inline constexpr std::string_view kWinCount = "WinCount";

/// Starts of the game scene (negative read as 0). Written by the arena's ground at every start:
/// max(value, 0) + 1, flush; read by the ground to pick its material.
inline constexpr std::string_view kPlayCount = "PlayCount";

/// Name of the player's crowd (default empty). Written by the match controller ("You" when empty
/// at start, the new name on each accepted change), flush; read by the match controller at start.
inline constexpr std::string_view kMainName = "MainName";
/// The name the player's crowd gets when none is stored.
inline constexpr std::string_view kMainNameDefault = "You";

/// Haptics switch: kFlagSet = off, kVibrationOn = on, anything else counts as on. Written by the
/// settings menu (on a switch, and at its start: -2 again when -2, otherwise -1), flush. Read by the
/// match controller at start and the settings menu.
inline constexpr std::string_view kVibration = "Vibration";

/// Skin ownership: the key is the name of the skin's shop-button object, a flag (-2 = owned).
/// Written (flush) by the skin shop when bought and by the skin unlock reward when unlocked; read by
/// the shop, the reward and the shop hint (authored prefix + 1, 2, 3 ...).
inline std::string SkinOwnedKey(std::string_view buttonName) { return std::string(buttonName); }
/// Skin unlock progress in percent, 0..100 (negative read as 0): the ownership key + "P". Written
/// (flush) and read by the skin unlock reward.
inline std::string SkinProgressKey(std::string_view ownedKey) { return std::string(ownedKey) + "P"; }
/// Building plot: the key is the name of the plot's parent object, the score points it received
/// (negative read as 0). Written (flush) and read by the building plots.
inline std::string PlotKey(std::string_view plotParentName) { return std::string(plotParentName); }

}  // namespace keys

/// The integer under key; def when absent. A string under the key is logged with the key's name
/// and removed, so a damaged value never passes for a number unnoticed and is reported once.
int ReadInt(std::string_view key, int def = 0);
/// The integer under key; def when absent. A stored number outside lo..hi is logged with the key's
/// name and replaced by the nearest end of the range, which is what it reads as.
int ReadInRange(std::string_view key, int lo, int hi, int def);
/// The integer under key, 0 when absent; a negative stored number is logged and becomes 0.
inline int ReadNonNegative(std::string_view key) { return ReadInRange(key, 0, INT_MAX, 0); }
/// "level", read with its own default of 1; a stored level below 1 is logged and becomes 1.
int ReadLevel();
/// count + 1, held at the int range: a stored counter never wraps into a negative number.
inline int Incremented(int count) { return count < INT_MAX ? count + 1 : count; }
/// The string under key; empty when absent.
inline std::string ReadString(std::string_view key) { return eng::Prefs::Current().GetString(key); }

/// Makes every pending write durable.
inline void FlushStore() { eng::Prefs::Current().Flush(); }
/// Writes an integer, then flushes when flush is set.
inline void WriteInt(std::string_view key, int value, bool flush) {
    eng::Prefs::Current().SetInt(key, value);
    if (flush) FlushStore();
}
/// Writes a string, then flushes when flush is set.
inline void WriteString(std::string_view key, std::string_view value, bool flush) {
    eng::Prefs::Current().SetString(key, value);
    if (flush) FlushStore();
}

/// The flag under key is set (holds -2); absent or any other value is not set.
inline bool IsFlagSet(std::string_view key) { return ReadInt(key) == kFlagSet; }
/// Sets the flag under key (-2), then flushes when flush is set.
inline void SetFlag(std::string_view key, bool flush) { WriteInt(key, kFlagSet, flush); }

/// Haptics are on unless "Vibration" holds -2.
inline bool IsVibrationOn() { return !IsFlagSet(keys::kVibration); }
/// Stores the haptics switch (-1 on, -2 off) and flushes.
inline void WriteVibration(bool on) { WriteInt(keys::kVibration, on ? kVibrationOn : kFlagSet, true); }

}  // namespace game
