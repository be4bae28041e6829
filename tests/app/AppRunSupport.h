#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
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

// Runs the application with the arguments (in the working folder when one is given); the log
// (standard error) joins the lines only when asked for.
inline AppRun RunApp(const std::vector<std::string>& arguments, bool withLog = false,
                     const std::string& workingFolder = {}) {
    std::string command = (workingFolder.empty() ? std::string() : "cd " + Quoted(workingFolder) + " && ") +
                          Quoted(HALVORAN_APP_BINARY);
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

// Runs the application with the arguments and kills it (SIGKILL, as a crash or the system
// would) right after the first output line for which `killAt` is true; the lines up to that one.
// The exit code is -1 when it was killed, else the code it exited with before any such line.
inline AppRun RunAppAndKill(const std::vector<std::string>& arguments,
                            const std::function<bool(const std::string&)>& killAt) {
    AppRun run;
    int output[2];
    if (pipe(output) != 0) return run;
    std::vector<std::string> argv = {HALVORAN_APP_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDERR_FILENO);
        std::vector<char*> pointers;
        for (auto& argument : argv) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        execv(pointers[0], pointers.data());
        _exit(127);
    }
    close(output[1]);
    if (pid < 0) {
        close(output[0]);
        return run;
    }
    bool killed = false;
    std::string line;
    for (char c = 0; !killed && read(output[0], &c, 1) == 1;) {
        if (c != '\n') {
            line += c;
            continue;
        }
        run.lines.push_back(line);
        if (killAt(line)) {
            kill(pid, SIGKILL);
            killed = true;
        }
        line.clear();
    }
    close(output[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = !killed && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The lines the engine's log marks as a warning or an error.
inline std::vector<std::string> WarningAndErrorLines(const AppRun& run) {
    std::vector<std::string> marked;
    for (const auto& line : run.lines)
        if (line.rfind("[warning] ", 0) == 0 || line.rfind("[error] ", 0) == 0) marked.push_back(line);
    return marked;
}

// The title server program over a root folder of its own, on a free loopback port, for as long
// as the object lives. Url() is empty when it did not start.
class TitleServer {
public:
    explicit TitleServer(const std::string& root) {
        int output[2];
        if (pipe(output) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            close(output[1]);
            execl(HALVORAN_TITLE_SERVER_BINARY, HALVORAN_TITLE_SERVER_BINARY, "--root", root.c_str(), "--title",
                  "LOCAL", "--port", "0", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(output[1]);
        if (pid_ < 0) {
            close(output[0]);
            return;
        }
        // Its first line names the address it listens on.
        std::string line;
        char c = 0;
        while (read(output[0], &c, 1) == 1 && c != '\n') line += c;
        // Kept open: a later line of the server's must not meet a closed pipe.
        output_ = output[0];
        const std::size_t at = line.find("http://");
        if (at != std::string::npos) url_ = line.substr(at);
    }
    ~TitleServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) close(output_);
    }
    TitleServer(const TitleServer&) = delete;
    TitleServer& operator=(const TitleServer&) = delete;

    const std::string& Url() const { return url_; }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string url_;
};

}  // namespace AppTests
