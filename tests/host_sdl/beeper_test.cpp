// The beep's tone, and the beep played through SDL's disk audio driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host_sdl/beeper.h"

namespace guyworld {
namespace {

// Counts neighbouring samples of opposite sign, with zero taken as positive. A square wave changes
// twice a period, so half the count divided by the seconds is its frequency.
int signChanges(const std::vector<std::int16_t>& samples) {
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i)
    if ((samples[i] < 0) != (samples[i - 1] < 0)) ++changes;
  return changes;
}

TEST(SquareWave, HasTheFrequencyLengthAndLoudnessAsked) {
  const std::vector<std::int16_t> wave = squareWave(8000, 800, 250, 1000);
  ASSERT_EQ(wave.size(), 2000u);
  // Ten samples a period: five up, five down.
  for (std::size_t i = 0; i < 20; ++i)
    EXPECT_EQ(wave[i], (i % 10) < 5 ? 1000 : -1000) << i;
  // 250 ms of 800 Hz is 200 periods with two edges each, less one because the first sample has no
  // neighbour before it.
  EXPECT_EQ(signChanges(wave), 2 * 200 - 1);
  for (std::int16_t sample : wave)
    ASSERT_TRUE(sample == 1000 || sample == -1000);
}

TEST(SquareWave, KeepsItsFrequencyWhenThePeriodIsNoWholeNumberOfSamples) {
  // A period is 44100 / 800 = 55.125 samples. Rounded to 55 it would drift to about 802 Hz and
  // near 1604 changes, outside the tolerance of one.
  const std::vector<std::int16_t> wave = squareWave(44100, 800, 1000, 100);
  ASSERT_EQ(wave.size(), 44100u);
  EXPECT_NEAR(signChanges(wave), 1600, 1);
}

class DiskAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = std::filesystem::temp_directory_path() /
            ("guyworld-beep-" + std::to_string(::getpid()) + ".raw");
    // SDL reads these when audio is opened, so they are set before a Beeper beeps; the disk driver
    // writes the samples to the named file.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    // SDL is shut down before the file is removed, so that its driver no longer holds it open.
    SDL_Quit();
    std::filesystem::remove(path_);
  }
  std::vector<std::int16_t> written() const {
    std::ifstream in(path_, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      // Joins two bytes, low byte first. The casts to unsigned char keep a low byte of 0x80 or
      // more from spreading its sign over the high byte.
      samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                             (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return samples;
  }
  std::filesystem::path path_;
};

TEST_F(DiskAudio, OneBeepPlaysAQuarterSecondOfTone) {
  Beeper beeper;
  beeper.beep();
  beeper.close();
  const std::vector<std::int16_t> samples = written();
  // Silence around the tone is zeros and the square wave itself has none, so dropping zeros leaves
  // the tone: about 11025 samples.
  std::vector<std::int16_t> sounding;
  for (std::int16_t sample : samples)
    if (sample != 0) sounding.push_back(sample);
  // The device runs at the rate asked, 44100 a second.
  EXPECT_NEAR(static_cast<double>(sounding.size()), 44100 * 0.25, 44100 * 0.01);
  EXPECT_NEAR(signChanges(sounding) / 2.0 / 0.25, 800, 10);
}

TEST_F(DiskAudio, TheDeviceClosesOnceTheToneHasPlayedAndOpensAgainForTheNext) {
  Beeper beeper;
  EXPECT_EQ(beeper.msUntilIdle(), -1);
  beeper.beep();
  // The whole tone and the moment after it, not before.
  EXPECT_GE(beeper.msUntilIdle(), BEEP_MS);
  beeper.closeIfIdle();
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  // Waits as long as asked plus one millisecond, then tries again, until -1 says that there is
  // nothing left to wait for.
  for (int ms = beeper.msUntilIdle(); ms != -1; ms = beeper.msUntilIdle()) {
    SDL_Delay(static_cast<Uint32>(ms) + 1);
    beeper.closeIfIdle();
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  std::size_t sounding = 0;
  for (std::int16_t sample : written())
    if (sample != 0) ++sounding;
  EXPECT_NEAR(static_cast<double>(sounding), 44100 * 0.25, 44100 * 0.01);
  beeper.beep();
  EXPECT_GE(beeper.msUntilIdle(), BEEP_MS);
  beeper.close();
}

TEST_F(DiskAudio, NoDeviceMeansSilenceWithoutAnError) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Beeper beeper;
  beeper.beep();
  beeper.beep();
  beeper.close();
  EXPECT_FALSE(std::filesystem::exists(path_));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace guyworld
