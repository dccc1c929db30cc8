// Counted names shared by all tasks. Names that differ only in case are the same.
#pragma once

#include "platform/kernel/types.h"

#include <string>
#include <string_view>

using ATOM = Handle<struct AtomTag>;

/// No atom for an empty name, or when memory has run out.
QV_PLATFORM ATOM GlobalAddAtom(std::string_view name);
QV_PLATFORM ATOM GlobalFindAtom(std::string_view name);
/// The name as it was first added; empty for a stale atom.
QV_PLATFORM std::string GlobalGetAtomName(ATOM atom);
/// Undoes one addition. Answers no atom on success and the given one when it is stale.
QV_PLATFORM ATOM GlobalDeleteAtom(ATOM atom);
