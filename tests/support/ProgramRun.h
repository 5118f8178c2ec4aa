// Runs a program in a test: its exit status and what it wrote to standard output and error.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace program_run {

struct RunResult {
    int ExitStatus = -1;
    std::string Out;
    std::string Err;
};

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// How a child runs beyond its arguments.
struct ChildSetting {
    rlim_t AddressSpace = 0; // when not 0, the most memory it may map
    std::vector<std::pair<std::string, std::string>> Environment; // variables set for it
    bool BoundByPermissions = false; // when run by root: without the right to pass over them
};

// Root reads every file whatever its mode, by two capabilities: a child that gives them up
// (for itself and what it runs) meets file permissions as any user does, and can still run a
// program under a folder only root may enter.
inline bool GiveUpPassingOverPermissions() {
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) return false;
    return true;
}

// Runs a program with standard output and error in files of directory (not terminals, so no
// progress bar is drawn).
inline RunResult RunProgram(std::vector<std::string> argv, const std::filesystem::path& directory,
                            const ChildSetting& setting = {}) {
    const std::filesystem::path outPath = directory / "stdout.txt",
                                errPath = directory / "stderr.txt";
    std::vector<char*> pointers;
    for (auto& a : argv)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) ::_exit(127);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        const rlimit limit{setting.AddressSpace, setting.AddressSpace};
        if (setting.AddressSpace != 0 && ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
        for (const auto& [name, value] : setting.Environment)
            ::setenv(name.c_str(), value.c_str(), 1);
        if (setting.BoundByPermissions && ::geteuid() == 0 && !GiveUpPassingOverPermissions())
            ::_exit(126);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    RunResult result;
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return result;
    result.ExitStatus = WEXITSTATUS(status);
    result.Out = ReadText(outPath);
    result.Err = ReadText(errPath);
    return result;
}

// Runs a shell recipe of the README in directory, with the programs of programDirectory first
// on the PATH and HOME set to directory (GNU parallel keeps its files there). Exit status 99
// when GNU parallel is not installed.
inline RunResult RunParallelRecipe(const std::string& recipe,
                                   const std::filesystem::path& directory,
                                   const std::filesystem::path& programDirectory) {
    return RunProgram({"/bin/sh", "-c",
                       "cd '" + directory.string() + "' && export HOME=\"$PWD\" PATH='" +
                           programDirectory.string() + "':\"$PATH\" && " +
                           "command -v parallel >/dev/null " +
                           "|| { echo 'GNU parallel is not installed'; exit 99; }\n" + recipe},
                      directory);
}

} // namespace program_run
