// Whole-screen comparisons that say where two screens differ.
#pragma once

#include <gtest/gtest.h>

#include "display/host.h"

namespace guyworld::testing {

// Success when the two framebuffers are equal; otherwise the first differing
// pixel, its colours, its text cell, both screens' text row there, and how
// many pixels differ in all.
::testing::AssertionResult sameScreen(const Framebuffer& expected, const Framebuffer& actual);

}  // namespace guyworld::testing
