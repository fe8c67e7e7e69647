// The same press on both hosts: SDL's key-down (with the text it types) and
// the page's key-down must give the same events, as both read one key table.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host_sdl/key_translation.h"
#include "host_web/dom_keys.h"
#include "support/host_events.h"

namespace guyworld {
namespace {

using testing::eventStrings;

// Runs one page key-down through the web translation and returns its events as strings, the same
// form that the SDL side is compared in.
std::vector<std::string> dom(std::string_view code, std::string_view key, int flags = 0) {
  std::vector<HostEvent> out;
  translateDomKey(code, key, flags, out);
  return eventStrings(out);
}

// One physical key named for each host: code for the page, scancode and sym for SDL. A null text
// means that no text event follows the key-down.
struct SharedPress {
  const char* code;
  SDL_Scancode scancode;
  SDL_Keycode sym;
  const char* text;  // what the press types, if anything
};

TEST(BothHosts, GiveTheSameKeysForTheSamePress) {
  // Numpad3 stands twice, once typing nothing and once typing 3, since a keypad digit is either a
  // movement key or a character.
  const SharedPress presses[] = {
      {"KeyA", SDL_SCANCODE_A, 'a', "a"},
      {"KeyM", SDL_SCANCODE_M, 'm', "m"},
      {"Digit2", SDL_SCANCODE_2, '2', "2"},
      {"Digit0", SDL_SCANCODE_0, '0', "0"},
      {"Minus", SDL_SCANCODE_MINUS, '-', "-"},
      {"BracketLeft", SDL_SCANCODE_LEFTBRACKET, '[', "["},
      {"Backslash", SDL_SCANCODE_BACKSLASH, '\\', "\\"},
      {"Slash", SDL_SCANCODE_SLASH, '/', "/"},
      {"Space", SDL_SCANCODE_SPACE, ' ', " "},
      {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, nullptr},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, nullptr},
      {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, nullptr},
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, nullptr},
      {"NumpadEnter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, nullptr},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, nullptr},
      {"F11", SDL_SCANCODE_F11, SDLK_F11, nullptr},
      {"Home", SDL_SCANCODE_HOME, SDLK_HOME, nullptr},
      {"ArrowRight", SDL_SCANCODE_RIGHT, SDLK_RIGHT, nullptr},
      {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, nullptr},
      {"Numpad3", SDL_SCANCODE_KP_3, SDLK_KP_3, nullptr},
      {"Numpad3", SDL_SCANCODE_KP_3, SDLK_KP_3, "3"},
      {"Numpad5", SDL_SCANCODE_KP_5, SDLK_KP_5, nullptr},
      {"NumpadMultiply", SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, "*"},
      {"Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, nullptr},
      {"NumLock", SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, nullptr},
      {"ScrollLock", SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, nullptr},
      {"ControlRight", SDL_SCANCODE_RCTRL, SDLK_RCTRL, nullptr},
  };
  // The same held modifiers in each host's flags. Left Alt sets DOM_LEFT_ALT besides DOM_ALT and
  // right Alt sets DOM_ALT alone, so the page's flags tell the two apart as SDL's separate bits
  // do.
  struct Held {
    Uint16 sdl;
    int dom;
  };
  const Held held[] = {{KMOD_NONE, 0},         {KMOD_LSHIFT, DOM_SHIFT},
                       {KMOD_LCTRL, DOM_CTRL}, {KMOD_LALT, DOM_ALT | DOM_LEFT_ALT},
                       {KMOD_RALT, DOM_ALT},   {KMOD_LCTRL | KMOD_LSHIFT, DOM_CTRL | DOM_SHIFT}};
  for (const SharedPress& press : presses) {
    for (const Held& modifiers : held) {
      SCOPED_TRACE(std::string(press.code) + (press.text ? " typing" : "") + " with modifiers " +
                   std::to_string(modifiers.sdl));
      // With Ctrl held SDL sends no text; a page keeps the key value.
      const bool types = press.text && !(modifiers.sdl & KMOD_CTRL);
      // The vector zeroes its event, so repeat is 0 and this is a first press.
      std::vector<SDL_Event> events(1);
      events[0].type = SDL_KEYDOWN;
      events[0].key.keysym.scancode = press.scancode;
      events[0].key.keysym.sym = press.sym;
      events[0].key.keysym.mod = modifiers.sdl;
      if (types) {
        // The text goes into the same batch, after its key-down, in the order that SDL sends them.
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        std::snprintf(text.text.text, sizeof text.text.text, "%s", press.text);
        events.push_back(text);
      }
      std::vector<HostEvent> fromSdl;
      translateEvents(events, fromSdl);
      // A press that types nothing passes its code, such as Escape, in place of a character.
      const std::string key = press.text ? press.text : press.code;
      // The text stays as listed under Shift too: both sides get "a", not "A", so like is compared
      // with like.
      EXPECT_EQ(dom(press.code, key, modifiers.dom), eventStrings(fromSdl));
    }
  }
}

}  // namespace
}  // namespace guyworld
