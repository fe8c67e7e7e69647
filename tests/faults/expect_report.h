// The fatal error report as a whole game shows it: the message on its row and
// "Hit any key to return to system" two rows below, status 0.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "faults/fault_host.h"

namespace guyworld::testing {

inline void expectReport(const GameOutcome& outcome, const std::string& message, int row) {
  const std::string reportEnd = "Hit any key to return to system";
  EXPECT_EQ(outcome.kind, "FatalError");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.message, message);
  EXPECT_EQ(outcome.row(row).substr(0, message.size()), message) << "row " << row;
  EXPECT_EQ(outcome.row(row + 2).substr(0, reportEnd.size()), reportEnd) << "row " << row + 2;
}

}  // namespace guyworld::testing
