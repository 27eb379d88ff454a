/*
 * Checks that the core library links, by expecting VersionNucleo to return 1.
 */
#include <gtest/gtest.h>
namespace core { int VersionNucleo(); }
TEST(Arranque, NucleoEnlaza) { EXPECT_EQ(core::VersionNucleo(), 1); }
