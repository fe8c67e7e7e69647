/*
 * Holds one row of demands for each grade and hands out references into that constant table, so
 * they stay valid for the whole run. The rows fill Grade by position, so its fields and these
 * columns must keep the same order. Each effort band starts where the last one ends: 16 belongs to
 * grade 2, not 1.
 */
#include "worldgen/grades.h"

#include <array>

namespace guyworld::worldgen {
namespace {

// clang-format off
constexpr std::array<Grade, LAST_GRADE> GRADES = {{
  //  width    height  gates reach spare  pools pillars loose   effort    dead ends %
    {  5,  7,  3,  4,  1, 1,  0,  0, 1,  0,   0, 0,   0, 0,    6,  16,    0,  35},
    {  8, 10,  4,  6,  1, 1,  0,  0, 1,  1,   0, 1,   0, 1,   16,  26,    10,  40},
    { 10, 12,  5,  6,  1, 2,  0,  0, 1,  1,   1, 2,   0, 1,   26,  38,    15,  45},
    { 11, 13,  5,  7,  2, 2,  0,  0, 1,  1,   1, 2,   0, 1,   38,  52,   20,  50},
    { 12, 15,  6,  7,  2, 3,  1,  0, 1,  2,   1, 3,   1, 1,   52,  68,   25,  60},
    { 14, 16,  6,  8,  3, 3,  1,  0, 1,  2,   2, 3,   1, 2,   68,  86,   30,  70},
    { 15, 18,  7,  8,  3, 3,  1,  0, 1,  2,   2, 4,   1, 2,   86, 106,   35,  80},
    { 17, 20,  7,  9,  3, 4,  1,  0, 1,  3,   2, 4,   1, 2,  106, 128,   40,  90},
    { 19, 22,  8, 10,  4, 4,  1,  0, 1,  3,   3, 5,   1, 3,  128, 152,   45, 100},
    { 20, 24,  8, 10,  4, 5,  2,  0, 1,  3,   3, 5,   1, 3,  152, 200,   50, 101},
}};
// clang-format on

}  // namespace

const Grade& gradeOf(int grade) {
  // Grade 1 is row 0; the index is not checked.
  return GRADES[static_cast<std::size_t>(grade - FIRST_GRADE)];
}

}  // namespace guyworld::worldgen
