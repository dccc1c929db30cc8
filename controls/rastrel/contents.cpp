/*
 * Copies all that a table definition points at into owned arrays, then points the shared block at
 * those copies. Defining, inserting and erasing each change the vectors and end in `publish`,
 * which rewrites the block's pointers, because a vector may have moved its storage. The counts
 * live in the block's definition and have to agree with the lengths of the arrays. An empty vector
 * stands for an array that the table does not have, and shows as a null pointer.
 */
#include "controls/rastrel/contents.h"

namespace qv::rastrel {
namespace {

std::unique_ptr<std::string> copyOfText(const char* text)
{
    return text ? std::make_unique<std::string>(text) : nullptr;
}

template <class T>
std::vector<T> copyOf(const T* items, size_t count)
{
    return items ? std::vector<T>(items, items + count) : std::vector<T>();
}

// Each string sits behind its own `unique_ptr`, so its characters stay where they are when `texts`
// grows or moves, and the addresses put in `pointers` remain good.
Labels copyOfLabels(const char* const* labels, size_t count)
{
    Labels copy;
    for (const char* label : std::span(labels, labels ? count : 0)) {
        const auto& text = copy.texts.emplace_back(copyOfText(label));
        copy.pointers.push_back(text ? text->c_str() : nullptr);
    }
    return copy;
}

std::vector<uint16_t> flagsFor(uint16_t style, size_t count)
{
    return std::vector<uint16_t>(style & GRIDS_SELECTABLE ? count : 0);
}

// The value is built wholly inside `make`, so running out of memory at the third label gives an
// empty result and not a list of two.
template <class Make>
auto orNothing(Make make)
{
    try {
        return make();
    } catch (const std::bad_alloc&) {
        return decltype(make()){};
    }
}

/// Calls `visit` with each array that runs along the rows, in `first` and in the others.
template <class Visit, class... More>
void forEachRowArray(Visit visit, Arrays& first, More&... others)
{
    visit(first.values, others.values...);
    visit(first.rowLabels.texts, others.rowLabels.texts...);
    visit(first.rowLabels.pointers, others.rowLabels.pointers...);
    visit(first.rowIds, others.rowIds...);
    visit(first.cellFlags, others.cellFlags...);
    visit(first.rowFlags, others.rowFlags...);
}

template <class T>
T* dataOrNull(std::vector<T>& items)
{
    return items.empty() ? nullptr : items.data();
}

} // namespace

void Contents::define(const GRIDDEF& definition)
{
    // The counts are corrected in a copy. A negative one becomes 0 before it can turn into a huge
    // `size_t`.
    GRIDDEF given = definition;
    const size_t columns = given.columns = std::max<int16_t>(given.columns, 0);
    const size_t rows = given.rows = std::max<int16_t>(given.rows, 0);
    // The new arrays are complete before the assignment frees the old ones, so `definition` may
    // itself point into the arrays being replaced.
    arrays_ = {.values = orNothing([&] { return copyOf(given.values, rows * columns); }),
               .columnLabels = orNothing([&] { return copyOfLabels(given.columnLabels, columns); }),
               .columnIds = orNothing([&] { return copyOf(given.columnIds, columns); }),
               .rowLabels = orNothing([&] { return copyOfLabels(given.rowLabels, rows); }),
               .rowIds = orNothing([&] { return copyOf(given.rowIds, rows); }),
               .cellFlags = orNothing([&] { return flagsFor(given.cellStyle, rows * columns); }),
               .rowFlags = orNothing([&] { return flagsFor(given.rowStyle, rows); }),
               .title = orNothing([&] { return copyOfText(given.title); })};
    // This brings in the caller's pointers for a moment; `publish` replaces each of them.
    block_.definition = given;
    publish();
}

void Contents::insertRow(int row, const char* label, const int16_t* id, const float* values)
{
    GRIDDEF& definition = block_.definition;
    const size_t columns = definition.columns;
    // The first row decides which arrays there are; a later one has an entry ready for each of them.
    const bool isLater = definition.rows > 0;
    const uint16_t anyFlags = isLater ? uint16_t{GRIDS_SELECTABLE} : 0;
    // A null label still yields one entry, a null pointer, which keeps the labels as long as the
    // rows. For a later row, missing values and a missing id become zeros.
    Arrays added{.values = values ? copyOf(values, columns) : std::vector<float>(isLater ? columns : 0),
                 .rowLabels = copyOfLabels(&label, 1),
                 .rowIds = id ? copyOf(id, 1) : std::vector<int16_t>(isLater ? 1 : 0),
                 .cellFlags = flagsFor(definition.cellStyle | anyFlags, columns),
                 .rowFlags = flagsFor(definition.rowStyle | anyFlags, 1)};

    // All that can fail comes before the first insertion.
    const AtScopeEnd arraysMove([this] { publish(); });
    // An array that the table lacks must stay empty, so its part of the new row is dropped. A
    // reserve may move one array before the next one fails; the block is therefore published at
    // scope end on either way out.
    const auto makeRoom = [&](auto& items, auto& more) {
        if (isLater && items.empty())
            more.clear();
        // With 30 values, capacity for 30 and 3 columns, this reserves 63, which is room for
        // eleven more rows before the array moves again.
        if (items.capacity() < items.size() + more.size())
            items.reserve(2 * items.size() + more.size());
    };
    const auto insert = [&](auto& items, auto& more) {
        // `more` holds exactly one row, so its size is the stride: with 4 columns, row 2 goes in
        // at 8. Moving is required because the label texts cannot be copied.
        items.insert(items.begin() + row * more.size(), std::move_iterator(more.begin()),
                     std::move_iterator(more.end()));
    };
    forEachRowArray(makeRoom, arrays_, added);
    forEachRowArray(insert, arrays_, added);
    ++definition.rows;
}

void Contents::eraseRow(int row)
{
    const auto erase = [&](auto& items) {
        // The stride comes from the old row count, so the count may only drop after the pass: 12
        // values in 3 rows give 4. An absent array gives 0 and erases nothing. `row` must exist,
        // since a count of 0 cannot be divided by.
        const size_t perRow = items.size() / block_.definition.rows;
        items.erase(items.begin() + row * perRow, items.begin() + (row + 1) * perRow);
    };
    forEachRowArray(erase, arrays_);
    --block_.definition.rows;
    publish();
}

void Contents::publish()
{
    GRIDDEF& definition = block_.definition;
    definition.values = dataOrNull(arrays_.values);
    definition.columnLabels = dataOrNull(arrays_.columnLabels.pointers);
    definition.columnIds = dataOrNull(arrays_.columnIds);
    definition.rowLabels = dataOrNull(arrays_.rowLabels.pointers);
    definition.rowIds = dataOrNull(arrays_.rowIds);
    definition.title = arrays_.title ? arrays_.title->c_str() : nullptr;
    block_.cellFlags = dataOrNull(arrays_.cellFlags);
    block_.rowFlags = dataOrNull(arrays_.rowFlags);
}

} // namespace qv::rastrel
