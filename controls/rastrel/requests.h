// The texts of a table, and all else that passes between it and its owner.
#pragma once

#include "controls/rastrel/table.h"

namespace qv::rastrel {

std::string columnText(const Table& table, int column);
std::string rowText(const Table& table, int row);
/// Empty for a blank cell.
std::string cellText(const Table& table, int row, int column);

void reportCellFlags(const Table& table, int row, int column);
void reportRowFlags(const Table& table, int row);

/// Tells the owner that requests with these codes begin, and when the scope ends that they are over.
class [[nodiscard]] Sections {
public:
    Sections(const Table& table, std::vector<GridRequestCode> codes);
    ~Sections();
    Sections(const Sections&) = delete;
    Sections& operator=(const Sections&) = delete;

private:
    void announce(GridRequestCode event) const;

    const Table& table_;
    std::vector<GridRequestCode> codes_;
};

} // namespace qv::rastrel
