#pragma once

#include "standins/host/panels/panel.h"

#include <functional>

namespace qv::host {

/// A table of tab-separated lines, which it asks for whenever it is painted: a line of column names,
/// then a row a line, the ones that `highlighted` names shown highlighted.
class TablePanel : public Panel {
public:
    TablePanel(const std::string& title, std::function<std::string()> text,
               std::function<bool(size_t row)> highlighted = {});

private:
    void paint(HDC dc, const RECT& client) const override;

    std::function<std::string()> text_;
    std::function<bool(size_t row)> highlighted_;
};

} // namespace qv::host
