// What Dalmet's two builds share of their dialogs: the configuration dialog and its lists, and the DPIS.
#include "acquisition/scanners/framework/list_data.h"
#include "acquisition/scanners/framework/setup_groups.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"

namespace qv::scanners {
namespace {

using namespace qv::ui;

const std::string dpiTexts = textListData({" 75", "100", "150", "200", "300"});
const std::string ports = portListData(0x100, 0x3F8, 8);
const std::string channels = channelListData({0, 1, 3, 5, 6, 7});

const RawData dpis{"DPIS", dpiTexts};
const RawData ioPorts{"IOPORTS", ports};
const RawData dmaChannels{"DMACHS", channels};

// clang-format off
const Dialog config{"CONFIG", "Configuration", gpibConfiguration()};
// clang-format on

} // namespace
} // namespace qv::scanners
