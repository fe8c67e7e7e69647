// Build step: turns an 8 x 16 PSF console font into the C++ glyph table of
// the game, so the binary needs no font file at run time.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

bool fail(const char* why) {
  std::fprintf(stderr, "psf_to_cpp: %s\n", why);
  return false;
}

std::uint32_t little32(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Maps code points 0..127 to glyph indices from the font's Unicode table.
bool readFont(const std::vector<unsigned char>& b, std::vector<std::vector<unsigned char>>& glyphs,
              std::map<unsigned, unsigned>& byCode) {
  std::size_t glyphCount = 0, height = 0, headerSize = 0, bytesPerGlyph = 0;
  bool hasTable = false, psf2 = false;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    glyphCount = (b[2] & 0x01) ? 512 : 256;
    hasTable = (b[2] & 0x06) != 0;
    height = b[3];
    headerSize = 4;
    bytesPerGlyph = height;
  } else if (b.size() >= 32 && little32(b, 0) == 0x864ab572u) {
    psf2 = true;
    headerSize = little32(b, 8);
    hasTable = (little32(b, 12) & 1) != 0;
    glyphCount = little32(b, 16);
    bytesPerGlyph = little32(b, 20);
    height = little32(b, 24);
    if (little32(b, 28) != 8) return fail("font is not 8 pixels wide");
  } else {
    return fail("not a PSF font");
  }
  if (height != 16 || bytesPerGlyph != 16) return fail("font is not 8 x 16");
  if (b.size() < headerSize + glyphCount * bytesPerGlyph) return fail("font file is short");
  for (std::size_t g = 0; g < glyphCount; ++g) {
    auto start = b.begin() + static_cast<long>(headerSize + g * bytesPerGlyph);
    glyphs.emplace_back(start, start + 16);
  }
  if (!hasTable) {
    for (unsigned c = 0; c < 128 && c < glyphCount; ++c)
      byCode[c] = c;
    return true;
  }
  std::size_t at = headerSize + glyphCount * bytesPerGlyph;
  for (unsigned g = 0; g < glyphCount && at < b.size(); ++g) {
    if (psf2) {
      // UTF-8 sequences, 0xFF ends a glyph's entry, 0xFE starts combining sequences.
      bool inSequence = false;
      while (at < b.size() && b[at] != 0xFF) {
        if (b[at] == 0xFE) inSequence = true;
        if (!inSequence && b[at] < 0x80) byCode.emplace(b[at], g);
        ++at;
      }
      ++at;
    } else {
      bool inSequence = false;
      while (at + 1 < b.size()) {
        const unsigned u = b[at] | (static_cast<unsigned>(b[at + 1]) << 8);
        at += 2;
        if (u == 0xFFFF) break;
        if (u == 0xFFFE) inSequence = true;
        if (!inSequence && u < 128) byCode.emplace(u, g);
      }
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: psf_to_cpp FONT.psf OUT.cpp\n");
    return 2;
  }
  // Console fonts ship gzip-compressed; gzip -dcf passes a plain file through.
  std::string command = std::string("gzip -dcf '") + argv[1] + "'";
  std::FILE* in = popen(command.c_str(), "r");
  if (!in) return fail("cannot run gzip"), 1;
  std::vector<unsigned char> bytes;
  unsigned char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) {
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  if (pclose(in) != 0) return fail("cannot read the font"), 1;
  std::vector<std::vector<unsigned char>> glyphs;
  std::map<unsigned, unsigned> byCode;
  if (!readFont(bytes, glyphs, byCode)) return 1;
  for (unsigned c = 32; c < 127; ++c) {
    if (!byCode.count(c)) {
      std::fprintf(stderr, "psf_to_cpp: font has no glyph for code %u\n", c);
      return 1;
    }
  }
  std::FILE* out = std::fopen(argv[2], "w");
  if (!out) return fail("cannot write the output"), 1;
  std::fprintf(out, "// Generated at build time from %s. Do not edit.\n", argv[1]);
  std::fprintf(out, "#include \"display/font.h\"\n\nnamespace guyworld {\n\n");
  std::fprintf(out,
               "const std::array<std::array<std::uint8_t, GLYPH_HEIGHT>, 128> FONT_GLYPHS = {{\n");
  for (unsigned c = 0; c < 128; ++c) {
    std::fprintf(out, "    {{");
    for (int row = 0; row < 16; ++row) {
      // Control codes get no glyph; the blank is blank.
      unsigned value = (c > 32 && c < 127) ? glyphs[byCode[c]][static_cast<std::size_t>(row)] : 0;
      std::fprintf(out, "0x%02x%s", value, row < 15 ? ", " : "");
    }
    std::fprintf(out, "}},  // %u\n", c);
  }
  std::fprintf(out, "}};\n\n}  // namespace guyworld\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
