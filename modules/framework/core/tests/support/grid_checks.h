// A grid's cell texts checked as a table: column, row and the text shown.
#pragma once

#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

namespace fwtest {

struct CellText {
  int column, row;
  std::string text;
};

template <class Grid>
void ExpectCellTexts(const Grid& g, std::initializer_list<CellText> cells) {
  for (const CellText& c : cells)
    EXPECT_EQ(g.Text(c.column, c.row), c.text) << "cell " << c.column << "," << c.row;
}

}  // namespace fwtest
