#pragma once
// Where the recovery copy lives: while the note in the pane has changes that are not in its
// file, a copy of it and the record of the file it belongs to are kept in the user's local
// application-data folder, so that a crash, a kill or a save that failed at the end loses
// nothing.
#include <string>

// "<local application data>\Flipsum"; empty when there is no such folder.
std::wstring RecoveryFolder();
