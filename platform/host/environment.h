// The host's start-up options from the environment.
//
//   BRICKFALL_ASSETS=DIR   asset root            (command line: --assets DIR)
//   BRICKFALL_DATA=DIR     writable folder       (command line: --data-dir DIR)
//   BRICKFALL_SEED=N       seed of the twister   (command line: --seed N)
//   BRICKFALL_PHOTO=FILE   the photo stand-in's picture, read by platform/java
//                          (command line: --photo FILE)
//
// The executable calls ApplyEnvironment() first and then, for the options on
// its command line, SetAssetRoot / SetDataDir (platform/host/paths.h) and
// ParseSeed + SeedRandom (platform/host/random.h), so the command line wins.
#pragma once

namespace host {

// Applies the variables that are set and not empty. Returns false when one
// is unusable (a seed that does not parse); it is then logged and skipped,
// and the others are still applied.
bool ApplyEnvironment();

}  // namespace host
