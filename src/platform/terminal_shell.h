// The user's own command shell, started from a program: $SHELL (else /bin/sh) run directly in
// a directory, with EXIT in any letter case as a way back, since the programs tell the user to
// type EXIT.
#pragma once

#include <string>

namespace qvt {

// Runs the shell on the terminal as it is and waits for it to end. False when no shell could
// be started (the directory or the shell is missing). The caller has given the terminal over.
bool RunUserShell(const std::string& directory);

}  // namespace qvt
