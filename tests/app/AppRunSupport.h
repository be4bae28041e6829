#pragma once

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace AppTests {

// One run of the built application, as a user starts it: its exit code and output lines.
struct AppRun {
    int exitCode = -1;
    std::vector<std::string> lines;

    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    // The first line that begins with the prefix; empty when none does.
    std::string StartingWith(const std::string& prefix) const {
        for (const auto& line : lines)
            if (line.rfind(prefix, 0) == 0) return line;
        return {};
    }
    std::string Joined() const {
        std::string text;
        for (const auto& line : lines) text += line + "\n";
        return text;
    }
};

inline std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the application with the arguments; the log (standard error) joins the lines only when
// asked for.
inline AppRun RunApp(const std::vector<std::string>& arguments, bool withLog = false) {
    std::string command = Quoted(HALVORAN_APP_BINARY);
    for (const auto& argument : arguments) command += " " + Quoted(argument);
    command += withLog ? " 2>&1" : " 2>/dev/null";
    AppRun run;
    FILE* output = popen(command.c_str(), "r");
    if (!output) return run;
    std::string line;
    for (int c; (c = std::fgetc(output)) != EOF;) {
        if (c == '\n') {
            run.lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    if (!line.empty()) run.lines.push_back(line);
    const int status = pclose(output);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace AppTests
