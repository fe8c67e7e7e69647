// Host events as strings, for comparing what the hosts make of a press: a
// key event is its key string, every other event the name of its kind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "display/host.h"

namespace guyworld::testing {

inline std::vector<std::string> eventStrings(const std::vector<HostEvent>& events) {
  std::vector<std::string> out;
  for (const HostEvent& event : events) {
    switch (event.kind) {
      case HostEventKind::Key:
        out.push_back(event.key);
        break;
      case HostEventKind::Modifier:
        out.push_back("Modifier");
        break;
      case HostEventKind::LockKey:
        out.push_back("LockKey");
        break;
      case HostEventKind::Break:
        out.push_back("Break");
        break;
      case HostEventKind::Pause:
        out.push_back("Pause");
        break;
      case HostEventKind::Close:
        out.push_back("Close");
        break;
    }
  }
  return out;
}

}  // namespace guyworld::testing
