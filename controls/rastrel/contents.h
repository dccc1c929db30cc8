#pragma once

#include "controls/rastrel/rastrel.h"

#include <memory>
#include <span>
#include <vector>

namespace qv::rastrel {

/// Texts, of which any may be missing, and the list of pointers to them that a `GRIDDEF` shows.
struct Labels {
    std::vector<std::unique_ptr<std::string>> texts;
    std::vector<const char*> pointers;
};

/// The arrays of a table. One that the table does not have is empty.
struct Arrays {
    std::vector<float> values;
    Labels columnLabels;
    std::vector<int16_t> columnIds;
    Labels rowLabels;
    std::vector<int16_t> rowIds;
    std::vector<uint16_t> cellFlags;
    std::vector<uint16_t> rowFlags;
    std::unique_ptr<std::string> title;
};

/// Owns what the pointers of a block show, and keeps the two in step.
class Contents {
public:
    explicit Contents(GridBlock& block) : block_(block) {}

    /// An array that there is no memory for is left out.
    void define(const GRIDDEF& definition);
    /// `row` is at most the number of rows. Nothing has changed if it throws.
    void insertRow(int row, const char* label, const int16_t* id, const float* values);
    void eraseRow(int row);

    const Arrays& arrays() const { return arrays_; }
    std::span<uint16_t> cellFlags() { return arrays_.cellFlags; }
    std::span<uint16_t> rowFlags() { return arrays_.rowFlags; }

private:
    void publish();

    GridBlock& block_;
    Arrays arrays_;
};

/// Zero for what an array does not hold. The owner may delete rows in any request, so every index is suspect.
template <class Items>
auto itemAt(const Items& items, size_t index)
{
    return index < items.size() ? items[index] : typename Items::value_type{};
}

} // namespace qv::rastrel
