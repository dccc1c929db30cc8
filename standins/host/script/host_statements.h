// What the host itself does to images, for a statement or a menu command alike. Each records its
// statement when it has worked, and throws `UserError` when it has not.
#pragma once

#include "common/command_table.h"
#include "standins/host/documents/document.h"

namespace qv::host {

/// An empty format goes by the file's contents.
void loadImage(const std::string& path, const std::string& format);
/// An empty format goes by the path's extension.
void saveImage(Document& document, const std::string& path, const std::string& format);
void closeImage(Document& document);
void undoChange(Document& document);
/// Makes the change that was undone latest again, until another change is made.
void redoChange(Document& document);
void applyDisplayTable(Document& document);

/// A statement that the host runs itself. One that needs no image gets a null document.
struct HostStatement {
    MacroCode code;
    bool needsImage;
    void (*run)(Document* document, const MacroArgBlock& arguments);
};

/// Whether the host itself can run the statement of that code; the others fail, saying so.
bool hostExecutes(MacroCode code);
void runHostStatement(MacroCode code, const MacroArgBlock& arguments);

} // namespace qv::host
