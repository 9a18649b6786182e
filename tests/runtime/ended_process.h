#pragma once
// The id of a process that has ended: what a killed writer's temporaries carry in their names.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

inline pid_t ended_process() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}
