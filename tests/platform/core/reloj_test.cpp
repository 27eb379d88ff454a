/*
 * Tests the clock and random helpers: a time source installed by a test drives both milliseconds
 * and whole seconds until it is cleared, and a seeded generator repeats its sequence within range.
 */
#include "platform/core/Reloj.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Reloj, UnTestFijaElReloj)
{
    int64_t t = 5'000'123;
    // The lambda captures t by reference, so later changes to t move the fixed clock without
    // installing it again.
    core::FijarReloj([&t] { return t; });
    EXPECT_EQ(core::AhoraMs(), 5'000'123);
    // 5'000'123 ms gives 5'000 whole seconds; the remaining 123 ms are dropped.
    EXPECT_EQ(core::SegundosDesdeEpoca(), 5'000);
    t += 61'000;
    EXPECT_EQ(core::SegundosDesdeEpoca(), 5'061);
    core::FijarReloj({});
    EXPECT_GT(core::SegundosDesdeEpoca(), 1'600'000'000); // the real clock again
    int64_t a = core::AhoraMs();
    EXPECT_GE(core::AhoraMs(), a);
}

TEST(Reloj, AleatorioConSemillaSeRepiteYQuedaEnRango)
{
    core::SembrarAleatorio(42);
    std::vector<int> primera;
    for (int i = 0; i < 200; ++i)
        primera.push_back(core::Aleatorio(7));
    core::SembrarAleatorio(42);
    std::vector<bool> visto(7, false);
    for (int i = 0; i < 200; ++i) {
        int r = core::Aleatorio(7);
        EXPECT_EQ(r, primera[static_cast<size_t>(i)]);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 7);
        visto[static_cast<size_t>(r)] = true;
    }
    for (bool v : visto)
        EXPECT_TRUE(v);
    EXPECT_EQ(core::Aleatorio(1), 0);
    EXPECT_EQ(core::Aleatorio(0), 0);
    EXPECT_EQ(core::Aleatorio(-3), 0);
}

} // namespace
