#pragma once

#include "Game/DataList/DataListType.h"

#include <gtest/gtest.h>
#include <string>

// The one record of a table written as text: a header line and one row.
template <typename T> T RecordFrom(const std::string& text) {
    const auto table = TDataTable<T>::FromText(text);
    EXPECT_EQ(table.GetLineCount(), 1) << text;
    return table.empty() ? T() : table.front();
}
