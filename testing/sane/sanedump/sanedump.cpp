// Scans one page of "test:0" with libsane alone and writes it to standard output: a line
// "width height samples bits bytesPerRow", then the rows. Options come as name=value arguments.
// The last byte is read only once the backend's reading thread has ended (common/sane_reader.h), and the
// program leaves without tearing SANE down, whose tear-down could meet a lock that the cancelled thread kept.
#include "common/sane_reader.h"

#include <sane/sane.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool setOption(SANE_Handle handle, const std::string& name, const std::string& value)
{
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle, i);
        if (!option)
            return false;
        if (!option->name || name != option->name)
            continue;
        SANE_Word word = 0;
        std::vector<char> text(static_cast<size_t>(option->size) + value.size() + 1, '\0');
        void* data = &word;
        if (option->type == SANE_TYPE_STRING) {
            std::memcpy(text.data(), value.data(), value.size());
            data = text.data();
        } else if (option->type == SANE_TYPE_FIXED) {
            word = SANE_FIX(std::stod(value));
        } else {
            word = std::stoi(value);
        }
        return sane_control_option(handle, i, SANE_ACTION_SET_VALUE, data, nullptr) == SANE_STATUS_GOOD;
    }
}

} // namespace

int main(int argc, char** argv)
{
    SANE_Handle handle = nullptr;
    if (sane_init(nullptr, nullptr) != SANE_STATUS_GOOD || sane_open("test:0", &handle) != SANE_STATUS_GOOD)
        _exit(1);
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const size_t equals = argument.find('=');
        if (equals == std::string::npos ||
            !setOption(handle, argument.substr(0, equals), argument.substr(equals + 1)))
            _exit(2);
    }
    SANE_Parameters parameters{};
    const size_t threads = qv::threadCount();
    if (sane_start(handle) != SANE_STATUS_GOOD ||
        sane_get_parameters(handle, &parameters) != SANE_STATUS_GOOD ||
        (parameters.format != SANE_FRAME_GRAY && parameters.format != SANE_FRAME_RGB) ||
        parameters.lines <= 0)
        _exit(3);
    std::vector<unsigned char> bytes(static_cast<size_t>(parameters.bytes_per_line) *
                                     static_cast<size_t>(parameters.lines));
    for (size_t read = 0; read < bytes.size();) {
        size_t wanted = bytes.size() - read;
        if (wanted > 1)
            --wanted;
        else
            qv::letReaderFinish(threads);
        SANE_Int got = 0;
        if (sane_read(handle, bytes.data() + read, static_cast<SANE_Int>(wanted), &got) != SANE_STATUS_GOOD)
            _exit(4);
        read += static_cast<size_t>(got);
    }
    std::printf("%d %d %d %d %d\n", parameters.pixels_per_line, parameters.lines,
                parameters.format == SANE_FRAME_RGB ? 3 : 1, parameters.depth, parameters.bytes_per_line);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
    _exit(0);
}
