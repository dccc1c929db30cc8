#pragma once

#include "standins/host/documents/document.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv::host {

/// Collects the statements of a macro while one is being recorded.
class Recorder {
public:
    /// Begins with the active image's selection, on which the statements to come will act.
    void start();
    void stop();
    bool isRecording() const { return recording_; }

    /// Line breaks, which a file name may hold, become blanks: they would begin another statement.
    void add(std::string_view line);
    void add(const std::vector<std::string>& lines);

    /// Some changes have no statement, drawing for one. An extension's change counts as recorded only if
    /// its statement comes before the operation is over.
    void expectStatementFor(Document& document);
    void addFromExtension(std::string_view line);
    void operationEnded() { changedWindow_ = {}; }
    /// How many statements extensions have handed over, recording or not.
    size_t extensionStatements() const { return extensionStatements_; }

    /// What has been recorded since the latest start.
    const std::string& text() const { return text_; }

    /// Throws `UserError`.
    void save(const std::string& path) const;

    /// Set when the command line asked for the recording: the file that gets it at the end.
    std::string destination;

private:
    bool recording_ = false;
    std::string text_;
    HWND changedWindow_;
    size_t extensionStatements_ = 0;
};

} // namespace qv::host
