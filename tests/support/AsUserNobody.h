// For tests of files the user may not read: root reads every file whatever its mode, so the
// work runs in a child process that, when started by root, becomes user nobody first.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

// The text work returns, computed in the child; nothing when the child failed.
inline std::optional<std::string> InChildAsNobody(const std::function<std::string()>& work) {
    constexpr uid_t Nobody = 65534;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) ::_exit(126);
        const std::string text = work();
        const bool written =
            ::write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 125);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return std::nullopt;
    return text;
}
