// Writes the automation interface's command functions, one per automated command of the command table:
// a header that outside programs include and the definitions that pack each call into its argument block.
#include "common/command_table.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using qv::ArgumentType;

std::string upperCase(std::string_view text)
{
    std::string upper(text);
    // The cast to unsigned char is needed because std::toupper is undefined for a negative char
    // other than EOF.
    for (char& each : upper)
        each = static_cast<char>(std::toupper(static_cast<unsigned char>(each)));
    return upper;
}

/// The parameter type by which an outside program hands over the argument.
const char* parameterType(ArgumentType type)
{
    switch (type) {
    case ArgumentType::Integer:
        return "int16_t";
    case ArgumentType::Long:
        return "int32_t";
    case ArgumentType::Real:
        return "float";
    case ArgumentType::Text:
        return "const char*";
    case ArgumentType::Rect:
        return "const RECT*";
    case ArgumentType::Points:
        return "const POINT*";
    case ArgumentType::Array:
        return "const int16_t*";
    case ArgumentType::Result:
        return "int32_t*";
    case ArgumentType::TextResult:
        return "char*";
    // A parameter of type void does not compile, so an argument type without a case here stops the
    // build of the generated code.
    default:
        return "void";
    }
}

// Builds the line that header and source share, so that declaration and definition cannot drift
// apart. A command "Zoom" taking an Integer and a Text becomes `QV_EXPORT int32_t ZOOM(int16_t a0,
// const char* a1)`.
std::string signature(const qv::MacroCommand& command)
{
    std::string text = "QV_EXPORT int32_t " + upperCase(command.name) + "(";
    const auto arguments = command.arguments();
    for (size_t i = 0; i < arguments.size(); ++i)
        text += std::string(i ? ", " : "") + parameterType(arguments[i]) + " a" + std::to_string(i);
    return text + ")";
}

// Wraps each parameter in `cell`, whose overload follows from the type that parameterType chose;
// the names a0, a1 must match those in signature. Code 12 with two arguments gives `return
// runCommand(12, {cell(a0), cell(a1)});`, and without arguments the braces stay empty.
std::string body(const qv::MacroCommand& command)
{
    std::string cells;
    for (size_t i = 0; i < command.arguments().size(); ++i)
        cells += std::string(i ? ", " : "") + "cell(a" + std::to_string(i) + ")";
    return "{\n    return runCommand(" + std::to_string(command.code) + ", {" + cells + "});\n}\n";
}

void writeHeader(std::ostream& out)
{
    out << "// The command functions of the automation interface, one per command of the command table.\n"
           "// Generated from that table: edit the table, not this file.\n"
           "#pragma once\n\n"
           "#include \"platform/gdi/types.h\"\n\n";
    for (const qv::MacroCommand& command : qv::macroCommands())
        if (command.automated)
            out << signature(command) << ";\n";
}

void writeSource(std::ostream& out)
{
    out << "// Generated from the command table: edit the table, not this file.\n"
           "#include \"automation/telvane/command_functions.h\"\n"
           "#include \"automation/telvane/command.h\"\n\n"
           "using qv::telvane::cell;\n"
           "using qv::telvane::runCommand;\n\n";
    // The filter must equal the one in writeHeader, or a function would be declared without a
    // definition or the reverse.
    for (const qv::MacroCommand& command : qv::macroCommands())
        if (command.automated)
            out << signature(command) << "\n" << body(command) << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " HEADER SOURCE\n";
        return 2;
    }
    std::ofstream header(argv[1]);
    std::ofstream source(argv[2]);
    writeHeader(header);
    writeSource(source);
    // A stream that failed to open stays failed and ignores the writes, so this one test also
    // covers the opening.
    return header && source ? 0 : 1;
}
