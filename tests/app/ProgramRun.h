#pragma once
// Runs the built shoe-runner program as a user would, for tests of what it prints and the
// exit code it ends with.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

struct ProgramRun {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// The program of the build the tests belong to; empty when it was not built.
inline std::string ProgramPath() {
    namespace fs = std::filesystem;
    const char* dir = std::getenv("SR_BUILD_DIR");
    std::error_code ec;
    // The test programs are in the tests/ folder of the build folder.
    const fs::path build =
        dir && *dir ? fs::path(dir) : fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
    const fs::path program = build / "shoe-runner";
    return fs::exists(program, ec) ? program.string() : std::string();
}

inline std::string Quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::string text;
    if (FILE* f = std::fopen(file.string().c_str(), "rb")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

// Its output goes to files in `scratch`, which must exist.
inline ProgramRun RunProgram(const std::vector<std::string>& args, const std::filesystem::path& scratch) {
    const std::filesystem::path out = scratch / "program.out";
    const std::filesystem::path err = scratch / "program.err";
    std::string command = Quoted(ProgramPath());
    for (const auto& a : args) command += " " + Quoted(a);
    command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string()) + " </dev/null";
    ProgramRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadText(out);
    run.err = ReadText(err);
    return run;
}

}  // namespace TestSupport
