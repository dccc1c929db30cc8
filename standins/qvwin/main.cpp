/*
 * Runs the program either as a batch without a display or with a window and a message loop, and
 * turns the outcome into an exit code. Both ways create the application, open the images, start a
 * requested recording, play the script and then save the recording, in this order. A batch run
 * ends at its first error, while a window run remembers failures and stays open until it is asked
 * to close.
 */
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/program.h"
#include "platform/user/console.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"
#include "standins/host/files/image_files.h"
#include "standins/host/script/host_statements.h"
#include "standins/host/window/sign_on.h"
#include "standins/qvwin/command_line.h"

#include <csignal>
#include <cstdio>

namespace qv::host {
namespace {

enum ExitCode { kSuccess = 0, kFailure = 1, kBadUsage = 2 };

Settings settingsOf(const CommandLine& command)
{
    // Drivers, response libraries and calibration files lie beside the modules.
    const std::string modules = moduleDirectory();
    return {.batch = !command.batch.empty(),
            .profilePath = command.profile.empty() ? joinPath(configurationDirectory(), "qvwin.ini")
                                                   : fullPath(command.profile),
            .programDirectory = modules.substr(0, modules.size() - 1)};
}

/// A recording begins after the command line's images are open: its replay is given them in the same way.
void startRecording(const CommandLine& command)
{
    if (command.record.empty())
        return;
    app().recorder.start();
    app().recorder.destination = fullPath(command.record);
}

void finishRecording()
{
    if (!app().recorder.destination.empty())
        app().recorder.save(app().recorder.destination);
}

ExitCode runBatch(const CommandLine& command)
{
    const Application application(settingsOf(command));
    for (const std::string& image : command.images)
        loadImage(image, "");
    startRecording(command);
    app().player.playFile(command.batch, PlayMode::Direct);
    finishRecording();

    // The recording is saved by now, so it survives a failed output. The active image is looked up
    // only after the script has played, because the script may have closed it.
    if (!command.output.empty()) {
        const Document* document = app().workspace.active();
        if (!document)
            throw UserError("There is no image to write to " + command.output + ".");
        writeImageFile(document->image(), command.output, "", nullptr);
    }
    return kSuccess;
}

ExitCode runWindow(const CommandLine& command)
{
    if (const std::optional<std::string> reason = openDisplay())
        throw UserError("Cannot open a window: " + *reason +
                        "\nA macro can be played without one by --batch.");
    // Declared before the application and therefore run after its destruction, also when an
    // exception leaves this function.
    const AtScopeEnd close(closeDisplay);

    const Application application(settingsOf(command));
    showSignOn();
    // In the lines below the attempt stands left of the &&, so each image and the script are still
    // tried after an earlier failure. The other order would skip them.
    bool worked = true;
    for (const std::string& image : command.images)
        worked = attempt([&] { loadImage(image, ""); }) && worked;
    startRecording(command);
    if (!command.play.empty())
        worked = attempt([&] { app().player.playFile(command.play, PlayMode::Direct); }) && worked;
    // A program that cannot be started does not end the session: the window stays, and the exit
    // code becomes 1 when it closes.
    if (!command.run.empty() && !WinExec(command.run, SW_SHOWNORMAL)) {
        std::fprintf(stderr, "Cannot start %s.\n", command.run.c_str());
        worked = false;
    }

    runMessageLoop([] { return app().closeRequested; });
    finishRecording();
    return worked ? kSuccess : kFailure;
}

ExitCode run(const CommandLine& command)
{
    if (command.help) {
        std::fputs(kUsage, stdout);
        return kSuccess;
    }
    try {
        return command.batch.empty() ? runWindow(command) : runBatch(command);
    } catch (const UserError& error) {
        std::fprintf(stderr, "%s\n", error.what());
    } catch (const std::bad_alloc&) {
        std::fputs("There is not enough memory.\n", stderr);
    }
    return kFailure;
}

} // namespace
} // namespace qv::host

int main(int argc, char** argv)
{
    using namespace qv::host;

    // A file that outgrows the user's limit is a failed write like any other.
    std::signal(SIGXFSZ, SIG_IGN);
    // The command line is parsed before run is entered, outside its try block. Bad usage therefore
    // ends here with the usage text and 2, while a display that cannot be opened is reported in
    // run and gives 1.
    try {
        return run(CommandLine({argv + 1, argv + argc}));
    } catch (const UserError& error) {
        std::fprintf(stderr, "%s\n%s", error.what(), kUsage);
        return kBadUsage;
    }
}
