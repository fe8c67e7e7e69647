// A host without a window, for tests and tools: it plays a script of events
// and keeps every pixel the game presents for the test to read.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "display/host.h"
#include "display/keys.h"
#include "display/screen.h"

namespace guyworld {

// Timing is defined so tests are deterministic: each scripted event is handed
// over at the game's next key read (pollKey with an empty queue, waitKey, the
// line input). Break, pause and close requests at the front of the script are
// also handed over at the next break check, as they would arrive at any
// moment. Typed-ahead events go into the queue at the next pump of any kind.
// A key read with the script used up ends the run as KeysExhausted.
class HeadlessHost : public Host {
 public:
  HeadlessHost& key(std::string keyString);
  HeadlessHost& type(std::string_view text);  // one key per character
  HeadlessHost& typeAhead(std::string keyString);
  HeadlessHost& modifier();
  HeadlessHost& lockKey();
  HeadlessHost& idle();  // one key read that finds nothing
  HeadlessHost& breakRequest();
  HeadlessHost& pauseRequest();
  HeadlessHost& closeRequest();

  bool scriptEmpty() const { return script_.empty(); }
  std::size_t eventsLeft() const { return script_.size(); }
  int beeps() const { return beeps_; }
  int presents() const { return presents_; }
  bool restored() const { return restored_; }
  // What the last present showed; kept only when asked for, as the copy
  // costs more than the drawing it follows.
  void keepPresents(bool keep) { keepPresents_ = keep; }
  const Framebuffer& lastPresented() const { return lastPresented_; }
  int lastPresentedHeight() const { return lastPresentedHeight_; }
  void setGraphics(bool available) { graphics_ = available; }

  void pumpEvents(PumpPurpose purpose, std::vector<HostEvent>& out) override;
  void present(const Framebuffer& pixels, int height) override;
  void beep() override { ++beeps_; }
  void pauseBriefly() override {}
  void restore() override { restored_ = true; }
  std::int64_t nowMicros() override;
  bool hasGraphics() override { return graphics_; }

 private:
  struct Step {
    bool idle = false;
    bool typedAhead = false;
    HostEvent event;
  };
  HeadlessHost& push(Step step);

  std::deque<Step> script_;
  int beeps_ = 0;
  int presents_ = 0;
  bool restored_ = false;
  bool graphics_ = true;
  std::int64_t clock_ = 0;
  bool keepPresents_ = false;
  Framebuffer lastPresented_;
  int lastPresentedHeight_ = 0;
};

// Reads back the text of the screen: the character whose glyph the cell shows
// in any one colour, a blank for an all-black cell, '?' for anything else.
char characterAt(const Framebuffer& pixels, int row, int column);
std::string textAt(const Framebuffer& pixels, int row, int column, int length);
// The colour of a text cell's glyph pixels, or -1 for a blank cell.
int textColourAt(const Framebuffer& pixels, int row, int column);

}  // namespace guyworld
