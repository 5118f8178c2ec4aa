// For tests of what a user without special rights may do: root may write any file, so such a
// test runs its part in a child process that is "nobody" when the tests run as root (as on CI)
// and the user running them otherwise.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ordinary_user {

// The user the child runs as, or nothing when root has no "nobody" to become.
struct Identity {
    uid_t User;
    gid_t Group;
};

inline std::optional<Identity> OrdinaryIdentity() {
    if (::geteuid() != 0) return Identity{::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) return std::nullopt;
    return Identity{nobody->pw_uid, nobody->pw_gid};
}

// True when the tests run as root, so that files of another user can be made.
inline bool RunningAsRoot() {
    return ::geteuid() == 0;
}

// Makes path the ordinary user's (a no-op when the tests run as that user).
inline bool GiveToOrdinaryUser(const std::filesystem::path& path) {
    const std::optional<Identity> user = OrdinaryIdentity();
    return user && (!RunningAsRoot() || ::chown(path.c_str(), user->User, user->Group) == 0);
}

// In a child process: becomes the ordinary user when the tests run as root.
inline bool BecomeOrdinaryUser(const Identity& user) {
    return !RunningAsRoot() || (::setgroups(0, nullptr) == 0 && ::setgid(user.Group) == 0 &&
                                ::setuid(user.User) == 0 && ::geteuid() != 0);
}

// The exit status body returns in a child process that runs as the ordinary user, or nothing
// when no such child could be had. body must end with a status, not return into the tests.
inline std::optional<int> RunAsOrdinaryUser(const std::function<int()>& body) {
    const std::optional<Identity> user = OrdinaryIdentity();
    if (!user) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        if (!BecomeOrdinaryUser(*user)) ::_exit(125);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 125)
        return std::nullopt;
    return WEXITSTATUS(status);
}

// The text work returns, computed in a child process that runs as the ordinary user; nothing
// when no such child could be had or it failed.
inline std::optional<std::string> TextAsOrdinaryUser(const std::function<std::string()>& work) {
    const std::optional<Identity> user = OrdinaryIdentity();
    int pipeEnds[2];
    if (!user || ::pipe(pipeEnds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (!BecomeOrdinaryUser(*user)) ::_exit(125);
        const std::string text = work();
        const bool written =
            ::write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 125);
    }
    ::close(pipeEnds[1]);
    // Read before waiting, so that a long text cannot leave the child blocked on the pipe.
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

} // namespace ordinary_user
