// A Session on the in-memory console, for testing a screen or routine of the
// console foundation without a whole program around it.
#pragma once

#include "common/session.h"
#include "common/system_disk.h"
#include "testing/program_runner.h"

namespace glu::testing {

struct TestSession {
    explicit TestSession(ProgramId program = ProgramId::Posting, int videoMode = 3)
        : console(videoMode), session(Platform{console, clock, environment, disk, ""}, program) {}

    MemoryConsole console;
    FixedClock clock;
    MapEnvironment environment;
    OperatingSystemDisk disk;
    Session session;
};

}  // namespace glu::testing
