// For tests of what a user without special rights may do: root may write any file, so such a
// test runs its part in a child process that is "nobody" when the tests run as root (as on CI)
// and the user running them otherwise.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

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

// The exit status body returns in a child process that runs as the ordinary user, or nothing
// when no such child could be had. body must end with a status, not return into the tests.
inline std::optional<int> RunAsOrdinaryUser(const std::function<int()>& body) {
    const std::optional<Identity> user = OrdinaryIdentity();
    if (!user) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        if (RunningAsRoot() && (::setgroups(0, nullptr) != 0 || ::setgid(user->Group) != 0 ||
                                ::setuid(user->User) != 0 || ::geteuid() == 0))
            ::_exit(125);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 125)
        return std::nullopt;
    return WEXITSTATUS(status);
}

} // namespace ordinary_user
