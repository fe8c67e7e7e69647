// SHA-256, fed as the bytes come, for the digests by which recordings name
// the Worlds they read: a World is digested in the pass that reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace guyworld {

class Sha256 {
 public:
  Sha256();
  void add(const unsigned char* bytes, std::size_t size);
  void add(std::string_view bytes) {
    add(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  }
  // The digest in lower-case hex; the object is spent.
  std::string finish();

 private:
  std::array<std::uint32_t, 8> hash_;
  std::array<unsigned char, 64> block_{};
  std::size_t inBlock_ = 0;
  std::uint64_t length_ = 0;
};

std::string sha256Hex(std::string_view bytes);

}  // namespace guyworld
