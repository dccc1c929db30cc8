#include "standins/host/window/macro_commands.h"

#include "platform/dialogs/file_dialog.h"
#include "platform/dialogs/message_box.h"
#include "standins/host/application.h"

namespace qv::host {
namespace {

/// Both dialogs start where the latest macro was.
FileRequest& macroRequest(const char* title)
{
    static FileRequest request{.types = {{"Macros (*.scr)", "*.scr"}, {"All files", "*"}}};
    request.owner = app().frame;
    request.title = title;
    return request;
}

bool saveRecording()
{
    FileRequest& request = macroRequest("Save Macro");
    if (!GetSaveFileName(request))
        return false;
    app().recorder.save(request.path);
    return true;
}

int ask(const char* question, uint16_t buttons)
{
    return MessageBox(app().frame, question, kTitle, buttons | MB_ICONQUESTION);
}

} // namespace

void playAsking(PlayMode mode)
{
    FileRequest& request = macroRequest("Play Macro");
    if (GetOpenFileName(request))
        app().player.playFile(std::string(request.path), mode);
}

void stopMacro()
{
    Recorder& recorder = app().recorder;
    if (app().player.isPlaying())
        return app().player.stop();

    if (!recorder.destination.empty())
        recorder.save(recorder.destination);
    else if (!recorder.text().empty() && !saveRecording() &&
             ask("Discard the recorded macro?", MB_YESNO) != IDYES)
        return;
    recorder.stop();
}

bool offerToSaveRecording()
{
    Recorder& recorder = app().recorder;
    if (!recorder.isRecording() || recorder.text().empty() || !recorder.destination.empty())
        return true;
    const int answer = ask("Save the macro that is being recorded?", MB_YESNOCANCEL);
    if (answer == IDYES && saveRecording())
        recorder.stop();
    return answer == IDNO || !recorder.isRecording();
}

} // namespace qv::host
