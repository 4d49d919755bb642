/*
 * Checks how three environment variables set the asset root, the data folder and the random seed.
 * Each test sets all three itself, because setenv values outlast a test within one process.
 */
#include "platform/host/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/host/paths.h"
#include "platform/host/random.h"

namespace {

TEST(OptionsTest, EnvironmentSetsRootDataAndSeed) {
    setenv("BRICKFALL_ASSETS", "/opt/game/assets", 1);
    setenv("BRICKFALL_DATA", "/tmp/brickfall-save", 1);
    setenv("BRICKFALL_SEED", "1234", 1);
    EXPECT_TRUE(host::ApplyEnvironment());
    // Both folders come back with a closing slash added.
    EXPECT_EQ(host::AssetRoot(), "/opt/game/assets/");
    EXPECT_EQ(host::WritablePath(), "/tmp/brickfall-save/");
    EXPECT_EQ(host::RandomSeed(), 1234u);
}

TEST(OptionsTest, BadSeedIsSkippedAndTheRestApplied) {
    host::SeedRandom(99u);
    setenv("BRICKFALL_ASSETS", "/a", 1);
    setenv("BRICKFALL_DATA", "", 1);  // empty: ignored
    setenv("BRICKFALL_SEED", "twelve", 1);
    // Set beforehand, so an ignored variable shows as an unchanged value.
    host::SetDataDir("/kept");
    EXPECT_FALSE(host::ApplyEnvironment());
    EXPECT_EQ(host::AssetRoot(), "/a/");
    EXPECT_EQ(host::WritablePath(), "/kept/");
    EXPECT_EQ(host::RandomSeed(), 99u);
}

}  // namespace
