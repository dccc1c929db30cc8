// Carries a record out and records its statement. Failures are shown only if the record has a dialog.
#pragma once

#include "extensions/processing/combinel/record.h"

namespace qv::combinel {

void applyOperation(const OpsRecord& record);
void applyBackground(const OpsRecord& record);

} // namespace qv::combinel
