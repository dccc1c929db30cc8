#pragma once

#include <string>
#include <string_view>

namespace qv::host {

enum class PlayMode {
    Direct,
    Interactive, ///< extensions show each step in their dialog and wait for the user
};

/// Plays macros, one at a time.
class Player {
public:
    /// The first failure ends the play with a `UserError` that reads "script:line: message".
    void playFile(const std::string& path, PlayMode mode);
    void play(std::string_view script, const std::string& name, PlayMode mode);

    bool isPlaying() const { return playing_; }
    bool isInteractive() const { return playing_ && mode_ == PlayMode::Interactive; }

    /// Ends the play once the running statement returns.
    void stop();

    /// Lets the user work until the step is ended or the play is stopped.
    void waitForStep(std::string_view prompt);
    void endStep() { waiting_ = false; }

private:
    bool playing_ = false;
    bool stopped_ = false;
    bool waiting_ = false;
    PlayMode mode_ = PlayMode::Direct;
};

} // namespace qv::host
