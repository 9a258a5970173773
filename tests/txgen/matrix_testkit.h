#pragma once
// Shared by the matrix model's tests: matrices of new rows and the check of a box.

#include "txgen/matrix_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace matrixtest {

// n new rows on the port, as "Add frames" makes them.
inline txgen::MatrixModel NewRows(int n, int port = 1) {
  txgen::MatrixModel model(port);
  model.AddFrames(std::to_string(n));
  return model;
}

// The box was given, with this text and caption.
inline void ExpectBox(const std::optional<txgen::MatrixMessage>& box, const std::string& text,
                      const std::string& caption) {
  ASSERT_TRUE(box.has_value()) << text;
  EXPECT_EQ(box->text, text);
  EXPECT_EQ(box->caption, caption);
}

}  // namespace matrixtest
