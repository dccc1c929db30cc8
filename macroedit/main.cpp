#include "macroedit/scrivlet.h"
#include "platform/user/console.h"

#include <cstdio>
#include <string>

namespace {

/// The arguments as one line, with a name that holds a blank in double quotes.
std::string commandLine(int argc, char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        line += (i > 1 ? " " : "") + (name.find(' ') == std::string::npos ? name : '"' + name + '"');
    }
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<std::string> reason = qv::openDisplay()) {
        std::fprintf(stderr, "Cannot open a window: %s\n", reason->c_str());
        return 1;
    }
    const int result = SCRIVLETMAIN({}, {}, commandLine(argc, argv).c_str(), SW_SHOW);
    qv::closeDisplay();
    return result;
}
